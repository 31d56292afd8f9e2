/*
 * Answers screen size, density and safe area from file-wide values, with the renderer's output
 * size standing in while no size override is set.
 */
#include "platform/Screen.h"

#include "render/Renderer.h"

namespace tvx {

namespace {
glm::ivec2 gOverride{0, 0};
float gDpi = 0.0f;
Insets gSafeArea;
} // namespace

int Screen::width() {
    return gOverride.x > 0 ? gOverride.x : render::outputSize().x;
}
int Screen::height() {
    return gOverride.y > 0 ? gOverride.y : render::outputSize().y;
}

void Screen::overrideSize(int width, int height) {
    // A size with either side zero or negative is ignored, leaving any earlier override in force.
    if (width > 0 && height > 0) gOverride = {width, height};
}

void Screen::clearOverride() {
    gOverride = {0, 0};
}

float Screen::dpi() {
    return gDpi;
}

void Screen::setDpi(float dpi) {
    gDpi = dpi > 0.0f ? dpi : 0.0f;
}

float Screen::millimetres(float pixels) {
    // At 160 dpi, 320 pixels give 320 / 160 * 25.4 = 50.8 mm; an unset density gives 0.
    return gDpi > 0.0f ? pixels / gDpi * 25.4f : 0.0f;
}

Insets Screen::safeArea() {
    return gSafeArea;
}

void Screen::setSafeArea(const Insets& insets) {
    gSafeArea = insets;
}

} // namespace tvx
