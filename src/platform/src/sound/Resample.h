#pragma once
// A sound's float samples as the mixer takes them: 16-bit stereo, played at
// `rate` times its pitch (and so 1/rate of its length).
#include <cstdint>
#include <vector>

#include "platform/Audio.h"

namespace tvx::audio {

std::vector<int16_t> toStereoPcm(const SoundBuffer& buffer, float rate);

} // namespace tvx::audio
