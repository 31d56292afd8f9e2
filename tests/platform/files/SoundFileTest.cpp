// WAV files as the sound export writes them.
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "platform/SoundFile.h"

namespace {

// Least significant byte first, so 2C 00 00 00 reads as 44. Each char goes through uint8_t because
// a plain char may be signed and would smear its sign over the higher bytes. The caller must make
// sure that at + 3 is inside the string.
uint32_t le32(const std::string& b, size_t at) {
    return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 | uint32_t(uint8_t(b[at + 2])) << 16 |
           uint32_t(uint8_t(b[at + 3])) << 24;
}
// The final cast brings the sign back: bytes 01 80 make 0x8001, which reads as -32767.
int16_t le16(const std::string& b, size_t at) {
    return int16_t(uint16_t(uint8_t(b[at])) | uint16_t(uint8_t(b[at + 1])) << 8);
}

struct WavCase {
    const char* name;
    int channels;
    size_t frames;
};

class SoundFile : public ::testing::TestWithParam<WavCase> {};

TEST_P(SoundFile, HeaderSaysPcmSixteenBitsTheChannelsTheRateAndTheLength) {
    const WavCase c = GetParam();
    tvx::SoundBuffer sound;
    sound.channels = c.channels;
    sound.samples.assign(c.frames * size_t(c.channels), 0.25f);
    const std::string b = tvx::wavBytes(sound);
    // A 44-byte header, then two bytes a sample: the stereo case gives 44 + 100 * 2 * 2 = 444. It
    // is an ASSERT because the reads below index into the string.
    ASSERT_EQ(b.size(), 44 + c.frames * size_t(c.channels) * 2);
    EXPECT_EQ(b.substr(0, 4), "RIFF");
    // The RIFF size leaves out its own field and the tag before it, 8 bytes in all.
    EXPECT_EQ(le32(b, 4), b.size() - 8);
    EXPECT_EQ(b.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(le32(b, 16), 16u);
    EXPECT_EQ(le16(b, 20), 1);          // PCM
    EXPECT_EQ(le16(b, 22), c.channels); // as rendered
    EXPECT_EQ(le32(b, 24), uint32_t(tvx::Audio::kSampleRate));
    EXPECT_EQ(le32(b, 28), uint32_t(tvx::Audio::kSampleRate * c.channels * 2));
    // Bytes in one frame over all channels: 2 for mono, 4 for stereo.
    EXPECT_EQ(le16(b, 32), c.channels * 2);
    EXPECT_EQ(le16(b, 34), 16);
    EXPECT_EQ(b.substr(36, 4), "data");
    EXPECT_EQ(le32(b, 40), c.frames * size_t(c.channels) * 2);
}

INSTANTIATE_TEST_SUITE_P(Table, SoundFile,
                         ::testing::Values(WavCase{"mono", 1, 441}, WavCase{"stereo", 2, 100},
                                           WavCase{"empty", 1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SoundFileSamples, AreRoundedToSixteenBitsAndClampedAndAHalfFrameIsLeftOut) {
    tvx::SoundBuffer sound;
    sound.channels = 2;
    sound.samples = {0.0f, 1.0f, -1.0f, 0.5f, 3.0f, -7.0f, 0.1f}; // the last, half a frame
    const std::string b = tvx::wavBytes(sound);
    ASSERT_EQ(b.size(), 44u + 6 * 2);
    // The scale is 32767 on both sides, so -1.0 gives -32767 and not -32768. 0.5 gives 16383.5,
    // rounded up to 16384, and 3.0 and -7.0 are clamped to the ends.
    const int16_t want[] = {0, 32767, -32767, 16384, 32767, -32767};
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(le16(b, 44 + 2 * i), want[i]) << i;
}

TEST(SoundFileSamples, ABufferWithoutChannelsIsNotWritten) {
    tvx::SoundBuffer sound;
    sound.channels = 0;
    std::string why;
    EXPECT_FALSE(tvx::writeWav(testing::TempDir() + "tolvex_no_channels.wav", sound, why));
    EXPECT_NE(why.find("0 channels"), std::string::npos) << why;
}

} // namespace
