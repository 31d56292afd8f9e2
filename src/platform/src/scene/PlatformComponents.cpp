#include "platform/Reflection.h"
#include "platform/TileMap.h"
#include "scene/TileMapCodec.h"

namespace tvx {

void registerPlatformComponents() {
    static bool done = false;
    if (done) return;
    done = true;
    registerComponent<Grid>("Grid");
    ComponentType& tileMap = registerComponent<TileMap>("TileMap");
    tileMap.copyFields = &tilemapcodec::copy;
    tileMap.readFields = &tilemapcodec::read;
    tileMap.writeFields = &tilemapcodec::write;
    // The engine's other components (physics, rendering, user interface) register here.
}

} // namespace tvx
