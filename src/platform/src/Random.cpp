// xoshiro256** seeded through splitmix64: integer-only, so a seed gives the same
// stream on every compiler and CPU, and small enough to copy freely.
#include "platform/Random.h"

namespace tvx {
namespace {

uint64_t rotl(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

uint64_t splitmix64(uint64_t& state) {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Unbiased draw in [0, span) by rejecting the short tail of the 64-bit range.
uint64_t below(Rng& rng, uint64_t span) {
    const uint64_t limit = (0 - span) % span; // 2^64 mod span
    for (;;) {
        const uint64_t r = rng.next();
        if (r >= limit) return r % span;
    }
}

constexpr uint64_t kDefaultSeed = 1;
Rng& shared() {
    static Rng rng(kDefaultSeed);
    return rng;
}
uint64_t sharedSeed = kDefaultSeed;

} // namespace

void Rng::reseed(uint64_t seed) {
    uint64_t sm = seed;
    for (auto& word : s_)
        word = splitmix64(sm);
}

uint64_t Rng::next() {
    const uint64_t result = rotl(s_[1] * 5, 7) * 9;
    const uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 45);
    return result;
}

int Rng::range(int a, int b) {
    if (b <= a) return a;
    const uint64_t span = uint64_t(int64_t(b) - int64_t(a));
    return int(int64_t(a) + int64_t(below(*this, span)));
}

float Rng::unitFloat(uint64_t bits) {
    // 24 bits fill a float's mantissa exactly; dividing by 2^24 - 1 rather than
    // 2^24 makes 1.0 one of the outcomes, as the closed range needs.
    constexpr uint32_t kMax = (1u << 24) - 1;
    return float(uint32_t(bits >> 40)) / float(kMax);
}

float Rng::value() {
    return unitFloat(next());
}

float Rng::range(float a, float b) {
    const float t = value();
    if (t <= 0.0f) return a;
    if (t >= 1.0f) return b;
    const float r = a + (b - a) * t;
    // Rounding may step a hair past an end; the range is closed, not wider.
    const float lo = a < b ? a : b, hi = a < b ? b : a;
    return r < lo ? lo : (r > hi ? hi : r);
}

glm::vec2 Rng::insideUnitCircle() {
    for (;;) {
        // Two draws as a constructor's arguments come in whatever order the
        // compiler picks (x86-64 builds drew y first, arm64 builds x), and the
        // same seed then put enemies elsewhere on a phone. Sequenced, y first,
        // as every stored run and test was made.
        const float y = range(-1.0f, 1.0f);
        const float x = range(-1.0f, 1.0f);
        const glm::vec2 p(x, y);
        if (p.x * p.x + p.y * p.y <= 1.0f) return p;
    }
}

void Random::seed(uint64_t s) {
    sharedSeed = s;
    shared().reseed(s);
}
uint64_t Random::currentSeed() {
    return sharedSeed;
}
int Random::range(int a, int b) {
    return shared().range(a, b);
}
float Random::range(float a, float b) {
    return shared().range(a, b);
}
float Random::value() {
    return shared().value();
}
glm::vec2 Random::insideUnitCircle() {
    return shared().insideUnitCircle();
}
uint64_t Random::next64() {
    return shared().next();
}

} // namespace tvx
