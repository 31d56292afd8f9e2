/*
 * Turns scenes and prefabs into JSON text and back. Loading goes through a SceneReader, which
 * plans the document, builds the objects and then reads component fields; an error discards the
 * whole result. Saving walks the object tree into ordered JSON and writes the file once the full
 * text exists. Prefab roots are cached by normalized path in one static cache, whose depth counter
 * and failure list are shared by scene loads and the prefab loads nested in them.
 */
#include "platform/SceneFile.h"

#include <cstring>
#include <map>

#include "platform/Assets.h"
#include "platform/Engine.h"
#include "platform/Reflection.h"
#include "scene/JsonPretty.h"
#include "scene/JsonText.h"
#include "scene/SceneReader.h"

namespace tvx {

namespace {

using OJson = nlohmann::ordered_json;

// Prefab templates live in the engine's template store for as long as it keeps
// them; the weak handle notices when Engine::reset() drops the store.
struct PrefabEntry {
    std::string path;
    Ref<Object> root;
};

struct PrefabCache {
    std::vector<PrefabEntry> entries;
    // Failures are remembered for one top-level load only, so a prefab named by
    // many fields is reported once, and a fixed file is read again next time.
    std::map<std::string, std::string, std::less<>> failures;
    // How many loads are running inside each other; 0 means the next one is top-level.
    int depth = 0;
};

PrefabCache& cache() {
    static PrefabCache c;
    return c;
}

// A prefab may name other prefabs; a chain this long is a cycle of files that
// name each other through parts rather than roots.
constexpr int kMaxPrefabDepth = 32;

// Counts a load for as long as it is in scope, on every return path. The outermost guard forgets
// the failures of the load before it.
struct DepthGuard {
    DepthGuard() {
        if (cache().depth++ == 0) cache().failures.clear();
    }
    ~DepthGuard() { --cache().depth; }
};

// Compares bits, not values: -0.0 equals 0.0 under ==, but here it differs and so is written out.
bool sameBits(const glm::vec3& a, const glm::vec3& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

OJson vecJson(const glm::vec3& v) {
    return OJson::array({jsonFloat(v.x), jsonFloat(v.y), jsonFloat(v.z)});
}

// Properties that still have their default are left out, so a plain object is written as its name
// alone. Children are written by recursion, and the path scopes tell an error which component or
// child it belongs to.
OJson writeObject(const Object& o, WriteContext& ctx) {
    OJson out = OJson::object();
    out["name"] = o.name();
    if (o.tag() != "Untagged") out["tag"] = o.tag();
    if (o.layer() != 0) out["layer"] = o.layer();
    if (!o.activeSelf()) out["active"] = false;
    const glm::vec3 p = o.localPosition();
    if (!sameBits(p, glm::vec3(0.0f))) out["position"] = vecJson(p);
    const glm::quat q = o.localRotation();
    if (!(q.w == 1.0f && q.x == 0.0f && q.y == 0.0f && q.z == 0.0f) || std::signbit(q.w))
        out["rotation"] = OJson(detail::writeQuat(q, true));
    const glm::vec3 s = o.localScale();
    if (!sameBits(s, glm::vec3(1.0f))) out["scale"] = vecJson(s);

    if (!o.components().empty()) {
        WriteContext::PathScope cs(ctx, "components");
        OJson comps = OJson::array();
        size_t i = 0;
        for (const auto& c : o.components()) {
            WriteContext::PathScope es(ctx, i++);
            const ComponentType& type = c->type();
            if (!type.registered || !type.writeFields) {
                ctx.error("a component of the unregistered type " + type.name + " cannot be written");
                // Writing goes on after an error to collect further ones; the callers throw the
                // JSON away once ctx.failed() is true.
                continue;
            }
            Json fields = Json::object();
            type.writeFields(*c, fields, ctx);
            // "type" and "enabled" are put in before the fields because the ordered JSON keeps
            // insertion order, so they lead the entry in the file.
            OJson entry = OJson::object();
            entry["type"] = type.name;
            if (!c->enabled()) entry["enabled"] = false;
            for (auto it = fields.begin(); it != fields.end(); ++it)
                entry[it.key()] = OJson(it.value());
            comps.push_back(std::move(entry));
        }
        out["components"] = std::move(comps);
    }
    if (!o.children().empty()) {
        WriteContext::PathScope cs(ctx, "children");
        OJson children = OJson::array();
        size_t i = 0;
        for (const Object* child : o.children()) {
            WriteContext::PathScope es(ctx, i++);
            children.push_back(writeObject(*child, ctx));
        }
        out["children"] = std::move(children);
    }
    return out;
}

// Returns false so that a bool function can report and leave in one statement. A null error drops
// the message.
bool failWith(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

// Reads a document and builds it completely; null and `error` on any problem.
std::unique_ptr<Scene> buildScene(std::string_view text, std::string_view file, std::string* error,
                                  int buildIndex) {
    // Held during the whole build, so prefabs loaded on behalf of fields count as nested and a
    // broken one is remembered until this scene is finished.
    DepthGuard guard;
    SceneReader reader{std::string(file), false};
    std::optional<Json> doc = parseJson(text, reader.context());
    auto scene = std::make_unique<Scene>(sceneNameOf(file), buildIndex);
    scene->setFile(std::string(file));
    if (doc && reader.plan(std::move(*doc))) {
        // An unlimited budget makes each step finish in a single call. The budget is passed by
        // reference and used up, so it is set again before the fields.
        size_t budget = SIZE_MAX;
        reader.buildObjects(*scene, budget);
        budget = SIZE_MAX;
        reader.readFields(budget);
    }
    // Checked after both steps, so one message carries the problems of objects and fields
    // together. The half-built scene is dropped on return.
    if (reader.failed()) {
        if (error) *error = reader.context().message();
        return nullptr;
    }
    return scene;
}

} // namespace

std::unique_ptr<Scene> SceneFile::load(std::string_view path, std::string* error, int buildIndex) {
    std::string normal, why, text;
    if (!Assets::normalize(path, normal, why)) {
        failWith(error, why);
        return nullptr;
    }
    if (!Assets::readText(normal, text, why)) {
        failWith(error, why);
        return nullptr;
    }
    return buildScene(text, normal, error, buildIndex);
}

std::unique_ptr<Scene> SceneFile::fromText(std::string_view text, std::string_view file, std::string* error,
                                           int buildIndex) {
    // file is not opened or normalized here; it gives the scene its name and labels the errors.
    return buildScene(text, file, error, buildIndex);
}

std::string SceneFile::toText(const Scene& scene, std::string_view file, std::string* error) {
    WriteContext ctx{std::string(file)};
    std::vector<const Object*> roots(scene.roots().begin(), scene.roots().end());
    ctx.setRoots(roots);
    OJson objects = OJson::array();
    {
        size_t i = 0;
        for (const Object* root : roots) {
            WriteContext::PathScope s(ctx, "objects");
            WriteContext::PathScope e(ctx, i++);
            objects.push_back(writeObject(*root, ctx));
        }
    }
    if (ctx.failed()) {
        if (error) *error = ctx.message();
        // Empty text can stand for failure because a scene without objects still yields
        // {"objects": []}.
        return "";
    }
    OJson doc = OJson::object();
    doc["objects"] = std::move(objects);
    return prettyJson(doc);
}

bool SceneFile::save(const Scene& scene, std::string_view path, std::string* error) {
    std::string normal, why;
    if (!Assets::normalize(path, normal, why)) return failWith(error, why);
    std::string problems;
    // The text is complete before anything is written, so a scene that cannot be written leaves
    // the existing file alone.
    std::string text = toText(scene, normal, &problems);
    if (text.empty()) return failWith(error, problems);
    if (!Assets::writeText(normal, text, why)) return failWith(error, why);
    return true;
}

std::string SceneFile::prefabText(const Object& root, std::string_view file, std::string* error) {
    WriteContext ctx{std::string(file)};
    // The prefab's root is the sole root known to the context, even when the object sits inside a
    // larger scene.
    ctx.setRoots({&root});
    OJson doc = writeObject(root, ctx);
    if (ctx.failed()) {
        if (error) *error = ctx.message();
        return "";
    }
    return prettyJson(doc);
}

bool SceneFile::savePrefab(const Object& root, std::string_view path, std::string* error) {
    std::string normal, why;
    if (!Assets::normalize(path, normal, why)) return failWith(error, why);
    std::string problems;
    std::string text = prefabText(root, normal, &problems);
    if (text.empty()) return failWith(error, problems);
    if (!Assets::writeText(normal, text, why)) return failWith(error, why);
    return true;
}

// Returns the cached root or reads the file and builds it into the engine's template store. The
// order of checks matters: live entries first, then failures of the current load, then depth, and
// the file last.
Object* SceneFile::prefab(std::string_view path, std::string* error) {
    std::string normal, why;
    if (!Assets::normalize(path, normal, why)) {
        failWith(error, why);
        return nullptr;
    }
    PrefabCache& c = cache();
    // A call of its own starts a top-level load: failures from earlier ones are stale.
    if (c.depth == 0) c.failures.clear();
    // An entry whose root has died does not count as a hit; the search goes on and the file is
    // read again.
    for (const auto& e : c.entries)
        if (e.path == normal)
            if (Object* root = e.root.get()) return root;
    if (auto f = c.failures.find(normal); f != c.failures.end()) {
        failWith(error, f->second);
        return nullptr;
    }
    if (c.depth >= kMaxPrefabDepth) {
        failWith(error, normal + ": prefabs name each other more than " + std::to_string(kMaxPrefabDepth) +
                            " levels deep");
        return nullptr;
    }
    DepthGuard guard;
    std::string text;
    if (!Assets::readText(normal, text, why)) {
        c.failures[normal] = why;
        failWith(error, why);
        return nullptr;
    }

    // Entries whose roots died with an old template store go first.
    std::erase_if(c.entries, [](const PrefabEntry& e) { return !e.root; });
    // Entries from this index on are added during this load, by this prefab or by ones it names,
    // and are undone together if it fails.
    const size_t mark = c.entries.size();
    SceneReader reader{normal, true};
    std::optional<Json> doc = parseJson(text, reader.context());
    Object* root = nullptr;
    if (doc && reader.plan(std::move(*doc))) {
        size_t budget = SIZE_MAX;
        reader.buildObjects(Engine::get().templates(), budget);
        if (!reader.roots().empty()) {
            root = reader.roots().front();
            root->setPrefabFile(normal);
            // Known before its fields are read, so the prefab (and prefabs it
            // names) may refer back to it.
            c.entries.push_back({normal, root});
        }
        budget = SIZE_MAX;
        reader.readFields(budget);
    }
    // Failure rolls everything back: first the prefabs added since mark, then this one's own
    // objects through the reader, so root is skipped in the loop to avoid destroying it twice.
    if (reader.failed() || !root) {
        // Prefabs first read while this one was being built may point into it; they go too.
        for (size_t i = mark; i < c.entries.size(); ++i)
            if (Object* r = c.entries[i].root.get(); r && r != root) destroyImmediate(r);
        // The min keeps resize from growing the list with blank entries, should a nested load have
        // removed some.
        c.entries.resize(std::min(mark, c.entries.size()));
        reader.destroyBuilt();
        std::string message = reader.context().message();
        // Remembered so the next field that names this prefab gets the same message without
        // another read.
        c.failures[normal] = message;
        failWith(error, message);
        return nullptr;
    }
    return root;
}

std::string SceneFile::prefabPath(const Object* root) {
    // Without this check a null root would match an entry whose own root has died, since that also
    // yields null.
    if (!root) return "";
    for (const auto& e : cache().entries)
        if (e.root.get() == root) return e.path;
    return "";
}

} // namespace tvx
