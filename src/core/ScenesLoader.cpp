#include "core/ScenesLoader.h"

#include "platform/Settings.h"

namespace Tolvex {

void ScenesLoader::LoadScene(int SceneNumber) {
    // A choice toggled just before the button press must survive the change.
    tvx::Settings::save();
    startRoutine(loadRoutine(SceneNumber));
}

tvx::Routine ScenesLoader::loadRoutine(int SceneNumber) {
    ao = tvx::SceneManager::loadSceneAsync(SceneNumber);
    ao->setAllowActivation(false);
    // A load that failed (bad number or file) is done at once and has been
    // logged; the current scene stays and so does its screen.
    while (!ao->isDone()) {
        if (canvas) canvas->setActive(true);
        if (progressbar) progressbar->setValue(ao->progress());
        // 0.9 is where a held-back load has built everything and waits.
        if (ao->progress() == 0.9f) ao->setAllowActivation(true);
        co_await tvx::nextFrame();
    }
}

} // namespace Tolvex
