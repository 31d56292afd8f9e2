/*
 * Checks how the static score travels between the live value, the stored "Score" setting and the
 * text display. A new manager loads the stored score when it is created, later frames write the
 * live score to its text, and KeepScore stores changes as they happen. Both the score and the
 * settings outlive a test, so the fixture clears them around each one.
 */
#include <gtest/gtest.h>

#include "core/KeepScore.h"
#include "core/ScoreManager.h"
#include "platform/Object.h"
#include "platform/Settings.h"
#include "platform/Text.h"
#include "support/EngineFixture.h"

namespace {

class ScoreManagerTest : public tvxtest::EngineFixture {
  public:
    void SetUp() override {
        EngineFixture::SetUp();
        tvx::Settings::resetInMemory();
        ScoreManager::score = 0;
    }
    void TearDown() override {
        tvx::Settings::resetInMemory();
        EngineFixture::TearDown();
    }
    ScoreManager* make(tvx::Text*& text) {
        tvx::Object* o = tvx::Object::create("Score");
        // The object stays inactive while it is put together, so activation finds both components
        // in place.
        o->setActive(false);
        text = o->addComponent<tvx::Text>();
        auto* s = o->addComponent<ScoreManager>();
        o->setActive(true);
        return s;
    }
};

TEST_F(ScoreManagerTest, WithNothingStoredTheDisplayShowsZero) {
    ScoreManager::score = 40; // a score left from an earlier scene is replaced by the stored one
    tvx::Text* text = nullptr;
    make(text);
    frames(1);
    EXPECT_EQ(text->text, "Score: 0");
}

TEST_F(ScoreManagerTest, SavedScoresComeBackOnCreationAndOnLoad) {
    tvx::Text* text = nullptr;
    ScoreManager* s = make(text);
    ScoreManager::score = 125;
    s->SaveScore();
    EXPECT_EQ(tvx::Settings::get("Score"), 125);
    // Changing the live score after the save separates the two values: the display follows the 3,
    // and LoadScore brings back the stored 125.
    ScoreManager::score = 3;
    frames(1);
    EXPECT_EQ(text->text, "Score: 3");
    s->LoadScore();
    EXPECT_EQ(ScoreManager::score, 125);

    tvx::Text* second = nullptr;
    ScoreManager::score = 0;
    make(second);
    EXPECT_EQ(ScoreManager::score, 125);
}

TEST_F(ScoreManagerTest, ANewScoreManagerStartsTheKillCountAgain) {
    ScoreManager::enemiesKilled = 6; // kills of an earlier scene
    tvx::Text* text = nullptr;
    make(text);
    // No frame has run since make, so the reset has to happen at creation.
    EXPECT_EQ(ScoreManager::enemiesKilled, 0);
}

} // namespace

namespace {

TEST_F(ScoreManagerTest, KeepScoreStoresEachNewScoreAndANewManagerReadsItBack) {
    tvx::Settings::set("Score", 5);
    tvx::Text* text = nullptr;
    ScoreManager* s = make(text);
    s->object().addComponent<KeepScore>();
    frames(1);
    // The fallback of -1 tells a missing key apart from a stored score.
    EXPECT_EQ(tvx::Settings::get("Score", -1), 5) << "nothing new to store";
    ScoreManager::score += 10; // a kill
    frames(1);
    EXPECT_EQ(tvx::Settings::get("Score", -1), 15);
    EXPECT_EQ(text->text, "Score: 15");
    // The frame after the destroy lets the old manager and its KeepScore go before the live score
    // is zeroed; the 15 read below must then come from the settings.
    tvx::destroy(&s->object());
    frames(1);
    ScoreManager::score = 0;
    make(text);
    frames(1);
    EXPECT_EQ(text->text, "Score: 15") << "the next scene's manager";
}

} // namespace
