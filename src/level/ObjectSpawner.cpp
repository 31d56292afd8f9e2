// Object spawners: after start-up each spawner scatters copies of a template,
// or tiles, over the cells of a surface in a first batch and optional repeat
// batches. They wait in real time, so a slowed or paused game clock does not
// hold them back.
#include <string>
#include <vector>

#include "level/LevelGeneration.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/RigidBody.h"

namespace Tolvex {

namespace {

// Draws anew at each call, so random repeats differ in spacing from one batch to the next.
float repeatDelay(const objToSpawn& o) {
    return o.randomRepeat ? tvx::Random::range(o.randomRepeatTimer.x, o.randomRepeatTimer.y) : o.repeatTimer;
}

} // namespace

// Decides when batches start; objSpawner does the placing. Batches are started and not awaited, so
// a batch's own delay does not hold up this schedule. The spawner is taken by value because the
// routine outlives its caller's reference across the waits.
tvx::Routine LevelGeneration::objSpawnerRepeat(objToSpawn o) {
    if (!o.enableSpawner) co_return;
    switch (o.RepeateOptions) {
    case noRepeate:
        startRoutine(objSpawner(o.enableRandomSpawn, o.randomTimeToSpawn, o.timeToSpawn,
                                o.amountOfObjectsToSpawn, o.spawnerRadius, o.layerToAvoid, o.objectToSpawn,
                                o.forceMode, o.force, o.addForce, o));
        co_return;
    case repeatAfterMainSpawnTime:
        startRoutine(objSpawner(o.enableRandomSpawn, o.randomTimeToSpawn, o.timeToSpawn,
                                o.amountOfObjectsToSpawn, o.spawnerRadius, o.layerToAvoid, o.objectToSpawn,
                                o.forceMode, o.force, o.addForce, o));
        // Counted from the start of the routine, not from the first batch's placing. With a fixed
        // repeatTimer of 5, this wait and the loop's first put the first repeat at 10 seconds and
        // the next at 15, whatever timeToSpawn is.
        co_await tvx::realSeconds(repeatDelay(o));
        for (int k = 0; k < o.timesToRepeat; ++k) {
            co_await tvx::realSeconds(repeatDelay(o));
            // Zero range and zero time: the wait has already been made here, so the batch adds
            // none.
            startRoutine(objSpawner(o.randomRepeat, {0, 0}, 0, o.amountOfObjectsToRespawn, o.spawnerRadius,
                                    o.layerToAvoid, o.objectToSpawn, o.forceMode, o.force, o.addForce, o));
        }
        co_return;
    case repeateImmediately:
        // There is no first batch in this mode, so amountOfObjectsToSpawn is not used. The delay
        // is passed on to the batch as well: with a fixed repeatTimer of 5, the first batch starts
        // at 5 seconds and places at 10, the second at 15.
        for (int k = 0; k < o.timesToRepeat; ++k) {
            co_await tvx::realSeconds(repeatDelay(o));
            startRoutine(objSpawner(o.randomRepeat, o.randomRepeatTimer, o.repeatTimer,
                                    o.amountOfObjectsToRespawn, o.spawnerRadius, o.layerToAvoid,
                                    o.objectToSpawn, o.forceMode, o.force, o.addForce, o));
        }
        co_return;
    default:
        tvx::log::info("Bad things Happend (( with object spawner.");
        co_return;
    }
}

// One batch: a single wait, then all its spawns in one go, with no pause between them. Parameters
// are values, so they stay valid across the wait.
tvx::Routine LevelGeneration::objSpawner(bool r, glm::vec2 v, float t, int a, float, int,
                                         tvx::Ref<tvx::Object> g, tvx::ForceMode forceMode, float force, bool,
                                         objToSpawn ots) {
    co_await tvx::realSeconds(r ? tvx::Random::range(v.x, v.y) : t);

    // Looked up after the wait, so the batch uses the table as it is when it places.
    const int row = ots.targetSurfaceIndex;
    if (row < 0 || row >= int(surfacesData.size())) co_return;
    // A copy, so the batch does not depend on a reference into the surfacesData vector.
    const surfaceMainData rowData = surfacesData[size_t(row)];
    const CellList L = rowData._positions;
    if (L.empty() || a < 1) co_return;

    auto draw = [&L] { return L[size_t(tvx::Random::range(0, L.count() - 1))]; };

    // Tested before the loop, so a missing map is logged once per batch and not once per tile.
    if (ots._spawnObject == tile && !ots._Map) {
        tvx::log::info("Level Generation : a tile spawner (\"" + ots.spawnObjectName +
                       "\") has no tile map; its batch places nothing.");
        co_return;
    }
    if (ots._spawnObject == prefab && !g) {
        tvx::log::info("Level Generation : an object spawner (\"" + ots.spawnObjectName +
                       "\") has no objectToSpawn; its batch creates nothing.");
        co_return;
    }

    bool toldNoBody = false;
    // The offsets are the same for every tile of the batch, so they are worked out once.
    const CellList area = ots._spawnObject == tile && ots.tileSize != glm::ivec2(0, 0)
                              ? NeighboursList(ots.tileSize.x, ots.tileSize.y)
                              : CellList();
    for (int k = 0; k < a; ++k) {
        if (ots._spawnObject == tile) {
            // Without a clear area, a cell may be drawn twice, so a batch can leave fewer tiles
            // than its amount.
            if (ots.tileSize == glm::ivec2(0, 0)) {
                const tvx::Cell c = draw();
                ots._Map->setTile(c, ots.tileToSpawn);
                noteSpawnedTile(c);
            } else {
                // The tries are capped at the surface's cell count. On a crowded surface a tile
                // may find no place and is skipped, and the batch goes on to the next.
                for (int attempt = 0; attempt < L.count(); ++attempt) {
                    const tvx::Cell c = draw();
                    if (IsContains(ots, L, area, c) && !spawnedTileAt(c)) {
                        ots._Map->setTile(c, ots.tileToSpawn);
                        noteSpawnedTile(c);
                        break;
                    }
                }
            }
        } else if (ots._spawnObject == prefab) {
            const tvx::Cell c = draw();
            glm::vec3 at = rowData._tileMap ? rowData._tileMap->cellToWorld(c) : glm::vec3(c);
            if (grid)
                at += grid->cellSize * 0.5f;
            else if (rowData._tileMap)
                at += rowData._tileMap->cellSize() * 0.5f;
            // The template may have gone with its scene while the batch waited.
            if (!g) co_return;
            tvx::Object* copy = tvx::instantiate(*g, at, glm::quat(1, 0, 0, 0), spawnedObjects.get());
            if (ots.addForce) {
                // Drawn whether or not the copy can be pushed, so a template's body
                // does not shift the random sequence for everything after it.
                const float fx = tvx::Random::range(-1.0f, 1.0f);
                const float fy = tvx::Random::range(-1.0f, 1.0f);
                // With force 10, each component lies between -10 and 10, so strength varies along
                // with direction. The flag keeps the missing-body message to one per batch.
                if (!pushCopy(*copy, {fx * force, fy * force}, forceMode) && !toldNoBody) {
                    toldNoBody = true;
                    tvx::log::info("Level Generation : an object spawner (\"" + ots.spawnObjectName +
                                   "\") pushes its copies, but \"" + g->name() +
                                   "\" has no RigidBody; they stay where they are made.");
                }
            }
        }
    }
}

// Offsets of a rectangle around a cell, centre included: (1, 1) gives 3 x 3 = 9, (2, 0) gives 5 x
// 1 = 5. A negative half-extent gives an empty list, which IsContains refuses, so such a spawner
// places nothing.
CellList LevelGeneration::NeighboursList(int sizeX, int sizeY) {
    CellList offsets;
    if (sizeX < 0 || sizeY < 0) return offsets;
    offsets.cells().reserve(size_t(2 * sizeX + 1) * size_t(2 * sizeY + 1));
    for (int i = -sizeX; i <= sizeX; ++i)
        for (int j = -sizeY; j <= sizeY; ++j)
            offsets.push_back({i, j, 0});
    return offsets;
}

// True when the whole area lies on the surface and holds no anchor placed earlier, by this or
// another tile spawner. Anchors are compared, not whole areas: with half-extent (1, 1) and an
// anchor at (5, 5), cell (6, 6) is refused but (7, 5) passes, though the two areas overlap.
bool LevelGeneration::IsContains(const objToSpawn&, const CellList& positions, const CellList& tPointsList,
                                 tvx::Cell tempPos) {
    if (!spawnedTilesPositions.empty())
        for (const tvx::Cell& off : tPointsList)
            if (spawnedTileAt(tempPos + off)) return false;
    if (tPointsList.empty()) return false;
    const CellIndex& index = rowIndex(positions);
    for (const tvx::Cell& off : tPointsList)
        if (!index.contains(tempPos + off)) return false;
    return true;
}

// Keeps one index and rebuilds it when the list or its length differs from last time. An edit that
// keeps the length goes unnoticed until forgetIndexes. The returned reference is to the shared
// index, so a call with another row changes what it holds.
const CellIndex& LevelGeneration::rowIndex(const CellList& row) {
    if (!rowIndex_.built || !rowIndex_.list.sameList(row) || rowIndex_.size != row.size()) {
        rowIndex_.list = row;
        rowIndex_.size = row.size();
        rowIndex_.index.build(row.cells(), /*lookupOnly=*/true);
        rowIndex_.built = true;
    }
    return rowIndex_.index;
}

bool LevelGeneration::spawnedTileAt(tvx::Cell c) {
    // Catch up with the list: start-up replaces it, spawners only append.
    if (!spawnedTileList_.sameList(spawnedTilesPositions) ||
        spawnedTileSeen_ > spawnedTilesPositions.size()) {
        spawnedTileList_ = spawnedTilesPositions;
        spawnedTileSet_.clear();
        spawnedTileSeen_ = 0;
    }
    // Adds just the anchors appended since the last look-up, so repeated tests do not rescan the
    // list.
    for (; spawnedTileSeen_ < spawnedTilesPositions.size(); ++spawnedTileSeen_)
        spawnedTileSet_.insert(spawnedTilesPositions[spawnedTileSeen_]);
    return spawnedTileSet_.contains(c);
}

void LevelGeneration::noteSpawnedTile(tvx::Cell c) {
    // The list alone is updated; spawnedTileAt brings its set up to date when next asked.
    spawnedTilesPositions.push_back(c);
}

// Also lets go of the lists held for the identity tests, so the next look-up starts from nothing.
void LevelGeneration::forgetIndexes() {
    rowIndex_ = ListIndex{};
    spawnedTileList_ = CellList();
    spawnedTileSet_.clear();
    spawnedTileSeen_ = 0;
}

bool LevelGeneration::pushCopy(tvx::Object& copy, glm::vec2 force, tvx::ForceMode forceMode) {
    tvx::RigidBody* body = copy.getComponent<tvx::RigidBody>();
    if (!body) return false;
    body->addForce(force, forceMode);
    return true;
}

} // namespace Tolvex
