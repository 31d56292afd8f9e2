#pragma once
// Builds the objects of one scene or prefab document into a scene, in steps, so
// a background load can spread the work over frames.
//
// Objects and their components are all created first; fields are read after,
// so a reference may name an object that comes later in the file.
#include <deque>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Reflection.h"
#include "platform/Scene.h"

namespace tvx {

// "scenes/cave.json" -> "cave".
std::string sceneNameOf(std::string_view file);

class SceneReader {
  public:
    SceneReader(std::string file, bool prefab);

    ReadContext& context() { return ctx_; }
    bool failed() const { return ctx_.failed(); }

    // Checks the document's outline and plans the work; false when the outline
    // itself is wrong (then nothing can be built).
    bool plan(Json document);
    // Object creation, then field reading: each true once its part is complete.
    // `budget` counts objects or components.
    bool buildObjects(Scene& target, size_t& budget);
    bool readFields(size_t& budget);

    size_t workDone() const { return nextObject_ + nextField_; }
    // Objects plus components in the document (known after plan()).
    size_t workTotal() const { return objectJobs_.size() + plannedComponents_; }

    const std::vector<Object*>& roots() const { return roots_; }
    // Removes what was built (a failed prefab in the template store).
    void destroyBuilt();

  private:
    struct ObjectJob {
        const Json* json;
        int parent; // index into objectJobs_, -1 for a root
        std::string path;
        std::string prefab; // the file of a prefab instance; "" for an object written in full
    };
    struct FieldJob {
        Component* component;
        const Json* json;
        std::string path;
    };
    // The prefab files an object was written in, outermost first.
    using PrefabChain = std::vector<std::string>;
    // One chain per child of a laid-out prefab instance.
    using ChildChains = std::vector<PrefabChain>;
    void planObject(const Json& j, int parent, std::string path, PrefabChain& chain, size_t depth);
    // The object with its generated children and field values made (see
    // SceneFile::setGenerator), or the object itself when it names no generator;
    // null after complaining. `chains`, when not empty, follows the children.
    const Json* generate(const Json& j, ChildChains& chains, const PrefabChain& chain);
    // An object entry with "prefab": the prefab file's object with the entry's
    // keys laid over it, and in `children` the chain each of its children was
    // written in. Null (after complaining) when the file cannot be used or
    // names a file of `chain` again.
    const Json* expandPrefab(const Json& entry, PrefabChain& chain, ChildChains& children);
    Object* buildObject(Scene& target, const ObjectJob& job);
    bool planDocument(Json document);
    bool buildSome(Scene& target, size_t& budget);
    bool readSome(size_t& budget);
    // Runs one step; an exception becomes a complaint, and every later step
    // does nothing and reports `doneAfterFault`.
    template <class Step> bool guarded(bool doneAfterFault, Step&& step);

    ReadContext ctx_;
    bool prefab_;
    Json doc_;
    std::deque<Json> expanded_; // prefab instances laid out in full; jobs point into them
    std::map<std::string, Json, std::less<>> prefabDocs_; // prefab files read so far, by name
    std::vector<ObjectJob> objectJobs_;
    std::vector<Object*> built_; // parallel to objectJobs_; null when it could not be made
    std::vector<FieldJob> fieldJobs_;
    std::vector<Object*> roots_;
    size_t plannedComponents_ = 0;
    size_t nextObject_ = 0;
    size_t nextField_ = 0;
    bool broken_ = false;
};

} // namespace tvx
