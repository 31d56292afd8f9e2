#include <algorithm>
#include <set>

#include <gtest/gtest.h>

#include "platform/Object.h"
#include "player/PlayersPath.h"
#include "support/EngineFixture.h"

namespace {

// Frames of 1/16 s and a marker every 1/8 s: both exact in binary, so a
// marker lands on every second frame (frames 3, 5, 7, ...) with no drift.
constexpr float kDt = 0.0625f;
constexpr float kInterval = 0.125f;

class PlayersPathTest : public tvxtest::EngineFixture {
  protected:
    PlayersPath* makePath(int queueMax, bool enablePath = true, bool withPrefab = true) {
        if (withPrefab) {
            marker = tvx::Object::create("Marker");
            marker->setActive(false);
        }
        player = tvx::Object::create("Player");
        player->setPosition({5, 7, 0});
        auto* path = player->addComponent<PlayersPath>();
        path->pref = marker;
        path->time = kInterval;
        path->queueMax = queueMax;
        path->enablePath = enablePath;
        return path;
    }
    void step(int n = 1) { frames(n, kDt); }

    // Everything in the trail is on, everything else is off, nothing twice.
    static void expectInvariants(const PlayersPath& path) {
        std::set<tvx::Object*> inTrail;
        for (const auto& m : path.tir) {
            ASSERT_TRUE(m);
            EXPECT_TRUE(m->activeSelf());
            EXPECT_TRUE(inTrail.insert(m.get()).second) << "a marker is in the trail twice";
        }
        for (const auto& m : path.pointers) {
            if (!inTrail.count(m.get())) {
                EXPECT_FALSE(m->activeSelf());
            }
        }
        EXPECT_LE(path.tir.size(), size_t(std::max(path.queueMax, 0)));
    }

    tvx::Object* marker = nullptr;
    tvx::Object* player = nullptr;
};

TEST_F(PlayersPathTest, MakesTheRingOnceUnderPlayersPathAllSwitchedOff) {
    PlayersPath* path = makePath(4);
    step();
    ASSERT_TRUE(path->playersPath);
    EXPECT_EQ(path->playersPath->name(), "Players Path");
    ASSERT_EQ(path->pointers.size(), 4u);
    for (const auto& m : path->pointers) {
        EXPECT_EQ(m->parent(), path->playersPath.get());
        EXPECT_FALSE(m->activeSelf());
        EXPECT_EQ(m->position(), glm::vec3(5, 7, 0));
    }
    EXPECT_TRUE(path->tir.empty());
}

TEST_F(PlayersPathTest, PlacesOneMarkerPerIntervalWhereThePlayerWas) {
    PlayersPath* path = makePath(5);
    step(2);
    EXPECT_TRUE(path->tir.empty());
    step();
    ASSERT_EQ(path->tir.size(), 1u);
    EXPECT_EQ(path->tir.front()->position(), glm::vec3(5, 7, 0));
    player->setPosition({20, 30, 0});
    step();
    EXPECT_EQ(path->tir.size(), 1u);
    step();
    ASSERT_EQ(path->tir.size(), 2u);
    EXPECT_EQ(path->tir.back()->position(), glm::vec3(20, 30, 0));
    EXPECT_EQ(path->tir.front()->position(), glm::vec3(5, 7, 0)) << "the oldest stays at the head";
}

TEST_F(PlayersPathTest, AFullRingRetiresTheOldestAndNeverMovesAMarkerStillInTheTrail) {
    PlayersPath* path = makePath(3);
    for (int f = 0; f < 60; ++f) {
        player->setPosition({float(f), 0, 0});
        step();
        expectInvariants(*path);
        if (::testing::Test::HasFailure()) return;
    }
    // Between queueMax - 1 and queueMax markers once the ring is in use; the
    // head is where the player was about (queueMax - 1) intervals ago.
    EXPECT_GE(path->tir.size(), 2u);
    EXPECT_LE(path->tir.size(), 3u);
    const float headX = path->tir.front()->position().x;
    EXPECT_LE(59.0f - headX, 3 * 2.0f);
    EXPECT_GE(59.0f - headX, 2 * 2.0f - 1.0f);
}

TEST_F(PlayersPathTest, ADisabledPathPlacesNothing) {
    PlayersPath* path = makePath(3, false);
    step(40);
    EXPECT_TRUE(path->tir.empty());
    EXPECT_EQ(path->pointers.size(), 3u);
}

TEST_F(PlayersPathTest, ARingOfOneIsEmptyMostOfTheTime) {
    PlayersPath* path = makePath(1);
    step(3);
    ASSERT_EQ(path->tir.size(), 1u) << "placed at its interval";
    step();
    EXPECT_TRUE(path->tir.empty()) << "retired at the next frame";
    EXPECT_FALSE(path->pointers[0]->activeSelf());
    step();
    EXPECT_EQ(path->tir.size(), 1u) << "and placed again after the next interval";
}

TEST_F(PlayersPathTest, ARingOfZeroMakesAndPlacesNothing) {
    PlayersPath* path = makePath(0);
    step(20);
    EXPECT_TRUE(path->pointers.empty());
    EXPECT_TRUE(path->tir.empty());
    EXPECT_FALSE(tvx::log::contains("Prefab Needed!"));
}

TEST_F(PlayersPathTest, ARingFarTooLargeIsRefusedInsteadOfFillingTheMemory) {
    PlayersPath* path = makePath(2000000000);
    step(20);
    EXPECT_TRUE(path->pointers.empty());
    EXPECT_TRUE(path->tir.empty());
    EXPECT_TRUE(
        tvx::log::contains("Players Path : queueMax 2000000000 is more than 10000; no path is laid."));
}

TEST_F(PlayersPathTest, StoppingThePathKeepsTheMarkersThatAreDown) {
    PlayersPath* path = makePath(6);
    step(7); // markers at frames 3, 5, 7
    ASSERT_EQ(path->tir.size(), 3u);
    path->enablePath = false;
    step(2); // the wait already under way still ends in a marker; the check comes after it
    ASSERT_EQ(path->tir.size(), 4u);
    step(40);
    EXPECT_EQ(path->tir.size(), 4u) << "a trail short of full keeps every marker";
    expectInvariants(*path);
}

TEST_F(PlayersPathTest, StoppingAFullPathRetiresTheHeadOnce) {
    PlayersPath* path = makePath(2);
    step(5); // frames 3 and 5: full
    ASSERT_EQ(path->tir.size(), 2u);
    path->enablePath = false;
    // The head goes, the wait under way puts one back, that fills the ring
    // once more and the head goes again; from then on the trail is short of full.
    step(20);
    EXPECT_EQ(path->tir.size(), 1u);
    step(20);
    EXPECT_EQ(path->tir.size(), 1u);
}

TEST_F(PlayersPathTest, AMissingTemplateIsReportedAndLeavesNoTrail) {
    PlayersPath* path = makePath(3, true, false);
    step(20);
    EXPECT_TRUE(tvx::log::contains("Prefab Needed!"));
    EXPECT_TRUE(path->tir.empty());
}

} // namespace
