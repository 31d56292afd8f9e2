/*
 * Turns float samples into the bytes of a 16-bit PCM WAV and hands them to files::write.
 * wavBytes() builds everything in memory, a 44-byte header and then the samples, with put16() and
 * put32() emitting the low byte first whatever the machine's own byte order.
 */
#include "platform/SoundFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/Files.h"

namespace tvx {

namespace {

void put16(std::string& out, uint16_t v) {
    out.push_back(char(v & 0xff));
    out.push_back(char(v >> 8));
}

void put32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(char((v >> (8 * i)) & 0xff));
}

} // namespace

std::string wavBytes(const SoundBuffer& sound) {
    const uint16_t channels = uint16_t(std::max(sound.channels, 1));
    const uint32_t rate = uint32_t(Audio::kSampleRate);
    // A trailing partial frame is dropped: 7 samples in 2 channels make 3 frames, so dataBytes is
    // 12 and the RIFF size is 48.
    const size_t frames = sound.samples.size() / channels;
    const uint32_t dataBytes = uint32_t(frames * channels * 2);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    put32(out, 16);
    put16(out, 1); // PCM
    put16(out, channels);
    put32(out, rate);
    put32(out, rate * channels * 2);
    put16(out, uint16_t(channels * 2));
    put16(out, 16);
    out += "data";
    put32(out, dataBytes);
    for (size_t i = 0; i < frames * channels; ++i) {
        // NaN and infinity become silence, and the clamp keeps the scaled value within ±32767, so
        // the int16_t cast cannot wrap.
        const float v = std::isfinite(sound.samples[i]) ? std::clamp(sound.samples[i], -1.0f, 1.0f) : 0.0f;
        put16(out, uint16_t(int16_t(std::lround(v * 32767.0f))));
    }
    return out;
}

bool writeWav(const std::string& path, const SoundBuffer& sound, std::string& why) {
    if (sound.channels < 1 || sound.channels > 8) {
        why = path + ": a sound of " + std::to_string(sound.channels) + " channels cannot be written";
        return false;
    }
    return files::write(path, wavBytes(sound), why);
}

} // namespace tvx
