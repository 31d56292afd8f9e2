#pragma once
// What the autoplay player knows of the level's floor: the cells it can walk
// (ground without a wall on it), read from the level generator's two tile maps
// as a person reads them off the screen, and the shortest walks from where it
// stands to every cell within reach. Walls that break open become floor at the
// next read.
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/Handle.h"
#include "platform/TileMap.h"

namespace Tolvex {

class LevelGeneration;

class NavigationGrid {
  public:
    static constexpr int kUnreached = -1;

    // Reads the level's maps (bounds and every cell); false without both maps.
    bool read(const LevelGeneration& level);
    // Reads the cells again when the wall map changed since the last read;
    // false once the maps are gone (the level was left).
    bool refresh();

    bool walkable(tvx::Cell c) const;
    // Marks a cell unwalkable until the next level is read: something the
    // maps do not show (a boulder) stops the player there.
    void block(tvx::Cell c);
    tvx::Cell cellAt(glm::vec2 world) const;
    glm::vec2 centreOf(tvx::Cell c) const;
    float cellSize() const { return cellSize_; }

    // Whether a circle of `radius` world units slides from a to b without
    // touching an unwalkable cell (sampled every quarter cell).
    bool clearPath(glm::vec2 a, glm::vec2 b, float radius) const;
    // Whether a straight shot from a reaches b without crossing a wall cell.
    bool clearSight(glm::vec2 a, glm::vec2 b) const;
    // How far (world units, at most `limit`) a circle of `radius` goes from
    // `from` along the unit direction `dir` before it meets a wall.
    float freeRun(glm::vec2 from, glm::vec2 dir, float radius, float limit) const;

    // Walks outward from `start` over walkable cells (8 ways, no cutting past a
    // wall's corner), at most `maxSteps` cells far; distance() and pathTo()
    // answer from the last search.
    void search(tvx::Cell start, int maxSteps);
    int distance(tvx::Cell c) const;
    // The cells from the search's start to `goal` (start left out); empty when
    // the goal was not reached.
    void pathTo(tvx::Cell goal, std::vector<tvx::Cell>& out) const;
    // The way out for a goal no walk reaches, through the least rock: of the
    // routes from the last search's cells to `goal` (4 ways, over floor and
    // wall cells that can be shot away: a crystal vein cannot), one with the
    // fewest wall cells. Gives the reached cell it
    // leaves from and the first wall cell on it (that cell left as `from`
    // where no rock lies on it: the goal lies past the search's reach), and
    // returns how many wall cells it crosses; -1 where none leads there.
    int breach(tvx::Cell goal, tvx::Cell& from, tvx::Cell& firstWall) const;
    // The reached cells, in the order they were reached.
    const std::vector<int>& reached() const { return order_; }
    tvx::Cell cellOfIndex(int i) const { return {min_.x + i % width_, min_.y + i / width_, 0}; }

  private:
    int indexOf(tvx::Cell c) const;

    void readAll();

    tvx::Ref<const LevelGeneration> level_;
    tvx::Ref<tvx::TileMap> walls_;
    tvx::Ref<tvx::TileMap> ground_;
    uint64_t wallsVersion_ = 0;
    tvx::Cell min_{0, 0, 0};
    int width_ = 0, height_ = 0;
    float cellSize_ = 16.0f;
    std::vector<uint8_t> walkable_;
    std::vector<uint8_t> wall_;
    std::vector<int> blocked_;
    std::vector<int> distance_;
    std::vector<int> parent_;
    std::vector<int> order_;
};

} // namespace Tolvex
