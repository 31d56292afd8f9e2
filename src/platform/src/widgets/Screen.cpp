#include "platform/Screen.h"

#include "render/Renderer.h"

namespace tvx {

namespace {
glm::ivec2 gOverride{0, 0};
} // namespace

int Screen::width() {
    return gOverride.x > 0 ? gOverride.x : render::outputSize().x;
}
int Screen::height() {
    return gOverride.y > 0 ? gOverride.y : render::outputSize().y;
}

void Screen::overrideSize(int width, int height) {
    if (width > 0 && height > 0) gOverride = {width, height};
}

void Screen::clearOverride() {
    gOverride = {0, 0};
}

} // namespace tvx
