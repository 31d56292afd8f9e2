#pragma once
// The solver shapes and the query grid of one TileMapCollider.
//
// Cells are grouped in 16 x 16 chunks, each chunk one static solver body, so
// changing a cell touches only that chunk's short fixture list. Inside a chunk
// the solid cells are covered by a few boxes (runs along a row, grown down over
// rows with the same run): few shapes, which keeps the solver's tree small, and
// no seams inside a box. Seams that remain (between boxes, at chunk borders)
// are handled by isInternalContact, which the solver's callbacks and the fast
// bodies use to drop contacts against faces that another solid cell covers.
//
// Queries never use the solver's tree for tile maps: they walk the grid.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <glm/vec2.hpp>

#include "physics/Geometry.h"
#include "platform/Handle.h"
#include "platform/Object.h"
#include "platform/TileMap.h"

class b2World;

namespace tvx::detail {

struct ColliderRec;

// One box of solid cells inside a chunk: cells [x0, x1) x [y0, y1), chunk-local.
struct TileRect {
    uint8_t x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    b2Fixture* fixture = nullptr;
    bool sameCells(const TileRect& o) const { return x0 == o.x0 && x1 == o.x1 && y0 == o.y0 && y1 == o.y1; }
};

struct TileChunk {
    static constexpr int kSize = 16;
    int cx = 0, cy = 0;
    uint16_t rows[kSize] = {};          // solid bit per cell
    uint8_t counts[kSize * kSize] = {}; // solid tiles per cell over every z
    int solidCells = 0;
    b2Body* body = nullptr;
    std::vector<TileRect> rects; // the chunk's boxes, as decompose() lays them out
};

class TileShape {
  public:
    TileShape(b2World& world, ColliderRec& owner);
    ~TileShape();
    TileShape(const TileShape&) = delete;
    TileShape& operator=(const TileShape&) = delete;

    Ref<TileMap> map;
    bool needsRebuild = true;

    // Re-reads the whole map; only rows that differ change their shapes.
    void rebuild(const TileMap& m);
    // One tile changed: `delta` solid tiles more (+1) or fewer (-1) at (x, y).
    void changeCell(int x, int y, int delta);
    // Removes every shape and cell.
    void clear();
    // The grid moved or its cell size changed.
    void place(glm::vec2 origin, glm::vec2 cellSize);
    // Fixture settings changed: every run box is made again.
    void remakeFixtures();
    // The layer changed: contacts are filtered again.
    void refilter();
    bool warned = false; // "no TileMap" was logged

    bool solid(int x, int y) const;
    bool empty() const { return solidCells_ == 0; }
    glm::vec2 origin() const { return origin_; }
    glm::vec2 cellSize() const { return cell_; }
    int fixtureCount() const { return fixtures_; }
    int bodyCount() const { return int(chunks_.size()); }

    // A contact whose normal (out of the tile shape, unit) meets, at every one of
    // `points`, a face that a neighbouring solid cell covers.
    bool isInternalContact(const b2Fixture* f, glm::vec2 nOut, const glm::vec2* points, int count) const;
    // A body that lands deep inside a wall (moved there by game code) gets a
    // normal from the solver that may point into a neighbouring solid cell.
    // Such a contact is turned to the open face of its cell that the body came
    // through (the one most against `motion`, or the nearest one when it is
    // still), and its point moved onto that face. Returns whether it changed.
    bool fixContact(glm::vec2& point, glm::vec2& nOut, glm::vec2 motion) const;

    // Queries in world units; see Geometry.h for the results.
    physics::CastResult raycast(glm::vec2 o, glm::vec2 d, float len, physics::Cast& out) const;
    physics::CastResult circlecast(glm::vec2 o, float r, glm::vec2 d, float len, physics::Cast& out) const;
    bool overlapCircle(glm::vec2 c, float r) const;
    bool overlapBox(const physics::Obb& b) const;
    // First touch of a moving shape, as a fraction of `move`, and the wall's
    // normal there (toward the moving shape).
    bool sweepBox(const physics::Obb& b, glm::vec2 move, float& t, glm::vec2& normal) const;
    bool sweepCircle(const physics::CircleShape& s, glm::vec2 move, float& t, glm::vec2& normal) const;
    // f(const b2Fixture&) for every box over the cells that the world box
    // [lo, hi] meets; nothing when none of those cells is solid.
    template <class F> void forEachPiece(glm::vec2 lo, glm::vec2 hi, F&& f) const;

  private:
    TileChunk* chunkAt(int cx, int cy) const;
    TileChunk& makeChunk(int cx, int cy);
    void dropChunk(TileChunk& ch);
    // Lays the chunk's boxes out again from its rows; boxes that stay the same
    // keep their fixtures (and their contacts).
    void applyChunk(TileChunk& ch);
    // applyChunk in two halves: lay out the boxes and remove those that go (their
    // fixtures), then make the fixtures of the new ones.
    void removeRects(TileChunk& ch);
    void addRects(TileChunk& ch);
    b2Fixture* makeRect(TileChunk& ch, const TileRect& r);
    // Lays the dense index out over every chunk and the chunk box [from, to]
    // (none when from > to).
    void reindex(int fromX = 1, int fromY = 1, int toX = 0, int toY = 0);
    physics::Obb cellBox(int x, int y) const;
    // Inclusive cell range covering a world box, clipped to the solid bounds.
    bool cellRange(glm::vec2 lo, glm::vec2 hi, int& x0, int& y0, int& x1, int& y1) const;
    template <class F>
    bool sweepCells(glm::vec2 lo, glm::vec2 hi, glm::vec2 move, F&& test, float& t, glm::vec2& normal) const;

    b2World& world_;
    ColliderRec& owner_;
    glm::vec2 origin_{0.0f};
    glm::vec2 cell_{16.0f, 16.0f};
    std::unordered_map<uint64_t, std::unique_ptr<TileChunk>> chunks_;
    // Dense index over the chunk bounds for lookups; empty when too sparse.
    std::vector<TileChunk*> dense_;
    int denseX_ = 0, denseY_ = 0, denseW_ = 0, denseH_ = 0;
    bool denseValid_ = false;
    int solidCells_ = 0;
    int fixtures_ = 0;
    // Cell bounds of every solid cell (inclusive); may be larger than needed.
    int minX_ = 0, minY_ = 0, maxX_ = -1, maxY_ = -1;
};

template <class F> void TileShape::forEachPiece(glm::vec2 lo, glm::vec2 hi, F&& f) const {
    int x0, y0, x1, y1;
    if (!cellRange(lo, hi, x0, y0, x1, y1)) return;
    bool any = false;
    for (int y = y0; y <= y1 && !any; ++y)
        for (int x = x0; x <= x1 && !any; ++x)
            any = solid(x, y);
    if (!any) return;
    for (int cy = y0 >> 4; cy <= y1 >> 4; ++cy)
        for (int cx = x0 >> 4; cx <= x1 >> 4; ++cx) {
            const TileChunk* ch = chunkAt(cx, cy);
            if (!ch) continue;
            const int bx = cx * TileChunk::kSize, by = cy * TileChunk::kSize;
            for (const TileRect& r : ch->rects)
                if (r.fixture && bx + r.x0 <= x1 && bx + r.x1 > x0 && by + r.y0 <= y1 && by + r.y1 > y0)
                    f(*r.fixture);
        }
}

} // namespace tvx::detail
