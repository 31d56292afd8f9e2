#pragma once
// A scene file opened to be edited by a tool (the designer tool's level build
// and clear) and written back with only what the edit changed:
//
//   std::string error;
//   auto edit = tvx::SceneEdit::open("scenes/cave.json", &error);
//   ... change edit->scene() ...
//   edit->save(&error);
//
// The file keeps its own text wherever the edit did not reach: an object the
// edit left as it was keeps its text byte for byte, a prefab instance stays
// `{"prefab": ...}` with its own overrides (so later edits of the prefab still
// reach the scene), and of a changed object only the members that changed are
// written anew. Objects the edit made are written in full where they stand
// among the others, those it destroyed are left out. A prefab instance that the
// edit itself changed is written out in full, as SceneFile::save writes every
// object (its file's overrides could not say the change).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Handle.h"
#include "platform/Object.h"
#include "platform/Scene.h"

namespace tvx {

class SceneEdit {
  public:
    // Reads the scene file at an asset path; null, with the problems in
    // `error`, when it does not load.
    static std::unique_ptr<SceneEdit> open(std::string_view path, std::string* error = nullptr);

    Scene& scene() { return *scene_; }
    const std::string& path() const { return path_; }
    // The file's text as the edit now stands (the text read when nothing changed).
    std::string text(std::string* error = nullptr) const;
    // Writes text() over the file; false, with the reason, when it cannot.
    bool save(std::string* error = nullptr) const;

  private:
    SceneEdit() = default;
    std::string path_;
    std::string text_; // the file as read
    std::unique_ptr<Scene> scene_;
    std::vector<Ref<Object>> roots_; // the scene's top-level objects as read
    nlohmann::ordered_json written_; // and as SceneFile writes them, one per root
};

} // namespace tvx
