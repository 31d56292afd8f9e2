#pragma once
// The end-of-run state dump (--dump FILE): frame, time, scene number, every
// object's path, activity, tag, layer, position and component types, the
// stored settings, the game's static slots between the game's own sections,
// and the log. Same seed, same input and same flags give byte-identical dumps.
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace tvx::dump {

// The game registers what its static slots hold; `name` becomes a key under
// "statics".
void provide(const std::string& name, std::function<nlohmann::json()> value);
// Where a section of the game's stands: between "settings" and "statics" (a
// headline figure such as a score), or after "statics" (most).
enum class Place { BeforeStatics, AfterStatics };
// A top-level member of the game's own ("player", "enemies", ...), placed at
// `place` in the order first given; giving a name again replaces its value
// where it stands. A name the dump already uses is refused (logged). Values
// are ordered JSON, so the game fixes the order of their members too.
void section(const std::string& name, std::function<nlohmann::ordered_json()> value,
             Place place = Place::AfterStatics);
// Forgets the static slots and the sections.
void clearProviders();

// Keys keep the order above: frame, time, scene, objects (path, active, tag,
// layer, position, components), settings, the game's sections placed before
// the statics, statics, the game's other sections, log. "components" lists the object's component types by
// their registered names, in the object's component order.
nlohmann::ordered_json snapshot(int sceneNumber);
// Writes the snapshot atomically; false (after logging) on failure.
bool write(const std::string& path, int sceneNumber);

} // namespace tvx::dump
