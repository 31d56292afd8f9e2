#pragma once
// Deterministic noise for painting: every value comes from a hash of the
// coordinates and a seed, so a painted sprite is the same on every run and
// every machine.
#include <cstdint>

namespace tvx::paint {

// White noise in [0, 1] for one lattice point.
float hash01(int x, int y, uint32_t seed);
// Smooth value noise in [0, 1] on a lattice of one unit.
float valueNoise(float x, float y, uint32_t seed);
// Octaves of value noise, each twice as fine and half as strong, in [0, 1].
float fbm(float x, float y, uint32_t seed, int octaves = 3);

} // namespace tvx::paint
