#include <gtest/gtest.h>

#include "platform/Text.h"
#include "weapons/Ammo.h"
#include "weapons/Cartridge.h"
#include "weapons/WeaponFixture.h"
#include "weapons/WeaponPanelLists.h"

using namespace weapontest;

namespace {

// A stand-in weapon panel: buttons with a counter on a child text, and the chosen ones.
struct Panel {
    std::vector<tvx::Ref<tvx::Object>> Weapons;
    std::vector<tvx::Ref<tvx::Object>> activeWeapons;
    // Null means that there is no panel in the scene, and find() then returns false.
    static inline Panel* current = nullptr;
    // Static so that it fits the plain function pointer in WeaponPanelLists, which is why the
    // panel is reached through current. It hands out pointers to the lists, not copies.
    static bool find(Tolvex::WeaponPanelLists& out) {
        if (!current) return false;
        out.Weapons = &current->Weapons;
        out.activeWeapons = &current->activeWeapons;
        return true;
    }
};

class AmmoAndPickupsTest : public WeaponFixture {
  protected:
    void SetUp() override {
        WeaponFixture::SetUp();
        Tolvex::WeaponPanelLists::find = &Panel::find;
        Panel::current = nullptr;
    }
    // Both globals are cleared while the fixture's panel still exists, so neither is left pointing
    // at it for the next test.
    void TearDown() override {
        Tolvex::WeaponPanelLists::find = nullptr;
        Panel::current = nullptr;
        WeaponFixture::TearDown();
    }
    // The counter sits on the button's child, not on the button. Set the start amount before the
    // first frame or begin(), as here.
    Ammo* addButton(const std::string& name, int start) {
        tvx::Object* button = tvx::Object::create(name);
        tvx::Object* text = tvx::Object::create("Text", button);
        text->addComponent<tvx::Text>();
        auto* counter = text->addComponent<Ammo>();
        counter->startAmmo = start;
        panel.Weapons.push_back(button);
        return counter;
    }
    tvx::Object* dropPickup(std::vector<int> amounts, float destroyTime = 30) {
        tvx::Object* p = tvx::Object::create("Cartridge");
        // Held inactive until its fields are set: the cartridge settles its amount on becoming
        // active, and the tests read that amount and the log with no frame in between.
        p->setActive(false);
        p->setPosition({0, 0, 0});
        p->addComponent<tvx::RigidBody>()->bodyType = tvx::BodyType::Kinematic;
        p->addComponent<tvx::SpriteRenderer>();
        p->addComponent<tvx::BoxCollider>()->isTrigger = true;
        auto* c = p->addComponent<Cartridge>();
        c->ammoToAdd = std::move(amounts);
        c->destroyTime = destroyTime;
        p->setActive(true);
        return p;
    }
    Panel panel;
};

TEST_F(AmmoAndPickupsTest, CountersShowTheirCount) {
    tvx::Object* o = tvx::Object::create("Counters");
    auto* text = o->addComponent<tvx::Text>();
    auto* whole = o->addComponent<Ammo>();
    whole->startAmmo = 8;
    frames(1);
    EXPECT_EQ(whole->ammo, 8);
    whole->MinusAmmo();
    frames(1);
    EXPECT_EQ(text->text, "7");
    whole->addAmmo(-20); // no bounds
    frames(1);
    EXPECT_EQ(text->text, "-13");

    // Rounds to the nearest whole number, and -0.4 shows as "0" without a minus sign.
    struct Case {
        float amount;
        const char* shown;
    } cases[] = {{12.6f, "13"}, {0.4f, "0"}, {-0.4f, "0"}, {7.0f, "7"}, {99.5f, "100"}};
    for (const Case& c : cases)
        EXPECT_EQ(Ammo::format(c.amount), c.shown) << c.amount;
}

TEST_F(AmmoAndPickupsTest, TheLauncherCounterBurnsTenUnitsASecond) {
    tvx::Object* o = tvx::Object::create("Launcher Counter");
    auto* text = o->addComponent<tvx::Text>();
    auto* fuel = o->addComponent<Ammo>();
    fuel->continuous = true;
    fuel->startAmmo = 20;
    // This frame starts the counter at 20 and also sets the frame time that the burn below is
    // multiplied by.
    frames(1, 0.05f);
    fuel->MinusLauncherAmmo(); // 10 x 0.05
    fuel->MinusAmmo();
    fuel->addAmmo(3);
    // 20 - 0.5 for the burn, - 1 for the shot, + 3 added makes 21.5, which the text then shows as
    // 22.
    EXPECT_FLOAT_EQ(fuel->ammo, 21.5f);
    frames(1, 0.05f);
    EXPECT_EQ(text->text, "22");
}

// One counter type: whole shots, or a stream's fuel with its fraction; the
// launcher's scene-file name is the same counter, continuous from the start.
TEST_F(AmmoAndPickupsTest, OneCounterCountsShotsOrAStreamsFuel) {
    tvx::Object* o = tvx::Object::create("Counters");
    auto* text = o->addComponent<tvx::Text>();
    auto* counter = o->addComponent<Ammo>();
    EXPECT_FALSE(counter->continuous);
    EXPECT_TRUE(LauncherAmmo().continuous);
    counter->startAmmo = 13;
    frames(1, 0.05f);
    // The text rounds but shots() drops the fraction: 12.6 of fuel shows "13" and counts as 12.
    // The lowest value is written as a subtraction because 2147483648 does not fit a 32-bit int.
    struct Case {
        bool continuous;
        float amount;
        const char* shown;
        int32_t shots;
    } cases[] = {{false, 13, "13", 13},
                 {true, 12.6f, "13", 12},
                 {true, -0.4f, "0", 0},
                 {false, -3, "-3", -3},
                 {false, 3e9f, "2147483647", 2147483647},
                 {false, -3e9f, "-2147483648", -2147483647 - 1}};
    for (const Case& c : cases) {
        counter->continuous = c.continuous;
        counter->ammo = c.amount;
        frames(1, 0.05f);
        EXPECT_EQ(text->text, c.shown) << c.amount;
        EXPECT_EQ(counter->shots(), c.shots) << c.amount << ": past 32 bits it stops at the end";
    }
}

// The Laser is second in the panel, so each pickup gives the second amount, 22. Five of them bring
// it from 5 to 115.
TEST_F(AmmoAndPickupsTest, APickupRefillsTheOneActiveWeaponByItsPlaceInThePanel) {
    addButton("Machine Gun", 10);
    Ammo* laser = addButton("Laser", 5);
    addButton("Bolt", 0);
    panel.activeWeapons = {panel.Weapons[1]};
    Panel::current = &panel;
    begin();
    for (int i = 0; i < 5; ++i) {
        tvx::Object* p = dropPickup({11, 22, 33});
        EXPECT_EQ(p->getComponent<Cartridge>()->ammo, 22);
        p->setPosition(player->position()); // the player walks over it
        // The Ref turns false once the object is destroyed, while the raw pointer could not be
        // tested.
        tvx::Ref<tvx::Object> ref = p;
        frames(2, kDt);
        EXPECT_FALSE(ref);
    }
    EXPECT_EQ(laser->ammo, 5 + 5 * 22);
}

TEST_F(AmmoAndPickupsTest, APickupIsCollectedOnceAndRemovesItselfInTime) {
    Ammo* gunAmmo = addButton("Machine Gun", 0);
    panel.activeWeapons = {panel.Weapons[0]};
    Panel::current = &panel;
    begin();
    tvx::Object* p = dropPickup({4});
    auto* c = p->getComponent<Cartridge>();
    // Triggered twice with no frame in between, so the cartridge itself must remember that it was
    // taken; its removal comes too late to help.
    c->onTrigger(*player->getComponent<tvx::CircleCollider>());
    c->onTrigger(*player->getComponent<tvx::CircleCollider>());
    EXPECT_EQ(gunAmmo->ammo, 4);

    // Left lying, it goes after its time.
    tvx::Ref<tvx::Object> late = dropPickup({4}, 0.1f);
    // The 0.1 s run out after the fourth frame and by the sixth.
    frames(4, kDt);
    EXPECT_TRUE(late);
    frames(2, kDt);
    EXPECT_FALSE(late);
}

TEST_F(AmmoAndPickupsTest, APickupWithNoPanelOrNoActiveWeaponGivesNothingAndSaysWhy) {
    Ammo* gunAmmo = addButton("Machine Gun", 3);
    begin();
    tvx::Object* p = dropPickup({9});
    EXPECT_TRUE(logMentions("There is no Active 'ActiveWeapons' panel in the Scene."));
    p->getComponent<Cartridge>()->onTrigger(*player->getComponent<tvx::CircleCollider>());
    frames(1, kDt);
    EXPECT_EQ(gunAmmo->ammo, 3);

    // The panel now has a button, but its list of active weapons is empty, so the amount stays 0
    // and both the drop and the trigger log a message.
    Panel::current = &panel; // a panel with no weapon in play
    // Cleared so that the next check can match only messages logged after this point.
    tvx::log::clear();
    tvx::Object* q = dropPickup({9});
    EXPECT_TRUE(logMentions("Could not add Ammo. You should have more than one weapon on weapon panel."));
    EXPECT_EQ(q->getComponent<Cartridge>()->ammo, 0);
    tvx::log::clear();
    q->getComponent<Cartridge>()->onTrigger(*player->getComponent<tvx::CircleCollider>());
    EXPECT_TRUE(logMentions("Argument is out of Range."));
    frames(1, kDt);
    EXPECT_EQ(gunAmmo->ammo, 3);
}

TEST_F(AmmoAndPickupsTest, OnlyThePlayerCollects) {
    Ammo* gunAmmo = addButton("Machine Gun", 0);
    panel.activeWeapons = {panel.Weapons[0]};
    Panel::current = &panel;
    tvx::Object* enemy = makeEnemy({0, 0, 0}, false);
    begin();
    tvx::Object* p = dropPickup({4});
    // The enemy's collider is handed over directly, so the refusal is the cartridge's own and does
    // not depend on physics.
    p->getComponent<Cartridge>()->onTrigger(*enemy->getComponent<tvx::CircleCollider>());
    frames(1, kDt);
    EXPECT_EQ(gunAmmo->ammo, 0);
    EXPECT_TRUE(p->activeSelf());
}

} // namespace
