#include "audio/SoundsSection.h"

#include "platform/Audio.h"

namespace Tolvex {

nlohmann::ordered_json soundsSection() {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    const std::string& track = tvx::Audio::music();
    out["music"] = track.empty() ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(track);
    nlohmann::ordered_json played = nlohmann::ordered_json::object();
    for (const auto& [name, count] : tvx::Audio::playCounts())
        played[name] = count;
    out["played"] = std::move(played);
    out["replaced"] = tvx::Audio::stats().replaced;
    out["dropped"] = tvx::Audio::stats().dropped;
    // Only while it holds, so a run that never left the foreground dumps as before.
    if (tvx::Audio::paused()) out["paused"] = true;
    return out;
}

} // namespace Tolvex
