#pragma once
// Scene and prefab files (JSON under assets/).
//
// A scene:  {"objects": [object, ...]}
// A prefab: a single object.
// An object:
//   {"name": "Player", "tag": "Player", "layer": 8, "active": true,
//    "position": [x, y, z], "rotation": 90, "scale": [x, y, z],
//    "components": [{"type": "TypeName", "enabled": true, "field": value, ...}],
//    "children": [object, ...]}
// Only "name" is required; the rest default to tag "Untagged", layer 0, active,
// the origin, no rotation (degrees about z, or a quaternion [x, y, z, w]), unit
// scale, no components, no children. Component fields are listed in
// platform/Reflection.h; a field left out keeps its default, an unknown key is an
// error. A TileMap keeps its cells under "tiles" (see TileMapCodec.cpp and
// assets/README.md).
//
// Loading checks everything before the scene is handed out: any problem gives a
// message per problem naming the file, the JSON path and what was expected, and
// no scene. Written scenes hold only what differs from the defaults and load back
// to the same state.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "platform/Scene.h"

namespace tvx {

class SceneFile {
  public:
    // Reads a scene file into a new, dormant scene (not current: its objects
    // wake when the engine switches to it). Null on failure, with every problem
    // in `error`, one per line.
    static std::unique_ptr<Scene> load(std::string_view path, std::string* error = nullptr,
                                       int buildIndex = -1);
    // The same from a document already in memory; `file` names it in messages.
    static std::unique_ptr<Scene> fromText(std::string_view text, std::string_view file,
                                           std::string* error = nullptr, int buildIndex = -1);

    // Writes the scene (every object, in order) to an asset path.
    static bool save(const Scene& scene, std::string_view path, std::string* error = nullptr);
    // The document save() writes, with `file` as the name references are relative to.
    static std::string toText(const Scene& scene, std::string_view file, std::string* error = nullptr);

    // The template of a prefab file, read once into the engine's template store
    // and shared by every reference to it afterwards. Null on failure.
    static Object* prefab(std::string_view path, std::string* error = nullptr);
    // The prefab file a template came from; "" for any other object.
    static std::string prefabPath(const Object* root);
    // Writes an object and its subtree as a prefab file.
    static bool savePrefab(const Object& root, std::string_view path, std::string* error = nullptr);
    static std::string prefabText(const Object& root, std::string_view file, std::string* error = nullptr);

    // Parts of a document that a game makes from its own data as the document
    // is read. A child entry {"generated": "NAME", ...} is replaced, where it
    // stands, by the entries the generator NAME makes (an array of objects, as
    // they would be written, prefab instances too); a component field written
    // {"generated": "NAME", ...} takes the value it makes. The generator gets the
    // whole entry (its other members are its arguments) and says `why` when it
    // cannot make anything, which fails the document. A saved scene holds what
    // was made, not the entry; prefab instances keep holding only their changes.
    using Generator =
        std::function<bool(const nlohmann::json& entry, nlohmann::json& made, std::string& why)>;
    // Registers (or, with an empty function, removes) a generator.
    static void setGenerator(std::string name, Generator make);
};

} // namespace tvx
