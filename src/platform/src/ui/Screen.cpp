#include "platform/Screen.h"

namespace tvx {

namespace {
int gWidth = 1280;
int gHeight = 720;
} // namespace

int Screen::width() {
    return gWidth;
}
int Screen::height() {
    return gHeight;
}

void Screen::setSize(int width, int height) {
    // A minimised window reports 0 x 0; keep the last real size so layouts and
    // pointer scaling never divide by zero.
    if (width <= 0 || height <= 0) return;
    gWidth = width;
    gHeight = height;
}

} // namespace tvx
