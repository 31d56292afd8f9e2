#pragma once
// A music loop for each scene that plays, made by code: stereo, and seamless
// (what rings past the loop's end sounds again at its start).
#include "platform/Audio.h"

namespace Tolvex::sounds {

inline constexpr int kMenuMusicBars = 8;    // at 84 beats a minute
inline constexpr int kCaveMusicBars = 8;    // at 96
inline constexpr int kTunnelsMusicBars = 8; // at 120

// A loop's length in seconds: four beats to the bar.
float musicSeconds(float bpm, int bars);

tvx::SoundBuffer menuMusic();
tvx::SoundBuffer caveMusic();
tvx::SoundBuffer tunnelsMusic();

} // namespace Tolvex::sounds
