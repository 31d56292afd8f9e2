// A silhouette keeps the shape and its soft edge, and nothing of the colour.
#include <gtest/gtest.h>

#include "platform/paint/PixelCanvas.h"

namespace {

using tvx::paint::PixelCanvas;
using tvx::paint::Rgba;

// Channels as one number, for comparing and printing.
uint32_t channels(Rgba c) {
    return uint32_t(c.r) << 24 | uint32_t(c.g) << 16 | uint32_t(c.b) << 8 | c.a;
}

TEST(PixelCanvasTest, ASilhouetteIsTheShapeInOneColourWithItsCoverageKept) {
    PixelCanvas c(4, 3);
    c.set(0, 0, Rgba{10, 200, 30, 255});
    c.set(1, 0, Rgba{90, 20, 60, 100}); // an anti-aliased edge
    c.set(2, 1, Rgba{0, 0, 0, 1});
    const PixelCanvas s = c.silhouette(Rgba{255, 250, 240, 255});
    ASSERT_EQ(s.w(), 4);
    ASSERT_EQ(s.h(), 3);
    EXPECT_EQ(channels(s.get(0, 0)), channels(Rgba{255, 250, 240, 255}));
    EXPECT_EQ(channels(s.get(1, 0)), channels(Rgba{255, 250, 240, 100}));
    EXPECT_EQ(channels(s.get(2, 1)), channels(Rgba{255, 250, 240, 1}));
    EXPECT_EQ(s.get(3, 2).a, 0) << "what was clear stays clear";
    EXPECT_EQ(s.get(0, 1).a, 0);
}

} // namespace
