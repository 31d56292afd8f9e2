/*
 * Once per enabling, on the next update, damages the wall cell under this object.
 */
#include "weapons/ImpactWallDamage.h"

#include "core/GameManager.h"
#include "level/LevelGeneration.h"
#include "platform/Scene.h"
#include "platform/TileMap.h"

void ImpactWallDamage::onEnable() {
    pending_ = true;
}

void ImpactWallDamage::onUpdate() {
    if (!pending_) return;
    // Cleared before the lookups, so each enabling gets one try: with no generator or wall map,
    // the damage is dropped.
    pending_ = false;
    Tolvex::LevelGeneration* gen = nullptr;
    if (Tolvex::GameManager* gm = Tolvex::GameManager::_gameManager.get()) gen = gm->levelGeneration.get();
    if (!gen)
        if (tvx::Scene* s = object().scene()) gen = s->findComponent<Tolvex::LevelGeneration>(true);
    if (!gen) return;
    tvx::TileMap* walls = gen->wallsMap.get();
    if (!walls) return;
    // Destruct itself ignores a cell that holds no wall.
    gen->Destruct(walls->worldToCell(object().position()), damage);
}
