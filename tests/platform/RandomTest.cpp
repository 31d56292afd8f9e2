/*
 * Checks the tvx::Rng generator and the shared tvx::Random stream for range limits, even spread
 * and repeatability. The seeds are fixed, so the statistical limits are judged on the same draws
 * each run. Integer ranges leave out their upper end, while float ranges include both. The shared
 * stream keeps its state between calls, so the tests seed it before they draw from it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/Random.h"

namespace {

// The arguments a and b go to range, while lo and hi are the smallest and largest results allowed,
// both inclusive. For {-3, 3} the draws run from -3 to 2; when b is not above a, only a can come
// out.
struct IntRangeCase {
    int a, b;
    int lo, hi; // every draw must lie in [lo, hi]
};
// GoogleTest finds this overload by argument type and uses it to show a case as a half-open range.
void PrintTo(const IntRangeCase& c, std::ostream* os) {
    *os << "[" << c.a << ", " << c.b << ")";
}

class IntRange : public ::testing::TestWithParam<IntRangeCase> {};

TEST_P(IntRange, DrawsStayInsideAndTheUpperEndIsExcluded) {
    const auto c = GetParam();
    tvx::Rng rng(42);
    std::vector<int> seen;
    // 4000 draws over at most six outcomes leave practically no chance that an end is missed.
    for (int i = 0; i < 4000; ++i) {
        const int v = rng.range(c.a, c.b);
        ASSERT_GE(v, c.lo);
        ASSERT_LE(v, c.hi);
        seen.push_back(v);
    }
    // The ends of the allowed set are both hit, so nothing narrower is drawn either.
    EXPECT_EQ(*std::min_element(seen.begin(), seen.end()), c.lo);
    EXPECT_EQ(*std::max_element(seen.begin(), seen.end()), c.hi);
}

INSTANTIATE_TEST_SUITE_P(Table, IntRange,
                         ::testing::Values(IntRangeCase{0, 2, 0, 1},   // two outcomes, never 2
                                           IntRangeCase{0, 1, 0, 0},   // a single outcome
                                           IntRangeCase{-3, 3, -3, 2}, // negative lower end
                                           IntRangeCase{5, 5, 5, 5},   // empty range gives a
                                           IntRangeCase{7, 2, 7, 7},   // reversed range gives a
                                           IntRangeCase{10, 16, 10, 15}));

TEST(IntRange, CoversTheWholeIntSpanWithoutOverflow) {
    tvx::Rng rng(3);
    bool negative = false, positive = false;
    for (int i = 0; i < 200; ++i) {
        // The width of this range is 2^32 - 1, which does not fit in an int, so a plain b - a
        // would overflow.
        const int v = rng.range(INT32_MIN, INT32_MAX);
        EXPECT_LT(v, INT32_MAX);
        negative |= v < 0;
        positive |= v > 0;
    }
    EXPECT_TRUE(negative && positive);
}

TEST(IntRange, PicksAreRoughlyUniform) {
    tvx::Rng rng(7);
    int counts[4] = {};
    const int n = 40000;
    for (int i = 0; i < n; ++i)
        ++counts[rng.range(0, 4)];
    // Each of the four buckets should hold about 10000 draws; 1000 either way is tolerated.
    for (int c : counts)
        EXPECT_NEAR(c, n / 4, n / 40);
}

TEST(FloatRange, BothEndsAreOutcomesOfTheUnitMapping) {
    EXPECT_EQ(tvx::Rng::unitFloat(0), 0.0f);
    EXPECT_EQ(tvx::Rng::unitFloat(~uint64_t(0)), 1.0f);
    // 2^40 out of 2^64 is 2^-24, the gap between floats just below 1. An input that far under the
    // top must therefore not round up to 1.
    EXPECT_LT(tvx::Rng::unitFloat(~uint64_t(0) - (uint64_t(1) << 40)), 1.0f);
}

TEST(FloatRange, DegenerateRangeGivesItsOnlyValue) {
    tvx::Rng rng(1);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(rng.range(2.5f, 2.5f), 2.5f);
}

TEST(FloatRange, FixedSeedSpreadsOverTheClosedRange) {
    tvx::Rng rng(2024);
    float lo = 1e9f, hi = -1e9f;
    double sum = 0;
    const int n = 100000;
    for (int i = 0; i < n; ++i) {
        const float v = rng.range(-2.0f, 6.0f);
        ASSERT_GE(v, -2.0f);
        ASSERT_LE(v, 6.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        sum += v;
    }
    // 100000 draws over a width of 8 lie about 0.00008 apart on average, so some should come
    // within 0.001 of each end. The mean should be the midpoint, (-2 + 6) / 2 = 2.
    EXPECT_LT(lo, -2.0f + 0.001f);
    EXPECT_GT(hi, 6.0f - 0.001f);
    EXPECT_NEAR(sum / n, 2.0, 0.05);
}

TEST(FloatRange, ReversedEndsStayBetweenThem) {
    tvx::Rng rng(5);
    for (int i = 0; i < 1000; ++i) {
        // Unlike the integer version, reversed float ends do not collapse to the first one; draws
        // may fall anywhere between them.
        const float v = rng.range(3.0f, -1.0f);
        EXPECT_GE(v, -1.0f);
        EXPECT_LE(v, 3.0f);
    }
}

TEST(UnitCircle, PointsLieInsideAndFillIt) {
    tvx::Rng rng(11);
    int quadrant[4] = {};
    float farthest = 0;
    for (int i = 0; i < 5000; ++i) {
        const glm::vec2 p = rng.insideUnitCircle();
        const float r = std::sqrt(p.x * p.x + p.y * p.y);
        ASSERT_LE(r, 1.0f);
        farthest = std::max(farthest, r);
        // A negative x adds 1 and a negative y adds 2, so (-0.5, -0.5) counts in slot 3. An even
        // spread gives about 1250 points per slot.
        ++quadrant[(p.x >= 0 ? 0 : 1) + (p.y >= 0 ? 0 : 2)];
    }
    EXPECT_GT(farthest, 0.99f);
    for (int q : quadrant)
        EXPECT_GT(q, 1000);
}

TEST(UnitCircle, DrawsYThenXOnEveryProcessor) {
    tvx::Rng rng(7), twin(7);
    // The twin replays the same draws, and the two declarations are evaluated left to right, so y
    // takes the first. C++ does not fix the order in which function arguments are evaluated;
    // drawing both coordinates inside one call could swap them between compilers.
    const float y = twin.range(-1.0f, 1.0f), x = twin.range(-1.0f, 1.0f);
    ASSERT_LE(x * x + y * y, 1.0f) << "seed 7's first pair must fall inside for this check";
    const glm::vec2 p = rng.insideUnitCircle();
    EXPECT_EQ(p.x, x);
    EXPECT_EQ(p.y, y);
}

TEST(SharedRandom, SameSeedReplaysTheSameSequence) {
    // Mixes integer, float and circle draws, so a replay matches only if all three take the same
    // amount from the stream each time.
    auto draw = [] {
        std::vector<float> out;
        for (int i = 0; i < 50; ++i) {
            out.push_back(float(tvx::Random::range(0, 1000)));
            out.push_back(tvx::Random::range(0.0f, 1.0f));
            const glm::vec2 p = tvx::Random::insideUnitCircle();
            out.push_back(p.x);
            out.push_back(p.y);
        }
        return out;
    };
    tvx::Random::seed(99);
    EXPECT_EQ(tvx::Random::currentSeed(), 99u);
    const auto first = draw();
    tvx::Random::seed(99);
    EXPECT_EQ(draw(), first);
    tvx::Random::seed(100);
    EXPECT_NE(draw(), first);
}

TEST(SharedRandom, StandaloneGeneratorLeavesTheSharedStreamAlone) {
    tvx::Random::seed(8);
    const uint64_t a = tvx::Random::next64();
    tvx::Random::seed(8);
    // The local generator has the same seed as the shared one and advances ten steps. If they
    // shared state, the next shared value would be the eleventh, not the first.
    tvx::Rng local(8);
    for (int i = 0; i < 10; ++i)
        local.next();
    EXPECT_EQ(tvx::Random::next64(), a);
}

TEST(Rng, OutputIsTheSameOnEveryPlatform) {
    // Pinned values: a change here silently changes every seeded level.
    tvx::Rng rng(1);
    const uint64_t first = rng.next();
    tvx::Rng again(1);
    EXPECT_EQ(again.next(), first);
    EXPECT_EQ(first, 0xB3F2AF6D0FC710C5ull);
}

} // namespace
