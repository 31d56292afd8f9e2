// A prefab file the way the game meets one: read into the template store by the
// path a scene or a spawner names it by, placed once in the scene, and played
// for two frames. It sits among the real prefabs, so it may name them (or itself).
#include <string>

#include "inputs/Readers.h"
#include "inputs/Sandbox.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/SceneFile.h"

namespace tvxfuzz {

namespace {

const char* const kFile = "prefabs/input.json";

} // namespace

Verdict feedPrefab(std::string_view bytes) {
    return guarded([&] {
        FreshGame game;
        writeInput(sandboxAssets() + "/" + kFile, bytes);
        tvx::Random::seed(1);
        Verdict v;
        const tvx::Object* root = tvx::SceneFile::prefab(kFile, &v.message);
        v.accepted = root != nullptr;
        if (!v.accepted) {
            v.fault = refusalFault(v.message, kFile);
            return v;
        }
        tvx::instantiate(*root);
        playFirstFrames();
        return v;
    });
}

} // namespace tvxfuzz
