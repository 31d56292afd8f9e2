/*
 * Encodes an array of 32-bit pixels as a PNG file. writePng() checks the size, wraps a copy of the
 * pixels in an SDL surface and lets SDL_image encode it into a string through the callbacks set up
 * by memoryWriter(). Only the finished bytes go to files::write, so a failed encoding leaves an
 * existing file at the path untouched.
 */
#include "platform/ImageFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <vector>

#include "platform/Files.h"

namespace tvx {
namespace {

// SDL writes the picture into memory, so the file itself goes through the one
// write path every other file takes.
SDL_RWops* memoryWriter(std::string& bytes) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    // Borrowed, not owned: the string must outlive the stream, and closing the stream frees only
    // the stream.
    rw->hidden.unknown.data1 = &bytes;
    rw->hidden.unknown.data2 = nullptr; // the position, as a count of bytes
    rw->size = [](SDL_RWops* self) -> Sint64 {
        return Sint64(static_cast<std::string*>(self->hidden.unknown.data1)->size());
    };
    rw->seek = [](SDL_RWops* self, Sint64 offset, int whence) -> Sint64 {
        const auto* data = static_cast<std::string*>(self->hidden.unknown.data1);
        const Sint64 here = Sint64(reinterpret_cast<uintptr_t>(self->hidden.unknown.data2));
        const Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? here : Sint64(data->size());
        // The target may lie past the end; the next write then fills the gap with zero bytes.
        const Sint64 to = base + offset;
        // SDL_SetError returns -1, which is also the failure result of a seek.
        if (to < 0) return SDL_SetError("seek before the start");
        self->hidden.unknown.data2 = reinterpret_cast<void*>(uintptr_t(to));
        return to;
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* self, const void* from, size_t size, size_t count) -> size_t {
        auto* data = static_cast<std::string*>(self->hidden.unknown.data1);
        const size_t at = reinterpret_cast<uintptr_t>(self->hidden.unknown.data2);
        const size_t n = size * count;
        // Grows only when needed, so going back to patch earlier bytes keeps what follows. With 8
        // bytes held, writing 4 at position 6 grows the string to 10 and replaces bytes 6 to 9.
        if (data->size() < at + n) data->resize(at + n);
        data->replace(at, n, static_cast<const char*>(from), n);
        self->hidden.unknown.data2 = reinterpret_cast<void*>(uintptr_t(at + n));
        // SDL counts objects here, not bytes.
        return count;
    };
    rw->close = [](SDL_RWops* self) -> int {
        SDL_FreeRW(self);
        return 0;
    };
    return rw;
}

} // namespace

bool writePng(const std::string& path, int width, int height, std::span<const uint32_t> rgba,
              std::string& why) {
    // The signs are tested first, so the casts to size_t cannot wrap; the upper limit keeps the
    // row length below at 65536 bytes or less.
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384 ||
        rgba.size() != size_t(width) * size_t(height)) {
        why = path + ": a picture of " + std::to_string(width) + " x " + std::to_string(height) +
              " pixels cannot be written (1 to 16384 pixels a side, one value per pixel)";
        return false;
    }
    // SDL wants a mutable buffer even for reading.
    std::vector<uint32_t> pixels(rgba.begin(), rgba.end());
    // The surface points into `pixels`, which must live until SDL_FreeSurface. RGBA32 names the
    // byte order in memory, red first, on either endianness.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width, height, 32, width * 4,
                                                              SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        why = path + ": " + SDL_GetError();
        return false;
    }
    std::string png;
    SDL_RWops* out = memoryWriter(png);
    // The 1 makes SDL_image close the stream, so it is not closed here.
    const int rc = out ? IMG_SavePNG_RW(surface, out, 1) : -1;
    SDL_FreeSurface(surface);
    if (rc != 0) {
        why = path + ": cannot be encoded as PNG (" + IMG_GetError() + ")";
        return false;
    }
    return files::write(path, png, why);
}

} // namespace tvx
