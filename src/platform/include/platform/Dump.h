#pragma once
// The end-of-run state dump (--dump FILE): frame, time, scene number, every
// object's path, activity, tag, layer and position, the stored settings, the
// score, the game's static slots and the log. Same seed, same input and same
// flags give byte-identical dumps.
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace tvx::dump {

// The game registers what its static slots hold; `name` becomes a key under
// "statics" (and "score" becomes the top-level score).
void provide(const std::string& name, std::function<nlohmann::json()> value);
void clearProviders();

// Keys keep the order above: frame, time, scene, objects (path, active, tag,
// layer, position), settings, score, statics, log.
nlohmann::ordered_json snapshot(int sceneNumber);
// Writes the snapshot atomically; false (after logging) on failure.
bool write(const std::string& path, int sceneNumber);

} // namespace tvx::dump
