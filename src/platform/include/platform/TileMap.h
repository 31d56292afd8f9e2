#pragma once
// Tile maps on a grid. A Grid component fixes the cell size (16 world units by
// default: the game's art is 1 pixel per world unit); each TileMap on a child of
// the grid's object holds one tile per integer cell (x, y, z).
//
// Cell to world: the grid object's position plus cell * cellSize, the cell's
// lower-left corner. World to cell: the cell containing the point (floor).
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/Component.h"
#include "platform/Tile.h"

namespace tvx {

using Cell = glm::ivec3;

struct CellHash {
    size_t operator()(const Cell& c) const noexcept {
        uint64_t h = uint64_t(uint32_t(c.x)) * 0x9E3779B97F4A7C15ull;
        h ^= uint64_t(uint32_t(c.y)) * 0xC2B2AE3D27D4EB4Full + (h << 6) + (h >> 2);
        h ^= uint64_t(uint32_t(c.z)) * 0x165667B19E3779F9ull + (h << 6) + (h >> 2);
        return size_t(h ^ (h >> 31));
    }
};

class Grid : public Component {
  public:
    glm::vec3 cellSize{16.0f, 16.0f, 0.0f};

    glm::vec3 cellToWorld(Cell c) const;
    Cell worldToCell(glm::vec3 p) const;
    glm::vec3 cellCenter(Cell c) const { return cellToWorld(c) + cellSize * 0.5f; }

    BOOST_DESCRIBE_CLASS(Grid, (Component), (cellSize), (), ())
};

// Told about every change of a map, so colliders and renderers stay in step
// without scanning the whole map.
class TileMapListener {
  public:
    virtual ~TileMapListener() = default;
    virtual void tileChanged(Cell cell, TileRef before, TileRef after) = 0;
    // Many cells changed at once (clearAllTiles, setTiles): re-read the map.
    virtual void tilesReset() = 0;
};

class TileMap : public Component {
  public:
    static constexpr int kChunk = 16; // cells per chunk side

    glm::vec4 color{1, 1, 1, 1};

    // The grid on this object or a parent; null when there is none.
    Grid* grid() const;
    glm::vec3 cellSize() const;
    glm::vec3 cellToWorld(Cell c) const;
    Cell worldToCell(glm::vec3 p) const;

    TileRef getTile(Cell c) const;
    bool hasTile(Cell c) const { return getTile(c) != nullptr; }
    void setTile(Cell c, TileRef tile); // null clears the cell
    // Sets many cells in one call; `tiles` is parallel to `cells`.
    void setTiles(std::span<const Cell> cells, std::span<const TileRef> tiles);
    void clearAllTiles();
    size_t tileCount() const { return count_; }
    // Smallest box holding every tile: min inclusive, max exclusive; empty map gives zero size.
    void bounds(Cell& min, Cell& max) const;
    // Every set cell, in chunk order then row-major inside each chunk.
    void forEachTile(const std::function<void(Cell, TileRef)>& f) const;
    // Bumped by every change.
    uint64_t version() const { return version_; }

    void addListener(TileMapListener* l);
    void removeListener(TileMapListener* l);

    struct Chunk {
        uint16_t cells[kChunk * kChunk] = {}; // tile numbers (Tiles::byNumber), row-major
        int count = 0;
        TileRef tile(int i) const { return Tiles::byNumber(cells[i]); }
    };
    struct ChunkKey {
        int x, y, z;
        bool operator==(const ChunkKey&) const = default;
    };
    struct ChunkKeyHash {
        size_t operator()(const ChunkKey& k) const noexcept { return CellHash{}(Cell{k.x, k.y, k.z}); }
    };
    using ChunkMap = std::unordered_map<ChunkKey, std::unique_ptr<Chunk>, ChunkKeyHash>;
    const ChunkMap& chunks() const { return chunks_; }
    static ChunkKey chunkOf(Cell c);

    BOOST_DESCRIBE_CLASS(TileMap, (Component), (color), (), ())

  private:
    TileRef setRaw(Cell c, TileRef tile);
    ChunkMap chunks_;
    size_t count_ = 0;
    uint64_t version_ = 0;
    std::vector<TileMapListener*> listeners_;
};

} // namespace tvx
