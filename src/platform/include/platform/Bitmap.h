#pragma once
// A picture read back from a file (screenshots in tests and tools). Pixels are
// RGBA8, R in the lowest byte, rows top to bottom.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace tvx {

struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;

    // Colour at a pixel counted from the top-left corner, channels 0..1.
    glm::vec4 at(int x, int y) const;
};

// False (logged, with the reason) when the file is missing or not an image.
bool loadBitmap(const std::string& path, Bitmap& out);

} // namespace tvx
