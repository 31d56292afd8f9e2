#include "scene/SceneReader.h"

#include "platform/Assets.h"
#include "platform/Maths.h"

namespace tvx {

namespace {

const std::vector<std::string_view> kObjectKeys = {"name",     "tag",   "layer",      "active",   "position",
                                                   "rotation", "scale", "components", "children", "prefab"};

// Prefab instances inside prefab instances deeper than this are a cycle of files.
constexpr int kMaxInstanceDepth = 16;

// The instance's component entries over the prefab's: an entry whose type the
// prefab has changes the first component of that type field by field; any other
// entry adds a component.
void layComponents(Json& base, const Json& over) {
    Json& list = base["components"];
    if (!list.is_array()) list = Json::array();
    for (const Json& entry : over) {
        Json* target = nullptr;
        if (entry.is_object() && entry.contains("type"))
            for (Json& c : list)
                if (c.is_object() && c.value("type", Json()) == entry["type"]) {
                    target = &c;
                    break;
                }
        if (!target) {
            list.push_back(entry);
            continue;
        }
        for (auto it = entry.begin(); it != entry.end(); ++it)
            (*target)[it.key()] = it.value();
    }
}

std::string childPath(const std::string& base, std::string_view key, size_t index) {
    std::string p = base;
    if (!p.empty()) p += '.';
    p += key;
    p += '[';
    p += std::to_string(index);
    p += ']';
    return p;
}

std::vector<std::string_view> typeNames() {
    std::vector<std::string_view> names;
    for (const ComponentType* t : componentTypes())
        names.push_back(t->name);
    return names;
}

} // namespace

std::string sceneNameOf(std::string_view file) {
    std::string_view name = file;
    if (auto slash = name.rfind('/'); slash != std::string_view::npos) name = name.substr(slash + 1);
    if (auto dot = name.rfind('.'); dot != std::string_view::npos && dot > 0) name = name.substr(0, dot);
    return std::string(name);
}

SceneReader::SceneReader(std::string file, bool prefab) : ctx_(std::move(file)), prefab_(prefab) {
    ctx_.setPrefab(prefab);
}

bool SceneReader::plan(Json document) {
    doc_ = std::move(document);
    if (prefab_) {
        if (!doc_.is_object()) {
            ctx_.expected("an object (a prefab file holds one object)", doc_);
            return false;
        }
        planObject(doc_, -1, "");
        return !ctx_.failed();
    }
    if (!doc_.is_object()) {
        ctx_.expected("an object {\"objects\": [...]}", doc_);
        return false;
    }
    for (auto it = doc_.begin(); it != doc_.end(); ++it)
        if (it.key() != "objects") {
            ReadContext::Scope s(ctx_, it.key());
            ctx_.unknownField(it.key(), "a scene", {"objects"});
        }
    auto objects = doc_.find("objects");
    if (objects == doc_.end()) {
        ctx_.error("a scene needs \"objects\": [...]");
        return false;
    }
    if (!objects->is_array()) {
        ReadContext::Scope s(ctx_, "objects");
        ctx_.expected("an array", *objects);
        return false;
    }
    for (size_t i = 0; i < objects->size(); ++i)
        planObject((*objects)[i], -1, childPath("", "objects", i));
    return !ctx_.failed();
}

const Json* SceneReader::expandPrefab(const Json& entry, int depth) {
    ReadContext::Scope s(ctx_, "prefab");
    const Json& ref = entry["prefab"];
    if (!ref.is_string()) {
        ctx_.expected("a prefab file (\"prefabs/player.json\")", ref);
        return nullptr;
    }
    if (depth >= kMaxInstanceDepth) {
        ctx_.error("prefab instances nest more than " + std::to_string(kMaxInstanceDepth) +
                   " deep; the prefab files name each other in a cycle");
        return nullptr;
    }
    const std::string& file = ref.get_ref<const std::string&>();
    std::string text, why;
    if (!Assets::readText(file, text, why)) {
        ctx_.error("cannot read the prefab \"" + file + "\": " + why);
        return nullptr;
    }
    Json base = Json::parse(text, nullptr, false);
    if (base.is_discarded() || !base.is_object()) {
        ctx_.error("the prefab \"" + file + "\" is not a JSON object (check it with SceneFile::prefab)");
        return nullptr;
    }
    if (base.contains("prefab")) {
        const Json* inner = expandPrefab(base, depth + 1);
        if (!inner) return nullptr;
        base = *inner;
    }
    for (auto it = entry.begin(); it != entry.end(); ++it) {
        if (it.key() == "prefab") continue;
        if (it.key() == "components" && it->is_array()) {
            layComponents(base, *it);
        } else if (it.key() == "children" && it->is_array()) {
            Json& children = base["children"];
            if (!children.is_array()) children = Json::array();
            for (const Json& c : *it)
                children.push_back(c);
        } else {
            base[it.key()] = it.value();
        }
    }
    base.erase("prefab");
    expanded_.push_back(std::move(base));
    return &expanded_.back();
}

void SceneReader::planObject(const Json& entry, int parent, std::string path) {
    const Json* laid = &entry;
    if (entry.is_object() && entry.contains("prefab")) {
        ctx_.setPath(path);
        laid = expandPrefab(entry, 0);
        ctx_.setPath("");
        if (!laid) return;
    }
    const Json& j = *laid;
    const int self = int(objectJobs_.size());
    objectJobs_.push_back({&j, parent, path});
    if (!j.is_object()) return;
    if (auto comps = j.find("components"); comps != j.end() && comps->is_array())
        plannedComponents_ += comps->size();
    auto children = j.find("children");
    if (children == j.end() || !children->is_array()) return;
    for (size_t i = 0; i < children->size(); ++i)
        planObject((*children)[i], self, childPath(path, "children", i));
}

bool SceneReader::buildObjects(Scene& target, size_t& budget) {
    while (nextObject_ < objectJobs_.size()) {
        if (budget == 0) return false;
        --budget;
        const ObjectJob& job = objectJobs_[nextObject_++];
        built_.push_back(buildObject(target, job));
    }
    if (roots_.empty()) {
        for (size_t i = 0; i < objectJobs_.size(); ++i)
            if (objectJobs_[i].parent < 0 && built_[i]) roots_.push_back(built_[i]);
        ctx_.setRoots(roots_);
    }
    return true;
}

Object* SceneReader::buildObject(Scene& target, const ObjectJob& job) {
    ctx_.setPath(job.path);
    const Json& j = *job.json;
    Object* parent = nullptr;
    if (job.parent >= 0) {
        parent = built_[size_t(job.parent)];
        // The parent's own problem is reported already; its subtree cannot be built.
        if (!parent) return nullptr;
    }
    if (!j.is_object()) {
        ctx_.expected("an object", j);
        return nullptr;
    }
    for (auto it = j.begin(); it != j.end(); ++it)
        if (std::find(kObjectKeys.begin(), kObjectKeys.end(), std::string_view(it.key())) ==
            kObjectKeys.end()) {
            ReadContext::Scope s(ctx_, it.key());
            ctx_.unknownField(it.key(), "an object", kObjectKeys);
        }

    std::string name;
    if (auto it = j.find("name"); it == j.end()) {
        ctx_.error("an object needs a \"name\"");
    } else {
        ReadContext::Scope s(ctx_, "name");
        readValue(name, *it, ctx_);
    }
    Object* o = target.createObject(name, parent);

    if (auto it = j.find("tag"); it != j.end()) {
        ReadContext::Scope s(ctx_, "tag");
        std::string tag = o->tag();
        readValue(tag, *it, ctx_);
        o->setTag(std::move(tag));
    }
    if (auto it = j.find("layer"); it != j.end()) {
        ReadContext::Scope s(ctx_, "layer");
        long long layer = 0;
        bool ok = false;
        detail::readIntegerValue(layer, 0, 31, *it, ctx_, ok);
        if (ok) o->setLayer(int(layer));
    }
    if (auto it = j.find("position"); it != j.end()) {
        ReadContext::Scope s(ctx_, "position");
        glm::vec3 p = o->localPosition();
        readValue(p, *it, ctx_);
        o->setLocalPosition(p);
    }
    if (auto it = j.find("rotation"); it != j.end()) {
        ReadContext::Scope s(ctx_, "rotation");
        glm::quat q = o->localRotation();
        detail::readQuat(q, *it, ctx_);
        o->setLocalRotation(q);
    }
    if (auto it = j.find("scale"); it != j.end()) {
        ReadContext::Scope s(ctx_, "scale");
        // A flat [x, y] keeps z at 1: a zero scale would make the transform singular.
        glm::vec3 scale{1.0f};
        if (it->is_array() && it->size() == 2) {
            glm::vec2 xy{1.0f};
            readValue(xy, *it, ctx_);
            scale = glm::vec3(xy, 1.0f);
        } else {
            readValue(scale, *it, ctx_);
        }
        o->setLocalScale(scale);
    }
    if (auto it = j.find("active"); it != j.end()) {
        ReadContext::Scope s(ctx_, "active");
        bool active = true;
        readValue(active, *it, ctx_);
        o->setActive(active);
    }
    if (auto it = j.find("children"); it != j.end() && !it->is_array()) {
        ReadContext::Scope s(ctx_, "children");
        ctx_.expected("an array of objects", *it);
    }

    auto comps = j.find("components");
    if (comps == j.end()) return o;
    ReadContext::Scope cs(ctx_, "components");
    if (!comps->is_array()) {
        ctx_.expected("an array of components", *comps);
        return o;
    }
    for (size_t i = 0; i < comps->size(); ++i) {
        ReadContext::Scope es(ctx_, i);
        const Json& entry = (*comps)[i];
        if (!entry.is_object()) {
            ctx_.expected("an object {\"type\": ...}", entry);
            continue;
        }
        auto type = entry.find("type");
        if (type == entry.end()) {
            ctx_.error("a component needs a \"type\"");
            continue;
        }
        const ComponentType* ct = nullptr;
        {
            ReadContext::Scope ts(ctx_, "type");
            if (!type->is_string()) {
                ctx_.expected("a component type name", *type);
                continue;
            }
            const std::string& typeName = type->get_ref<const std::string&>();
            ct = findComponentType(typeName);
            if (!ct) {
                std::string msg = "unknown component type \"" + typeName + "\"";
                std::string guess = closestMatch(typeName, typeNames());
                if (!guess.empty()) msg += " (did you mean \"" + guess + "\"?)";
                ctx_.error(msg);
                continue;
            }
            if (!ct->create) {
                ctx_.error("the component type \"" + typeName + "\" cannot be created from a file");
                continue;
            }
        }
        bool enabled = true;
        if (auto en = entry.find("enabled"); en != entry.end()) {
            ReadContext::Scope ens(ctx_, "enabled");
            readValue(enabled, *en, ctx_);
        }
        Component* c = o->addComponent(*ct);
        if (!c) {
            ctx_.error("the component type \"" + ct->name + "\" could not be added");
            continue;
        }
        if (!enabled) c->setEnabled(false);
        fieldJobs_.push_back({c, &entry, ctx_.path()});
    }
    return o;
}

bool SceneReader::readFields(size_t& budget) {
    while (nextField_ < fieldJobs_.size()) {
        if (budget == 0) return false;
        --budget;
        const FieldJob& job = fieldJobs_[nextField_++];
        ctx_.setPath(job.path);
        if (job.component->type().readFields)
            job.component->type().readFields(*job.component, *job.json, ctx_);
    }
    // Components whose entries could not be made still count toward the plan.
    nextField_ = std::max(nextField_, plannedComponents_);
    ctx_.setPath("");
    return true;
}

void SceneReader::destroyBuilt() {
    for (size_t i = 0; i < built_.size(); ++i)
        if (objectJobs_[i].parent < 0 && built_[i]) destroyImmediate(built_[i]);
    built_.clear();
    roots_.clear();
    fieldJobs_.clear();
}

} // namespace tvx
