// The audio layer: the voice cap per sound (the oldest voice gives way), the
// least gap between plays, unknown names, volumes kept in range and music
// switching; silent, and again through SDL's dummy driver, which mixes into
// nothing at the real rate, as CI has no sound device.
#include <string>

#include <gtest/gtest.h>

#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Time.h"

namespace {

// Plays constant tones of known length, moves the engine on by frames of 1/60 s and compares the
// audio layer's counters with what those lengths and limits add up to. `AudioTest` runs its tests
// once silent and once on the dummy driver; the voice account must agree in both, while
// `mixingVoices` counts only what a live device holds. `Audio` and `Engine` are reached through
// static calls and keep their state between tests, so the fixture clears them before and after.
tvx::SoundBuffer tone(float seconds) {
    tvx::SoundBuffer b;
    b.samples.assign(size_t(seconds * tvx::Audio::kSampleRate), 0.25f);
    return b;
}

class AudioTest : public ::testing::TestWithParam<bool> {
  protected:
    void SetUp() override {
        tvx::log::setEcho(false);
        tvx::Engine::reset();
        tvx::Audio::clear();
        tvx::AudioOptions o;
        o.driver = "dummy";
        o.silent = !GetParam();
        // A silent run is expected to get false here, so only a run that asked for the device is
        // skipped. `TearDown` still follows a skip.
        const bool live = tvx::Audio::open(o);
        if (GetParam() && !live) GTEST_SKIP() << "SDL's dummy audio driver did not open";
    }
    void TearDown() override {
        tvx::Audio::close();
        tvx::Audio::clear();
        tvx::Engine::reset();
    }
    // Test durations are counted in these steps: `frames(12)` is 0.2 s.
    static void frames(int n) {
        for (int i = 0; i < n; ++i)
            tvx::Engine::get().frame(1.0f / 60.0f);
    }
};

// Plays at the cap still succeed. Ten plays with room for three make 10 - 3 = 7 replacements; no
// frame passes, so no voice ends by itself.
TEST_P(AudioTest, ASoundAtItsVoiceCapGivesWayWithItsOldestVoice) {
    tvx::Audio::define("long", {.maxVoices = 3}, [] { return tone(2.0f); });
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(tvx::Audio::play("long"));
    EXPECT_EQ(tvx::Audio::voices("long"), 3);
    EXPECT_EQ(tvx::Audio::timesPlayed("long"), 10u);
    EXPECT_EQ(tvx::Audio::stats().replaced, 7u);
    if (tvx::Audio::live())
        EXPECT_EQ(tvx::Audio::mixingVoices(), 3);
    else
        EXPECT_EQ(tvx::Audio::mixingVoices(), 0);
}

// 30 names with 3 voices each make 90, and each name stays within its own cap, so nothing has to
// give way.
TEST_P(AudioTest, MoreVoicesThanTheMixerFirstHasAreAllHeard) {
    for (int k = 0; k < 30; ++k)
        tvx::Audio::define("busy" + std::to_string(k), {.maxVoices = 3}, [] { return tone(2.0f); });
    for (int round = 0; round < 3; ++round)
        for (int k = 0; k < 30; ++k)
            EXPECT_TRUE(tvx::Audio::play("busy" + std::to_string(k)));
    EXPECT_EQ(tvx::Audio::stats().dropped, 0u);
    EXPECT_EQ(tvx::Audio::stats().played, 90u);
    EXPECT_EQ(tvx::Audio::mixingVoices(), tvx::Audio::live() ? 90 : 0);
}

TEST_P(AudioTest, VoicesEndWithTheirSoundAndFreeTheirPlace) {
    tvx::Audio::define("blip", {.maxVoices = 2}, [] { return tone(0.1f); });
    tvx::Audio::play("blip");
    tvx::Audio::play("blip");
    EXPECT_EQ(tvx::Audio::voices("blip"), 2);
    frames(12); // 0.2 s of real time
    EXPECT_EQ(tvx::Audio::voices("blip"), 0);
    tvx::Audio::play("blip");
    EXPECT_EQ(tvx::Audio::voices("blip"), 1);
    // The third play took a place that had come free; had the ended voices still counted, it would
    // have replaced one.
    EXPECT_EQ(tvx::Audio::stats().replaced, 0u);
}

// The ten tries reach 10/60 = 0.167 s, short of 0.25 s; ten more frames make 0.333 s. The gap runs
// from the last play that started: counted from the last refused try, it would be 0.167 s again
// and the final play would fail.
TEST_P(AudioTest, APlayTooSoonAfterTheLastIsDroppedAndOneLaterIsNot) {
    tvx::Audio::define("dry", {.minInterval = 0.25f}, [] { return tone(0.05f); });
    EXPECT_TRUE(tvx::Audio::play("dry"));
    for (int i = 0; i < 10; ++i) { // a trigger held on an empty gun asks every frame
        frames(1);
        tvx::Audio::play("dry");
    }
    EXPECT_EQ(tvx::Audio::timesPlayed("dry"), 1u);
    frames(10);
    EXPECT_TRUE(tvx::Audio::play("dry"));
    EXPECT_EQ(tvx::Audio::timesPlayed("dry"), 2u);
}

TEST_P(AudioTest, PitchVariedVoicesLastAsLongAsTheirRateMakesThem) {
    // At up to 10% faster a 1 s sound lasts at least 0.909 s and at most 1.111 s.
    tvx::Audio::define("varied", {.maxVoices = 20, .pitchVariation = 0.1f}, [] { return tone(1.0f); });
    for (int i = 0; i < 20; ++i)
        tvx::Audio::play("varied");
    frames(54); // 0.9 s
    EXPECT_EQ(tvx::Audio::voices("varied"), 20);
    // 66 frames in all. A voice still sounding at 1.1 s has a rate below 1/1.1, about 0.909, so
    // the 20 drawn rates must fall on both sides of that.
    frames(12); // 1.1 s
    const int left = tvx::Audio::voices("varied");
    EXPECT_GT(left, 0) << "the slower voices are still sounding";
    EXPECT_LT(left, 20) << "the faster ones are done";
    // 68 frames are 1.133 s, past the 1.111 s of the slowest possible voice.
    frames(2);
    EXPECT_EQ(tvx::Audio::voices("varied"), 0);
}

// The two refusals are counted apart: the unknown name does not add to `dropped`.
TEST_P(AudioTest, AnUnknownNameOrASilentPlayStartsNoVoice) {
    tvx::Audio::define("known", {}, [] { return tone(0.5f); });
    EXPECT_FALSE(tvx::Audio::play("unknown"));
    EXPECT_FALSE(tvx::Audio::play("known", {.volume = 0.0f}));
    EXPECT_EQ(tvx::Audio::voices("known"), 0);
    EXPECT_EQ(tvx::Audio::stats().unknown, 1u);
    EXPECT_EQ(tvx::Audio::stats().dropped, 1u);
}

TEST_P(AudioTest, VolumesStayBetweenNothingAndFull) {
    struct Case {
        float set, want;
    };
    // NaN has no place in the range and is expected to come out as full volume.
    for (Case c : {Case{0.5f, 0.5f}, Case{-1.0f, 0.0f}, Case{3.0f, 1.0f}, Case{NAN, 1.0f}}) {
        tvx::Audio::setMusicVolume(c.set);
        tvx::Audio::setEffectsVolume(c.set);
        EXPECT_EQ(tvx::Audio::musicVolume(), c.want) << c.set;
        EXPECT_EQ(tvx::Audio::effectsVolume(), c.want) << c.set;
    }
    tvx::Audio::define("any", {}, [] { return tone(0.5f); });
    tvx::Audio::setEffectsVolume(0.0f);
    // Unlike a play with its own volume at 0, which is dropped, one under a muted effects volume
    // is accepted.
    EXPECT_TRUE(tvx::Audio::play("any")) << "muted effects still count their voices";
    tvx::Audio::setEffectsVolume(1.0f);
    tvx::Audio::setMusicVolume(1.0f);
}

TEST_P(AudioTest, APausedMixerKeepsTheAccountButStartsNothingHeard) {
    tvx::Audio::define("long", {.maxVoices = 4}, [] { return tone(2.0f); });
    tvx::Audio::defineMusic("theme", [] { return tone(1.0f); });
    EXPECT_TRUE(tvx::Audio::play("long"));
    tvx::Audio::pause();
    EXPECT_TRUE(tvx::Audio::paused());
    EXPECT_TRUE(tvx::Audio::play("long"));
    EXPECT_TRUE(tvx::Audio::playMusic("theme", 0.0f));
    // Counted as a silent run counts it, so a run plays the same whether it was paused or not.
    EXPECT_EQ(tvx::Audio::voices("long"), 2);
    EXPECT_EQ(tvx::Audio::timesPlayed("long"), 2u);
    EXPECT_EQ(tvx::Audio::music(), "theme");
    // Only the voice from before the pause holds a channel, paused where it was.
    EXPECT_EQ(tvx::Audio::mixingVoices(), tvx::Audio::live() ? 1 : 0);
    tvx::Audio::resume();
    EXPECT_FALSE(tvx::Audio::paused());
    // The play made during the pause does not catch up: the first voice and this one make 2
    // channels, not 3.
    EXPECT_TRUE(tvx::Audio::play("long"));
    EXPECT_EQ(tvx::Audio::mixingVoices(), tvx::Audio::live() ? 2 : 0);
    tvx::Audio::pause();
    tvx::Audio::close();
    EXPECT_FALSE(tvx::Audio::paused()) << "a closed device holds nothing";
}

TEST_P(AudioTest, MusicSwitchesTracksKeepsTheSameOneAndStops) {
    tvx::Audio::defineMusic("a", [] { return tone(1.0f); });
    tvx::Audio::defineMusic("b", [] { return tone(1.0f); });
    EXPECT_TRUE(tvx::Audio::playMusic("a", 0.1f));
    EXPECT_EQ(tvx::Audio::music(), "a");
    // Asking for the track already playing counts as success, unlike the unknown name below.
    EXPECT_TRUE(tvx::Audio::playMusic("a"));
    EXPECT_TRUE(tvx::Audio::playMusic("b", 0.1f));
    EXPECT_EQ(tvx::Audio::music(), "b");
    EXPECT_FALSE(tvx::Audio::playMusic("none"));
    EXPECT_EQ(tvx::Audio::music(), "b") << "an unknown track leaves the old one playing";
    tvx::Audio::stopMusic(0.0f);
    EXPECT_EQ(tvx::Audio::music(), "");
    EXPECT_EQ(tvx::Audio::mixingVoices(), 0) << "music is not counted among the effects";
}

INSTANTIATE_TEST_SUITE_P(SilentAndDummyDevice, AudioTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "DummyDevice" : "Silent"; });

// Here false from `open` means no device, as asked for, not an error.
TEST(AudioSilent, AHeadlessRunMakesNoSamplesButCountsItsVoicesAsAHeardOneDoes) {
    tvx::Audio::clear();
    tvx::AudioOptions o;
    o.silent = true;
    EXPECT_FALSE(tvx::Audio::open(o));
    EXPECT_EQ(tvx::Audio::driverName(), "silent");
    int made = 0;
    // The stored function refers to the local `made`, so its definition must not outlive this
    // test; the `clear` at the end sees to that.
    tvx::Audio::define("once", {}, [&] {
        ++made;
        return tone(0.5f);
    });
    EXPECT_EQ(made, 0) << "nothing is made until it is needed";
    tvx::Audio::play("once");
    tvx::Audio::play("once");
    EXPECT_EQ(made, 1) << "made once, to know its length";
    EXPECT_EQ(tvx::Audio::voices("once"), 2);
    tvx::Audio::clear();
}

} // namespace
