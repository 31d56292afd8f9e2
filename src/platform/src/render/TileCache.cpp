#include <algorithm>
#include <cmath>
#include <set>

#include "platform/Log.h"
#include "platform/Sprites.h"
#include "platform/TileMapRenderer.h"
#include "render/DisplayImpl.h"
#include "render/SpriteCatalogue.h"

namespace tvx::detail {
namespace {

constexpr int kMaxPages = 12;
constexpr int kChunk = TileMap::kChunk;
// Chunks outside the view built ahead per map and frame.
constexpr int kPrefetchPerFrame = 1;
// What one more quad costs a software rasteriser, in blended pixels: a
// chunk is split into its filled rectangles only when that saves more.
constexpr float kQuadCostPixels = 256.0f;
// An unblended pixel's cost as a share of a blended one's.
constexpr float kOpaqueShare = 0.6f;

int floorDiv(int a, int b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// Pixels per cell for a chunk image: the power of two nearest below the
// on-screen size (with some slack so a slight minification keeps the
// cheaper level), never above the art's own 16.
int cellPixelsFor(float screenPxPerCell) {
    int p = 1;
    while (p < 16 && float(p * 2) <= screenPxPerCell * 1.25f)
        p *= 2;
    return p;
}

uint32_t multiply(uint32_t px, glm::vec4 c) {
    auto ch = [](uint32_t v, float k) { return uint32_t(std::clamp(float(v) * k, 0.0f, 255.0f)); };
    return ch(px & 255u, c.r) | ch((px >> 8) & 255u, c.g) << 8 | ch((px >> 16) & 255u, c.b) << 16 |
           ch(px >> 24, c.a) << 24;
}

} // namespace

size_t TileCache::PlaceHash::operator()(const PlaceKey& k) const noexcept {
    uint64_t h = uint64_t(uint32_t(k.x)) * 0xC2B2AE3D27D4EB4Full;
    h ^= uint64_t(uint32_t(k.y)) * 0x165667B19E3779F9ull + (h << 6) + (h >> 2);
    h ^= uint64_t(uint32_t(k.z) * 31u + uint32_t(k.cellPx)) * 0x27D4EB2F165667C5ull + (h << 6) + (h >> 2);
    return size_t(h ^ (h >> 29));
}

size_t TileCache::KeyHash::operator()(const Key& k) const noexcept {
    uint64_t h = k.renderer * 0x9E3779B97F4A7C15ull;
    h ^= uint64_t(uint32_t(k.x)) * 0xC2B2AE3D27D4EB4Full + (h << 6) + (h >> 2);
    h ^= uint64_t(uint32_t(k.y)) * 0x165667B19E3779F9ull + (h << 6) + (h >> 2);
    h ^= uint64_t(uint32_t(k.z) * 31u + uint32_t(k.cellPx)) * 0x27D4EB2F165667C5ull + (h << 6) + (h >> 2);
    return size_t(h ^ (h >> 29));
}

void TileCache::clear() {
    for (Page& p : pages_)
        if (p.texture) SDL_DestroyTexture(p.texture);
    pages_.clear();
    entries_.clear();
    places_.clear();
    run_.clear();
    runMaps_.clear();
}

const std::vector<uint32_t>& TileCache::tileImage(int spriteIndex, int cellPx) {
    const uint64_t key = uint64_t(spriteIndex) << 8 | uint64_t(cellPx);
    auto it = mips_.find(key);
    if (it != mips_.end()) return it->second;
    const SpriteEntry& e = spriteCatalogue().entries[size_t(spriteIndex)];
    std::vector<uint32_t> out(size_t(cellPx) * size_t(cellPx), 0u);
    const int sw = e.info.size.x, sh = e.info.size.y;
    // Box filter with premultiplied alpha: no dark fringes when shrinking.
    for (int y = 0; y < cellPx; ++y)
        for (int x = 0; x < cellPx; ++x) {
            const int x0 = x * sw / cellPx, x1 = std::max(x0 + 1, (x + 1) * sw / cellPx);
            const int y0 = y * sh / cellPx, y1 = std::max(y0 + 1, (y + 1) * sh / cellPx);
            float r = 0, g = 0, b = 0, a = 0;
            int n = 0;
            for (int j = y0; j < y1; ++j)
                for (int i = x0; i < x1; ++i) {
                    const uint32_t p = e.pixels[size_t(j) * size_t(sw) + size_t(i)];
                    const float pa = float(p >> 24) / 255.0f;
                    r += float(p & 255u) * pa;
                    g += float((p >> 8) & 255u) * pa;
                    b += float((p >> 16) & 255u) * pa;
                    a += pa;
                    ++n;
                }
            if (a <= 0) continue;
            out[size_t(y) * size_t(cellPx) + size_t(x)] = uint32_t(r / a) | uint32_t(g / a) << 8 |
                                                          uint32_t(b / a) << 16 |
                                                          uint32_t(a / float(n) * 255.0f) << 24;
        }
    return mips_.emplace(key, std::move(out)).first->second;
}

// A solid cell standing at the edge of its mass gets a darker face where the
// open ground lies below it and a lit rim where it lies above: walls read as
// raised rock seen from above and a little from the front.
void TileCache::shadeEdges(const TileMap& map, Cell c, int ox, int oy, int cellPx, int side) {
    auto open = [&](int dx, int dy) {
        TileRef n = map.getTile(Cell{c.x + dx, c.y + dy, c.z});
        return !n || !n->solid;
    };
    auto shade = [&](int x, int y, float k) {
        uint32_t& px = scratch_[size_t(oy + y) * size_t(side) + size_t(ox + x)];
        px = multiply(px, glm::vec4{k, k, k, 1.0f});
    };
    const int face = std::max(1, cellPx * 5 / 16);
    if (open(0, -1))
        for (int y = cellPx - face; y < cellPx; ++y)
            for (int x = 0; x < cellPx; ++x)
                shade(x, y, y == cellPx - face ? 0.8f : 0.55f);
    if (open(0, 1) && cellPx >= 4)
        for (int x = 0; x < cellPx; ++x)
            shade(x, 0, 1.3f);
    if (open(-1, 0))
        for (int y = 0; y < cellPx; ++y)
            shade(0, y, 0.8f);
    if (open(1, 0))
        for (int y = 0; y < cellPx; ++y)
            shade(cellPx - 1, y, 0.7f);
}

void TileCache::compose(const TileMap& map, const TileMap::Chunk& chunk, TileMap::ChunkKey ck, int cellPx) {
    const int side = kChunk * cellPx + 2;
    scratch_.assign(size_t(side) * size_t(side), 0u);
    const auto& cat = spriteCatalogue();
    for (int ly = 0; ly < kChunk; ++ly)
        for (int lx = 0; lx < kChunk; ++lx) {
            TileRef t = chunk.tile(ly * kChunk + lx);
            if (!t) continue;
            const int cx = ck.x * kChunk + lx, cy = ck.y * kChunk + ly;
            const std::string& name = Sprites::variantFor(t->sprite, cx, cy);
            const int index = cat.indexOf(name);
            if (index < 0) {
                static std::set<std::string> reported;
                if (reported.insert(t->sprite).second)
                    log::info("TileMapRenderer: tile \"" + t->name + "\" names no sprite \"" + t->sprite +
                              "\"");
                continue;
            }
            const std::vector<uint32_t>& img = tileImage(index, cellPx);
            const bool tinted = t->color != glm::vec4{1, 1, 1, 1};
            // Chunk rows run top to bottom: the highest cell row comes first.
            const int ox = 1 + lx * cellPx, oy = 1 + (kChunk - 1 - ly) * cellPx;
            for (int y = 0; y < cellPx; ++y) {
                uint32_t* dst = &scratch_[size_t(oy + y) * size_t(side) + size_t(ox)];
                const uint32_t* src = &img[size_t(y) * size_t(cellPx)];
                if (tinted)
                    for (int x = 0; x < cellPx; ++x)
                        dst[x] = multiply(src[x], t->color);
                else
                    std::copy(src, src + cellPx, dst);
            }
            if (t->solid) shadeEdges(map, Cell{cx, cy, 0}, ox, oy, cellPx, side);
        }
    // The apron repeats the edge pixels, so sampling at a chunk's border never
    // picks up its neighbour in the page.
    for (int y = 1; y < side - 1; ++y) {
        scratch_[size_t(y) * size_t(side)] = scratch_[size_t(y) * size_t(side) + 1];
        scratch_[size_t(y) * size_t(side) + size_t(side - 1)] =
            scratch_[size_t(y) * size_t(side) + size_t(side - 2)];
    }
    std::copy_n(&scratch_[size_t(side)], side, &scratch_[0]);
    std::copy_n(&scratch_[size_t(side - 2) * size_t(side)], side, &scratch_[size_t(side - 1) * size_t(side)]);
}

void TileCache::findSpans(int cellPx, std::vector<Span>& out) const {
    out.clear();
    const int side = kChunk * cellPx + 2;
    // Per cell, bottom row first: 0 nothing shows, 1 some, 2 all opaque.
    uint8_t kind[kChunk][kChunk];
    for (int ly = 0; ly < kChunk; ++ly)
        for (int lx = 0; lx < kChunk; ++lx) {
            const int ox = 1 + lx * cellPx, oy = 1 + (kChunk - 1 - ly) * cellPx;
            bool any = false, all = true;
            for (int y = 0; y < cellPx; ++y)
                for (int x = 0; x < cellPx; ++x) {
                    const uint32_t a = scratch_[size_t(oy + y) * size_t(side) + size_t(ox + x)] >> 24;
                    any = any || a != 0;
                    all = all && a == 255;
                }
            kind[ly][lx] = all ? 2 : any ? 1 : 0;
        }
    // Runs along each row, then runs of the same cells on the rows above
    // folded into one rectangle.
    for (int ly = 0; ly < kChunk; ++ly)
        for (int lx = 0; lx < kChunk;) {
            const uint8_t k = kind[ly][lx];
            if (k == 0) {
                ++lx;
                continue;
            }
            int end = lx + 1;
            while (end < kChunk && kind[ly][end] == k)
                ++end;
            bool merged = false;
            for (Span& sp : out)
                if (sp.y1 == ly && sp.x0 == lx && sp.x1 == end && sp.opaque == (k == 2)) {
                    sp.y1 = uint8_t(ly + 1);
                    merged = true;
                    break;
                }
            if (!merged) out.push_back(Span{uint8_t(lx), uint8_t(ly), uint8_t(end), uint8_t(ly + 1), k == 2});
            lx = end;
        }
}

bool TileCache::allocate(const Key& key, Entry& e, uint64_t frame) {
    auto takeFree = [&](int pageIndex) {
        Page& p = pages_[size_t(pageIndex)];
        if (p.free.empty()) return false;
        e.page = pageIndex;
        e.slot = p.free.back();
        p.free.pop_back();
        return true;
    };
    // The chunks of every map at one place go on one page: then the maps
    // drawn one after another can go out page by page (see emit).
    const PlaceKey place{key.x, key.y, key.z, key.cellPx};
    auto remember = [&] {
        places_[place] = e.page;
        return true;
    };
    if (auto it = places_.find(place);
        it != places_.end() && size_t(it->second) < pages_.size() && pages_[size_t(it->second)].texture &&
        pages_[size_t(it->second)].cellPx == key.cellPx && takeFree(it->second))
        return remember();
    for (size_t i = 0; i < pages_.size(); ++i)
        if (pages_[i].cellPx == key.cellPx && takeFree(int(i))) return remember();

    auto newPage = [&]() {
        Page p;
        p.cellPx = key.cellPx;
        p.slotPx = kChunk * key.cellPx + 2;
        p.perRow = kPageSize / p.slotPx;
        p.slots = p.perRow * p.perRow;
        p.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, kPageSize,
                                      kPageSize);
        if (!p.texture) return -1;
        SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(p.texture, SDL_ScaleModeNearest);
        for (int s = p.slots - 1; s >= 0; --s)
            p.free.push_back(s);
        // Reuse an emptied page's place in the list.
        for (size_t i = 0; i < pages_.size(); ++i)
            if (!pages_[i].texture) {
                pages_[i] = std::move(p);
                return int(i);
            }
        pages_.push_back(std::move(p));
        return int(pages_.size()) - 1;
    };
    auto livePages = [&]() {
        return int(std::count_if(pages_.begin(), pages_.end(), [](const Page& p) { return p.texture; }));
    };

    if (livePages() < kMaxPages) {
        const int i = newPage();
        if (i >= 0 && takeFree(i)) return remember();
    }
    // Full: forget every chunk not drawn this frame, drop pages left empty, retry.
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.lastUsed < frame && it->second.page >= 0 && !(it->first == key)) {
            pages_[size_t(it->second.page)].free.push_back(it->second.slot);
            it = entries_.erase(it);
        } else
            ++it;
    }
    for (Page& p : pages_)
        if (p.texture && int(p.free.size()) == p.slots && p.cellPx != key.cellPx) {
            SDL_DestroyTexture(p.texture);
            p = Page{};
        }
    for (size_t i = 0; i < pages_.size(); ++i)
        if (pages_[i].texture && pages_[i].cellPx == key.cellPx && takeFree(int(i))) return remember();
    if (livePages() < kMaxPages) {
        const int i = newPage();
        if (i >= 0 && takeFree(i)) return remember();
    }
    return false;
}

void TileCache::update(const TileMapRenderer& tr, const TileMap& map, glm::vec2 viewMin, glm::vec2 viewMax,
                       float pixelsPerUnit, RenderStats& stats, uint64_t frame) {
    visit(tr, map, viewMin, viewMax, nullptr, pixelsPerUnit, 1.0f, nullptr, stats, frame);
}

void TileCache::draw(const TileMapRenderer& tr, const TileMap& map, glm::vec2 viewMin, glm::vec2 viewMax,
                     const std::function<SDL_FPoint(glm::vec2)>& toScreen, float pixelsPerUnit, float shade,
                     Batcher& batch, RenderStats& stats, uint64_t frame) {
    visit(tr, map, viewMin, viewMax, &toScreen, pixelsPerUnit, shade, &batch, stats, frame);
}

void TileCache::visit(const TileMapRenderer& tr, const TileMap& map, glm::vec2 viewMin, glm::vec2 viewMax,
                      const std::function<SDL_FPoint(glm::vec2)>* toScreenFn, float pixelsPerUnit,
                      float shade, Batcher* batchPtr, RenderStats& stats, uint64_t frame) {
    if (!renderer_ || map.chunks().empty()) return;
    const glm::vec3 cs = map.cellSize();
    if (cs.x <= 0 || cs.y <= 0) return;
    const glm::vec2 origin{map.cellToWorld(Cell{0, 0, 0})};
    const int cellPx = cellPixelsFor(cs.x * pixelsPerUnit);
    const int x0 = floorDiv(int(std::floor((viewMin.x - origin.x) / cs.x)), kChunk);
    const int x1 = floorDiv(int(std::floor((viewMax.x - origin.x) / cs.x)), kChunk);
    const int y0 = floorDiv(int(std::floor((viewMin.y - origin.y) / cs.y)), kChunk);
    const int y1 = floorDiv(int(std::floor((viewMax.y - origin.y) / cs.y)), kChunk);
    const glm::vec4 tint = map.color * glm::vec4{shade, shade, shade, 1.0f};
    const SDL_Color col{
        Uint8(std::clamp(tint.r, 0.0f, 1.0f) * 255), Uint8(std::clamp(tint.g, 0.0f, 1.0f) * 255),
        Uint8(std::clamp(tint.b, 0.0f, 1.0f) * 255), Uint8(std::clamp(tint.a, 0.0f, 1.0f) * 255)};

    // The chunk's slot, its image brought up to date (`built` tells whether
    // that took work); null when the cache is full.
    auto prepare = [&](TileMap::ChunkKey ck, const TileMap::Chunk& chunk, bool& built) -> Entry* {
        built = false;
        const Key key{tr.cacheKey(), ck.x, ck.y, ck.z, cellPx};
        Entry& e = entries_[key];
        const uint64_t version = tr.chunkVersion(ck);
        if (e.page < 0) {
            if (!allocate(key, e, frame)) {
                entries_.erase(key);
                return nullptr;
            }
            e.version = 0;
        }
        if (e.version != version) {
            const Page& page = pages_[size_t(e.page)];
            const int sx = (e.slot % page.perRow) * page.slotPx, sy = (e.slot / page.perRow) * page.slotPx;
            compose(map, chunk, ck, cellPx);
            findSpans(cellPx, e.spans);
            const SDL_Rect r{sx, sy, page.slotPx, page.slotPx};
            SDL_UpdateTexture(page.texture, &r, scratch_.data(), page.slotPx * 4);
            e.version = version;
            ++stats.chunkRebuilds;
            built = true;
        }
        e.lastUsed = frame;
        return &e;
    };

    auto drawChunk = [&](TileMap::ChunkKey ck, const TileMap::Chunk& chunk) {
        bool built = false;
        const Entry* e = prepare(ck, chunk, built);
        if (!e || !batchPtr) return;
        const auto& toScreen = *toScreenFn;
        const Page& page = pages_[size_t(e->page)];
        const int sx = (e->slot % page.perRow) * page.slotPx, sy = (e->slot / page.perRow) * page.slotPx;
        const float inv = 1.0f / float(kPageSize);
        // Every corner from its own cell number, so neighbouring spans and
        // chunks meet at the very same screen point: no seam, no pixel twice.
        auto cornerX = [&](int cell) { return origin.x + float(ck.x * kChunk + cell) * cs.x; };
        auto cornerY = [&](int cell) { return origin.y + float(ck.y * kChunk + cell) * cs.y; };
        auto add = [&](int cx0, int cy0, int cx1, int cy1, std::vector<Quad>& into) {
            const float xl = cornerX(cx0), xr = cornerX(cx1);
            const float yb = cornerY(cy0), yt = cornerY(cy1);
            // Image rows run top to bottom.
            const float u0 = float(sx + 1 + cx0 * cellPx) * inv, u1 = float(sx + 1 + cx1 * cellPx) * inv;
            const float v0 = float(sy + 1 + (kChunk - cy1) * cellPx) * inv,
                        v1 = float(sy + 1 + (kChunk - cy0) * cellPx) * inv;
            into.push_back(
                Quad{e->page,
                     {toScreen({xl, yt}), toScreen({xr, yt}), toScreen({xr, yb}), toScreen({xl, yb})},
                     {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}},
                     PlaceKey{ck.x, ck.y, ck.z, cellPx}});
        };
        // A chunk seen small (zoomed far out) costs more in quads than its
        // clear cells cost in pixels: then it goes out whole, blended.
        const float cellArea = cs.x * pixelsPerUnit * cs.y * pixelsPerUnit;
        float opaqueCells = 0, blendedCells = 0;
        for (const Span& sp : e->spans)
            (sp.opaque && col.a == 255 ? opaqueCells : blendedCells) +=
                float((sp.x1 - sp.x0) * (sp.y1 - sp.y0));
        const float split =
            kQuadCostPixels * float(e->spans.size()) + (kOpaqueShare * opaqueCells + blendedCells) * cellArea;
        const float whole = kQuadCostPixels + float(kChunk * kChunk) * cellArea;
        if (split > whole) {
            if (!e->spans.empty()) add(0, 0, kChunk, kChunk, blended_);
        } else {
            for (const Span& sp : e->spans)
                add(sp.x0, sp.y0, sp.x1, sp.y1, sp.opaque && col.a == 255 ? opaque_ : blended_);
        }
        ++stats.tileChunks;
    };

    opaque_.clear();
    blended_.clear();
    const int64_t span = int64_t(x1 - x0 + 1) * int64_t(y1 - y0 + 1);
    if (span <= int64_t(map.chunks().size()) * 2) {
        for (int cy = y0; cy <= y1; ++cy)
            for (int cx = x0; cx <= x1; ++cx) {
                auto it = map.chunks().find(TileMap::ChunkKey{cx, cy, 0});
                if (it != map.chunks().end() && it->second->count > 0) drawChunk(it->first, *it->second);
            }
        // Build the ring of chunks just outside the view ahead of time, a
        // little each frame, so a scrolling camera seldom waits for one.
        int budget = batchPtr ? 0 : kPrefetchPerFrame;
        for (int cy = y0 - 1; cy <= y1 + 1 && budget > 0; ++cy)
            for (int cx = x0 - 1; cx <= x1 + 1 && budget > 0; ++cx) {
                if (cx >= x0 && cx <= x1 && cy >= y0 && cy <= y1) continue;
                auto it = map.chunks().find(TileMap::ChunkKey{cx, cy, 0});
                if (it == map.chunks().end() || it->second->count == 0) continue;
                bool built = false;
                if (!prepare(it->first, *it->second, built))
                    budget = 0; // full: drawing comes first
                else if (built)
                    --budget;
            }
    } else {
        // Zoomed far out over a small map: walking the map beats walking the view.
        for (auto& [ck, chunk] : map.chunks())
            if (ck.z == 0 && ck.x >= x0 && ck.x <= x1 && ck.y >= y0 && ck.y <= y1 && chunk->count > 0)
                drawChunk(ck, *chunk);
    }
    if (!batchPtr) return;
    // Kept for emit: the maps drawn one after another go out together.
    runMaps_.push_back(RunMap{origin, glm::vec2{cs}, col});
    const int mapIndex = int(runMaps_.size()) - 1;
    for (const auto* list : {&opaque_, &blended_})
        for (const Quad& q : *list) {
            run_.push_back(q);
            run_.back().map = mapIndex;
            run_.back().opaque = list == &opaque_;
        }
}

void TileCache::emit(Batcher& batch) {
    if (run_.empty()) {
        runMaps_.clear();
        return;
    }
    auto put = [&](const Quad& q) {
        batch.use(pages_[size_t(q.page)].texture, q.opaque ? render::Blend::None : render::Blend::Alpha);
        batch.quad(q.p, q.uv, runMaps_[size_t(q.map)].col);
    };
    bool oneGrid = true;
    for (const RunMap& m : runMaps_)
        oneGrid = oneGrid && m.origin == runMaps_.front().origin && m.cell == runMaps_.front().cell;
    if (!oneGrid) {
        // Maps on different grids may overlap anywhere: map by map, each
        // page by page (a map's cells never overlap, so any order within
        // one map gives the same picture), opaque spans first.
        for (int m = 0; m < int(runMaps_.size()); ++m) {
            pageOrder_.clear();
            for (const Quad& q : run_)
                if (q.map == m && std::find(pageOrder_.begin(), pageOrder_.end(), q.page) == pageOrder_.end())
                    pageOrder_.push_back(q.page);
            std::stable_partition(pageOrder_.begin(), pageOrder_.end(),
                                  [&](int p) { return pages_[size_t(p)].texture == batch.texture(); });
            for (const int page : pageOrder_)
                for (const bool opaque : {true, false})
                    for (const Quad& q : run_)
                        if (q.map == m && q.page == page && q.opaque == opaque) put(q);
        }
        run_.clear();
        runMaps_.clear();
        return;
    }
    // On one grid, maps overlap only at a chunk place they share, so the only
    // order to keep is the maps' order at each place. Each place's chunks are
    // a sequence of groups (one map's quads), each on one page; the groups
    // whose turn it is at their place go out a page at a time, the page in
    // use first, then the one with most groups waiting. Within a round,
    // opaque spans first: no blending, which a software rasteriser does per
    // pixel.
    placeIds_.clear();
    for (Quad& q : run_)
        placeIds_.emplace(q.place, int(placeIds_.size()));
    emitOrder_.resize(run_.size());
    for (size_t i = 0; i < run_.size(); ++i)
        emitOrder_[i] = int(i);
    auto placeOf = [&](int i) { return placeIds_.find(run_[size_t(i)].place)->second; };
    std::vector<int> placeIndex(run_.size());
    for (size_t i = 0; i < run_.size(); ++i)
        placeIndex[i] = placeOf(int(i));
    std::stable_sort(emitOrder_.begin(), emitOrder_.end(), [&](int a, int b) {
        if (placeIndex[size_t(a)] != placeIndex[size_t(b)])
            return placeIndex[size_t(a)] < placeIndex[size_t(b)];
        return run_[size_t(a)].map < run_[size_t(b)].map;
    });
    groups_.clear();
    for (int i = 0; i < int(emitOrder_.size()); ++i) {
        const Quad& q = run_[size_t(emitOrder_[size_t(i)])];
        const int place = placeIndex[size_t(emitOrder_[size_t(i)])];
        if (groups_.empty() || groups_.back().place != place || groups_.back().map != q.map)
            groups_.push_back(Group{place, q.map, q.page, i, i + 1});
        else
            groups_.back().end = i + 1;
    }
    const int places = int(placeIds_.size());
    placeNext_.assign(size_t(places), -1);
    placeEnd_.assign(size_t(places), 0);
    for (int g = int(groups_.size()) - 1; g >= 0; --g) {
        const Group& gr = groups_[size_t(g)];
        placeNext_[size_t(gr.place)] = g;
        placeEnd_[size_t(gr.place)] = std::max(placeEnd_[size_t(gr.place)], g + 1);
    }
    int page = -1;
    for (size_t i = 0; i < pages_.size(); ++i)
        if (pages_[i].texture && pages_[i].texture == batch.texture()) page = int(i);
    size_t left = groups_.size();
    while (left > 0) {
        ready_.clear();
        for (int pl = 0; pl < places; ++pl) {
            const int g = placeNext_[size_t(pl)];
            if (g < placeEnd_[size_t(pl)] && groups_[size_t(g)].page == page) ready_.push_back(g);
        }
        if (ready_.empty()) {
            readyCount_.assign(pages_.size(), 0);
            for (int pl = 0; pl < places; ++pl) {
                const int g = placeNext_[size_t(pl)];
                if (g < placeEnd_[size_t(pl)]) ++readyCount_[size_t(groups_[size_t(g)].page)];
            }
            page = int(std::max_element(readyCount_.begin(), readyCount_.end()) - readyCount_.begin());
            continue;
        }
        for (const bool opaque : {true, false})
            for (const int g : ready_)
                for (int i = groups_[size_t(g)].begin; i < groups_[size_t(g)].end; ++i) {
                    const Quad& q = run_[size_t(emitOrder_[size_t(i)])];
                    if (q.opaque == opaque) put(q);
                }
        for (const int g : ready_)
            ++placeNext_[size_t(groups_[size_t(g)].place)];
        left -= ready_.size();
    }
    run_.clear();
    runMaps_.clear();
}

} // namespace tvx::detail
