#pragma once
// Sounds written out for people to listen to (the designer tool's sound
// export) as WAV files: 16-bit PCM, the buffer's channels, Audio::kSampleRate.
#include <string>

#include "platform/Audio.h"

namespace tvx {

// The whole WAV file: a RIFF header with its "fmt " and "data" chunks, then
// the samples clamped to [-1, 1] and rounded to 16 bits, little-endian.
std::string wavBytes(const SoundBuffer& sound);
// Writes wavBytes(sound) through files::write (platform/Files.h): atomically,
// the folder must exist. False, with the reason in `why` naming the path, on a
// buffer without channels or a failed write.
bool writeWav(const std::string& path, const SoundBuffer& sound, std::string& why);

} // namespace tvx
