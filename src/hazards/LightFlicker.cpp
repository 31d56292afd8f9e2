#include "hazards/LightFlicker.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "platform/Maths.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/Time.h"

void LightFlicker::onStart() {
    // A lamp is only looks: its row comes from a stream of its own (the run's
    // seed and where the lamp stands), so adding lights to a level never
    // shifts the draws that decide how it plays, and the same level flickers
    // the same way however many runs came before it in the process.
    const glm::vec3 at = object().position();
    const uint64_t place = (uint64_t(std::bit_cast<uint32_t>(at.x)) << 32) | std::bit_cast<uint32_t>(at.y);
    tvx::Rng rng(tvx::Random::currentSeed() ^ (place * 0x9E3779B97F4A7C15ull));
    random = rng.range(0.0f, kNoiseRows);
}

void LightFlicker::onUpdate() {
    if (!startFlicker) return;
    tvx::PointLight* light = point.get();
    if (!light) return;
    const float n = std::clamp(tvx::maths::perlin(random, float(tvx::Time::time())), 0.0f, 1.0f);
    light->intensity = minIntensity + (maxIntensity - minIntensity) * n;
    light->range = minRange + (maxRange - minRange) * n;
}

void LightFlicker::Blink(float delay) {
    stopAllRoutines();
    startRoutine(blinkFor(delay));
}

tvx::Routine LightFlicker::blinkFor(float delay) {
    if (tvx::PointLight* light = point.get()) light->on = true;
    co_await tvx::seconds(delay);
    if (tvx::PointLight* light = point.get()) light->on = false;
}
