// Sounds played from scene data: an event list calling a SoundPlayer reaches
// the audio layer; a spatial player is as loud and as far to one side as it
// is from the view's centre; an unknown name is told once; a MusicPlayer
// starts its scene's track at the player's volumes.
#include <string>

#include <gtest/gtest.h>

#include "audio/MusicPlayer.h"
#include "audio/SoundPlayer.h"
#include "core/PlayerPreferences.h"
#include "platform/Audio.h"
#include "platform/Camera.h"
#include "platform/EventList.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Preferences.h"
#include "support/GameFixture.h"

namespace {

// The camera stands at (100, 50), away from the world's origin, so loudness and pan measured from
// the origin instead of the view's centre would fail the distance cases below.
class SoundPlayerTest : public tvxtest::GameFixture {
  protected:
    SoundPlayerTest() : GameFixture(3) {}
    void SetUp() override {
        GameFixture::SetUp(); // the game's sounds are defined with its components
        tvx::Object* cam = tvx::Object::create("Main Camera");
        cam->setTag("MainCamera");
        cam->setPosition({100, 50, 0});
        cam->addComponent<tvx::Camera>()->size = 180;
    }
    // Each source gets the object name "Source", which the unknown-sound test expects to read back
    // in the logged line.
    static SoundPlayer* playerAt(float x, float y, bool spatial = true) {
        tvx::Object* o = tvx::Object::create("Source");
        o->setPosition({x, y, 0});
        SoundPlayer* p = o->addComponent<SoundPlayer>();
        p->spatial = spatial;
        return p;
    }
};

TEST_F(SoundPlayerTest, AnEventListCallingPlaySoundPlaysThatSound) {
    SoundPlayer* p = playerAt(100, 50);
    tvx::EventList onHit;
    std::string why;
    ASSERT_TRUE(onHit.add(&p->object(), "SoundPlayer", "PlaySound", std::string("hit_wall"), &why)) << why;
    // The count is taken before the event fires and compared as a difference, so an earlier play
    // of the same sound cannot upset the result.
    const uint64_t before = tvx::Audio::timesPlayed("hit_wall");
    onHit.invoke();
    EXPECT_EQ(tvx::Audio::timesPlayed("hit_wall"), before + 1);
    EXPECT_EQ(tvx::Audio::voices("hit_wall"), 1);
}

TEST_F(SoundPlayerTest, PlayPlaysThePlayersOwnSound) {
    SoundPlayer* p = playerAt(100, 50);
    p->sound = "ui_click";
    tvx::EventList onClick;
    ASSERT_TRUE(onClick.add(&p->object(), "SoundPlayer", "Play"));
    onClick.invoke();
    EXPECT_EQ(tvx::Audio::timesPlayed("ui_click"), 1u);
}

// Offsets are added to the camera's position: Case{-200, 100} puts the source at (-100, 150),
// still at full loudness but panned left. Case{950, 0} is silent yet still pans right, so pan is
// worked out apart from loudness. A source straight above or below the centre has no pan at any
// distance.
TEST_F(SoundPlayerTest, ASpatialPlayerFadesWithDistanceFromTheViewAndPansToItsSide) {
    struct Case {
        float dx, dy;
        float loudness; // < 0: between 0 and 1, exclusive
        int panSign;
    };
    for (Case c : {Case{0, 0, 1, 0}, Case{200, 0, 1, 1}, Case{-200, 100, 1, -1}, Case{0, 500, -1, 0},
                   Case{-600, 0, -1, -1}, Case{950, 0, 0, 1}, Case{0, -2000, 0, 0}}) {
        SoundPlayer* p = playerAt(100 + c.dx, 50 + c.dy);
        SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
        if (c.loudness >= 0) {
            EXPECT_FLOAT_EQ(p->loudness(), c.loudness);
        } else {
            EXPECT_GT(p->loudness(), 0.0f);
            EXPECT_LT(p->loudness(), 1.0f);
        }
        // Subtracting the two comparisons gives the sign of the pan: 0.5 gives 1 - 0 = 1, -0.5
        // gives 0 - 1 = -1, and anything within 0.01 of the middle gives 0.
        EXPECT_EQ((p->pan() > 0.01f) - (p->pan() < -0.01f), c.panSign);
        EXPECT_LE(std::abs(p->pan()), 0.7f) << "never wholly in one ear";
    }
    EXPECT_FLOAT_EQ(playerAt(5000, 0, false)->loudness(), 1.0f)
        << "a player that is not spatial is always heard";
}

// The second player, only 50 units from the view's centre, plays the same sound, which proves that
// the zero before it came from the distance and not from the name.
TEST_F(SoundPlayerTest, ASoundTooFarFromTheViewToHearStartsNoVoice) {
    playerAt(100 + 2000, 50)->PlaySound("explosion");
    EXPECT_EQ(tvx::Audio::timesPlayed("explosion"), 0u);
    playerAt(100 + 50, 50)->PlaySound("explosion");
    EXPECT_EQ(tvx::Audio::timesPlayed("explosion"), 1u);
}

TEST_F(SoundPlayerTest, AnUnknownSoundIsToldOnceWithThePlayersPath) {
    SoundPlayer* p = playerAt(0, 0);
    for (int i = 0; i < 5; ++i)
        p->PlaySound("no_such_sound_here");
    int told = 0;
    // Each exact match adds 1, so five calls with the same bad name must leave a single line. The
    // text ends in the object's name, which lets a maintainer find the player in the scene.
    for (const tvx::log::Line& l : tvx::log::lines())
        told += l.text == "SoundPlayer: no sound called \"no_such_sound_here\" (Source)";
    EXPECT_EQ(told, 1);
}

// Preferences hold whole percentages while the audio layer takes fractions: 25 becomes 0.25 and 60
// becomes 0.6. They are stored before the player is created, because it applies them as it starts.
TEST_F(SoundPlayerTest, AMusicPlayerStartsItsTrackWithTheSceneAtThePlayersVolumes) {
    tvx::Audio::stopMusic(0);
    tvx::Preferences::set(Tolvex::PlayerPreferences::musicVolumeKey, 25);
    tvx::Preferences::set(Tolvex::PlayerPreferences::effectsVolumeKey, 60);
    tvx::Object* o = tvx::Object::create("Music");
    o->addComponent<MusicPlayer>()->music = "music_cave";
    frames(1);
    EXPECT_EQ(tvx::Audio::music(), "music_cave");
    EXPECT_FLOAT_EQ(tvx::Audio::musicVolume(), 0.25f);
    EXPECT_FLOAT_EQ(tvx::Audio::effectsVolume(), 0.6f);
    // Preferences and volumes are static and would carry into later tests, so they are put back
    // here. The checks above are EXPECTs, not ASSERTs, so this still runs when one of them fails.
    tvx::Preferences::resetInMemory();
    tvx::Audio::setMusicVolume(1);
    tvx::Audio::setEffectsVolume(1);
    o->getComponent<MusicPlayer>()->Stop();
    EXPECT_EQ(tvx::Audio::music(), "");
}

} // namespace
