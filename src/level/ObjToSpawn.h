#pragma once
// One object spawner: scatters copies of an object template, or tiles, over the
// cells of a surface, in a first batch and optional repeat batches.
// A value record: each running spawner works on its own copy.
#include <string>

#include <boost/describe.hpp>
#include <glm/vec2.hpp>

#include "level/LevelEnums.h"
#include "platform/Handle.h"
#include "platform/Object.h"
#include "platform/RigidBody.h"
#include "platform/Tile.h"
#include "platform/TileMap.h"

namespace Tolvex {

struct objToSpawn {
    std::string spawnObjectName; // designers' label
    bool enableSpawner = false;
    tvx::Ref<tvx::TileMap> _Map; // receives placed tiles
    std::string _tileMapName;    // scene object whose tile map replaces _Map at load
    SpawnObject _spawnObject = prefab;
    int targetSurfaceIndex = 0;          // surface-table row whose cells receive the spawns
    int layerToAvoid = 0;                // layer mask; kept for designers, not consulted
    glm::ivec2 tileSize{0, 0};           // half-extent of a placed tile's clear area; (0, 0) none
    tvx::Ref<tvx::Object> objectToSpawn; // template for prefab spawners
    tvx::TileRef tileToSpawn = nullptr;
    bool enableRandomSpawn = false; // first batch waits randomTimeToSpawn instead of timeToSpawn
    repeatOptions RepeateOptions = noRepeate;
    bool addForce = false;                            // push each copy in a random direction
    tvx::ForceMode forceMode = tvx::ForceMode::Force; // of the push
    float force = 0;                                  // push strength
    int amountOfObjectsToSpawn = 0;                   // first batch size
    float timeToSpawn = 0;                            // seconds before the first batch
    float spawnerRadius = 0;                          // kept for designers, not consulted
    glm::vec2 randomTimeToSpawn{0, 0};                // random first delay: x min, y max, seconds
    int timesToRepeat = 0;
    int amountOfObjectsToRespawn = 0;  // repeat batch size
    float repeatTimer = 0;             // seconds between repeat batches
    bool randomRepeat = false;         // repeat delays drawn from randomRepeatTimer
    glm::vec2 randomRepeatTimer{0, 0}; // x min, y max, seconds
};
BOOST_DESCRIBE_STRUCT(objToSpawn, (),
                      (spawnObjectName, enableSpawner, _Map, _tileMapName, _spawnObject, targetSurfaceIndex,
                       layerToAvoid, tileSize, objectToSpawn, tileToSpawn, enableRandomSpawn, RepeateOptions,
                       addForce, forceMode, force, amountOfObjectsToSpawn, timeToSpawn, spawnerRadius,
                       randomTimeToSpawn, timesToRepeat, amountOfObjectsToRespawn, repeatTimer, randomRepeat,
                       randomRepeatTimer))

} // namespace Tolvex
