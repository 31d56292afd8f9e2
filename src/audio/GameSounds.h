#pragma once
// Every sound and music loop of the game by the name scene data plays it by
// (SoundPlayer's `sound`, MusicPlayer's `music`), with its level, voices and
// pitch spread. The table is the one place a sound's mix is set: the guns are
// loudest and fewest at once, hits and clicks quiet, so a fight stays readable.
#include <span>
#include <string_view>

#include "platform/Audio.h"

namespace Tolvex {

struct GameSound {
    std::string_view name;
    float seconds; // the length the maker gives
    tvx::SoundOptions options;
    tvx::SoundBuffer (*make)();
};

struct GameMusic {
    std::string_view name;
    float seconds;
    float volume;
    tvx::SoundBuffer (*make)();
};

std::span<const GameSound> gameSounds();
std::span<const GameMusic> gameMusic();
// Defines all of them with the platform's audio (samples are made only when a device plays).
void registerGameSounds();

} // namespace Tolvex
