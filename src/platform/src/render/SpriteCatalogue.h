#pragma once
// The painted sprites and where they sit in the atlas pages. Painted on first
// use, without SDL, and again (only the new painters) after a painter is added:
// the display uploads the pages when it opens and when the generation moves on.
// Entries are only ever appended, so an entry's index and address stay put.
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Sprites.h"

namespace tvx::detail {

struct SpriteEntry {
    SpriteInfo info;
    std::vector<uint32_t> pixels; // RGBA8, rows top to bottom
    bool smooth = false;
    int page = 0;           // its atlas page (today there is one)
    int scale = 1;          // page pixels per sprite pixel: kSmoothScale when smooth
    glm::ivec2 atlasPos{0}; // top-left of the sprite's pixels in its page
    // The smallest rectangle holding every visible pixel: left, top row, right
    // and bottom row, exclusive; all zero for an empty image. Scene sprites
    // draw only this part, so clear margins cost no fill.
    glm::ivec4 opaque{0};
};

// Every page of the renderer (sprite atlas, tile chunks) is at most this
// square: what OpenGL ES 2 phones take without complaint.
constexpr int kPageSize = 2048;
constexpr int kAtlasWidth = kPageSize;
// Smooth sprites are stored magnified this many times in the nearest-filtered
// page, standing in for linear filtering (see Sprites.cpp).
constexpr int kSmoothScale = 4;

struct AtlasPage {
    int width = 0, height = 0; // the sprites' part; the texture is kPageSize tall or more
    std::vector<uint32_t> pixels;
};

struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};

struct SpriteCatalogue {
    std::deque<SpriteEntry> entries;
    std::unordered_map<std::string, int, StringHash, std::equal_to<>> byName;
    std::map<std::string, std::vector<std::string>, std::less<>> families;
    std::vector<AtlasPage> pages;
    uint64_t generation = 0; // moves on each time sprites are added

    const SpriteEntry* find(std::string_view name) const {
        auto it = byName.find(name);
        return it == byName.end() ? nullptr : &entries[size_t(it->second)];
    }
    int indexOf(std::string_view name) const {
        auto it = byName.find(name);
        return it == byName.end() ? -1 : it->second;
    }
};

const SpriteCatalogue& spriteCatalogue();

// The member of a family for cell (x, y), stable across runs.
int variantIndex(int x, int y, int count);

} // namespace tvx::detail
