/*
 * Builds the cell lists of a level and keeps wall health beside them. Two generators lay out a
 * whole map, one by smoothing random noise on a rectangle, the other by a wandering walk with
 * walls filled in around it. A third applies the smoothing rule to an existing list of cells, and
 * carve then moves the chosen cells out of that list, so no cell stays in both. The generators
 * draw from the shared tvx::Random, so a result depends on its seed and on every draw made before.
 */
#pragma once
// Straightforward versions of the level builder's algorithms, written the plain
// way: ordered lists with linear membership scans, a tree-keyed working map for
// the extra surfaces. They draw the same random numbers in the same order as
// the game's builder, so both must produce the very same lists. The benchmarks
// time them against the builder; the tests compare the results.
#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/Random.h"
#include "platform/TileMap.h"

namespace levelref {

using Cell = tvx::Cell;

// Orders by x, then y, then z. The map treats two cells as one key when neither is less, so all
// three fields must take part.
struct CellLess {
    bool operator()(const Cell& a, const Cell& b) const {
        if (a.x != b.x) return a.x < b.x;
        if (a.y != b.y) return a.y < b.y;
        return a.z < b.z;
    }
};

inline bool contains(const std::vector<Cell>& list, Cell c) {
    return std::find(list.begin(), list.end(), c) != list.end();
}
// Erases one occurrence at most and keeps the order of the rest, which matters where lists are
// compared element by element.
inline bool removeFirst(std::vector<Cell>& list, Cell c) {
    auto it = std::find(list.begin(), list.end(), c);
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

struct Cellular {
    std::vector<Cell> walls, ground;
};

inline Cellular cellular(int w, int h, int wallChance, int filled, int empty, int repeat) {
    std::vector<std::vector<int>> map(size_t(w), std::vector<int>(size_t(h), 0));
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y)
            map[size_t(x)][size_t(y)] = tvx::Random::range(1, 101) < wallChance ? 1 : 0;
    for (int pass = 0; pass < repeat; ++pass) {
        // Results go to a second grid so that each cell counts its neighbours as the last pass
        // left them, whatever the visiting order.
        std::vector<std::vector<int>> next(size_t(w), std::vector<int>(size_t(h), 0));
        for (int x = 0; x < w; ++x)
            for (int y = 0; y < h; ++y) {
                int n = 0;
                for (int dx = -1; dx <= 1; ++dx)
                    for (int dy = -1; dy <= 1; ++dy) {
                        if (dx == 0 && dy == 0) continue;
                        const int nx = x + dx, ny = y + dy;
                        // Outside the map counts as wall, which closes the border: a corner cell
                        // starts with 5 of its 8 neighbours solid.
                        if (nx < 0 || nx >= w || ny < 0 || ny >= h)
                            ++n;
                        else
                            n += map[size_t(nx)][size_t(ny)];
                    }
                const int self = map[size_t(x)][size_t(y)];
                // A wall survives with at least `empty` wall neighbours, an open cell fills with
                // more than `filled`. With both at 4, exactly four neighbours leave either kind as
                // it was.
                if (self == 1)
                    next[size_t(x)][size_t(y)] = n >= empty ? 1 : 0;
                else if (self == 0)
                    next[size_t(x)][size_t(y)] = n > filled ? 1 : 0;
            }
        map = std::move(next);
    }
    Cellular out;
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y) {
            // Centres the map on the origin and mirrors it: for w = 4, x from 0 to 3 becomes 2, 1,
            // 0, -1.
            const Cell c{w / 2 - x, h / 2 - y, 0};
            if (map[size_t(x)][size_t(y)] == 1) out.walls.push_back(c);
            out.ground.push_back(c);
        }
    // Ground got every cell above, so taking the walls out leaves each cell in exactly one list.
    for (const Cell& c : out.walls)
        if (contains(out.ground, c)) removeFirst(out.ground, c);
    return out;
}

struct Walk {
    std::vector<Cell> floor, walls;
    int steps = 0;
    glm::vec3 cursor{0};
    // The walk starts at the origin, so the zero maxima are true bounds. An empty walk returns
    // these starting values unchanged.
    int minX = 999999, maxX = 0, minY = 999999, maxY = 0;
    int xAmount = 0, yAmount = 0;
};

inline Walk randomWalk(int tileAmount, float up, float right, float down, int extraX, int extraY) {
    Walk out;
    if (tileAmount <= 0) return out;
    glm::vec3 cursor{0};
    for (int i = 0; i < tileAmount; ++i) {
        const float r = tvx::Random::value();
        const Cell c{int(cursor.x), int(cursor.y), int(cursor.z)};
        // A revisit adds a step, so the floor ends with as many distinct cells as asked for: 3
        // tiles and one revisit make 4 steps.
        if (contains(out.floor, c))
            ++tileAmount;
        else
            out.floor.push_back(c);
        // The thresholds are cumulative: with 0.25, 0.5 and 0.75, a draw of 0.6 goes down, and
        // 0.75 or more goes left.
        const int dir = r < up ? 0 : r < right ? 1 : r < down ? 2 : 3;
        if (dir == 0)
            cursor = {cursor.x, cursor.y + 1, 0};
        else if (dir == 1)
            cursor = {cursor.x + 1, cursor.y, 0};
        else if (dir == 2)
            cursor = {cursor.x, cursor.y - 1, 0};
        else
            cursor = {cursor.x - 1, cursor.y, 0};
    }
    out.steps = tileAmount;
    // The cursor has already moved on from the last floor cell, so it may stand on a cell outside
    // the floor.
    out.cursor = cursor;
    for (const Cell& c : out.floor) {
        out.minY = std::min(out.minY, c.y);
        out.maxY = std::max(out.maxY, c.y);
        out.minX = std::min(out.minX, c.x);
        out.maxX = std::max(out.maxX, c.x);
    }
    // For x from -2 to 3 and extraX = 10 this gives 15 columns, which the loop below places from
    // -7 to 7.
    out.xAmount = out.maxX - out.minX + extraX;
    out.yAmount = out.maxY - out.minY + extraY;
    for (int i = 0; i < out.xAmount; ++i)
        for (int j = 0; j < out.yAmount; ++j) {
            const Cell c{out.minX + i - extraX / 2, out.minY + j - extraY / 2, 0};
            if (!contains(out.floor, c)) out.walls.push_back(c);
        }
    return out;
}

// One extra surface grown on `target`: the member cells, in the target's order.
inline std::vector<Cell> growSurface(const std::vector<Cell>& target, int wallChance, int filled, int empty,
                                     int repeat) {
    std::map<Cell, int, CellLess> m;
    for (const Cell& p : target)
        m[{p.x, p.y, 0}] = tvx::Random::range(1, 101) < wallChance ? 1 : 0;
    for (int pass = 0; pass < repeat; ++pass) {
        std::map<Cell, int, CellLess> next;
        for (const Cell& p : target) {
            const Cell k{p.x, p.y, 0};
            int n = 0;
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy) {
                    if (dx == 0 && dy == 0) continue;
                    // Neighbours outside the target add nothing, unlike the border in cellular.
                    // Using find keeps them from being inserted into the map.
                    auto it = m.find({p.x + dx, p.y + dy, 0});
                    if (it != m.end()) n += it->second;
                }
            const int self = m[k];
            if (self == 1)
                next[k] = n >= empty ? 1 : 0;
            else if (self == 0)
                next[k] = n > filled ? 1 : 0;
        }
        m = std::move(next);
    }
    std::vector<Cell> out;
    // Walks the target, not the map, because the map would give the cells in sorted order.
    for (const Cell& p : target)
        if (m[{p.x, p.y, 0}] == 1) out.push_back({p.x, p.y, 0});
    return out;
}

// Keeps the cells the target still holds, taking each out of the target.
inline void carve(std::vector<Cell>& cells, std::vector<Cell>& target) {
    size_t i = 0;
    // The index stays put after an erase, since the next cell slides into its place. With cells A,
    // B, A and target A, C, the first A is kept and leaves the target, then B and the second A are
    // dropped.
    while (i < cells.size()) {
        if (contains(target, cells[i])) {
            removeFirst(target, cells[i]);
            ++i;
        } else {
            cells.erase(cells.begin() + std::ptrdiff_t(i));
        }
    }
}

// Wall health kept as a plain list of (cell, health) pairs, looked up by a scan.
struct LinearHealth {
    std::vector<std::pair<Cell, float>> entries;

    void fill(const std::vector<Cell>& walls, float health) {
        entries.clear();
        for (const Cell& c : walls)
            entries.emplace_back(c, health);
    }
    // The same steps as the builder's Destruct, tiles included.
    bool destruct(Cell wall, float damage, tvx::TileMap& walls, tvx::TileMap& ground, tvx::TileRef burned) {
        auto it =
            std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.first == wall; });
        if (it == entries.end()) return false;
        it->second -= damage;
        // Health of exactly zero destroys the wall: 100 health under hits of 40 falls to 60, 20,
        // then -20, and only the third hit returns true.
        if (it->second > 0) return false;
        // With its entry gone, a further hit on this cell returns false above and leaves the tiles
        // alone.
        entries.erase(it);
        walls.setTile(wall, nullptr);
        if (burned) ground.setTile(wall, burned);
        return true;
    }
};

} // namespace levelref
