// A scene file the way the game meets one: named in the build list, loaded by
// its number (SceneManager::loadScene), then played for two frames: every object
// starts and the level is built, then a frame of play.
#include <string>

#include "inputs/Readers.h"
#include "inputs/Sandbox.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/SceneManager.h"

namespace tvxfuzz {

namespace {

const char* const kFile = "scenes/input.json";

// The reader's own lines, under the scene manager's "Scene 0 (...) was not loaded" heading.
std::string readerMessage() {
    std::string all;
    for (const tvx::log::Line& line : tvx::log::lines())
        if (line.level == tvx::log::Level::Error && line.text.starts_with("  "))
            all += line.text.substr(2) + "\n";
    return all;
}

} // namespace

Verdict feedScene(std::string_view bytes) {
    return guarded([&] {
        FreshGame game;
        writeInput(sandboxAssets() + "/" + kFile, bytes);
        tvx::SceneManager::setBuildList({kFile});
        tvx::Random::seed(1);
        Verdict v;
        v.accepted = tvx::SceneManager::loadScene(0);
        if (!v.accepted) {
            v.message = readerMessage();
            v.fault = refusalFault(v.message, kFile);
            return v;
        }
        playFirstFrames();
        return v;
    });
}

} // namespace tvxfuzz
