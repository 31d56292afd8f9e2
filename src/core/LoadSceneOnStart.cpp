/*
 * Looks up the ScenesLoader on its own object at start and asks it for SceneNumber; without one it
 * logs and stays.
 */
#include "core/LoadSceneOnStart.h"

#include "core/ScenesLoader.h"
#include "platform/Log.h"
#include "platform/Object.h"

namespace Tolvex {

void LoadSceneOnStart::onStart() {
    ScenesLoader* loader = object().getComponent<ScenesLoader>();
    if (!loader) {
        tvx::log::info("LoadSceneOnStart : no ScenesLoader on \"" + object().name() + "\"");
        return;
    }
    loader->LoadScene(SceneNumber);
}

} // namespace Tolvex
