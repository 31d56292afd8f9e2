// A headless frame of a game scene while the player walks: the player's
// movement, trail, health and camera with everything else a frame runs
// (physics against the wall collider, spawners, animation).
#include <benchmark/benchmark.h>

#include "app/GameSetup.h"
#include "art/GameArt.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Reflection.h"
#include "platform/SceneManager.h"
#include "platform/Settings.h"
#include "platform/Sprites.h"
#include "player/VirtualJoystick.h"

namespace {

void PlayerWalkFrame(benchmark::State& state) {
    tvx::log::setEcho(false);
    tvx::Engine::reset();
    tvx::Settings::resetInMemory();
    if (state.range(1)) tvx::Settings::set("mobile", 1);
    tvx::Random::seed(5);
    tvx::registerPlatformComponents();
    Tolvex::registerGameComponents();
    Tolvex::registerGameArt();
    if (!tvx::SceneManager::loadScene(int(state.range(0)))) {
        state.SkipWithError("the scene did not load");
        return;
    }
    tvx::Engine& engine = tvx::Engine::get();
    for (int i = 0; i < 30; ++i)
        engine.frame(1.0f / 60.0f);
    int frame = 0;
    for (auto _ : state) {
        // Walk a square so the player keeps moving, turning and meeting walls.
        if (frame % 60 == 0) {
            static const char* keys[] = {"D", "W", "A", "S"};
            static const glm::vec3 sides[] = {{1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, -1, 0}};
            const int side = (frame / 60) % 4;
            if (state.range(1)) {
                VirtualJoystick::InputDirection = sides[side];
            } else {
                tvx::Input::feedKey(keys[(side + 3) % 4], false);
                tvx::Input::feedKey(keys[side], true);
            }
        }
        ++frame;
        engine.frame(1.0f / 60.0f);
    }
    VirtualJoystick::InputDirection = glm::vec3(0.0f);
    tvx::Engine::reset();
    tvx::Settings::resetInMemory();
}
BENCHMARK(PlayerWalkFrame)
    ->ArgNames({"scene", "touch"})
    ->Args({2, 0})
    ->Args({3, 0})
    ->Args({2, 1})
    ->Unit(benchmark::kMicrosecond);

} // namespace
