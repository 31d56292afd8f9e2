// Wall health: every wall cell of the built level can be shot away. Bullets and
// grenades report damage per cell; at zero the wall tile goes, a burned ground
// tile may take its place and the wall-destroyed event list fires.
#include <cmath>
#include <string>

#include "core/GameManager.h"
#include "level/LevelGeneration.h"
#include "platform/Log.h"

namespace Tolvex {

void LevelGeneration::FillWallHealthValues() {
    healthValues.assign(wallTiles.cells(), wallsHealth);
}

void LevelGeneration::Destruct(tvx::Cell wallPos, float damage) {
    float* health = healthValues.find(wallPos);
    if (!health) return;
    // Not a number would leave the health not a number, which is not above
    // zero, so the cell would break at once.
    if (std::isnan(damage)) {
        tvx::log::info("Level Generation : Destruct got damage that is not a number for cell (" +
                       std::to_string(wallPos.x) + ", " + std::to_string(wallPos.y) + ", " +
                       std::to_string(wallPos.z) + "); the cell keeps its health.");
        return;
    }
    *health -= damage;
    if (*health > 0) return;

    healthValues.erase(wallPos);
    if (wallsMap) wallsMap->setTile(wallPos, nullptr);
    if (burnedGroundTile && groundMap) groundMap->setTile(wallPos, burnedGroundTile);
    if (GameManager* gm = GameManager::_gameManager.get())
        if (groundMap) gm->pooledObjectTempPosition = groundMap->cellToWorld(wallPos);
    onWallDestroy.invoke();
}

void LevelGeneration::ClearValues() {
    wallTiles.clear();
    CreatedTiles.clear();
}

} // namespace Tolvex
