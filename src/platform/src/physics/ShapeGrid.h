#pragma once
// The boxes and circles of the world (every collider but tile maps) on a
// coarse uniform grid, for queries and sweeps.
//
// Box2D's own tree holds every tile-map piece too, and keeping a second tree of
// the moving shapes cost as much per step as the solver's: thousands of
// bullets leave their tree boxes every few steps. On a grid of 64-unit cells a
// shape is touched only when it crosses into another cell, and a short query
// looks at a handful of cells. Shapes spanning many cells are kept on one
// list that every query looks at.
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

namespace tvx::detail {

struct ColliderRec;

class ShapeGrid {
  public:
    static constexpr float kCell = 64.0f; // world units
    // Shapes covering more cells than this go on the large list.
    static constexpr int kMaxCells = 16;
    // An emptied grid that had more cells than this gives them back: the next
    // scene's level lies elsewhere, and cells kept for every level ever loaded
    // would add up over a long session.
    static constexpr size_t kKeptCells = 256;

    // Puts `r` in the cells its world box [lo, hi] covers, or moves it there.
    void place(ColliderRec& r, glm::vec2 lo, glm::vec2 hi);
    void remove(ColliderRec& r);

    // Every shape whose cells meet the box [lo, hi], once each (one query at a
    // time). f(ColliderRec&) returns false to stop.
    template <class F> void query(glm::vec2 lo, glm::vec2 hi, F&& f);

    // The shapes along a cast from o along unit d for len, grown by r, nearest
    // cells first. f(ColliderRec&) returns false to stop; after each piece of
    // the path `done(pieceEnd)` is asked whether a hit in hand beats the rest.
    template <class F, class D> void along(glm::vec2 o, glm::vec2 d, float len, float r, F&& f, D&& done);

    bool empty() const { return count_ == 0; }

  private:
    struct Range {
        int x0, y0, x1, y1;
    };
    static uint64_t key(int x, int y) { return (uint64_t(uint32_t(x)) << 32) | uint32_t(y); }
    static Range rangeOf(glm::vec2 lo, glm::vec2 hi);
    void link(ColliderRec& r, const Range& g);
    void unlink(ColliderRec& r);
    uint32_t nextStamp();
    // Visits the cells of `g` clipped to the occupied bounds.
    template <class F> bool visit(const Range& g, uint32_t stamp, F& f);

    std::unordered_map<uint64_t, std::vector<ColliderRec*>> cells_;
    std::vector<ColliderRec*> large_;
    int count_ = 0;
    uint32_t stamp_ = 0;
    // Cells that held a shape since the grid was last empty: casts are clipped
    // to it.
    Range bounds_{0, 0, -1, -1};
};

} // namespace tvx::detail

// The templates need ColliderRec whole: Records.h includes ShapeGridImpl.h
// after defining it.
