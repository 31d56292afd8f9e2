#pragma once
// The level builder's enumerations. Scene files store them as 32-bit integers
// or by name.
#include <cstdint>

#include <boost/describe.hpp>

namespace Tolvex {

// Generation method: random walk with a wall box, or cellular automaton.
enum genType : int32_t { _old = 0, _new = 1 };
BOOST_DESCRIBE_ENUM(genType, _old, _new)

// The two fixed rows of the surface table; extra surfaces follow from row 2.
enum surface : int32_t { walls = 0, ground = 1 };
BOOST_DESCRIBE_ENUM(surface, walls, ground)

// What a spawner makes: copies of an object template, or tiles.
enum SpawnObject : int32_t { prefab = 0, tile = 1 };
BOOST_DESCRIBE_ENUM(SpawnObject, prefab, tile)

enum repeatOptions : int32_t { noRepeate = 0, repeatAfterMainSpawnTime = 1, repeateImmediately = 2 };
BOOST_DESCRIBE_ENUM(repeatOptions, noRepeate, repeatAfterMainSpawnTime, repeateImmediately)

} // namespace Tolvex
