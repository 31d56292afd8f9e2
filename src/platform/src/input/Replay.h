#pragma once
// Replay scripts: timed device events read from a JSON file.
#include <string>
#include <vector>

#include "input/RawEvent.h"

namespace tvx::input {

// Pointer positions in scripts are pixels on this screen, from the top-left.
constexpr float kReplayWidth = 1280.0f;
constexpr float kReplayHeight = 720.0f;
constexpr int kMaxPointers = 10;

struct ReplayEvent {
    long long frame = 0;
    // Pointer events keep the script's coordinates here; they are scaled to
    // the screen when they are applied, as the window may change size.
    RawEvent event;
};

// Events come out sorted by frame (file order within a frame). On a fault
// `out` is left empty and `error` reads "<label>: <json path>: <what is wrong>".
bool parseReplay(const std::string& text, const std::string& label, std::vector<ReplayEvent>& out,
                 std::string& error);
bool loadReplayFile(const std::string& path, std::vector<ReplayEvent>& out, std::string& error);

// A script's pointer position as a screen point of the current screen.
glm::vec2 replayToScreen(glm::vec2 scriptPosition);

} // namespace tvx::input
