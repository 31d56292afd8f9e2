#pragma once
// Changes scene behind a loading screen: the next scene is built in the
// background while `canvas` shows and `progressbar` follows the load; the new
// scene takes over once it is fully built. Menu buttons call LoadScene.
//
// The game's scenes by number, as assets/scenes/build.json lists them: 0 the
// loader (a run starts there), 1 the selection menu, 2 the cave, 3 the random
// walk.
#include <memory>

#include <boost/describe.hpp>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/SceneManager.h"
#include "platform/Slider.h"

namespace Tolvex {

class ScenesLoader : public tvx::Component {
  public:
    tvx::Ref<tvx::Object> canvas;       // the loading screen
    tvx::Ref<tvx::Slider> progressbar;  // 0 to 1
    std::shared_ptr<tvx::SceneLoad> ao; // the running background load

    // Writes the stored settings, then starts loading scene `SceneNumber`.
    void LoadScene(int SceneNumber);

    BOOST_DESCRIBE_CLASS(ScenesLoader, (tvx::Component), (canvas, progressbar, LoadScene), (), ())

  private:
    tvx::Routine loadRoutine(int SceneNumber);
};

} // namespace Tolvex
