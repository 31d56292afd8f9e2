#pragma once
// The collider of a tile map: every cell holding a solid tile (Tile::solid) is a
// wall, on the map's object's layer. It sits next to the TileMap on the same
// object and is always static (a RigidBody above it is ignored).
//
// Setting or clearing a tile updates the collider at once, only in that cell's
// 16 x 16 chunk; setTiles and clearAllTiles re-read the map. The solid cells of
// a chunk are covered by a few boxes, and contacts against faces shared by two
// solid cells are dropped, so bodies slide along straight walls without
// catching on seams.
//
// For queries a tile map is one collider: the cells are walked on the grid.
#include "platform/Collider.h"
#include "platform/TileMap.h"

namespace tvx {

class TileMapCollider : public Collider, public TileMapListener {
  public:
    ColliderShape shape() const override { return ColliderShape::TileMap; }

    // Whether the collider has a solid cell at (x, y), any z.
    bool solidAt(int x, int y) const;

    void tileChanged(Cell cell, TileRef before, TileRef after) override;
    void tilesReset() override;

    BOOST_DESCRIBE_CLASS(TileMapCollider, (Collider), (), (), ())
};

} // namespace tvx
