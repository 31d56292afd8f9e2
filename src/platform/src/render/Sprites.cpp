#include "platform/Sprites.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/Log.h"
#include "render/BuiltinSprites.h"
#include "render/SpriteCatalogue.h"

namespace tvx {
namespace detail {
namespace {

constexpr int kPad = 1; // extruded edge around each sprite so filtering never reads a neighbour

// Alpha is the top byte of a pixel. A single visible pixel at (3, 5) gives (3, 5, 4, 6); with
// none, the starting values never change and the result is all zero.
glm::ivec4 opaqueBounds(const std::vector<uint32_t>& px, int w, int h) {
    int x0 = w, y0 = h, x1 = 0, y1 = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (px[size_t(y) * size_t(w) + size_t(x)] >> 24) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x + 1);
                y1 = std::max(y1, y + 1);
            }
    return x1 > x0 ? glm::ivec4{x0, y0, x1, y1} : glm::ivec4{0};
}

// A smooth sprite's pixels as linear filtering would show them magnified
// kSmoothScale times: each page pixel is the bilinear mix of the four sprite
// pixels round its centre, the edges clamped. Drawn from a nearest-filtered
// page this looks as the sprite did from a linear one to within a quarter of
// a sprite pixel, so glows and soft particles share the pixel art's texture.
std::vector<uint32_t> magnified(const SpriteEntry& e) {
    const int sw = e.info.size.x, sh = e.info.size.y, k = kSmoothScale;
    const int w = sw * k, h = sh * k;
    std::vector<uint32_t> out(size_t(w) * size_t(h), 0u);
    auto at = [&](int x, int y) {
        return e.pixels[size_t(std::clamp(y, 0, sh - 1)) * size_t(sw) + size_t(std::clamp(x, 0, sw - 1))];
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float fx = (float(x) + 0.5f) / float(k) - 0.5f, fy = (float(y) + 0.5f) / float(k) - 0.5f;
            const int x0 = int(std::floor(fx)), y0 = int(std::floor(fy));
            const float tx = fx - float(x0), ty = fy - float(y0);
            const uint32_t a = at(x0, y0), b = at(x0 + 1, y0), c = at(x0, y0 + 1), d = at(x0 + 1, y0 + 1);
            uint32_t px = 0;
            for (int ch = 0; ch < 32; ch += 8) {
                auto v = [ch](uint32_t p) { return float((p >> ch) & 255u); };
                const float top = v(a) + (v(b) - v(a)) * tx, bottom = v(c) + (v(d) - v(c)) * tx;
                px |= uint32_t(std::clamp(std::lround(top + (bottom - top) * ty), 0l, 255l)) << ch;
            }
            out[size_t(y) * size_t(w) + size_t(x)] = px;
        }
    return out;
}

// Shelf packing, tallest first: good enough for a few hundred small images.
// The page is kAtlasWidth wide; the rows under the sprites stay free for
// pictures made while the game runs (lines of text).
AtlasPage pack(std::vector<SpriteEntry*>& list, int pageIndex) {
    AtlasPage page;
    auto placed = [](const SpriteEntry* e) { return e->info.size * e->scale; };
    std::stable_sort(list.begin(), list.end(),
                     [&](const SpriteEntry* a, const SpriteEntry* b) { return placed(a).y > placed(b).y; });
    const int width = kAtlasWidth;
    int x = 0, y = 0, shelf = 0;
    for (SpriteEntry* e : list) {
        const int w = placed(e).x + 2 * kPad + 1, h = placed(e).y + 2 * kPad + 1;
        if (x + w > width) {
            x = 0;
            y += shelf;
            shelf = 0;
        }
        e->page = pageIndex;
        e->atlasPos = {x + kPad, y + kPad};
        x += w;
        shelf = std::max(shelf, h);
    }
    int height = 1;
    while (height < y + shelf)
        height *= 2;
    page.width = width;
    page.height = height;
    page.pixels.assign(size_t(width) * size_t(height), 0u);
    for (SpriteEntry* e : list) {
        const std::vector<uint32_t> big = e->scale > 1 ? magnified(*e) : std::vector<uint32_t>{};
        const std::vector<uint32_t>& src = e->scale > 1 ? big : e->pixels;
        const int sw = placed(e).x, sh = placed(e).y;
        for (int j = -kPad; j < sh + kPad; ++j)
            for (int i = -kPad; i < sw + kPad; ++i) {
                const int si = std::clamp(i, 0, sw - 1), sj = std::clamp(j, 0, sh - 1);
                page.pixels[size_t(e->atlasPos.y + j) * width + size_t(e->atlasPos.x + i)] =
                    src[size_t(sj) * sw + size_t(si)];
            }
    }
    return page;
}

struct Registry {
    std::vector<SpritePainter> painters{paintBuiltinSprites};
    size_t painted = 0; // painters[0, painted) are in the catalogue
    SpriteCatalogue cat;
};

Registry& registry() {
    static Registry r;
    return r;
}

// Groups names by what precedes a final underscore and digits: "grass_12" joins "grass". Names
// without such an ending belong to no family.
void indexFamilies(SpriteCatalogue& cat) {
    cat.families.clear();
    for (auto& e : cat.entries) {
        const std::string& n = e.info.name;
        const size_t us = n.rfind('_');
        if (us == std::string::npos || us + 1 >= n.size()) continue;
        if (!std::all_of(n.begin() + long(us) + 1, n.end(), [](char c) { return std::isdigit(uint8_t(c)); }))
            continue;
        cat.families[n.substr(0, us)].push_back(n);
    }
    for (auto& [name, members] : cat.families)
        std::sort(members.begin(), members.end(), [](const std::string& a, const std::string& b) {
            // Compares numbers, not text, so that _10 comes after _2.
            return std::stoi(a.substr(a.rfind('_') + 1)) < std::stoi(b.substr(b.rfind('_') + 1));
        });
}

void paintNewPainters(Registry& r) {
    SpriteCatalogue& cat = r.cat;
    paint::SpriteSink sink;
    for (; r.painted < r.painters.size(); ++r.painted)
        r.painters[r.painted](sink);
    for (auto& p : sink) {
        if (cat.byName.count(p.name)) {
            log::info("Sprites: \"" + p.name + "\" is painted twice; the first one is kept");
            continue;
        }
        SpriteEntry e;
        e.info.name = p.name;
        e.info.size = {p.canvas.w(), p.canvas.h()};
        e.info.pivot = p.pivot;
        e.info.border = p.border;
        e.pixels = std::move(p.canvas.pixels());
        e.smooth = p.smooth;
        e.scale = p.smooth ? kSmoothScale : 1;
        e.opaque = opaqueBounds(e.pixels, e.info.size.x, e.info.size.y);
        cat.byName.emplace(p.name, int(cat.entries.size()));
        cat.entries.push_back(std::move(e));
    }
    indexFamilies(cat);

    // One page for every sprite, the smooth ones magnified: drawing seldom
    // has to move to another texture as the layers take turns.
    std::vector<SpriteEntry*> all;
    for (auto& e : cat.entries)
        all.push_back(&e);
    cat.pages.clear();
    cat.pages.push_back(pack(all, 0));
    ++cat.generation;
}

} // namespace

const SpriteCatalogue& spriteCatalogue() {
    Registry& r = registry();
    if (r.painted < r.painters.size()) paintNewPainters(r);
    return r.cat;
}

int variantIndex(int x, int y, int count) {
    // Also keeps count - 1 from being zero in the modulo below.
    if (count <= 1) return 0;
    // Unsigned arithmetic wraps by definition, so negative cells hash the same way everywhere.
    uint32_t h = uint32_t(x) * 0x9E3779B1u ^ uint32_t(y) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    // Weighted toward the first member: the plain look dominates, details sprinkle.
    const uint32_t r = h % 100u;
    if (r < 40u) return 0;
    // The other members share the remaining 60 percent: with four members, about 20 each. Dividing
    // by 100 uses the part of the hash that r left out.
    return 1 + int((h / 100u) % uint32_t(count - 1));
}

} // namespace detail

const SpriteInfo* Sprites::find(std::string_view name) {
    const auto* e = detail::spriteCatalogue().find(name);
    return e ? &e->info : nullptr;
}

std::vector<std::string> Sprites::names() {
    std::vector<std::string> out;
    for (auto& e : detail::spriteCatalogue().entries)
        out.push_back(e.info.name);
    std::sort(out.begin(), out.end());
    return out;
}

std::span<const std::string> Sprites::family(std::string_view name) {
    const auto& fams = detail::spriteCatalogue().families;
    auto it = fams.find(name);
    if (it == fams.end()) return {};
    // The span points into the family table, so it holds only until new painters are painted.
    return it->second;
}

const std::string& Sprites::variantFor(std::string_view name, int x, int y) {
    const auto& fams = detail::spriteCatalogue().families;
    auto it = fams.find(name);
    // An exact sprite name wins over a family, and an unknown name is returned unchanged. That
    // text lives in a per-thread buffer which the next such call overwrites.
    if (it == fams.end() || detail::spriteCatalogue().find(name)) {
        static thread_local std::string plain;
        plain.assign(name);
        return plain;
    }
    return it->second[size_t(detail::variantIndex(x, y, int(it->second.size())))];
}

std::span<const uint32_t> Sprites::pixels(std::string_view name) {
    const auto* e = detail::spriteCatalogue().find(name);
    if (!e) return {};
    return e->pixels;
}

void Sprites::addPainter(SpritePainter painter) {
    auto& painters = detail::registry().painters;
    // Null and already listed painters are ignored.
    if (painter && std::find(painters.begin(), painters.end(), painter) == painters.end())
        painters.push_back(painter);
}

} // namespace tvx
