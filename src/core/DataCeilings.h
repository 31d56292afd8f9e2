#pragma once
// The largest numbers a scene or prefab file may give where the game can take
// no more: past them a frame stalls (a bullet two billion units a second
// sweeps the shape grid end to end every step), an allocation fails (a line of
// two billion points) or a wait outlives any run. Each folder hands these to
// tvx::limitFields beside its registrations, so a file past them is refused
// at load with a message naming the file and the field. (The ceilings of pool
// sizes and of spawns per shot or blast are the pools'.)
namespace Tolvex::ceilings {

// Speeds either way: world units a second, the speed factors that make them
// (a factor times 100 times the step length) and turn rates in degrees a
// second. The fastest shipped is 420; a hundred thousand crosses a level in a
// frame.
inline constexpr double kSpeed = 100000;
// Frames a flash or blink stays (a minute at 60 frames a second).
inline constexpr double kFrames = 3600;
// Points on a drawn line (the lightning's segments).
inline constexpr double kLinePoints = 1000;
// Entries of a menu row, selections of a toggle group.
inline constexpr double kMenuEntries = 100;
// The game manager's caps on pursuing and active enemies (a level holds a few dozen).
inline constexpr double kEnemies = 10000;

} // namespace Tolvex::ceilings
