/*
 * Opens a scene file for editing and writes the edited scene back with as little change to its
 * text as possible. Opening keeps the file's text, the live scene, its roots and their written
 * form. text() writes the scene again, pairs current roots with the original ones and merges the
 * differences into the kept text; save() puts the result on disk if it differs.
 */
#include "platform/SceneEdit.h"

#include "platform/Assets.h"
#include "platform/SceneFile.h"
#include "scene/JsonTextMerge.h"

namespace tvx {

namespace {

using OJson = nlohmann::ordered_json;

// The scene's top-level objects as SceneFile writes them; null when it cannot.
OJson writtenRoots(const Scene& scene, const std::string& path, std::string* error) {
    std::string problems;
    const std::string text = SceneFile::toText(scene, path, &problems);
    if (text.empty()) {
        if (error) *error = problems;
        return nullptr;
    }
    // Only the "objects" array is kept, so its index is the root's index.
    return OJson::parse(text)["objects"];
}

} // namespace

std::unique_ptr<SceneEdit> SceneEdit::open(std::string_view path, std::string* error) {
    std::unique_ptr<SceneEdit> edit(new SceneEdit());
    std::string why;
    if (!Assets::normalize(path, edit->path_, why) || !Assets::readText(edit->path_, edit->text_, why)) {
        if (error) *error = why;
        return nullptr;
    }
    edit->scene_ = SceneFile::fromText(edit->text_, edit->path_, error);
    if (!edit->scene_) return nullptr;
    for (Object* root : edit->scene_->roots())
        edit->roots_.emplace_back(root);
    // Taken before any edit: this is the `before` side of the later merges, so it has to come from
    // the same writer as the `after` side.
    edit->written_ = writtenRoots(*edit->scene_, edit->path_, error);
    if (edit->written_.is_null()) return nullptr;
    return edit;
}

std::string SceneEdit::text(std::string* error) const {
    const OJson now = writtenRoots(*scene_, path_, error);
    // An empty result means failure; writtenRoots has filled in the error, and save() relies on
    // this.
    if (now.is_null()) return "";
    const JsonSpan doc = scanJson(text_);
    const JsonSpan* objects = nullptr;
    for (const JsonSpan::Member& m : doc.members)
        if (m.key == "objects") objects = &m.value;
    // The reader took the file, so "objects" is there, one element per root.
    if (!objects || objects->elements.size() != roots_.size())
        return SceneFile::toText(*scene_, path_, error);

    std::vector<JsonListItem> items;
    const std::vector<Object*>& roots = scene_->roots();
    for (size_t j = 0; j < roots.size(); ++j) {
        JsonListItem item;
        // Roots are matched by identity, so a renamed or moved root still finds its text. Index i
        // means the same root in roots_, written_ and the file's elements. An original root no
        // longer in the scene gets no item, and its text drops out.
        for (size_t i = 0; i < roots_.size() && item.original < 0; ++i)
            if (roots_[i].get() == roots[j]) item.original = int(i);
        if (item.original < 0) {
            item.value = now[j];
        } else {
            const size_t i = size_t(item.original);
            // Would the file give the new value with the member left out? Then it goes.
            const JsonLeftOut leftOut = [&](JsonCut cut, const OJson::json_pointer& where,
                                            const OJson& value) {
                // The trial text still holds the original objects in their order, so the result is
                // looked up at i and not at j.
                const std::string without = text_.substr(0, cut.begin) + text_.substr(cut.end);
                std::unique_ptr<Scene> reread = SceneFile::fromText(without, path_);
                if (!reread) return false;
                const OJson roots = writtenRoots(*reread, path_, nullptr);
                return roots.is_array() && i < roots.size() && roots[i].contains(where) &&
                       roots[i][where] == value;
            };
            item.text = mergeJsonText(text_, objects->elements[i], written_[i], now[j], "prefab", leftOut);
        }
        items.push_back(std::move(item));
    }
    const std::string list = rebuildJsonList(text_, *objects, items);
    return text_.substr(0, objects->begin) + list + text_.substr(objects->end);
}

bool SceneEdit::save(std::string* error) const {
    std::string problems;
    const std::string out = text(&problems);
    if (out.empty()) {
        if (error) *error = problems;
        return false;
    }
    // Nothing changed: the file is left alone.
    if (out == text_) return true;
    std::string why;
    if (!Assets::writeText(path_, out, why)) {
        if (error) *error = why;
        return false;
    }
    return true;
}

} // namespace tvx
