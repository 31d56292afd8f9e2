// Widget images. Neutral and light where widgets tint them (buttons, bar
// fills), dark and translucent where they sit over the game (panels, sticks).
// Nine-slice borders are set so they stretch to any size.
#include <algorithm>
#include <cmath>
#include <string>

#include "art/GameArt.h"

namespace Tolvex::art {

using namespace tvx::paint;

namespace {

// Signed distance from a point to a rounded box: negative inside, zero on the edge, positive
// outside. The box is shrunk by r to a sharp-cornered core, the distance to that core is taken,
// and r is subtracted again. r must not exceed half the shorter side.
float roundedBoxDistance(float px, float py, float x, float y, float w, float h, float r) {
    const float cx = x + w * 0.5f, cy = y + h * 0.5f;
    const float qx = std::abs(px - cx) - (w * 0.5f - r), qy = std::abs(py - cy) - (h * 0.5f - r);
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    // The root is the distance outside the core and is zero within it; the min term supplies the
    // negative depth there. At most one of the two is nonzero.
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

void roundedBox(PixelCanvas& c, float x, float y, float w, float h, float r, Rgba col) {
    // The loop runs a pixel or more past the box to catch soft edges, so a box filling its canvas
    // also hands blend coordinates outside it, starting at -1.
    for (int j = int(y) - 1; j <= int(y + h) + 1; ++j)
        for (int i = int(x) - 1; i <= int(x + w) + 1; ++i) {
            const float d = roundedBoxDistance(i + 0.5f, j + 0.5f, x, y, w, h, r);
            // Distance becomes coverage over one pixel: full from half a pixel inside, none from
            // half a pixel outside. With x = 1.5, pixel 1 has its centre on the edge and gets 0.5.
            c.blend(i, j, col, std::clamp(0.5f - d, 0.0f, 1.0f));
        }
}

// Fill with a vertical gradient, a light top rim and a dark outline.
void panelBox(PixelCanvas& c, float r, Rgba top, Rgba bottom, Rgba rim, Rgba edge) {
    const int w = c.w(), h = c.h();
    roundedBox(c, 0, 0, float(w), float(h), r, edge);
    PixelCanvas body(w, h);
    for (int j = 0; j < h; ++j) {
        // The gradient reaches bottom exactly on the last row; a canvas one pixel high would
        // divide by zero here.
        const Rgba g = mix(top, bottom, j / float(h - 1));
        for (int i = 0; i < w; ++i) {
            // Insetting by 1.5 and cutting the radius by the same amount keeps the corners
            // concentric. Row 0 stays pure edge, row 1 is half body and row 2 is the first full
            // body row, which is where the rim goes.
            const float d = roundedBoxDistance(i + 0.5f, j + 0.5f, 1.5f, 1.5f, w - 3.0f, h - 3.0f, r - 1.5f);
            body.blend(i, j, g, std::clamp(0.5f - d, 0.0f, 1.0f));
        }
    }
    paste(c, body, 0, 0);
    // The rim comes after the paste, which would otherwise cover it, and skips r pixels at each
    // end to stay clear of the corner curves.
    for (int i = int(r); i < w - int(r); ++i)
        c.blend(i, 2, rim, 0.8f);
}

PixelCanvas joystickBase() {
    PixelCanvas c(128, 128);
    c.disc(64, 64, 63, withAlpha(hex(0x0c1016), 0.45f));
    c.ring(64, 64, 63, 3, withAlpha(hex(0xdff6f2), 0.55f));
    c.ring(64, 64, 44, 1.5f, withAlpha(hex(0xdff6f2), 0.18f));
    // Direction ticks.
    const float k = 0.70710678f;
    const glm::vec2 dirs[4] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
    for (auto d : dirs) {
        // Each tick is a triangle pointing outward, between the inner ring at 44 and the outer at
        // 63. For up, the tip is (64, 8) and the base runs from (58, 16) to (70, 16).
        const glm::vec2 tip = glm::vec2{64, 64} + d * 56.0f, side{-d.y, d.x};
        const glm::vec2 b1 = tip - d * 8.0f + side * 6.0f, b2 = tip - d * 8.0f - side * 6.0f;
        c.polygon({tip, b1, b2}, withAlpha(hex(0xdff6f2), 0.6f));
    }
    (void)k;
    return c;
}

PixelCanvas joystickKnob() {
    PixelCanvas c(64, 64);
    // Reaches y = 64 while the knob ends at 60, so a sliver shows beneath it.
    c.disc(32, 34, 30, withAlpha(hex(0x000000), 0.35f)); // drop shadow
    c.disc(32, 31, 29, hex(0x2a3644));
    c.disc(32, 30, 26, hex(0x3c4d60));
    c.disc(29, 26, 15, hex(0x4d6278));
    c.ring(32, 31, 29, 2.5f, hex(0x3fd6bf));
    c.disc(25, 21, 5, withAlpha(hex(0xffffff), 0.35f));
    return c;
}

PixelCanvas button() {
    PixelCanvas c(64, 32);
    panelBox(c, 8, hex(0xf4f6f8), hex(0xc3ccd6), hex(0xffffff), hex(0x1a2029));
    return c;
}

PixelCanvas roundButton() {
    PixelCanvas c(96, 96);
    c.disc(48, 50, 46, withAlpha(hex(0x000000), 0.35f));
    c.disc(48, 47, 45, hex(0x5a1414));
    c.disc(48, 46, 41, hex(0xd8402e));
    c.disc(44, 40, 30, hex(0xe85a3e));
    c.ring(48, 47, 45, 3, hex(0xff9a6a));
    // Crosshair.
    const Rgba w = withAlpha(hex(0xfff4ea), 0.95f);
    // Centred on the red face at y = 46, not on the canvas centre at 48. The arms run from 10 to
    // 24 pixels out and so cross the ring at 17.
    c.ring(48, 46, 17, 3, w);
    c.line(48, 22, 48, 36, 3, w);
    c.line(48, 56, 48, 70, 3, w);
    c.line(24, 46, 38, 46, 3, w);
    c.line(58, 46, 72, 46, 3, w);
    return c;
}

PixelCanvas bar(bool fill) {
    PixelCanvas c(64, 16);
    if (fill) {
        // A zero-alpha edge leaves out the outline, so the fill starts 1.5 pixels in from the
        // canvas border.
        panelBox(c, 6, hex(0xffffff), hex(0xc8c8c8), hex(0xffffff), withAlpha(hex(0xffffff), 0.0f));
    } else {
        roundedBox(c, 0, 0, 64, 16, 7, hex(0x06080b));
        roundedBox(c, 1.5f, 1.5f, 61, 13, 5.5f, withAlpha(hex(0x1c232d), 0.95f));
        for (int i = 6; i < 58; ++i)
            c.blend(i, 12, hex(0x2c3644), 0.8f);
    }
    return c;
}

PixelCanvas panel() {
    PixelCanvas c(64, 64);
    roundedBox(c, 0, 0, 64, 64, 14, withAlpha(hex(0x0a0d12), 0.92f));
    roundedBox(c, 2, 2, 60, 60, 12, withAlpha(hex(0x18202a), 0.92f));
    for (int i = 12; i < 52; ++i)
        c.blend(i, 3, hex(0x4a5a6c), 0.7f);
    return c;
}

PixelCanvas toggle(bool on) {
    PixelCanvas c(32, 32);
    // Both states share the same two boxes, so switching images moves nothing; only the inner
    // colour and the tick differ.
    roundedBox(c, 1, 1, 30, 30, 6, hex(0x10151c));
    roundedBox(c, 3, 3, 26, 26, 4.5f, on ? hex(0x2e9d8c) : hex(0x2a323e));
    if (on) {
        c.line(9, 16.5f, 14, 21.5f, 3.5f, hex(0xf4fffc));
        // Starts where the first stroke ends, so the tick has no gap at its elbow.
        c.line(14, 21.5f, 23.5f, 10, 3.5f, hex(0xf4fffc));
    }
    return c;
}

// Weapon and status icons, 32x32, white-edged so they read on dark panels.
PixelCanvas iconMachineGun() {
    PixelCanvas c(32, 32);
    c.rect(4, 13, 20, 6, hex(0x8b95a6));
    c.rect(24, 14, 5, 3, hex(0xc9d2de));
    c.rect(8, 19, 5, 8, hex(0x9a6c44));
    c.rect(16, 19, 3, 5, hex(0x4a5262));
    c.rect(4, 11, 6, 2, hex(0x4a5262));
    // The outline comes last in the icons so that it follows the finished silhouette.
    c.outline(hex(0x0e1118));
    return c;
}

PixelCanvas iconLaser() {
    PixelCanvas c(32, 32);
    c.rect(4, 12, 14, 8, hex(0x4a5262));
    c.rect(6, 20, 5, 6, hex(0x2c323e));
    c.rect(18, 14, 4, 4, hex(0x8b95a6));
    // Starts one pixel inside the emitter, which ends at x = 22, so beam and gun join.
    c.line(21, 16, 30, 16, 3, hex(0x49e6ff));
    c.line(21, 16, 30, 16, 1.2f, hex(0xe6fdff));
    c.rect(8, 14, 8, 2, hex(0x49e6ff));
    c.outline(hex(0x0e1118));
    return c;
}

PixelCanvas iconLightning() {
    PixelCanvas c(32, 32);
    c.polygon({{19, 2}, {8, 18}, {15, 18}, {11, 30}, {25, 12}, {17, 12}, {22, 2}}, hex(0xc7a4ff));
    c.polygon({{18, 5}, {11, 16}, {17, 16}, {14, 25}, {22, 14}, {15, 14}}, hex(0xf3ecff));
    c.outline(hex(0x1a1030));
    return c;
}

PixelCanvas iconGrenade() {
    PixelCanvas c(32, 32);
    c.disc(16, 19, 10, hex(0x6b7a3a));
    c.disc(13, 16, 5, hex(0x95a650));
    c.rect(12, 6, 8, 4, hex(0x8b95a6));
    c.ring(23, 7, 3.5f, 1.5f, hex(0xc9d2de));
    c.outline(hex(0x0f120a));
    return c;
}

PixelCanvas iconFlame() {
    PixelCanvas c(32, 32);
    // The point (13, 17) cuts a notch that splits off a small left tongue peaking at (12, 11).
    c.polygon({{16, 2}, {25, 16}, {24, 24}, {16, 30}, {8, 24}, {7, 16}, {12, 11}, {13, 17}}, hex(0xff6a1a));
    c.polygon({{16, 10}, {21, 19}, {20, 25}, {16, 28}, {12, 25}, {11, 20}}, hex(0xffc43a));
    c.ellipse(16, 24, 3, 3.5f, hex(0xfff6d0));
    c.outline(hex(0x2a0a02));
    return c;
}

PixelCanvas iconHeart() {
    PixelCanvas c(32, 32);
    c.disc(11, 12, 7, hex(0xe5383b));
    c.disc(21, 12, 7, hex(0xe5383b));
    // The top corners lie just inside the two discs, whose outer edges at y = 14 are near 4.3 and
    // 27.7, so no corner sticks out.
    c.polygon({{4.5f, 14}, {27.5f, 14}, {16, 28}}, hex(0xe5383b));
    c.disc(10, 10, 3, hex(0xff9a9a));
    c.outline(hex(0x2a0608));
    return c;
}

PixelCanvas iconAmmo() {
    PixelCanvas c(32, 32);
    for (int i = 0; i < 3; ++i) {
        const int x = 7 + i * 7;
        c.rect(x, 12, 5, 14, hex(0xd9a22a));
        c.rect(x + 1, 12, 2, 14, hex(0xffd866));
        // Drawn over the case, whose top three rows it overlaps, so the bullet looks seated in it.
        c.ellipse(x + 2.5f, 11, 2.5f, 4, hex(0xc9d2de));
        c.rect(x, 24, 5, 2, hex(0x9a6a14));
    }
    c.outline(hex(0x1a1206));
    return c;
}

PixelCanvas iconCoin() {
    PixelCanvas c(32, 32);
    c.disc(16, 16, 12, hex(0xd9a22a));
    // Smaller and shifted up-left, leaving a rim one pixel wide at the left and three at the
    // right.
    c.disc(15, 15, 10, hex(0xffd84a));
    c.ring(16, 16, 8, 1.5f, hex(0xd9a22a));
    c.disc(12, 11, 2.5f, hex(0xfff8d0));
    c.outline(hex(0x3a2606));
    return c;
}

// The keyboard and controller focus: a gold rim, hollow, nine-sliced round any widget.
PixelCanvas menuFocusFrame() {
    PixelCanvas c(48, 48);
    roundedBox(c, 0, 0, 48, 48, 12, withAlpha(hex(0xffc83a), 0.95f));
    for (int j = 0; j < 48; ++j)
        for (int i = 0; i < 48; ++i)
            if (roundedBoxDistance(i + 0.5f, j + 0.5f, 5, 5, 38, 38, 8) < -0.5f) c.set(i, j, Rgba{});
    return c;
}

} // namespace

void paintUi(SpriteSink& out) {
    add(out, "ui_joystick_base", joystickBase());
    add(out, "ui_joystick_knob", joystickKnob());
    // The last four numbers are the nine-slice borders. Each must be at least the image's corner
    // radius, here 10 against 8, or the curve falls into a stretched slice; raise them together.
    add(out, "ui_button", button(), {0.5f, 0.5f}, {10, 10, 10, 10});
    add(out, "ui_button_round", roundButton());
    // With 7 at top and bottom, just two of the 16 rows are left to stretch.
    add(out, "ui_bar_bg", bar(false), {0.5f, 0.5f}, {7, 7, 7, 7});
    add(out, "ui_bar_fill", bar(true), {0.5f, 0.5f}, {7, 7, 7, 7});
    add(out, "ui_panel", panel(), {0.5f, 0.5f}, {16, 16, 16, 16});
    add(out, "ui_toggle_off", toggle(false));
    add(out, "ui_toggle_on", toggle(true));
    // The border of 14 covers both the outer radius of 12 and the six-pixel gold rim.
    add(out, "ui_menu_focus", menuFocusFrame(), {0.5f, 0.5f}, {14, 14, 14, 14});
    add(out, "icon_machinegun", iconMachineGun());
    add(out, "icon_laser", iconLaser());
    add(out, "icon_lightning", iconLightning());
    add(out, "icon_grenade", iconGrenade());
    add(out, "icon_flamethrower", iconFlame());
    add(out, "icon_heart", iconHeart());
    add(out, "icon_ammo", iconAmmo());
    add(out, "icon_coin", iconCoin());
}

} // namespace Tolvex::art
