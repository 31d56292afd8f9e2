#pragma once
// Pixel art written as rows of characters, one character a pixel, each looked
// up in a palette. '.' and ' ' are transparent, and so is a character the
// palette does not hold.
#include <string>
#include <vector>

#include "platform/paint/PixelCanvas.h"

namespace tvx::paint {

struct PaletteEntry {
    char key;
    Rgba color;
};

// As wide as the longest row or `width`, whichever is more; as tall as the rows.
PixelCanvas fromRows(const std::vector<std::string>& rows, const std::vector<PaletteEntry>& palette,
                     int width = 0);

} // namespace tvx::paint
