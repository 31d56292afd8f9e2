/*
 * Turns rows of characters into a canvas by looking each character up in a palette.
 */
#include "platform/paint/Palette.h"

#include <algorithm>

namespace tvx::paint {

PixelCanvas fromRows(const std::vector<std::string>& rows, const std::vector<PaletteEntry>& palette,
                     int width) {
    // width is a minimum: rows of 5 and 8 characters with width 6 give 8 columns, and the shorter
    // row stays transparent at its right end.
    int w = width;
    for (auto& r : rows)
        w = std::max(w, int(r.size()));
    PixelCanvas c(w, int(rows.size()));
    for (int y = 0; y < int(rows.size()); ++y)
        for (int x = 0; x < int(rows[y].size()); ++x) {
            const char k = rows[y][x];
            if (k == '.' || k == ' ') continue;
            for (auto& e : palette)
                if (e.key == k) {
                    c.set(x, y, e.color);
                    break;
                }
        }
    return c;
}

} // namespace tvx::paint
