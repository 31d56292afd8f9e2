/*
 * Maps scene numbers to files through a build list and loads them, at once or spread over frames.
 * A background load is a SceneLoad handle shared with the SceneLoadRunner module, which takes its
 * Work through parsing, objects and fields within a budget before each update and switches scenes
 * after the late update. A failed load is logged and leaves the current scene in place. The build
 * list and the budget live in one static state.
 */
#include "platform/SceneManager.h"

#include <algorithm>
#include <cmath>

#include "platform/Assets.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/SceneFile.h"
#include "scene/JsonText.h"
#include "scene/SceneReader.h"

namespace tvx {

namespace {

constexpr const char* kBuildListFile = "scenes/build.json";
// Progress at which a background load has built everything and waits to be let in.
constexpr float kLoadedProgress = 0.9f;

struct BuildList {
    std::vector<std::string> files;
    // Tells a list that was loaded or set, possibly empty, from one still to be read.
    bool known = false;
    // Units of work per frame for each background load; building one object or reading one
    // component's fields costs one unit.
    int budget = 256;
};

BuildList& buildState() {
    static BuildList b;
    return b;
}

bool ensureBuildList() {
    // A failed read leaves known false, so the next request tries the file again.
    return buildState().known || SceneManager::loadBuildList();
}

void logFailure(int number, const std::string& file, const std::string& message) {
    log::error("Scene " + std::to_string(number) + (file.empty() ? "" : " (" + file + ")") +
               " was not loaded; the current scene stays:");
    size_t start = 0;
    // The message may hold several problems separated by newlines; each is logged as its own
    // indented line.
    while (start < message.size()) {
        size_t end = message.find('\n', start);
        if (end == std::string::npos) end = message.size();
        log::error("  " + message.substr(start, end - start));
        start = end + 1;
    }
}

// The file of scene `number`, or false with the reason.
bool fileOf(int number, std::string& file, std::string& why) {
    if (!ensureBuildList()) {
        why = "there is no usable build list (" + std::string(kBuildListFile) + ")";
        return false;
    }
    const auto& files = buildState().files;
    // The sign is tested before the cast, which would turn -1 into a huge index.
    if (number < 0 || size_t(number) >= files.size()) {
        why = "no scene number " + std::to_string(number) + " in the build list (it has " +
              std::to_string(files.size()) + ")";
        return false;
    }
    file = files[size_t(number)];
    return true;
}

} // namespace

// What a load needs while it is running. A SceneLoad without Work has finished or failed, and the
// runner leaves it alone.
struct SceneLoad::Work {
    std::string file;
    std::unique_ptr<Scene> scene;
    std::unique_ptr<SceneReader> reader;
    // Stages are passed in this order; Loaded means built and waiting for permission to activate.
    enum Stage { Parse, Objects, Fields, Loaded } stage = Parse;
};

// Defined here, after Work, because destroying work_ needs the complete type.
SceneLoad::SceneLoad() = default;
SceneLoad::~SceneLoad() = default;

// Advances background loads once per frame: building before the frame's
// updates, so a routine sees the new progress the same frame, and activation
// after them, so the switch happens at this frame's end.
struct SceneLoadRunner : Module {
    std::vector<std::shared_ptr<SceneLoad>> loads;

    static void fail(SceneLoad& load) {
        auto& w = *load.work_;
        // The message is copied out and logged before work_ is reset, since the reader and the
        // file name that w refers to die with it.
        load.error_ = w.reader ? w.reader->context().message() : load.error_;
        logFailure(load.sceneNumber_, w.file, load.error_);
        load.failed_ = true;
        load.done_ = true;
        load.work_.reset();
    }

    static void advance(SceneLoad& load) {
        auto& w = *load.work_;
        // At least 1, so the decrement after parsing cannot wrap below zero.
        size_t budget = size_t(std::max(1, SceneManager::loadBudget()));
        // Reading, parsing and planning happen in one frame whatever the budget, and are charged
        // as a single unit.
        if (w.stage == SceneLoad::Work::Parse) {
            w.reader = std::make_unique<SceneReader>(w.file, false);
            std::string text, why;
            if (!Assets::readText(w.file, text, why)) {
                w.reader->context().error(why);
                fail(load);
                return;
            }
            std::optional<Json> doc = parseJson(text, w.reader->context());
            if (!doc || !w.reader->plan(std::move(*doc))) {
                fail(load);
                return;
            }
            w.scene = std::make_unique<Scene>(sceneNameOf(w.file), load.sceneNumber_);
            w.scene->setFile(w.file);
            w.stage = SceneLoad::Work::Objects;
            --budget;
        }
        // The stages fall through: what building leaves of the budget goes to fields in the same
        // frame. With 256 units and 100 objects on the first frame, 155 remain for fields.
        if (w.stage == SceneLoad::Work::Objects && w.reader->buildObjects(*w.scene, budget))
            w.stage = SceneLoad::Work::Fields;
        if (w.stage == SceneLoad::Work::Fields && w.reader->readFields(budget)) {
            // Looked at when the fields are done, so object and field errors arrive in one report.
            // After an exception the reader's steps return true, which also leads here.
            if (w.reader->failed()) {
                fail(load);
                return;
            }
            w.stage = SceneLoad::Work::Loaded;
            load.progress_ = kLoadedProgress;
            return;
        }
        // The extra 1 stands for parsing and keeps the divisor above zero. With a total of 9 and 4
        // done, progress is 0.9 * 5 / 10 = 0.45.
        const float total = float(1 + w.reader->workTotal());
        const float done = float(1 + w.reader->workDone());
        // Capped just under 0.9, so that a progress of 0.9 is seen only when the load really is
        // ready.
        load.progress_ = std::min(kLoadedProgress * done / total, std::nextafter(kLoadedProgress, 0.0f));
    }

    void beforeUpdate() override {
        // Every unfinished load gets the full budget, so two at once do up to twice the work in a
        // frame.
        for (auto& l : loads)
            if (l->work_ && l->work_->stage != SceneLoad::Work::Loaded) advance(*l);
        std::erase_if(loads, [](const auto& l) { return l->done_; });
    }

    void afterLateUpdate() override {
        for (auto& l : loads) {
            // A ready load without permission stays in the list and is looked at again next frame.
            // If several are ready, they switch in list order and the last one stays.
            if (!l->work_ || l->work_->stage != SceneLoad::Work::Loaded || !l->allowActivation_) continue;
            Engine::get().switchScene(std::move(l->work_->scene));
            l->work_.reset();
            l->progress_ = 1.0f;
            l->done_ = true;
        }
        std::erase_if(loads, [](const auto& l) { return l->done_; });
    }
};

bool SceneManager::loadBuildList(std::string* error) {
    BuildList& b = buildState();
    ReadContext ctx(kBuildListFile);
    std::string text, why;
    // Filled aside and moved into the state at the end, so a half-read list is never visible.
    std::vector<std::string> files;
    if (!Assets::readText(kBuildListFile, text, why)) {
        ctx.error(why);
    } else if (std::optional<Json> doc = parseJson(text, ctx)) {
        auto it = doc->is_object() ? doc->find("scenes") : doc->end();
        if (!doc->is_object() || it == doc->end() || !it->is_array()) {
            ctx.expected("{\"scenes\": [\"scenes/loader.json\", ...]}", *doc);
        } else {
            ReadContext::Scope s(ctx, "scenes");
            // Checking goes on past a bad entry to report them all, but one is enough to refuse
            // the list: scene numbers are positions, and dropping an entry would shift those after
            // it.
            for (size_t i = 0; i < it->size(); ++i) {
                ReadContext::Scope e(ctx, i);
                const Json& f = (*it)[i];
                std::string normal;
                if (!f.is_string())
                    ctx.expected("a scene file path", f);
                else if (!Assets::normalize(f.get<std::string>(), normal, why))
                    ctx.error(why);
                else
                    files.push_back(normal);
            }
        }
    }
    if (ctx.failed()) {
        for (const auto& line : ctx.errors())
            log::error(line);
        if (error) *error = ctx.message();
        // Failure also clears a list that was in use before.
        b.files.clear();
        b.known = false;
        return false;
    }
    b.files = std::move(files);
    b.known = true;
    return true;
}

void SceneManager::setBuildList(std::vector<std::string> files) {
    // Taken as given: paths are neither normalized nor checked here, and an empty list counts as
    // known, so the file is not read.
    buildState().files = std::move(files);
    buildState().known = true;
}

const std::vector<std::string>& SceneManager::buildList() {
    ensureBuildList();
    // Empty when no list could be read. This is the shared list itself, so it changes with the
    // next load or set.
    return buildState().files;
}

int SceneManager::sceneCount() {
    return int(buildList().size());
}

bool SceneManager::loadScene(int number) {
    std::string file, why;
    if (!fileOf(number, file, why)) {
        logFailure(number, "", why);
        return false;
    }
    // The new scene is built completely before the switch.
    std::unique_ptr<Scene> scene = SceneFile::load(file, &why, number);
    if (!scene) {
        logFailure(number, file, why);
        return false;
    }
    Engine::get().switchScene(std::move(scene));
    return true;
}

std::shared_ptr<SceneLoad> SceneManager::loadSceneAsync(int number) {
    // The caller gets a handle even for a bad number; it is then already done and failed, and the
    // runner never sees it.
    auto load = std::make_shared<SceneLoad>();
    load->sceneNumber_ = number;
    std::string file, why;
    if (!fileOf(number, file, why)) {
        logFailure(number, "", why);
        load->error_ = why;
        load->failed_ = true;
        load->done_ = true;
        return load;
    }
    load->work_ = std::make_unique<SceneLoad::Work>();
    load->work_->file = file;
    // Nothing is read yet; the work starts at the runner's next beforeUpdate.
    Engine::get().module<SceneLoadRunner>().loads.push_back(load);
    return load;
}

int SceneManager::currentSceneNumber() {
    return Engine::get().scene().buildIndex();
}

void SceneManager::setLoadBudget(int unitsPerFrame) {
    // A budget of 0 would let a load stand still forever.
    buildState().budget = std::max(1, unitsPerFrame);
}

int SceneManager::loadBudget() {
    return buildState().budget;
}

} // namespace tvx
