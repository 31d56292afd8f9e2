/*
 * Stores tiles sparsely in square chunks of 16-bit tile numbers and converts between cells and
 * world positions. Single and batch writes go through setRaw(), which creates and drops chunks and
 * keeps the counts; its callers then raise the version and tell the listeners. Positions come from
 * the Grid that getComponentInParent() finds, or else from a fixed 16 by 16 cell.
 */
#include "platform/TileMap.h"

#include <algorithm>
#include <climits>

#include "platform/Object.h"

namespace tvx {
namespace {

// Rounds down, where plain int division rounds towards zero; b must be positive. With b = 16, -1
// gives -((1 + 15) / 16) = -1 and -17 gives -((17 + 15) / 16) = -2, so cells below zero get chunks
// of their own.
int floorDiv(int a, int b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

} // namespace

glm::vec3 Grid::cellToWorld(Cell c) const {
    return object().position() +
           glm::vec3(float(c.x) * cellSize.x, float(c.y) * cellSize.y, float(c.z) * cellSize.z);
}

Cell Grid::worldToCell(glm::vec3 p) const {
    glm::vec3 d = p - object().position();
    // Floor puts an offset of -1 at size 16 in cell -1, not 0. An axis without a size maps to cell
    // 0, which avoids a division by zero.
    auto axis = [](float v, float size) { return size > 0 ? int(std::floor(v / size)) : 0; };
    return Cell{axis(d.x, cellSize.x), axis(d.y, cellSize.y), axis(d.z, cellSize.z)};
}

Grid* TileMap::grid() const {
    return object().getComponentInParent<Grid>();
}

glm::vec3 TileMap::cellSize() const {
    Grid* g = grid();
    return g ? g->cellSize : glm::vec3(16.0f, 16.0f, 0.0f);
}

glm::vec3 TileMap::cellToWorld(Cell c) const {
    if (Grid* g = grid()) return g->cellToWorld(c);
    return object().position() + glm::vec3(c) * glm::vec3(16.0f, 16.0f, 0.0f);
}

Cell TileMap::worldToCell(glm::vec3 p) const {
    if (Grid* g = grid()) return g->worldToCell(p);
    glm::vec3 d = (p - object().position()) / 16.0f;
    return Cell{int(std::floor(d.x)), int(std::floor(d.y)), 0};
}

TileMap::ChunkKey TileMap::chunkOf(Cell c) {
    return ChunkKey{floorDiv(c.x, kChunk), floorDiv(c.y, kChunk), c.z};
}

TileRef TileMap::getTile(Cell c) const {
    auto it = chunks_.find(chunkOf(c));
    if (it == chunks_.end()) return nullptr;
    int lx = c.x - floorDiv(c.x, kChunk) * kChunk, ly = c.y - floorDiv(c.y, kChunk) * kChunk;
    return it->second->tile(ly * kChunk + lx);
}

TileRef TileMap::setRaw(Cell c, TileRef tile) {
    ChunkKey key = chunkOf(c);
    auto it = chunks_.find(key);
    if (it == chunks_.end()) {
        if (!tile) return nullptr;
        it = chunks_.emplace(key, std::make_unique<Chunk>()).first;
    }
    Chunk& ch = *it->second;
    int lx = c.x - key.x * kChunk, ly = c.y - key.y * kChunk;
    uint16_t& slot = ch.cells[ly * kChunk + lx];
    const uint16_t number = Tiles::numberOf(tile);
    TileRef before = Tiles::byNumber(slot);
    if (slot == number) return before;
    // Filling an empty slot adds one and clearing a used one takes one away; replacing a tile by
    // another leaves both counts alone.
    if (!slot) ++ch.count, ++count_;
    if (!number) --ch.count, --count_;
    slot = number;
    // ch and slot refer into the chunk and must not be used after the erase; before points at the
    // tile itself, so it can still be returned.
    if (ch.count == 0) chunks_.erase(it);
    return before;
}

void TileMap::setTile(Cell c, TileRef tile) {
    TileRef before = setRaw(c, tile);
    if (before == tile) return;
    ++version_;
    for (size_t i = 0; i < listeners_.size(); ++i)
        listeners_[i]->tileChanged(c, before, tile);
}

// Extra entries in the longer span are ignored. Listeners get one reset for the whole batch, and
// the version rises even if no cell changed.
void TileMap::setTiles(std::span<const Cell> cells, std::span<const TileRef> tiles) {
    size_t n = std::min(cells.size(), tiles.size());
    for (size_t i = 0; i < n; ++i)
        setRaw(cells[i], tiles[i]);
    ++version_;
    for (size_t i = 0; i < listeners_.size(); ++i)
        listeners_[i]->tilesReset();
}

void TileMap::clearAllTiles() {
    chunks_.clear();
    count_ = 0;
    ++version_;
    for (size_t i = 0; i < listeners_.size(); ++i)
        listeners_[i]->tilesReset();
}

// max is exclusive: a single tile at (2, 3, 0) gives min (2, 3, 0) and max (3, 4, 1).
void TileMap::bounds(Cell& min, Cell& max) const {
    if (count_ == 0) {
        min = max = Cell{0, 0, 0};
        return;
    }
    min = Cell{INT_MAX, INT_MAX, INT_MAX};
    max = Cell{INT_MIN, INT_MIN, INT_MIN};
    forEachTile([&](Cell c, TileRef) {
        min = glm::min(min, c);
        max = glm::max(max, c + Cell{1, 1, 1});
    });
}

void TileMap::forEachTile(const std::function<void(Cell, TileRef)>& f) const {
    // Sorted chunk keys keep the order independent of hashing.
    std::vector<ChunkKey> keys;
    keys.reserve(chunks_.size());
    for (auto& [k, ch] : chunks_)
        keys.push_back(k);
    std::sort(keys.begin(), keys.end(), [](const ChunkKey& a, const ChunkKey& b) {
        if (a.z != b.z) return a.z < b.z;
        if (a.y != b.y) return a.y < b.y;
        return a.x < b.x;
    });
    // f must not empty or clear chunks: the walk holds a reference into the current one, and at()
    // throws if a key has gone.
    for (const ChunkKey& k : keys) {
        const Chunk& ch = *chunks_.at(k);
        for (int ly = 0; ly < kChunk; ++ly)
            for (int lx = 0; lx < kChunk; ++lx)
                if (TileRef t = ch.tile(ly * kChunk + lx))
                    f(Cell{k.x * kChunk + lx, k.y * kChunk + ly, k.z}, t);
    }
}

void TileMap::addListener(TileMapListener* l) {
    if (std::find(listeners_.begin(), listeners_.end(), l) == listeners_.end()) listeners_.push_back(l);
}

void TileMap::removeListener(TileMapListener* l) {
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), l), listeners_.end());
}

} // namespace tvx
