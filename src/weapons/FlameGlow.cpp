/*
 * Each update switches the light with the particle system and, while that plays, draws one flicker
 * value for both intensity and range, so the two rise and fall together. Start fills in unset
 * references and leaves the light off.
 */
#include "weapons/FlameGlow.h"

#include <algorithm>
#include <cmath>

#include "platform/Maths.h"
#include "platform/Object.h"
#include "platform/Time.h"

namespace Tolvex {

void FlameGlow::onStart() {
    if (!flames) flames = getComponent<tvx::ParticleSystem>();
    if (!glow) glow = getComponent<tvx::PointLight>();
    if (tvx::PointLight* light = glow.get()) light->on = false;
}

float FlameGlow::flicker(double t) const {
    const float s = float(t) * speed;
    const float swell = std::clamp(tvx::maths::perlin(s, 3.7f), 0.0f, 1.0f);
    // Fast noise sharpened by a high power: mostly nothing, now and then a pop.
    const float pop = std::pow(std::clamp(tvx::maths::perlin(s * 3.1f, 11.3f), 0.0f, 1.0f), 6.0f) * 8.0f;
    // With crackle 0.35, a swell of 0.6 and no pop give 0.6 * 0.65 = 0.39; a full pop lifts that
    // to 0.74.
    return std::clamp(swell * (1.0f - crackle) + crackle * std::min(pop, 1.0f), 0.0f, 1.0f);
}

void FlameGlow::onUpdate() {
    tvx::PointLight* light = glow.get();
    if (!light) return;
    const tvx::ParticleSystem* fire = flames.get();
    light->on = fire && fire->isPlaying();
    if (!light->on) return;
    const float n = flicker(tvx::Time::time());
    light->intensity = minIntensity + (maxIntensity - minIntensity) * n;
    light->range = minRange + (maxRange - minRange) * n;
}

} // namespace Tolvex
