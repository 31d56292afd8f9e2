/*
 * Loads image files into 32-bit RGBA pixels and reads single pixels back as colours from 0 to 1.
 * loadBitmap touches its output only after both decoding and conversion have succeeded.
 */
#include "platform/Bitmap.h"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/Log.h"

namespace tvx {

glm::vec4 Bitmap::at(int x, int y) const {
    // Outside the picture everything is transparent black.
    if (x < 0 || y < 0 || x >= width || y >= height) return glm::vec4{0.0f};
    // Red is the lowest byte: 0xFF0000FF gives opaque red.
    const uint32_t p = pixels[size_t(y) * size_t(width) + size_t(x)];
    return glm::vec4{float(p & 255u), float((p >> 8) & 255u), float((p >> 16) & 255u), float(p >> 24)} /
           255.0f;
}

bool loadBitmap(const std::string& path, Bitmap& out) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        log::info("Bitmap \"" + path + "\": " + IMG_GetError());
        return false;
    }
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!s) {
        log::info("Bitmap \"" + path + "\": " + SDL_GetError());
        return false;
    }
    out.width = s->w;
    out.height = s->h;
    out.pixels.resize(size_t(s->w) * size_t(s->h));
    SDL_LockSurface(s);
    // Copied row by row because SDL may pad rows, making pitch larger than width times 4.
    for (int y = 0; y < s->h; ++y)
        SDL_memcpy(&out.pixels[size_t(y) * size_t(s->w)],
                   static_cast<uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch), size_t(s->w) * 4);
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return true;
}

} // namespace tvx
