#pragma once
// How much the camera's view shrinks on a screen of known pixel density, so
// that the player reads at a size a thumb-held phone needs: the scene's
// minCameraSize and maxCameraSize are both multiplied by viewScale().
//
// Without a density (a desktop window, every run without --phone or --dpi)
// the factor is exactly 1 and the view is the scene's. A screen tall enough
// to show the player at that size already keeps the scene's view too: the
// factor never widens it beyond what the levels were made for.

namespace Tolvex {

// The player's drawn height against the view's height at maxCameraSize, in
// the scenes as they stand: 15 world units (the 16 x 16 sprite's top row is
// empty) in a view 2 x 150 units high. At rest (minCameraSize 125) it is 6%.
inline constexpr float kPlayerShareOfView = 15.0f / 300.0f;
// The height the player stands at, at least, on a screen of known density.
inline constexpr float kPlayerMillimetres = 6.0f;

// The factor for minCameraSize and maxCameraSize on a screen `screenPixelsHigh`
// tall at `dpi`: 1 when dpi <= 0 or when the player already stands
// kPlayerMillimetres tall at maxCameraSize, else the share of the view that
// makes it so. 6.5" 2400 x 1080 at 405 dpi: 0.564.
float viewScale(float dpi, float screenPixelsHigh);

} // namespace Tolvex
