// Wall health: every wall cell of the built level can be shot away. Bullets and
// grenades report damage per cell; at zero the wall tile goes, a burned ground
// tile may take its place and the wall-destroyed event list fires.
#include "core/GameManager.h"
#include "level/LevelGeneration.h"

namespace Tolvex {

void LevelGeneration::FillWallHealthValues() {
    healthValues.assign(wallTiles.cells(), wallsHealth);
}

void LevelGeneration::Destruct(tvx::Cell wallPos, float damage) {
    float* health = healthValues.find(wallPos);
    if (!health) return;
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
