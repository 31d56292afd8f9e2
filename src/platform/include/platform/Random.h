#pragma once
// The engine's random source: one seedable generator shared by the game, so a
// seed replays a run exactly. Ranges follow the game's conventions:
//   range(int a, int b)     uniform in [a, b), b excluded (a when b <= a)
//   range(float a, float b) uniform in [a, b], both ends included
#include <cstdint>

#include <glm/vec2.hpp>

namespace tvx {

class Random {
  public:
    static void seed(uint64_t s);
    static uint64_t currentSeed();
    static int range(int a, int b);
    static float range(float a, float b);
    static float value(); // [0, 1]
    static glm::vec2 insideUnitCircle();
    static uint64_t next64();
};

// A self-contained generator for code that must not disturb the shared stream
// (level previews, benchmarks, tests).
class Rng {
  public:
    explicit Rng(uint64_t seed = 1) { reseed(seed); }
    void reseed(uint64_t seed);
    uint64_t next();
    int range(int a, int b);
    float range(float a, float b);
    float value();
    glm::vec2 insideUnitCircle();
    // The [0, 1] float that value() makes from one 64-bit draw (its top 24 bits):
    // 0 maps to 0.0 and all ones to exactly 1.0.
    static float unitFloat(uint64_t bits);

  private:
    uint64_t s_[4];
};

} // namespace tvx
