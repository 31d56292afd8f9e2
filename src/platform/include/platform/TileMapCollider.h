#pragma once
// The collider of a tile map: every cell holding a solid tile (Tile::solid) is a
// wall. It sits next to the TileMap on the same object and is always static.
// How it keeps up with the map and meets bodies: src/platform/README.md,
// Physics.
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
