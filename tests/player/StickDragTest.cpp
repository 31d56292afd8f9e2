/*
 * Checks the stick's arithmetic alone, with no engine running. direction() turns a touch point,
 * given relative to the pivot, into a vector no longer than 1, and knobPosition() turns such a
 * vector into the knob's offset from its rest position.
 */
#include <cmath>
#include <ostream>

#include <gtest/gtest.h>

#include "player/StickDrag.h"

namespace {

struct StickCase {
    const char* name;
    glm::vec2 local;
    glm::vec2 pivot;
    glm::vec2 expected;
};
void PrintTo(const StickCase& c, std::ostream* os) {
    *os << c.name;
}

class StickDragCases : public ::testing::TestWithParam<StickCase> {};

constexpr float kDiag = 0.70710678f;
// Width and height differ, so mixing up the axes would show in the results.
const glm::vec2 kSize{200, 100};

TEST_P(StickDragCases, MapsTheTouchIntoTheUnitDisc) {
    const StickCase& c = GetParam();
    const glm::vec3 d = StickDrag::direction(c.local, kSize, c.pivot);
    EXPECT_NEAR(d.x, c.expected.x, 1e-5f) << c.name;
    EXPECT_NEAR(d.y, c.expected.y, 1e-5f) << c.name;
    EXPECT_EQ(d.z, 0.0f);
    // The small slack is for float rounding when a diagonal is scaled back to length 1.
    EXPECT_LE(glm::length(d), 1.0f + 1e-6f);
}

// With pivot 0 an axis maps as 2 * local / size - 1, with pivot 1 as 2 * local / size + 1. So x =
// 150 of 200 gives 0.5, and x = -100 with pivot 1 gives 0. Results longer than 1 are shortened:
// the corner (1, 1) becomes (0.707, 0.707), while 0.5 stays as it is.
INSTANTIATE_TEST_SUITE_P(
    BothPivots, StickDragCases,
    ::testing::Values(StickCase{"centre, pivot 0", {100, 50}, {0, 0}, {0, 0}},
                      StickCase{"top-right corner, pivot 0", {200, 100}, {0, 0}, {kDiag, kDiag}},
                      StickCase{"left edge, pivot 0", {0, 50}, {0, 0}, {-1, 0}},
                      StickCase{"half way right, pivot 0", {150, 50}, {0, 0}, {0.5f, 0}},
                      StickCase{"far beyond the right edge", {1000, 50}, {0, 0}, {1, 0}},
                      StickCase{"origin corner, pivot 1", {0, 0}, {1, 1}, {kDiag, kDiag}},
                      StickCase{"centre, pivot 1", {-100, -50}, {1, 1}, {0, 0}},
                      StickCase{"far corner, pivot 1", {-200, -100}, {1, 1}, {-kDiag, -kDiag}},
                      StickCase{"mixed pivots", {100, -50}, {0, 1}, {0, 0}},
                      StickCase{"a centred pivot reads as 0", {0, 0}, {0.5f, 0.5f}, {-kDiag, -kDiag}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(StickDrag, PutsTheKnobAThirdOfTheSizeOutAtFullDeflection) {
    // Each axis uses its own side: 150 / 3 = 50 across and 90 / 3 = 30 down.
    EXPECT_EQ(StickDrag::knobPosition({1, 0, 0}, {150, 90}), glm::vec2(50, 0));
    EXPECT_EQ(StickDrag::knobPosition({0, -1, 0}, {150, 90}), glm::vec2(0, -30));
    EXPECT_EQ(StickDrag::knobPosition({0, 0, 0}, {150, 90}), glm::vec2(0, 0));
}

TEST(StickDrag, AFlatBackgroundGivesNoDirection) {
    // Dividing by a zero size would give infinity or NaN, which would then spread into the
    // movement, so the result has to be a plain zero vector.
    const glm::vec3 d = StickDrag::direction({10, 10}, {0, 0}, {0, 0});
    EXPECT_FALSE(std::isnan(d.x));
    EXPECT_EQ(d, glm::vec3(0));
}

} // namespace
