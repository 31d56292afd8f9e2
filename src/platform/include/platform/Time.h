#pragma once
// The game clock. Game time follows the time scale (0 stops it and the physics,
// 0.5 slows both); real time does not. With a fixed frame time (headless runs,
// --fixed-dt) real time advances by that same step, so runs replay exactly.
#include <cstdint>

namespace tvx {

struct Time {
    // A longer frame (a stall, a debugger stop) counts as this long, so the physics
    // catch-up never spirals; --fixed-dt accepts nothing longer.
    static constexpr float kMaxDeltaTime = 0.25f;

    // Game seconds since the engine started; inside a physics step, the step's time.
    static double time();
    // Game seconds of this frame; inside a physics step, the step length.
    static float deltaTime();
    static float unscaledDeltaTime();
    static double realTime();
    static float timeScale();
    static void setTimeScale(float scale);
    // Physics step length in game seconds (default 0.02).
    static float fixedDeltaTime();
    static void setFixedDeltaTime(float seconds);
    // Frames completed since the engine started.
    static uint64_t frameCount();
    static bool inFixedStep();
};

} // namespace tvx
