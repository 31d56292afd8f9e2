/*
 * Flattens the two tile maps into row-by-row arrays, one entry a cell, and answers walks, sight
 * lines and routes through rock from them. read() has to succeed first, since it sets the bounds
 * that indices are computed from; refresh() then rebuilds the cells when the wall map's version
 * moves. search() fills the distances, parents and reached order that distance(), pathTo() and
 * breach() use, so these answer for the floor as it stood at that search.
 */
#include "autoplay/NavigationGrid.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>

#include "level/LevelGeneration.h"

namespace Tolvex {

namespace {

// Eight neighbours: the four sides first, so ties go to straight steps.
constexpr int kDx[8] = {1, -1, 0, 0, 1, 1, -1, -1};
constexpr int kDy[8] = {0, 0, 1, -1, 1, -1, 1, -1};

} // namespace

bool NavigationGrid::read(const LevelGeneration& level) {
    level_ = &level;
    walls_ = level.wallsMap;
    ground_ = level.groundMap;
    const tvx::TileMap* w = walls_.get();
    const tvx::TileMap* g = ground_.get();
    if (!w || !g) return false;
    tvx::Cell wMin, wMax, gMin, gMax;
    w->bounds(wMin, wMax);
    g->bounds(gMin, gMax);
    // A margin of one cell goes round both maps: bounds of 0 to 9 give a minimum of -1, a maximum
    // of 10 and a width of 12.
    min_ = {std::min(wMin.x, gMin.x) - 1, std::min(wMin.y, gMin.y) - 1, 0};
    const int maxX = std::max(wMax.x, gMax.x) + 1, maxY = std::max(wMax.y, gMax.y) + 1;
    // A negative size would become a huge size_t in readAll(); held at 0, the arrays stay empty
    // and indexOf() answers -1.
    width_ = std::max(0, maxX - min_.x + 1);
    height_ = std::max(0, maxY - min_.y + 1);
    cellSize_ = w->cellSize().x > 0 ? w->cellSize().x : 16.0f;
    // These indices were computed from the old bounds, so they must go before readAll() applies
    // them to the new arrays.
    blocked_.clear();
    readAll();
    return true;
}

void NavigationGrid::readAll() {
    const tvx::TileMap* w = walls_.get();
    const tvx::TileMap* g = ground_.get();
    const LevelGeneration* level = level_.get();
    // Cleared before the maps are tested, so a lost map leaves nothing walkable instead of old
    // cells.
    walkable_.assign(size_t(width_) * size_t(height_), 0);
    wall_.assign(size_t(width_) * size_t(height_), 0);
    if (!w || !g) return;
    wallsVersion_ = w->version();
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            const tvx::Cell c{min_.x + x, min_.y + y, 0};
            const bool wall = w->hasTile(c);
            walkable_[size_t(y) * size_t(width_) + size_t(x)] = g->hasTile(c) && !wall;
            // Rock that breaks: a wall cell with health left (a vein has none).
            wall_[size_t(y) * size_t(width_) + size_t(x)] = wall && level && level->healthValues.contains(c);
        }
    // The maps still show blocked cells as open floor, so each rebuild has to close them again.
    for (int i : blocked_)
        walkable_[size_t(i)] = 0;
}

void NavigationGrid::block(tvx::Cell c) {
    const int i = indexOf(c);
    // Only a walkable cell is recorded, so blocking it twice adds no duplicate and a wall cell is
    // left out.
    if (i < 0 || !walkable_[size_t(i)]) return;
    walkable_[size_t(i)] = 0;
    blocked_.push_back(i);
}

bool NavigationGrid::refresh() {
    const tvx::TileMap* w = walls_.get();
    if (!w || !ground_.get()) return false;
    if (w->version() != wallsVersion_) readAll();
    return true;
}

int NavigationGrid::indexOf(tvx::Cell c) const {
    const int x = c.x - min_.x, y = c.y - min_.y;
    // Both axes are tested before they are combined: with a width of 12, x = -1 in row 1 would
    // otherwise give 11, the last cell of row 0.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return -1;
    return y * width_ + x;
}

bool NavigationGrid::walkable(tvx::Cell c) const {
    const int i = indexOf(c);
    return i >= 0 && walkable_[size_t(i)];
}

tvx::Cell NavigationGrid::cellAt(glm::vec2 world) const {
    const tvx::TileMap* w = walls_.get();
    if (!w) return {0, 0, 0};
    tvx::Cell c = w->worldToCell(glm::vec3(world, 0.0f));
    c.z = 0;
    return c;
}

glm::vec2 NavigationGrid::centreOf(tvx::Cell c) const {
    const tvx::TileMap* w = walls_.get();
    if (!w) return glm::vec2(0.0f);
    return glm::vec2(w->cellToWorld(c)) + glm::vec2(cellSize_ * 0.5f);
}

bool NavigationGrid::clearPath(glm::vec2 a, glm::vec2 b, float radius) const {
    const glm::vec2 d = b - a;
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    // A 30-unit line over 16-unit cells gives int(30 / 4) = 7 steps, so eight points about 4.3
    // units apart. At least one step keeps the division below valid when a and b coincide.
    const int steps = std::max(1, int(length / (cellSize_ * 0.25f)));
    for (int i = 0; i <= steps; ++i) {
        const glm::vec2 p = a + d * (float(i) / float(steps));
        if (!walkable(cellAt(p))) return false;
        // The circle is tested at its centre and its four outermost points along the axes; a
        // radius of 0 tests the centre alone.
        if (radius > 0 &&
            (!walkable(cellAt(p + glm::vec2(radius, 0))) || !walkable(cellAt(p - glm::vec2(radius, 0))) ||
             !walkable(cellAt(p + glm::vec2(0, radius))) || !walkable(cellAt(p - glm::vec2(0, radius)))))
            return false;
    }
    return true;
}

bool NavigationGrid::clearSight(glm::vec2 a, glm::vec2 b) const {
    // Sight is a walk of no width, so a cell without ground or a blocked cell stops it as a wall
    // does.
    return clearPath(a, b, 0.0f);
}

float NavigationGrid::freeRun(glm::vec2 from, glm::vec2 dir, float radius, float limit) const {
    const float step = cellSize_ * 0.25f;
    float run = 0;
    while (run < limit) {
        // The last step is cut to the limit: with 16-unit cells and a limit of 10 the run goes 4,
        // 8, 10. A step that fails adds nothing, so the answer may fall short of the wall by up to
        // a step.
        const float next = std::min(limit, run + step);
        if (!clearPath(from + dir * run, from + dir * next, radius)) break;
        run = next;
    }
    return run;
}

// Breadth first, with order_ as both queue and result: a cell is entered once, by a shortest walk,
// a diagonal counting as one step like a straight one. The start is not tested for being walkable,
// so a walk can still leave a closed cell.
void NavigationGrid::search(tvx::Cell start, int maxSteps) {
    const size_t n = size_t(width_) * size_t(height_);
    distance_.assign(n, kUnreached);
    parent_.assign(n, -1);
    order_.clear();
    const int s = indexOf(start);
    if (s < 0) return;
    distance_[size_t(s)] = 0;
    order_.push_back(s);
    for (size_t head = 0; head < order_.size(); ++head) {
        const int i = order_[head];
        const int d = distance_[size_t(i)];
        // A cell at the limit counts as reached, but nothing is entered from it.
        if (d >= maxSteps) continue;
        const int x = i % width_, y = i / width_;
        for (int k = 0; k < 8; ++k) {
            const int nx = x + kDx[k], ny = y + kDy[k];
            if (nx < 0 || ny < 0 || nx >= width_ || ny >= height_) continue;
            const int j = ny * width_ + nx;
            if (!walkable_[size_t(j)] || distance_[size_t(j)] != kUnreached) continue;
            // A diagonal step needs both side cells open, or the player's
            // body catches on the corner between them.
            if (k >= 4 && (!walkable_[size_t(y * width_ + nx)] || !walkable_[size_t(ny * width_ + x)]))
                continue;
            distance_[size_t(j)] = d + 1;
            parent_[size_t(j)] = i;
            order_.push_back(j);
        }
    }
}

int NavigationGrid::distance(tvx::Cell c) const {
    const int i = indexOf(c);
    return i < 0 || distance_.empty() ? kUnreached : distance_[size_t(i)];
}

void NavigationGrid::pathTo(tvx::Cell goal, std::vector<tvx::Cell>& out) const {
    out.clear();
    int i = indexOf(goal);
    if (i < 0 || distance_.empty() || distance_[size_t(i)] == kUnreached) return;
    // Parents lead from the goal back to the start, whose distance of 0 ends the loop; the list is
    // turned round afterwards.
    while (i >= 0 && distance_[size_t(i)] > 0) {
        out.push_back(cellOfIndex(i));
        i = parent_[size_t(i)];
    }
    std::reverse(out.begin(), out.end());
}

int NavigationGrid::breach(tvx::Cell goal, tvx::Cell& from, tvx::Cell& firstWall) const {
    const int g = indexOf(goal);
    if (g < 0 || order_.empty()) return -1;
    // Rock counts 1 a cell and floor nothing: a search in two queues (the
    // free steps first) finds the fewest cells to shoot away.
    constexpr int kFar = std::numeric_limits<int>::max();
    std::vector<int> cost(walkable_.size(), kFar), parent(walkable_.size(), -1);
    std::deque<int> open;
    for (int i : order_) {
        cost[size_t(i)] = 0;
        open.push_back(i);
    }
    while (!open.empty()) {
        const int i = open.front();
        open.pop_front();
        // The cheapest cells sit at the front, so the goal's cost is final once it is taken out.
        if (i == g) break;
        const int x = i % width_, y = i / width_;
        // The first four neighbours are the sides, so the route never slips diagonally between two
        // rock cells.
        for (int k = 0; k < 4; ++k) {
            const int nx = x + kDx[k], ny = y + kDy[k];
            if (nx < 0 || ny < 0 || nx >= width_ || ny >= height_) continue;
            const int j = ny * width_ + nx;
            const bool rock = wall_[size_t(j)];
            if (!rock && !walkable_[size_t(j)]) continue; // outside the level, or a boulder
            const int c = cost[size_t(i)] + (rock ? 1 : 0);
            // Only a cheaper route replaces an older one. Searched cells start at 0, so they never
            // gain a parent and the walk back ends at them.
            if (c >= cost[size_t(j)]) continue;
            cost[size_t(j)] = c;
            parent[size_t(j)] = i;
            if (rock)
                open.push_back(j);
            else
                open.push_front(j);
        }
    }
    if (cost[size_t(g)] == kFar) return -1;
    // Back from the goal to where the route leaves the searched floor.
    int i = g, wall = -1;
    // The last rock cell met is the one nearest the searched floor. For reached A, rock B, rock C
    // and goal G the walk back is G, C, B, A: `from` is A, `firstWall` is B and the cost is 2.
    while (parent[size_t(i)] >= 0 && distance_[size_t(i)] == kUnreached) {
        if (wall_[size_t(i)]) wall = i;
        i = parent[size_t(i)];
    }
    from = cellOfIndex(i);
    firstWall = wall >= 0 ? cellOfIndex(wall) : from;
    return cost[size_t(g)];
}

} // namespace Tolvex
