#pragma once
// Fill amounts and slider values live in [0, 1]; NaN counts as empty so a bad
// division upstream shows an empty bar, not garbage.
namespace tvx::ui {

inline float clampFraction(float v) {
    if (!(v > 0.0f)) return 0.0f;
    return v < 1.0f ? v : 1.0f;
}

} // namespace tvx::ui
