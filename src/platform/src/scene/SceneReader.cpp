/*
 * Turns a parsed scene or prefab document into live objects in three steps: plan, buildObjects,
 * readFields. Planning walks the document depth first, lays prefabs out, runs generators and
 * leaves a flat list of object jobs, parents before children. Building works through that list and
 * queues a field job for each component it adds; reading then fills the components in. The last
 * two steps spend a caller's budget and return false while work is left, so repeat one until it
 * returns true before starting the next. Jobs point into doc_ and expanded_, which must stay
 * unchanged until reading ends.
 */
#include "scene/SceneReader.h"

#include <algorithm>
#include <functional>
#include <unordered_set>

#include "platform/Assets.h"
#include "platform/FieldLimit.h"
#include "platform/JsonParse.h"
#include "platform/Log.h"
#include "platform/Maths.h"
#include "platform/SceneFile.h"

namespace tvx {

namespace {

// The keys buildObject accepts. A key it learns to read must be added here as well, or it is
// reported as unknown.
const std::vector<std::string_view> kObjectKeys = {"name",     "tag",   "layer",      "active",   "position",
                                                   "rotation", "scale", "components", "children", "prefab"};

// Limits on what one document may grow into once its prefabs are laid out. No
// level of ours comes near them; past them a load would recurse or allocate
// without end (prefabs that hold each other are caught before, by name).
constexpr size_t kMaxPrefabNesting = 16; // prefab files inside each other, every level counted
constexpr size_t kMaxObjectDepth = 128;  // objects inside each other
constexpr size_t kMaxObjects = 200000;   // objects in all

// Files "a" and "b" with last "a" give "a -> b -> a", which shows where a cycle closes.
std::string chainText(const std::vector<std::string>& files, const std::string& last) {
    std::string s;
    for (const std::string& f : files)
        s += f + " -> ";
    return s + last;
}

// A list of records in a prefab's field value (an event list, a table of
// entries) that the instance's value leaves entries of out.
struct DroppedEntries {
    std::string list; // "PlayerHealth.playerEvents.onPlayerDies"
    size_t dropped = 0;
    size_t entries = 0;
};

// Every such list below `at`. A field written in an instance replaces the
// prefab's whole value, so a scene that means to add one entry to a list, or to
// set one list of a record, silently loses the others.
void findDroppedEntries(const Json& prefab, const Json* instance, const std::string& at,
                        std::vector<DroppedEntries>& out) {
    // A key the instance's record lacks is followed with a null instance, so lists under it count
    // as dropped in full: replacing a record loses the lists it does not repeat.
    if (prefab.is_object()) {
        for (auto it = prefab.begin(); it != prefab.end(); ++it) {
            const Json* mine = nullptr;
            if (instance && instance->is_object())
                if (auto m = instance->find(it.key()); m != instance->end()) mine = &*m;
            findDroppedEntries(it.value(), mine, at + "." + it.key(), out);
        }
        return;
    }
    if (!prefab.is_array()) return;
    // By hash, so two long lists cost their length and not its square (a
    // collision could only keep a warning back).
    std::unordered_set<size_t> kept;
    // Being a set, one entry in the instance covers equal entries in the prefab. With prefab
    // records A, B, B and an instance holding A, kept has one hash, records is 3 and dropped is 2.
    if (instance && instance->is_array())
        for (const Json& entry : *instance)
            if (entry.is_object()) kept.insert(std::hash<Json>{}(entry));
    size_t records = 0, dropped = 0;
    for (const Json& entry : prefab) {
        if (!entry.is_object()) continue; // numbers and names are values, not entries
        ++records;
        if (!kept.contains(std::hash<Json>{}(entry))) ++dropped;
    }
    // Lists inside the entries are not looked into; an entry that differs anywhere counts as
    // dropped whole.
    if (dropped > 0) out.push_back({at, dropped, records});
}

// The instance's component entries over the prefab's: an entry whose type the
// prefab has changes the first component of that type field by field; any other
// entry adds a component. `warn` hears of every list of the prefab that a field
// written here leaves entries out of.
void layComponents(Json& base, const Json& over, const std::function<void(const DroppedEntries&)>& warn) {
    // Indexing adds the key when the prefab has no components, and the null it starts as becomes
    // an empty array on the next line.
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
        for (auto it = entry.begin(); it != entry.end(); ++it) {
            // The comparison has to come before the assignment below, which overwrites the
            // prefab's value. A field the prefab's component does not have replaces nothing, so
            // there is nothing to compare.
            if (auto was = target->find(it.key()); was != target->end() && it.key() != "type") {
                std::vector<DroppedEntries> dropped;
                const Json& type = entry["type"];
                findDroppedEntries(
                    *was, &it.value(),
                    (type.is_string() ? type.get<std::string>() + "." : std::string()) + it.key(), dropped);
                for (const DroppedEntries& d : dropped)
                    warn(d);
            }
            (*target)[it.key()] = it.value();
        }
    }
}

// Builds the paths shown in problems: an empty base with "objects" and 2 gives "objects[2]", and
// its first child is "objects[2].children[0]".
std::string childPath(const std::string& base, std::string_view key, size_t index) {
    std::string p = base;
    if (!p.empty()) p += '.';
    p += key;
    p += '[';
    p += std::to_string(index);
    p += ']';
    return p;
}

// A function-local static is made on first use, so a generator can be registered even while other
// files' statics are being initialised.
std::map<std::string, SceneFile::Generator, std::less<>>& generators() {
    static std::map<std::string, SceneFile::Generator, std::less<>> g;
    return g;
}

bool isGenerated(const Json& j) {
    return j.is_object() && j.contains("generated");
}

// Looks just at direct children and at the top-level fields of components, the same places
// generate() fills in. Deeper objects are checked when planObject reaches them, so an object
// without a generator here is spared the copy generate() makes.
bool namesGenerator(const Json& object) {
    if (auto c = object.find("children"); c != object.end() && c->is_array())
        for (const Json& child : *c)
            if (isGenerated(child)) return true;
    if (auto comps = object.find("components"); comps != object.end() && comps->is_array())
        for (const Json& comp : *comps)
            if (comp.is_object())
                for (auto it = comp.begin(); it != comp.end(); ++it)
                    if (isGenerated(*it)) return true;
    return false;
}

// The views point at the registered types' own names, so use the list at once and do not store it.
std::vector<std::string_view> typeNames() {
    std::vector<std::string_view> names;
    for (const ComponentType* t : componentTypes())
        names.push_back(t->name);
    return names;
}

} // namespace

// A later registration under the same name replaces the earlier one; an empty function removes it.
void SceneFile::setGenerator(std::string name, Generator make) {
    if (make)
        generators()[std::move(name)] = std::move(make);
    else
        generators().erase(name);
}

std::string sceneNameOf(std::string_view file) {
    std::string_view name = file;
    if (auto slash = name.rfind('/'); slash != std::string_view::npos) name = name.substr(slash + 1);
    // A dot at the very start is not taken for an extension: "scenes/level.one.json" gives
    // "level.one", while ".json" stays ".json".
    if (auto dot = name.rfind('.'); dot != std::string_view::npos && dot > 0) name = name.substr(0, dot);
    return std::string(name);
}

SceneReader::SceneReader(std::string file, bool prefab) : ctx_(std::move(file)), prefab_(prefab) {
    ctx_.setPrefab(prefab);
}

// The steps differ in what they return after an exception: planning says false, it failed, while
// building and reading say true, nothing is left to do, so that a caller looping until true comes
// to an end. The problem itself is in ctx_.
bool SceneReader::plan(Json document) {
    return guarded(false, [&] { return planDocument(std::move(document)); });
}

bool SceneReader::buildObjects(Scene& target, size_t& budget) {
    return guarded(true, [&] { return buildSome(target, budget); });
}

bool SceneReader::readFields(size_t& budget) {
    return guarded(true, [&] { return readSome(budget); });
}

template <class Step> bool SceneReader::guarded(bool doneAfterFault, Step&& step) {
    // After one exception the lists may be half filled, so later steps do not run on them.
    if (broken_) return doneAfterFault;
    try {
        return step();
    } catch (const std::exception& e) {
        // The checks leave nothing to throw; should one miss a case, the file is
        // refused like any other bad file instead of taking the game down.
        ctx_.error("cannot be read: " + exceptionText(e));
        broken_ = true;
        return doneAfterFault;
    }
}

bool SceneReader::planDocument(Json document) {
    doc_ = std::move(document);
    if (prefab_) {
        if (!doc_.is_object()) {
            ctx_.expected("an object (a prefab file holds one object)", doc_);
            return false;
        }
        // A prefab's own file is the first link of every chain inside it.
        PrefabChain chain{ctx_.file()};
        // The file's one object is the root, with no parent and an empty path.
        planObject(doc_, -1, "", chain, 0);
        return !ctx_.failed();
    }
    if (!doc_.is_object()) {
        ctx_.expected("an object {\"objects\": [...]}", doc_);
        return false;
    }
    // An unknown key does not stop the planning, so problems in the objects are found in the same
    // pass.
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
    // One chain serves all the roots: expandPrefab takes off what it pushes, so it is empty again
    // before the next root.
    PrefabChain chain;
    for (size_t i = 0; i < objects->size(); ++i)
        planObject((*objects)[i], -1, childPath("", "objects", i), chain, 0);
    return !ctx_.failed();
}

// Lays one instance out as a plain object: the prefab's content first, then the instance's own
// keys over it. A prefab that is itself an instance is laid out first by recursion, so the
// innermost file is the base and the outermost writer wins. `children` comes back with one chain
// per child, in the order of the result's children. Null means the problem has been reported.
const Json* SceneReader::expandPrefab(const Json& entry, PrefabChain& chain, ChildChains& children) {
    const Json& ref = entry["prefab"];
    if (!ref.is_string()) {
        ctx_.expected("a prefab file (\"prefabs/NAME.json\")", ref);
        return nullptr;
    }
    std::string file = ref.get<std::string>();
    // Normalized so that two spellings of one file match in the chain and in prefabDocs_. A path
    // that cannot be normalized is kept as written and goes on to readText.
    if (std::string normal, why; Assets::normalize(file, normal, why)) file = normal;
    if (std::find(chain.begin(), chain.end(), file) != chain.end()) {
        ctx_.error("the prefab contains itself: " + chainText(chain, file));
        return nullptr;
    }
    // The chain holds the files around this one, so with 16 in it a 17th is refused. In a prefab
    // document its own file is already the first of the 16.
    if (chain.size() >= kMaxPrefabNesting) {
        ctx_.error("prefabs nest more than " + std::to_string(kMaxPrefabNesting) +
                   " deep: " + chainText(chain, file));
        return nullptr;
    }
    // A prefab used many times in one document is read once.
    auto known = prefabDocs_.find(file);
    if (known == prefabDocs_.end()) {
        std::string text, why;
        if (!Assets::readText(file, text, why)) {
            ctx_.error("cannot read the prefab \"" + file + "\": " + why);
            return nullptr;
        }
        std::string problem;
        std::optional<Json> parsed = parseJsonText(text, problem);
        if (!parsed) {
            ctx_.error("the prefab \"" + file + "\" is not valid JSON: " + problem);
            return nullptr;
        }
        known = prefabDocs_.emplace(file, std::move(*parsed)).first;
    }
    // A copy, since the keys of this instance are laid over it and the next instance needs the
    // file's content as read.
    Json base = known->second;
    if (!base.is_object()) {
        ctx_.error("the prefab \"" + file + "\" is not a JSON object (check it with SceneFile::prefab)");
        return nullptr;
    }

    // Each child remembers the prefab files it was written in, so a child that
    // names one of them again is known as a cycle however it is reached.
    chain.push_back(file);
    children.clear();
    if (base.contains("prefab")) {
        // The chain now ends in this file, so the inner call records children added here as
        // written in it.
        const Json* inner = expandPrefab(base, chain, children);
        if (!inner) {
            chain.pop_back();
            return nullptr;
        }
        base = *inner;
    } else if (auto c = base.find("children"); c != base.end() && c->is_array()) {
        // These children stand in `file` itself. Say a scene's instance of a.json adds a child,
        // a.json adds one to its prefab b.json, and b.json has one: the chains come out as [a, b],
        // [a] and [] in that order.
        children.assign(c->size(), chain);
    }
    // Popped before the instance's keys are laid over, so that the chain again names the files
    // around the entry, for its added children and for the warning.
    chain.pop_back();

    for (auto it = entry.begin(); it != entry.end(); ++it) {
        if (it.key() == "prefab") continue;
        if (it.key() == "components" && it->is_array()) {
            // A warning, not a refusal: replacing a list can be meant, and the
            // scene loads as written either way.
            layComponents(base, *it, [&](const DroppedEntries& d) {
                std::string where = ctx_.path();
                // planObject opened a "prefab" scope around this call; dropping those 7 characters
                // makes "objects[3].prefab" name the instance, "objects[3]".
                if (where.ends_with(".prefab")) where.resize(where.size() - 7);
                const std::string writtenIn = chain.empty() ? "" : " (written in " + chain.back() + ")";
                log::info(ctx_.file() + ": " + where + writtenIn + ": " + d.list +
                          ", as written here, leaves out " + std::to_string(d.dropped) + " of the " +
                          std::to_string(d.entries) + " entries of the prefab \"" + file +
                          "\"'s list (a value written in an instance " +
                          "replaces the prefab's whole value: write the entries to keep there too)");
            });
        } else if (it.key() == "children" && it->is_array()) {
            Json& list = base["children"];
            if (!list.is_array()) {
                list = Json::array();
                // With the prefab's children gone their chains go too, or the added ones would be
                // paired with the wrong chain.
                children.clear();
            }
            for (const Json& c : *it) {
                list.push_back(c);
                children.push_back(chain); // written where the instance is
            }
        } else {
            // Other values replace the prefab's whole. A "components" or "children" that is not an
            // array lands here too and is refused in buildObject.
            base[it.key()] = it.value();
        }
    }
    base.erase("prefab");
    expanded_.push_back(std::move(base));
    // Object jobs keep pointers to these entries and into them, so expanded_ must not move an
    // element when it grows.
    return &expanded_.back();
}

// Adds a job for this object and then for its subtree. The order matters: buildObject finds the
// parent by its index, which is always lower than the child's. `chain` lists the prefab files this
// entry was written in.
void SceneReader::planObject(const Json& entry, int parent, std::string path, PrefabChain& chain,
                             size_t depth) {
    if (ctx_.failed() && objectJobs_.size() >= kMaxObjects) return; // reported once below
    if (objectJobs_.size() >= kMaxObjects) {
        ctx_.setPath(path);
        ctx_.error("the document grows to more than " + std::to_string(kMaxObjects) +
                   " objects once its prefabs are laid out");
        ctx_.setPath("");
        return;
    }
    // Roots are at depth 0, so depths 0 to 127 pass and an object at 128 is refused along with its
    // subtree.
    if (depth >= kMaxObjectDepth) {
        ctx_.setPath(path);
        ctx_.error("objects nest more than " + std::to_string(kMaxObjectDepth) + " deep here");
        ctx_.setPath("");
        return;
    }
    const Json* laid = &entry;
    ChildChains childChains;
    const bool instance = entry.is_object() && entry.contains("prefab");
    if (instance) {
        ctx_.setPath(path);
        {
            ReadContext::Scope s(ctx_, "prefab");
            laid = expandPrefab(entry, chain, childChains);
        }
        ctx_.setPath("");
        if (!laid) return;
    }
    // Runs after the prefab is laid out, so generators named in the prefab are run with the
    // instance's changes already in place.
    if (laid->is_object() && namesGenerator(*laid)) {
        ctx_.setPath(path);
        laid = generate(*laid, childChains, chain);
        ctx_.setPath("");
        if (!laid) return;
    }
    const Json& j = *laid;
    // Taken before the push, this is the index the new job gets and the one its children name as
    // parent.
    const int self = int(objectJobs_.size());
    std::string prefab;
    if (instance) {
        prefab = entry.at("prefab").get<std::string>(); // a string, or the instance was refused above
        if (std::string normal, why; Assets::normalize(prefab, normal, why)) prefab = normal;
    }
    objectJobs_.push_back({&j, parent, path, std::move(prefab)});
    // A value that is no object still gets a job, and buildObject reports it there.
    if (!j.is_object()) return;
    // Counts entries as written, whether or not a component can be made of them later; readSome
    // ends its count on this number.
    if (auto comps = j.find("components"); comps != j.end() && comps->is_array())
        plannedComponents_ += comps->size();
    auto children = j.find("children");
    if (children == j.end() || !children->is_array()) return;
    for (size_t i = 0; i < children->size(); ++i) {
        // Children of an instance can come from different files, so each uses its own chain. Using
        // the instance's chain for all would miss a prefab whose child names that prefab again.
        // Children of a plain object were written where the object was.
        PrefabChain& childChain = instance && i < childChains.size() ? childChains[i] : chain;
        planObject((*children)[i], self, childPath(path, "children", i), childChain, depth + 1);
    }
}

// Returns a copy of the object with its generators' results in place, or null when one failed. A
// failure does not stop the loops, so the problems of the other generators are reported too.
// Results are put in as they come: a generator named inside one is not run at this level.
const Json* SceneReader::generate(const Json& j, ChildChains& chains, const PrefabChain& chain) {
    auto make = [&](const Json& entry, Json& made) {
        const Json& name = entry["generated"];
        ReadContext::Scope s(ctx_, "generated");
        if (!name.is_string()) {
            ctx_.expected("the name of a generator", name);
            return false;
        }
        auto g = generators().find(name.get<std::string>());
        if (g == generators().end()) {
            ctx_.error("no generator is named \"" + name.get<std::string>() + "\"");
            return false;
        }
        std::string why;
        // The generator's own reason is preferred; the general message covers one that fails
        // without giving any.
        if (!g->second(entry, made, why)) {
            ctx_.error(why.empty() ? "the generator \"" + g->first + "\" made nothing" : why);
            return false;
        }
        return true;
    };
    Json out = j;
    bool ok = true;
    if (auto comps = out.find("components"); comps != out.end() && comps->is_array())
        for (size_t i = 0; i < comps->size(); ++i) {
            Json& comp = (*comps)[i];
            if (!comp.is_object()) continue;
            ReadContext::Scope cs(ctx_, "components");
            ReadContext::Scope es(ctx_, i);
            for (auto it = comp.begin(); it != comp.end(); ++it) {
                if (!isGenerated(*it)) continue;
                ReadContext::Scope fs(ctx_, it.key());
                Json made;
                // A field takes whatever value the generator made; the component's reader judges
                // it later.
                if (make(*it, made))
                    *it = std::move(made);
                else
                    ok = false;
            }
        }
    if (auto c = out.find("children"); c != out.end() && c->is_array()) {
        Json children = Json::array();
        ChildChains laidChains;
        for (size_t i = 0; i < c->size(); ++i) {
            const Json& child = (*c)[i];
            // Refers into `chains`, which is therefore replaced only after the loop.
            const PrefabChain& written = i < chains.size() ? chains[i] : chain;
            if (!isGenerated(child)) {
                children.push_back(child);
                laidChains.push_back(written);
                continue;
            }
            ReadContext::Scope cs(ctx_, "children");
            ReadContext::Scope es(ctx_, i);
            Json made;
            if (!make(child, made)) {
                ok = false;
                continue;
            }
            if (!made.is_array()) {
                ctx_.expected("an array of objects from the generator", made);
                ok = false;
                continue;
            }
            // One entry can become none or many, and each made object inherits the chain of the
            // entry that named the generator. Three children with chains [p], [p] and [], the
            // middle one making 3 objects, become five with [p] four times and then [].
            for (Json& m : made) {
                children.push_back(std::move(m));
                laidChains.push_back(written);
            }
        }
        *c = std::move(children);
        // When no chains came in they stay empty, and planObject falls back to `chain`, the one
        // used for every child here anyway.
        if (!chains.empty()) chains = std::move(laidChains);
    }
    // Nothing is stored on failure, so planObject adds no job for this object or its children.
    if (!ok) return nullptr;
    expanded_.push_back(std::move(out));
    return &expanded_.back();
}

bool SceneReader::buildSome(Scene& target, size_t& budget) {
    while (nextObject_ < objectJobs_.size()) {
        // Checked before a job is taken, so the next call goes on with the same one. One object
        // costs one unit however many components it has.
        if (budget == 0) return false;
        --budget;
        const ObjectJob& job = objectJobs_[nextObject_++];
        // A failed object is stored as null: built_ has to match objectJobs_ index by index for
        // the parent lookup.
        built_.push_back(buildObject(target, job));
    }
    // Skipped once the roots are known, so calling again after the end does not list them twice.
    if (roots_.empty()) {
        for (size_t i = 0; i < objectJobs_.size(); ++i)
            if (objectJobs_[i].parent < 0 && built_[i]) roots_.push_back(built_[i]);
        // Handed over when building is complete and before any field is read, so field readers
        // have the finished tree to look in.
        ctx_.setRoots(roots_);
    }
    return true;
}

// Makes one object with its components but leaves their fields for readSome. Null is returned only
// when the parent is missing or the value is no object; other problems are reported and the object
// is built on, so that one load shows as many of them as it can.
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
    // Without a name the object is still created, with an empty one, so that its children can be
    // built and checked.
    if (auto it = j.find("name"); it == j.end()) {
        ctx_.error("an object needs a \"name\"");
    } else {
        ReadContext::Scope s(ctx_, "name");
        readValue(name, *it, ctx_);
    }
    Object* o = target.createObject(name, parent);
    if (!job.prefab.empty()) o->setPrefabFile(job.prefab);

    if (auto it = j.find("tag"); it != j.end()) {
        ReadContext::Scope s(ctx_, "tag");
        // Starts from the object's current tag, as position and rotation below start from their
        // current values.
        std::string tag = o->tag();
        readValue(tag, *it, ctx_);
        o->setTag(std::move(tag));
    }
    if (auto it = j.find("layer"); it != j.end()) {
        ReadContext::Scope s(ctx_, "layer");
        long long layer = 0;
        bool ok = false;
        // The range includes both ends. The layer is set only when ok is, so a refused value
        // leaves the object's default.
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
        // So [2, 3] becomes (2, 3, 1); any other shape is read as a three-part vector.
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
    // Children in an array have jobs of their own, so just the wrong shape is dealt with here.
    if (auto it = j.find("children"); it != j.end() && !it->is_array()) {
        ReadContext::Scope s(ctx_, "children");
        ctx_.expected("an array of objects", *it);
    }

    auto comps = j.find("components");
    if (comps == j.end()) return o;
    // Stays open to the end of the method, so the problems below are placed under "components"
    // and, inside the loop, under the entry's index.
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
            // Has its own block so that "type" is off the path again before the path is stored
            // with the field job below.
            ReadContext::Scope ts(ctx_, "type");
            if (!type->is_string()) {
                ctx_.expected("a component type name", *type);
                continue;
            }
            const std::string& typeName = type->get_ref<const std::string&>();
            ct = findComponentType(typeName);
            if (!ct) {
                std::string msg = "unknown component type \"" + typeName + "\"";
                // Compared with the registered names, so a near miss can be offered in the
                // message.
                std::string guess = closestMatch(typeName, typeNames());
                if (!guess.empty()) msg += " (did you mean \"" + guess + "\"?)";
                ctx_.error(msg);
                continue;
            }
            // A type can be registered without a way to create it; asking here gives a clear
            // message before addComponent is tried.
            if (!ct->create) {
                ctx_.error("the component type \"" + typeName + "\" cannot be created from a file");
                continue;
            }
        }
        // Read here and not with the fields, as it belongs to components of any type; left out, it
        // means enabled.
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
        // Put off because a field may refer to an object further down the document that is not
        // built yet. The path is stored as text, since these scopes are closed by the time the
        // fields are read.
        fieldJobs_.push_back({c, &entry, ctx_.path()});
    }
    return o;
}

// Must not run before building has finished: at its end nextField_ moves past the planned
// components, and field jobs added after that would be passed over.
bool SceneReader::readSome(size_t& budget) {
    while (nextField_ < fieldJobs_.size()) {
        if (budget == 0) return false;
        --budget;
        const FieldJob& job = fieldJobs_[nextField_++];
        ctx_.setPath(job.path);
        if (job.component->type().readFields)
            job.component->type().readFields(*job.component, *job.json, ctx_);
        // Runs after the type's own reader, and also for a type that has none.
        checkFieldLimits(job.component->type(), *job.json, ctx_);
    }
    // Components whose entries could not be made still count toward the plan.
    nextField_ = std::max(nextField_, plannedComponents_);
    ctx_.setPath("");
    return true;
}

// Takes back what was built so far, also after a partial build: built_ can be shorter than
// objectJobs_, so its size bounds the loop. Just the roots are passed on, since their children
// belong to them.
void SceneReader::destroyBuilt() {
    for (size_t i = 0; i < built_.size(); ++i)
        if (objectJobs_[i].parent < 0 && built_[i]) destroyImmediate(built_[i]);
    built_.clear();
    roots_.clear();
    // The field jobs point at components of the destroyed objects and must not outlive them.
    fieldJobs_.clear();
}

} // namespace tvx
