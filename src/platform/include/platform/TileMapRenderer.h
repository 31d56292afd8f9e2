#pragma once
// Draws the TileMap on the same object: only chunks in view, each cached as a
// texture that is rebuilt when one of its cells changes (so a changed cell
// shows in the next picture). Tiles whose sprite is a family pick a member per
// cell (Sprites.h). Colour = the map's colour times the tile's.
#include <cstdint>
#include <unordered_map>

#include "platform/Drawable.h"
#include "platform/TileMap.h"

namespace tvx {

class TileMapRenderer : public Drawable, public TileMapListener {
  public:
    TileMapRenderer();
    ~TileMapRenderer() override;

    // The map drawn: the TileMap on this object (watched for changes once found).
    TileMap* tileMap();

    // Bumped when a cell of the chunk changes; the drawing side compares these
    // against what it cached.
    uint64_t chunkVersion(TileMap::ChunkKey key) const;
    uint64_t resetVersion() const { return resetVersion_; }
    // Unique per enabled lifetime: caches keyed by it never mix two renderers.
    uint64_t cacheKey() const { return cacheKey_; }

    void onEnable() override;
    void onDisable() override;

    void tileChanged(Cell cell, TileRef before, TileRef after) override;
    void tilesReset() override;

    BOOST_DESCRIBE_CLASS(TileMapRenderer, (Drawable), (), (), ())

  private:
    void watch(TileMap* map);
    Ref<TileMap> watched_;
    std::unordered_map<TileMap::ChunkKey, uint64_t, TileMap::ChunkKeyHash> chunkVersions_;
    uint64_t resetVersion_ = 1;
    uint64_t cacheKey_ = 0;
};

} // namespace tvx
