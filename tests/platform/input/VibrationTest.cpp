// Vibrations without a window: nothing shakes, every real ask is counted.
#include <gtest/gtest.h>

#include "platform/Vibration.h"

namespace {

TEST(Vibration, HeadlessCountsWhatIsAskedAndLeavesOutWhatAsksNothing) {
    // The count outlives a single test, so it starts from 0 here.
    tvx::resetVibrations();
    struct Case {
        float strength;
        int milliseconds;
        bool counted;
    } cases[] = {
        {0.5f, 80, true},  {1.0f, 1, true},    {7.0f, 20000, true}, // clamped, still asked
        {0.0f, 80, false}, {-1.0f, 80, false}, {0.5f, 0, false},    {0.5f, -30, false},
    };
    int expected = 0;
    for (const Case& c : cases) {
        tvx::vibrate(c.strength, c.milliseconds);
        // A bool adds 1 or 0, so the expected total climbs to 3 over the first three cases and
        // stays there for the four that ask for nothing.
        expected += c.counted;
        EXPECT_EQ(tvx::vibrationsAsked(), expected) << c.strength << " for " << c.milliseconds << " ms";
    }
    tvx::resetVibrations();
    EXPECT_EQ(tvx::vibrationsAsked(), 0);
}

} // namespace
