#include "platform/ImageFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

namespace tvx {

bool writePng(const std::string& path, int width, int height, std::span<const uint32_t> rgba,
              std::string& why) {
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384 ||
        rgba.size() != size_t(width) * size_t(height)) {
        why = path + ": a picture of " + std::to_string(width) + " x " + std::to_string(height) +
              " pixels cannot be written (1 to 16384 pixels a side, one value per pixel)";
        return false;
    }
    // SDL wants a mutable buffer even for reading.
    std::vector<uint32_t> pixels(rgba.begin(), rgba.end());
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width, height, 32, width * 4,
                                                              SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        why = path + ": " + SDL_GetError();
        return false;
    }
    const std::string temp = path + ".tmp";
    const int rc = IMG_SavePNG(surface, temp.c_str());
    SDL_FreeSurface(surface);
    if (rc != 0) {
        why = path + ": cannot be written (" + IMG_GetError() + ")";
        std::remove(temp.c_str());
        return false;
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        why = path + ": cannot be replaced (" + ec.message() + ")";
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

} // namespace tvx
