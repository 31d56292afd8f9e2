/*
 * Registers the platform's component types under the names scene files give in "type", swaps in
 * the tile map's own field functions and sets ranges on collider fields; calls after the first do
 * nothing.
 */
#include "platform/FieldLimit.h"
#include "platform/Physics.h"
#include "platform/Reflection.h"
#include "platform/TileMap.h"
#include "render/RenderComponents.h"
#include "scene/TileMapCodec.h"
#include "widgets/WidgetComponents.h"

namespace tvx {

void registerPlatformComponents() {
    static bool done = false;
    if (done) return;
    // Set before the work, so a call made from inside a registration returns at once.
    done = true;
    registerComponent<Grid>("Grid");
    ComponentType& tileMap = registerComponent<TileMap>("TileMap");
    tileMap.copyFields = &tilemapcodec::copy;
    tileMap.readFields = &tilemapcodec::read;
    tileMap.writeFields = &tilemapcodec::write;
    // The string is what files must say, not the class name: "RigidBody2D" makes a RigidBody.
    registerComponent<RigidBody>("RigidBody2D");
    registerComponent<BoxCollider>("BoxCollider2D");
    registerComponent<CircleCollider>("CircleCollider2D");
    registerComponent<TileMapCollider>("TileMapCollider2D");
    // Past these the solver's numbers break down (a body's bounds overflow).
    const FieldLimit offset{"offset", -Collider::kMaxExtent, Collider::kMaxExtent};
    limitFields<BoxCollider>({offset, {"size", 0, Collider::kMaxExtent, true}});
    limitFields<CircleCollider>({offset, {"radius", 0, Collider::kMaxExtent, true}});
    limitFields<TileMapCollider>({offset});
    ui::registerWidgetComponents();
    render::registerRenderComponents();
}

} // namespace tvx
