#pragma once
// Scene numbers and scene changes.
//
// The build list (assets/scenes/build.json, {"scenes": ["scenes/first.json", ...]})
// maps numbers to files in its order, from 0 (the scene a run starts in unless
// --scene says otherwise). A load that fails logs its message and keeps the
// current scene.
//
// A background load builds the scene a little each frame into a dormant scene.
// Its progress rises to exactly 0.9f when everything is built and stays there
// while activation is held back; once allowed, the scene becomes current at the
// end of that frame, progress reads 1 and the load is done.
#include <memory>
#include <string>
#include <vector>

namespace tvx {

class SceneLoad {
  public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool failed() const { return failed_; }
    const std::string& error() const { return error_; }
    int sceneNumber() const { return sceneNumber_; }

    bool allowActivation() const { return allowActivation_; }
    void setAllowActivation(bool allow) { allowActivation_ = allow; }

    struct Work;

  private:
    friend class SceneManager;
    friend struct SceneLoadRunner;
    float progress_ = 0.0f;
    bool done_ = false;
    bool failed_ = false;
    bool allowActivation_ = true;
    int sceneNumber_ = -1;
    std::string error_;
    std::unique_ptr<Work> work_;

  public:
    SceneLoad();
    ~SceneLoad();
};

class SceneManager {
  public:
    // Reads assets/scenes/build.json (done on first use). False, with the reason
    // logged and in `error`, when it is missing or malformed.
    static bool loadBuildList(std::string* error = nullptr);
    // Replaces the build list (tests, tools).
    static void setBuildList(std::vector<std::string> files);
    static const std::vector<std::string>& buildList();
    static int sceneCount();

    // Reads scene `number` now and switches to it at the end of the frame (at
    // once outside a frame). False when the number or the file is bad; the
    // current scene stays.
    static bool loadScene(int number);
    // Starts a background load. Never null: a bad number gives a failed, done load.
    static std::shared_ptr<SceneLoad> loadSceneAsync(int number);

    // The build number of the current scene; -1 for a scene made in code.
    static int currentSceneNumber();

    // Scene-building work done per frame by background loads, in objects plus
    // components (small values spread a load over more frames).
    static void setLoadBudget(int unitsPerFrame);
    static int loadBudget();
};

} // namespace tvx
