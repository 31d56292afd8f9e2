/*
 * Keeps the solid cells of a tile grid as static Box2D bodies, one per 16 by 16 chunk, and answers
 * sweeps, casts and overlap tests from the cells themselves. Changes arrive through changeCell or
 * rebuild, which update a chunk's counts and row bits first; removeRects then lays the bits out as
 * boxes and addRects gives new boxes their fixtures. Queries do not use those fixtures: they clip
 * to the bounds of the solid cells and test one bit per cell. isInternalContact and fixContact use
 * the same bits to judge contacts on seams between solid cells.
 */
#include "physics/TileShape.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>
#include <glm/geometric.hpp>

#include "physics/Records.h"
#include "physics/Units.h"

namespace tvx::detail {
namespace {

// Has to be 16: a row is held in a uint16_t, and cells are split into chunk and local parts with
// shifts by 4 and masks of 15.
constexpr int kN = TileChunk::kSize;
constexpr float kInf = std::numeric_limits<float>::infinity();
// The dense chunk index is used while the chunks' bounding box has at most this
// many slots (a 4096 x 4096 cell area).
constexpr int kMaxDense = 256 * 256;

// Going through uint32_t keeps a negative cy from sign-extending over the half that holds cx: (0,
// -1) gives 0x00000000FFFFFFFF.
uint64_t chunkKey(int cx, int cy) {
    return (uint64_t(uint32_t(cx)) << 32) | uint32_t(cy);
}

// Covers the solid cells of a chunk with boxes: each run of a row not yet
// covered, grown down over the rows below that hold the same cells uncovered.
int decompose(const uint16_t rows[kN], TileRect* out) {
    uint16_t covered[kN] = {};
    int n = 0;
    for (int y = 0; y < kN; ++y) {
        // Example: rows 0 and 1 hold cells 1 and 2, row 2 holds cell 1. The first box takes x 1 to
        // 3 and y 0 to 2, ends exclusive; row 2 then yields a second box, x 1 to 2 and y 2 to 3.
        uint16_t free = uint16_t(rows[y] & ~covered[y]);
        while (free) {
            int x0 = std::countr_zero(free);
            int x1 = x0;
            while (x1 < kN && ((free >> x1) & 1u))
                ++x1;
            const uint16_t mask = uint16_t(((1u << (x1 - x0)) - 1u) << x0);
            int y1 = y + 1;
            while (y1 < kN && (uint16_t(rows[y1] & ~covered[y1]) & mask) == mask)
                ++y1;
            for (int yy = y; yy < y1; ++yy)
                covered[yy] = uint16_t(covered[yy] | mask);
            out[n++] = TileRect{uint8_t(x0), uint8_t(x1), uint8_t(y), uint8_t(y1), nullptr};
            free = uint16_t(free & ~mask);
        }
    }
    return n;
}

} // namespace

TileShape::TileShape(b2World& world, ColliderRec& owner) : world_(world), owner_(owner) {}

TileShape::~TileShape() {
    clear();
}

TileChunk* TileShape::chunkAt(int cx, int cy) const {
    if (denseValid_) {
        // A coordinate below the start of the table turns into a huge unsigned number, so one
        // comparison per axis rejects both sides: cx = -3 with denseX_ = -2 gives 4294967295.
        unsigned ix = unsigned(cx - denseX_), iy = unsigned(cy - denseY_);
        if (ix >= unsigned(denseW_) || iy >= unsigned(denseH_)) return nullptr;
        return dense_[size_t(iy) * size_t(denseW_) + ix];
    }
    auto it = chunks_.find(chunkKey(cx, cy));
    return it == chunks_.end() ? nullptr : it->second.get();
}

bool TileShape::solid(int x, int y) const {
    const TileChunk* ch = chunkAt(x >> 4, y >> 4); // arithmetic shifts floor
    return ch && ((ch->rows[y & 15] >> (x & 15)) & 1u);
}

// Refills the flat chunk table from chunks_. The optional range makes room for chunks about to be
// created. When the area is too large the table stays invalid and chunkAt falls back to the hash
// map, so lookups give the same answer either way.
void TileShape::reindex(int fromX, int fromY, int toX, int toY) {
    dense_.clear();
    denseValid_ = false;
    if (chunks_.empty() && fromX > toX) return;
    int x0 = INT32_MAX, y0 = INT32_MAX, x1 = INT32_MIN, y1 = INT32_MIN;
    if (fromX <= toX && fromY <= toY) x0 = fromX, y0 = fromY, x1 = toX, y1 = toY;
    for (auto& [k, ch] : chunks_) {
        x0 = std::min(x0, ch->cx), y0 = std::min(y0, ch->cy);
        x1 = std::max(x1, ch->cx), y1 = std::max(y1, ch->cy);
    }
    int64_t w = int64_t(x1) - x0 + 1, h = int64_t(y1) - y0 + 1;
    if (w * h > kMaxDense) return;
    // A margin so that a growing map does not re-index on every new chunk.
    denseX_ = x0 - 2, denseY_ = y0 - 2, denseW_ = int(w) + 4, denseH_ = int(h) + 4;
    dense_.assign(size_t(denseW_) * size_t(denseH_), nullptr);
    for (auto& [k, ch] : chunks_)
        dense_[size_t(ch->cy - denseY_) * size_t(denseW_) + size_t(ch->cx - denseX_)] = ch.get();
    denseValid_ = true;
}

// Creates an empty chunk with its static body and enters it in the lookups. The map owns the chunk
// through a unique_ptr, so its address stays put and the body's user data can point at it;
// isInternalContact reads it back. Box2D does not allow new bodies while the world is locked, so
// this has to run outside its step.
TileChunk& TileShape::makeChunk(int cx, int cy) {
    auto owned = std::make_unique<TileChunk>();
    TileChunk& ch = *owned;
    ch.cx = cx, ch.cy = cy;
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = physics::toB2(origin_ + glm::vec2(float(cx * kN) * cell_.x, float(cy * kN) * cell_.y));
    def.userData.pointer = reinterpret_cast<uintptr_t>(&ch);
    ch.body = world_.CreateBody(&def);
    chunks_.emplace(chunkKey(cx, cy), std::move(owned));
    if (denseValid_) {
        unsigned ix = unsigned(cx - denseX_), iy = unsigned(cy - denseY_);
        if (ix < unsigned(denseW_) && iy < unsigned(denseH_))
            dense_[size_t(iy) * size_t(denseW_) + ix] = &ch;
        else
            reindex();
    } else {
        reindex();
    }
    return ch;
}

// Destroying the body takes its fixtures along, so here they are only subtracted from the count;
// that relies on each listed box having one. The table is written directly, since a valid table
// has a slot for each chunk in chunks_. The caller's reference is dead afterwards.
void TileShape::dropChunk(TileChunk& ch) {
    fixtures_ -= int(ch.rects.size());
    world_.DestroyBody(ch.body);
    if (denseValid_) {
        unsigned ix = unsigned(ch.cx - denseX_), iy = unsigned(ch.cy - denseY_);
        dense_[size_t(iy) * size_t(denseW_) + ix] = nullptr;
    }
    chunks_.erase(chunkKey(ch.cx, ch.cy)); // frees ch
}

b2Fixture* TileShape::makeRect(TileChunk& ch, const TileRect& r) {
    b2PolygonShape box;
    // Rect ends are exclusive. With 16-unit cells, x0 = 1 and x1 = 4 give a half width of 24 and a
    // centre at 40, so the box spans 16 to 64 from the chunk's corner.
    float hx = float(r.x1 - r.x0) * cell_.x * 0.5f, hy = float(r.y1 - r.y0) * cell_.y * 0.5f;
    glm::vec2 centre{float(r.x0 + r.x1) * 0.5f * cell_.x, float(r.y0 + r.y1) * 0.5f * cell_.y};
    box.SetAsBox(physics::toB2(hx), physics::toB2(hy), physics::toB2(centre), 0.0f);
    b2FixtureDef def;
    def.shape = &box;
    def.density = 0;
    def.friction = owner_.friction;
    def.restitution = owner_.bounciness;
    def.isSensor = owner_.trigger;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&owner_);
    ++fixtures_;
    return ch.body->CreateFixture(&def);
}

void TileShape::applyChunk(TileChunk& ch) {
    removeRects(ch);
    addRects(ch);
}

// Lays the chunk out afresh from its row bits and hands each old fixture to the new box with the
// same cells, if there is one. A kept fixture keeps its Box2D contacts; the rest are destroyed.
// Afterwards ch.rects may hold boxes without a fixture, so addRects must follow.
void TileShape::removeRects(TileChunk& ch) {
    TileRect fresh[kN * kN];
    const int n = decompose(ch.rows, fresh);
    for (TileRect& old : ch.rects) {
        bool kept = false;
        for (int i = 0; i < n && !kept; ++i)
            if (!fresh[i].fixture && fresh[i].sameCells(old)) {
                fresh[i].fixture = old.fixture;
                kept = true;
            }
        if (!kept) {
            ch.body->DestroyFixture(old.fixture);
            --fixtures_;
        }
    }
    ch.rects.assign(fresh, fresh + n);
}

void TileShape::addRects(TileChunk& ch) {
    for (TileRect& r : ch.rects)
        if (!r.fixture) r.fixture = makeRect(ch, r);
}

void TileShape::changeCell(int x, int y, int delta) {
    // Negative cells work too: x = -1 falls in chunk -1 at local 15, because the shift rounds
    // down.
    int cx = x >> 4, cy = y >> 4, lx = x & 15, ly = y & 15;
    TileChunk* ch = chunkAt(cx, cy);
    if (!ch) {
        // An absent chunk has no counts to lower. Past this line delta is positive, so a chunk
        // made here is sure to get a solid cell and no empty one is left behind.
        if (delta <= 0) return;
        ch = &makeChunk(cx, cy);
    }
    uint8_t& count = ch->counts[ly * kN + lx];
    int before = count;
    count = uint8_t(std::clamp(before + delta, 0, 255));
    bool was = before > 0, now = count > 0;
    // Several solid tiles can share a cell, and only a step between zero and non-zero changes the
    // shape: going from 2 to 1 leaves bits and fixtures alone.
    if (was == now) return;
    uint16_t& bits = ch->rows[ly];
    bits = now ? uint16_t(bits | (1u << lx)) : uint16_t(bits & ~(1u << lx));
    if (now) {
        ++ch->solidCells, ++solidCells_;
        // maxX_ below minX_ is the empty state that clear and rebuild set; the first solid cell
        // replaces it.
        if (maxX_ < minX_) {
            minX_ = maxX_ = x, minY_ = maxY_ = y;
        } else {
            minX_ = std::min(minX_, x), maxX_ = std::max(maxX_, x);
            minY_ = std::min(minY_, y), maxY_ = std::max(maxY_, y);
        }
    } else {
        // The bounds are not shrunk when a cell goes. They may be wider than needed until the next
        // rebuild, which costs queries some extra cells but loses none.
        --ch->solidCells, --solidCells_;
        if (ch->solidCells == 0) {
            dropChunk(*ch);
            return;
        }
    }
    applyChunk(*ch);
}

void TileShape::rebuild(const TileMap& m) {
    needsRebuild = false;
    // Gather the new solid counts per chunk, then change only rows that differ,
    // so touching bodies stay in touch across a rebuild.
    struct Fresh {
        int cx, cy;
        uint8_t counts[kN * kN] = {};
    };
    std::unordered_map<uint64_t, std::unique_ptr<Fresh>> fresh;
    // Map chunks whose keys share x and y add into one Fresh, so a cell's count is the number of
    // solid tiles stacked on it, held at 255. A map chunk without solid tiles makes no entry; a
    // chunk left with no entry at all is dropped below.
    for (auto& [key, chunk] : m.chunks()) {
        const TileMap::Chunk& src = *chunk;
        std::unique_ptr<Fresh>* slot = nullptr;
        for (int i = 0; i < kN * kN; ++i) {
            TileRef t = src.tile(i);
            if (!t || !t->solid) continue;
            if (!slot) {
                slot = &fresh[chunkKey(key.x, key.y)];
                if (!*slot) {
                    *slot = std::make_unique<Fresh>();
                    (*slot)->cx = key.x, (*slot)->cy = key.y;
                }
            }
            uint8_t& c = (*slot)->counts[i];
            if (c < 255) ++c;
        }
    }
    // Deterministic order: chunks sorted by (y, x).
    std::vector<std::pair<int, int>> order;
    order.reserve(fresh.size() + chunks_.size());
    for (auto& [k, f] : fresh)
        order.emplace_back(f->cy, f->cx);
    for (auto& [k, ch] : chunks_)
        if (!fresh.count(k)) order.emplace_back(ch->cy, ch->cx);
    std::sort(order.begin(), order.end());
    // Index every chunk to come at once: growing the index a chunk row at a
    // time walks all chunks again each time, which a whole cave's walls make
    // a large part of the rebuild.
    if (!fresh.empty()) {
        int x0 = INT32_MAX, y0 = INT32_MAX, x1 = INT32_MIN, y1 = INT32_MIN;
        for (auto& [k, f] : fresh) {
            x0 = std::min(x0, f->cx), y0 = std::min(y0, f->cy);
            x1 = std::max(x1, f->cx), y1 = std::max(y1, f->cy);
        }
        reindex(x0, y0, x1, y1);
    }
    // Overwrites a chunk's counts and derives its row bits and solidCells from them. The boxes are
    // still the old ones after it, so removeRects has to come next.
    auto load = [&](TileChunk& ch, const uint8_t* counts) {
        int cells = 0;
        for (int ly = 0; ly < kN; ++ly) {
            uint16_t bits = 0;
            for (int lx = 0; lx < kN; ++lx) {
                uint8_t c = counts[ly * kN + lx];
                ch.counts[ly * kN + lx] = c;
                if (c) bits = uint16_t(bits | (1u << lx)), ++cells;
            }
            ch.rows[ly] = bits;
        }
        ch.solidCells = cells;
    };
    // Everything that goes, goes first: Box2D scans its buffer of new shapes on
    // every removal, so removals between additions would make a rebuild quadratic.
    for (auto [cy, cx] : order) {
        TileChunk* ch = chunkAt(cx, cy);
        if (!ch) continue;
        auto fit = fresh.find(chunkKey(cx, cy));
        if (fit == fresh.end()) {
            dropChunk(*ch);
            continue;
        }
        load(*ch, fit->second->counts);
        removeRects(*ch);
    }
    for (auto [cy, cx] : order) {
        auto fit = fresh.find(chunkKey(cx, cy));
        if (fit == fresh.end()) continue;
        TileChunk* ch = chunkAt(cx, cy);
        if (!ch) {
            ch = &makeChunk(cx, cy);
            load(*ch, fit->second->counts);
            removeRects(*ch); // lays the boxes out; nothing to remove yet
        }
        addRects(*ch);
    }
    // Recount totals and bounds from the chunks; unlike changeCell this also tightens the bounds.
    // fixtures_ needs no recount, as makeRect, removeRects and dropChunk keep it current.
    solidCells_ = 0;
    minX_ = minY_ = 0, maxX_ = maxY_ = -1;
    bool first = true;
    for (auto& [k, ch] : chunks_) {
        solidCells_ += ch->solidCells;
        for (int ly = 0; ly < kN; ++ly) {
            if (!ch->rows[ly]) continue;
            int y = ch->cy * kN + ly;
            // Lowest and highest set bit: a row of 0b00111000 gives lo = 3 and hi = 15 - 10 = 5.
            // The row is not zero here, so both lie in 0 to 15.
            int lo = std::countr_zero(ch->rows[ly]), hi = 15 - std::countl_zero(ch->rows[ly]);
            int x0 = ch->cx * kN + lo, x1 = ch->cx * kN + hi;
            if (first) {
                minX_ = x0, maxX_ = x1, minY_ = maxY_ = y;
                first = false;
            } else {
                minX_ = std::min(minX_, x0), maxX_ = std::max(maxX_, x1);
                minY_ = std::min(minY_, y), maxY_ = std::max(maxY_, y);
            }
        }
    }
}

void TileShape::clear() {
    for (auto& [k, ch] : chunks_)
        world_.DestroyBody(ch->body);
    chunks_.clear();
    dense_.clear();
    denseValid_ = false;
    solidCells_ = fixtures_ = 0;
    minX_ = minY_ = 0, maxX_ = maxY_ = -1;
}

void TileShape::place(glm::vec2 origin, glm::vec2 cellSize) {
    if (cellSize != cell_) {
        // Shapes are sized by the cell: make them again.
        origin_ = origin, cell_ = cellSize;
        std::vector<std::pair<int, int>> keys;
        for (auto& [k, ch] : chunks_)
            keys.emplace_back(ch->cy, ch->cx);
        std::sort(keys.begin(), keys.end());
        for (auto [cy, cx] : keys) {
            TileChunk* ch = chunkAt(cx, cy);
            ch->body->SetTransform(
                physics::toB2(origin_ + glm::vec2(float(cx * kN) * cell_.x, float(cy * kN) * cell_.y)), 0);
        }
        remakeFixtures();
        return;
    }
    if (origin == origin_) return;
    origin_ = origin;
    // Only the origin moved: boxes are placed relative to their body, so moving the bodies is
    // enough and the fixtures stay.
    for (auto& [k, ch] : chunks_)
        ch->body->SetTransform(
            physics::toB2(origin_ + glm::vec2(float(ch->cx * kN) * cell_.x, float(ch->cy * kN) * cell_.y)),
            0);
}

// Replaces each fixture in place and keeps the box layout. Each rect must already have a fixture,
// so this cannot run between removeRects and addRects. Sorting makes the order of creation
// independent of the hash map's.
void TileShape::remakeFixtures() {
    std::vector<std::pair<int, int>> keys;
    for (auto& [k, ch] : chunks_)
        keys.emplace_back(ch->cy, ch->cx);
    std::sort(keys.begin(), keys.end());
    for (auto [cy, cx] : keys) {
        TileChunk& ch = *chunkAt(cx, cy);
        for (TileRect& r : ch.rects) {
            ch.body->DestroyFixture(r.fixture);
            --fixtures_;
            r.fixture = makeRect(ch, r);
        }
    }
}

void TileShape::refilter() {
    for (auto& [k, ch] : chunks_)
        for (b2Fixture* f = ch->body->GetFixtureList(); f; f = f->GetNext())
            f->Refilter();
}

// Tells whether a contact lies on a seam: at each of its points the cell just past the box face
// named by nOut is solid too, so the face is buried there. One open cell, or no points at all,
// makes it false.
bool TileShape::isInternalContact(const b2Fixture* f, glm::vec2 nOut, const glm::vec2* points,
                                  int count) const {
    const auto* ch =
        reinterpret_cast<const TileChunk*>(const_cast<b2Fixture*>(f)->GetBody()->GetUserData().pointer);
    const auto* poly = static_cast<const b2PolygonShape*>(f->GetShape());
    // Boxes are made by SetAsBox: vertex 0 is the lower-left corner, 2 the upper-right.
    glm::vec2 lo = physics::fromB2(poly->m_vertices[0]), hi = physics::fromB2(poly->m_vertices[2]);
    const int x0 = ch->cx * kN + int(std::lround(lo.x / cell_.x));
    const int x1 = ch->cx * kN + int(std::lround(hi.x / cell_.x)); // exclusive
    const int y0 = ch->cy * kN + int(std::lround(lo.y / cell_.y));
    const int y1 = ch->cy * kN + int(std::lround(hi.y / cell_.y)); // exclusive
    const bool sideways = std::fabs(nOut.x) > std::fabs(nOut.y);
    for (int i = 0; i < count; ++i) {
        glm::vec2 g = (points[i] - origin_) / cell_;
        // A contact point can sit slightly off the box, so it is pulled back into the box's own
        // cells before stepping across the face. For columns 0 to 2 (x1 = 3) and nOut = (1, 0),
        // the cell tested is column 3 in the point's row.
        int col = std::clamp(int(std::floor(g.x)), x0, x1 - 1);
        int row = std::clamp(int(std::floor(g.y)), y0, y1 - 1);
        if (sideways)
            col = nOut.x < 0 ? x0 - 1 : x1;
        else
            row = nOut.y < 0 ? y0 - 1 : y1;
        if (!solid(col, row)) return false;
    }
    return count > 0;
}

// Moves a contact off a face buried between two solid cells onto an open face of the same cell,
// rewriting point and nOut. Both stay untouched when it returns false: the point is not on a solid
// cell, the named face is open already, or no side is open.
bool TileShape::fixContact(glm::vec2& point, glm::vec2& nOut, glm::vec2 motion) const {
    // The cell the point lies on, just inside the face the normal names.
    glm::vec2 g = (point - nOut * (0.05f * std::min(cell_.x, cell_.y)) - origin_) / cell_;
    int x = int(std::floor(g.x)), y = int(std::floor(g.y));
    if (!solid(x, y)) return false;
    int ax = std::fabs(nOut.x) >= std::fabs(nOut.y) ? (nOut.x > 0 ? 1 : -1) : 0;
    int ay = ax ? 0 : (nOut.y > 0 ? 1 : -1);
    if (!solid(x + ax, y + ay)) return false;
    static constexpr int kDirs[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    glm::vec2 lo = origin_ + glm::vec2(float(x), float(y)) * cell_, hi = lo + cell_;
    int best = -1;
    float bestScore = kInf;
    // Without real motion (squared length under 1e-12) the nearest open face wins. Otherwise the
    // lowest dot product picks the face most opposed to the motion: (3, -1) scores -3 for the left
    // face and 3 for the right, so left is taken if it is open.
    const bool still = glm::dot(motion, motion) < 1e-12f;
    for (int i = 0; i < 4; ++i) {
        if (solid(x + kDirs[i][0], y + kDirs[i][1])) continue;
        glm::vec2 n{float(kDirs[i][0]), float(kDirs[i][1])};
        float score;
        if (still) {
            // Distance from the point to that face.
            score = i == 0   ? point.x - lo.x
                    : i == 1 ? hi.x - point.x
                    : i == 2 ? point.y - lo.y
                             : hi.y - point.y;
        } else {
            score = glm::dot(n, motion);
        }
        if (score < bestScore) bestScore = score, best = i;
    }
    if (best < 0) return false; // buried on every side: leave the solver's answer
    nOut = {float(kDirs[best][0]), float(kDirs[best][1])};
    if (best == 0)
        point.x = lo.x;
    else if (best == 1)
        point.x = hi.x;
    else if (best == 2)
        point.y = lo.y;
    else
        point.y = hi.y;
    return true;
}

// --- queries -----------------------------------------------------------------------

physics::Obb TileShape::cellBox(int x, int y) const {
    physics::Obb b;
    b.h = cell_ * 0.5f;
    b.c = origin_ + glm::vec2(float(x) + 0.5f, float(y) + 0.5f) * cell_;
    return b;
}

// Turns a world box into an inclusive range of cells clipped to the solid bounds; false means
// there is nothing to visit.
bool TileShape::cellRange(glm::vec2 lo, glm::vec2 hi, int& x0, int& y0, int& x1, int& y1) const {
    if (solidCells_ == 0) return false;
    glm::vec2 a = (lo - origin_) / cell_, b = (hi - origin_) / cell_;
    // Clamp in float first so huge boxes do not overflow the conversion.
    auto clampF = [](float v, int lo, int hi) {
        // One cell of slack on each side lets a box wholly outside come out empty: with bounds 0
        // to 9, a box starting at cell 20 gives x0 = 10 and x1 = 9.
        return float(std::clamp(v, float(lo) - 1.0f, float(hi) + 1.0f));
    };
    x0 = std::max(int(std::floor(clampF(a.x, minX_, maxX_))), minX_);
    y0 = std::max(int(std::floor(clampF(a.y, minY_, maxY_))), minY_);
    x1 = std::min(int(std::floor(clampF(b.x, minX_, maxX_))), maxX_);
    y1 = std::min(int(std::floor(clampF(b.y, minY_, maxY_))), maxY_);
    return x0 <= x1 && y0 <= y1;
}

physics::CastResult TileShape::raycast(glm::vec2 o, glm::vec2 d, float len, physics::Cast& out) const {
    using physics::CastResult;
    if (solidCells_ == 0) return CastResult::Miss;
    // Walk the cells in grid space; t stays in world distance.
    glm::vec2 p = (o - origin_) / cell_, dc = d / cell_;
    // Clip the ray to the solid bounds. entryAxis stays -1 when the origin is already within them;
    // otherwise it names the axis crossed last, which gives the normal if the first cell is solid.
    glm::vec2 bmin{float(minX_), float(minY_)}, bmax{float(maxX_ + 1), float(maxY_ + 1)};
    float tEnter = 0, tExit = len;
    int entryAxis = -1;
    for (int i = 0; i < 2; ++i) {
        if (dc[i] == 0) {
            if (p[i] < bmin[i] || p[i] > bmax[i]) return CastResult::Miss;
            continue;
        }
        float t1 = (bmin[i] - p[i]) / dc[i], t2 = (bmax[i] - p[i]) / dc[i];
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > tEnter) tEnter = t1, entryAxis = i;
        tExit = std::min(tExit, t2);
    }
    if (tEnter > tExit) return CastResult::Miss;
    glm::vec2 q = p + dc * tEnter;
    int ix = std::clamp(int(std::floor(q.x)), minX_, maxX_);
    int iy = std::clamp(int(std::floor(q.y)), minY_, maxY_);
    int stepX = dc.x > 0 ? 1 : (dc.x < 0 ? -1 : 0), stepY = dc.y > 0 ? 1 : (dc.y < 0 ? -1 : 0);
    if (entryAxis >= 0) {
        // Entering the bounds from outside: snap to the entry face's cell.
        if (entryAxis == 0)
            ix = stepX > 0 ? minX_ : maxX_;
        else
            iy = stepY > 0 ? minY_ : maxY_;
    }
    if (solid(ix, iy)) {
        if (entryAxis < 0) {
            out.t = 0;
            out.point = o;
            out.normal = physics::insideNormal(d, o, cellBox(ix, iy).c);
            return CastResult::StartInside;
        }
        out.t = tEnter;
        out.point = o + d * tEnter;
        out.normal = entryAxis == 0 ? glm::vec2(float(-stepX), 0.0f) : glm::vec2(0.0f, float(-stepY));
        return CastResult::Hit;
    }
    // Ray distance to the next grid line on each axis, then the distance between lines. With p.x =
    // 2.25 and dc.x = 0.5 the first crossing is at (3 - 2.25) / 0.5 = 1.5 and the next 2 later, at
    // 3.5. An axis the ray does not move along gets infinity, so it is not chosen over a finite
    // one.
    float tMaxX = stepX ? (float(ix + (stepX > 0)) - p.x) / dc.x : kInf;
    float tMaxY = stepY ? (float(iy + (stepY > 0)) - p.y) / dc.y : kInf;
    float dX = stepX ? std::fabs(1.0f / dc.x) : kInf, dY = stepY ? std::fabs(1.0f / dc.y) : kInf;
    for (;;) {
        float t;
        int axis;
        if (tMaxX < tMaxY) {
            t = tMaxX, axis = 0;
            ix += stepX;
            tMaxX += dX;
        } else {
            t = tMaxY, axis = 1;
            iy += stepY;
            tMaxY += dY;
        }
        // t is infinite when the direction is zero on both axes; without that test such a ray with
        // an endless length would stay in one cell and loop forever.
        if (t > tExit || t == kInf) return CastResult::Miss;
        if (ix < minX_ || ix > maxX_ || iy < minY_ || iy > maxY_) return CastResult::Miss;
        if (solid(ix, iy)) {
            out.t = std::max(t, 0.0f);
            out.point = o + d * out.t;
            out.normal = axis == 0 ? glm::vec2(float(-stepX), 0.0f) : glm::vec2(0.0f, float(-stepY));
            return CastResult::Hit;
        }
    }
}

bool TileShape::overlapCircle(glm::vec2 c, float r) const {
    int x0, y0, x1, y1;
    if (!cellRange(c - r, c + r, x0, y0, x1, y1)) return false;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (solid(x, y) && physics::overlapCircleBox(c, r, cellBox(x, y))) return true;
    return false;
}

bool TileShape::overlapBox(const physics::Obb& b) const {
    const glm::vec2 ext = glm::abs(b.ax) * b.h.x + glm::abs(b.ay) * b.h.y;
    int x0, y0, x1, y1;
    if (!cellRange(b.c - ext, b.c + ext, x0, y0, x1, y1)) return false;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (solid(x, y) && physics::overlapBoxBox(b, cellBox(x, y))) return true;
    return false;
}

// `test` reports the touch with one cell as a fraction of the whole move, not of the piece. t and
// normal are written only on a hit.
template <class F>
bool TileShape::sweepCells(glm::vec2 lo, glm::vec2 hi, glm::vec2 move, F&& test, float& t,
                           glm::vec2& normal) const {
    // Walk the path in pieces of about two cells; a touch found within the
    // pieces walked so far cannot be beaten by a later piece.
    float len = glm::length(move);
    // With 16-unit cells a move of 100 gives pieces of 32, so ceil(3.125) = 4 of them. Going piece
    // by piece avoids visiting the whole rectangle of cells that a long diagonal spans.
    float piece = std::max(2.0f * std::min(cell_.x, cell_.y), 1.0f);
    int pieces = std::max(1, int(std::ceil(len / piece)));
    float best = kInf;
    glm::vec2 bestN(0.0f);
    for (int k = 0; k < pieces; ++k) {
        float s0 = float(k) / float(pieces), s1 = float(k + 1) / float(pieces);
        glm::vec2 a = glm::min(move * s0, move * s1), b = glm::max(move * s0, move * s1);
        int x0, y0, x1, y1;
        if (cellRange(lo + a, hi + b, x0, y0, x1, y1)) {
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x) {
                    if (!solid(x, y)) continue;
                    float f;
                    glm::vec2 n;
                    if (test(cellBox(x, y), f, n) && f < best) best = f, bestN = n;
                }
        }
        // A cell in this piece's range may be touched only later in the move, so a hit past s1
        // does not end the walk.
        if (best <= s1) break;
    }
    if (best == kInf) return false;
    t = best;
    normal = bestN;
    return true;
}

bool TileShape::sweepBox(const physics::Obb& b, glm::vec2 move, float& t, glm::vec2& normal) const {
    glm::vec2 ext = glm::abs(b.ax) * b.h.x + glm::abs(b.ay) * b.h.y;
    return sweepCells(
        b.c - ext, b.c + ext, move,
        [&](const physics::Obb& cell, float& f, glm::vec2& n) {
            return physics::sweepBoxBox(b, move, cell, f, n);
        },
        t, normal);
}

bool TileShape::sweepCircle(const physics::CircleShape& s, glm::vec2 move, float& t,
                            glm::vec2& normal) const {
    return sweepCells(
        s.c - s.r, s.c + s.r, move,
        [&](const physics::Obb& cell, float& f, glm::vec2& n) {
            return physics::sweepCircleBox(s, move, cell, f, n);
        },
        t, normal);
}

physics::CastResult TileShape::circlecast(glm::vec2 o, float r, glm::vec2 d, float len,
                                          physics::Cast& out) const {
    using physics::CastResult;
    if (solidCells_ == 0) return CastResult::Miss;
    // Overlap at the start: the nearest overlapping cell.
    {
        int x0, y0, x1, y1;
        if (cellRange(o - r, o + r, x0, y0, x1, y1)) {
            float bestD = kInf;
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x) {
                    if (!solid(x, y)) continue;
                    physics::Cast c;
                    // A cast of zero length reports StartInside for a cell the circle already
                    // overlaps; the one whose contact point is nearest the centre is kept.
                    if (physics::circleCastBox(o, r, d, 0.0f, cellBox(x, y), c) != CastResult::StartInside)
                        continue;
                    float dist = glm::length(c.point - o);
                    if (dist < bestD) bestD = dist, out = c;
                }
            if (bestD < kInf) return CastResult::StartInside;
        }
    }
    if (len <= 0 || glm::dot(d, d) == 0) return CastResult::Miss;
    // Clip an endless cast to the solid bounds grown by r.
    glm::vec2 bmin = origin_ + glm::vec2(float(minX_), float(minY_)) * cell_ - r;
    glm::vec2 bmax = origin_ + glm::vec2(float(maxX_ + 1), float(maxY_ + 1)) * cell_ + r;
    float t0 = 0, t1 = len;
    for (int i = 0; i < 2; ++i) {
        if (d[i] == 0) {
            if (o[i] < bmin[i] || o[i] > bmax[i]) return CastResult::Miss;
            continue;
        }
        float a = (bmin[i] - o[i]) / d[i], b = (bmax[i] - o[i]) / d[i];
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a), t1 = std::min(t1, b);
    }
    if (t0 > t1) return CastResult::Miss;
    glm::vec2 from = o + d * t0, move = d * (t1 - t0);
    float best = kInf;
    physics::Cast bestCast;
    float f;
    glm::vec2 fn;
    bool hit = sweepCells(
        from - r, from + r, move,
        [&](const physics::Obb& cell, float& frac, glm::vec2& n) {
            physics::Cast c;
            if (physics::circleCastBox(o, r, d, len, cell, c) != CastResult::Hit) return false;
            float span = t1 - t0;
            // The cast runs from the true start, so c.t is measured from o and has to be rescaled
            // to the clipped span for sweepCells' early stop: t0 = 10, t1 = 50 and c.t = 20 give
            // 0.25.
            frac = span > 0 ? (c.t - t0) / span : 0.0f;
            n = c.normal;
            if (c.t < best) best = c.t, bestCast = c;
            return true;
        },
        f, fn);
    if (!hit) return CastResult::Miss;
    out = bestCast;
    return CastResult::Hit;
}

} // namespace tvx::detail
