#include "platform/Reflection.h"
#include "platform/TileMap.h"
#include "scene/TileMapCodec.h"
#include "ui/UiComponents.h"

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
    ui::registerUiComponents();
    // The engine's other components (physics, rendering) register here.
}

} // namespace tvx
