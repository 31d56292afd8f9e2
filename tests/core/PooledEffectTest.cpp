// A weapon's pooled effects are one record each in the data: the shipped
// prefabs read into it, and a slip in one is refused naming the file and the
// member.
#include <gtest/gtest.h>

#include "app/GameSetup.h"
#include "core/PooledEffect.h"
#include "enemies/EnemyShootingNew.h"
#include "platform/Reflection.h"
#include "platform/SceneFile.h"
#include "support/EngineFixture.h"
#include "weapons/GrenadeLauncher.h"
#include "weapons/MachineGun.h"

namespace {

// Scene files name components by type, as in "type": "MachineGun", so both registrations have to
// be done before a test reads a prefab or a scene text.
class PooledEffectTest : public tvxtest::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        tvx::registerPlatformComponents();
        Tolvex::registerGameComponents();
    }
};

TEST_F(PooledEffectTest, TheShippedWeaponsReadTheirEffectsFromOneRecordEach) {
    std::string error;
    tvx::Object* player = tvx::SceneFile::prefab("prefabs/player/player.json", &error);
    ASSERT_TRUE(player) << error;
    std::vector<Tolvex::MachineGun*> guns;
    player->getComponentsInChildren(guns, true);
    const Tolvex::MachineGun* always = nullptr;
    // The player carries several guns, so the one to check is picked by the name of its object.
    // Without a match the pointer stays null and the assertion below ends the test before it is
    // read; with two matches the last one counts.
    for (const Tolvex::MachineGun* g : guns)
        if (g->object().name() == "Machine Gun") always = g;
    ASSERT_TRUE(always);
    EXPECT_TRUE(always->bullets.prefab);
    // These amounts repeat what the shipped player prefab holds, so a change to its pools has to
    // be made here as well.
    EXPECT_EQ(always->bullets.amount, 20);
    EXPECT_TRUE(always->bullets.expand);
    EXPECT_EQ(always->shells.amount, 16);
    EXPECT_EQ(always->puffs.amount, 6);

    tvx::Object* shooter = tvx::SceneFile::prefab("prefabs/enemies/shooter.json", &error);
    ASSERT_TRUE(shooter) << error;
    const auto* gun = shooter->getComponentInChildren<Tolvex::EnemyShootingNew>(true);
    ASSERT_TRUE(gun);
    EXPECT_TRUE(gun->bullets.prefab);
    EXPECT_EQ(gun->bullets.amount, 4);
}

TEST_F(PooledEffectTest, ASlipInARecordIsRefusedNamingFileAndMember) {
    struct Case {
        const char* type;
        const char* fields;
        const char* firstLineStart;
    };
    // Each case holds one slip and the path its message must start with. A bad value inside a
    // record is reported at the member, as in bullets.amount; a plain number in place of the
    // record is reported at shells itself.
    for (const Case& c : {
             Case{"MachineGun", R"("bullets": {"amount": "x"})",
                  "scenes/bad.json: objects[0].components[0].bullets.amount: expected a whole number, got a "
                  "string"},
             Case{"MachineGun", R"("puffs": {"amout": 3})",
                  "scenes/bad.json: objects[0].components[0].puffs.amout: "
                  "unknown field of Tolvex::PooledEffect"},
             // The fields the record replaced are no longer read.
             Case{"MachineGun", R"("maxBulletAmount": 6)",
                  "scenes/bad.json: objects[0].components[0].maxBulletAmount: unknown field"},
             Case{"MachineGun", R"("shells": 16)",
                  "scenes/bad.json: objects[0].components[0].shells: expected an object"},
             // The list form, in the grenade launcher.
             Case{"GrenadeLauncher", R"("childGrenades": {"objects": [], "maxObjects": "x"})",
                  "scenes/bad.json: objects[0].components[0].childGrenades.maxObjects: expected a whole "
                  "number"},
             Case{"GrenadeLauncher", R"("GrenadeChildPrefabs": [])",
                  "scenes/bad.json: objects[0].components[0].GrenadeChildPrefabs: unknown field"},
         }) {
        SCOPED_TRACE(c.fields);
        // The first case becomes {"objects": [{"name": "Gun", "components": [{"type":
        // "MachineGun", "bullets": {"amount": "x"}}]}]}. One object with one component is why the
        // expected paths begin with objects[0].components[0].
        const std::string doc = std::string(R"({"objects": [{"name": "Gun", "components": [{"type": ")") +
                                c.type + "\", " + c.fields + "}]}]}";
        std::string error;
        EXPECT_FALSE(tvx::SceneFile::fromText(doc, "scenes/bad.json", &error));
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test: the message may go on after the expected text, but nothing may come before
        // it.
        EXPECT_EQ(error.rfind(c.firstLineStart, 0), 0u) << error;
    }
}

TEST_F(PooledEffectTest, AnEffectMakesItsContainerAndCopiesAndGrowsAsItSays) {
    tvx::Object* puff = tvx::Object::create("Puff");
    puff->setActive(false);
    Tolvex::PooledEffect e = Tolvex::PooledEffect::growing();
    e.prefab = puff;
    e.amount = 2;
    // The container has to exist before fill(), which hangs the copies under it.
    e.makeContainer("Player puffs", true);
    ASSERT_TRUE(e.container);
    EXPECT_EQ(e.container->name(), "Player puffs");
    e.fill(nullptr, "puffs.amount");
    ASSERT_EQ(e.objects.size(), 2u);
    for (auto& o : e.objects) {
        EXPECT_EQ(o->parent(), e.container.get());
        o->setActive(true);
    }
    // Both copies are switched on by now, so none is free and take() has to add a third.
    tvx::Object* grown = e.take();
    ASSERT_TRUE(grown);
    EXPECT_EQ(e.objects.size(), 3u);
    // With all three in use and expand off, take() can neither reuse nor add an object and returns
    // null.
    grown->setActive(true);
    e.expand = false;
    EXPECT_EQ(e.take(), nullptr);
}

} // namespace
