#pragma once
// Writing pictures that tools draw (level previews) as PNG files.
#include <cstdint>
#include <span>
#include <string>

namespace tvx {

// `rgba` holds width x height pixels, rows top to bottom, each pixel RGBA8 with R
// in the lowest byte. Writes through files::write (platform/Files.h). False, with
// the reason in `why`, on a bad size or a failed write.
bool writePng(const std::string& path, int width, int height, std::span<const uint32_t> rgba,
              std::string& why);

} // namespace tvx
