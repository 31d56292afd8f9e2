/*
 * Follows a loadout from the menu's stored keys to the weapon in the player's hand, on a small
 * panel and mount built in code. Most tests call build(), store weapon keys, then call start(),
 * which wakes the panel: StartWeapons turns the keys into active entries, ActiveWeapons gathers
 * those, and WeaponSelection shows the matching model. The keys must be stored before start(),
 * because they are read as the panel wakes. Further tests cover number keys, pickups, damage by
 * the gun in hand, the look of empty weapons and a panel that allocates nothing per frame.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/StoredKeys.h"
#include "enemies/EnemyFixture.h"
#include "platform/Button.h"
#include "platform/Collision.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "platform/Text.h"
#include "platform/UiRect.h"
#include "support/AllocationCounter.h"
#include "ui/ActiveWeapons.h"
#include "ui/AmmoFlash.h"
#include "ui/EmptyWeaponLook.h"
#include "ui/SelectionMenu.h"
#include "ui/StartWeapons.h"
#include "ui/WeaponKeys.h"
#include "ui/Weapons.h"
#include "weapons/Ammo.h"
#include "weapons/Cartridge.h"
#include "weapons/MachineGun.h"
#include "weapons/PlayerWeapon.h"
#include "weapons/WeaponPanelLists.h"
#include "weapons/WeaponSelection.h"

namespace {

using Tolvex::StoredKeys::weaponNumber;

// A game scene's loadout in miniature: a panel of entries (each a button that
// selects the weapon named like it, with an ammunition counter) and the
// player's mount with one weapon model per entry.
class LoadoutTest : public enemytest::EnemyFixture {
  protected:
    void SetUp() override {
        EnemyFixture::SetUp();
        tvx::Settings::resetInMemory();
        // The button actions in build() name their component by text, so the types are registered
        // under the names used there. StartWeapons gets order -20 and ActiveWeapons -10: entries
        // have to be switched on or off before the active ones are gathered.
        tvx::registerComponent<WeaponSelection>("WeaponSelection");
        tvx::registerComponent<StartWeapons>("StartWeapons", -20);
        tvx::registerComponent<ActiveWeapons>("ActiveWeapons", -10);
        tvx::registerComponent<Ammo>("Ammo");
        tvx::registerComponent<AmmoFlash>("AmmoFlash");
        tvx::registerComponent<EmptyWeaponLook>("EmptyWeaponLook");
    }
    void TearDown() override {
        tvx::Settings::resetInMemory();
        EnemyFixture::TearDown();
    }

    // Builds (but does not wake) a panel of `names`; the last entry is active
    // when `lastActive`, the others as the scene leaves them (active).
    void build(const std::vector<std::string>& names, bool lastActive = true) {
        mount = tvx::Object::create("Weapon Holder");
        sel = mount->addComponent<WeaponSelection>();
        // Starts at the last weapon, as a scene does: with three names the index is 2.
        sel->selectionIndex = int(names.size()) - 1;
        // The models are created in the order of the names, so model i belongs to entry i and one
        // index serves both.
        for (const std::string& n : names)
            tvx::Object::create(n, mount);
        // An enemy struck by a bullet finds the gun in hand through the manager, which the damage
        // test relies on.
        manager->weaponSelection = sel;

        panelObject = tvx::Object::create("Weapon Panel");
        panelObject->setActive(false); // woken by start(), once the test has stored its keys
        starts = panelObject->addComponent<StartWeapons>();
        panel = panelObject->addComponent<ActiveWeapons>();
        keys = panelObject->addComponent<WeaponKeys>();
        for (size_t i = 0; i < names.size(); ++i) {
            tvx::Object* entry = tvx::Object::create(names[i], panelObject);
            entry->addComponent<tvx::Image>()->color = glm::vec4(0.2f, 0.2f, 0.2f, 1);
            auto* button = entry->addComponent<tvx::Button>();
            // The press is bound to the model's index, which counts from 0, while the stored keys
            // count from 1: the entry of weapon 3 calls Select(2).
            button->onClick.actions.add(mount, "WeaponSelection", "Select", tvx::Value(int(i)));
            tvx::Object::create("Held", entry)->setActive(false);
            auto* counter = tvx::Object::create("Ammo", entry)->addComponent<Ammo>();
            counter->startAmmo = 100;
            entry->addComponent<AmmoFlash>();
            // Both components get the same entries in the same order. The position decides the
            // key, so Weapons[0] answers to weaponNumber(1).
            starts->Weapons.push_back(entry);
            panel->Weapons.push_back(entry);
            entries.push_back(entry);
        }
        if (!lastActive) entries.back()->setActive(false);
    }
    // The scene's first frame.
    void start() {
        // Activating the panel wakes its components with the lists filled and the keys stored. The
        // step then lets the scene run one frame.
        panelObject->setActive(true);
        step();
    }
    std::vector<std::string> shownModels() const {
        std::vector<std::string> out;
        // Reads each model's own active flag. The tests compare the whole list, so a second model
        // left showing fails them as surely as a missing one.
        for (const tvx::Ref<tvx::Object>& m : sel->models)
            if (m->activeSelf()) out.push_back(m->name());
        return out;
    }
    std::vector<std::string> chosen() const {
        std::vector<std::string> out;
        // Lists what ActiveWeapons gathered, in panel order, and not what was stored. It is empty
        // until start() has run.
        for (const tvx::Ref<tvx::Object>& e : panel->activeWeapons)
            out.push_back(e->name());
        return out;
    }

    // Plain pointers to objects of the current scene. They are null until build() has run and are
    // never deleted here.
    tvx::Object* mount = nullptr;
    WeaponSelection* sel = nullptr;
    tvx::Object* panelObject = nullptr;
    StartWeapons* starts = nullptr;
    ActiveWeapons* panel = nullptr;
    WeaponKeys* keys = nullptr;
    std::vector<tvx::Object*> entries;
};

TEST_F(LoadoutTest, MenuTogglesAreAPresenceKeyAndAVisitStartsAfresh) {
    tvx::Settings::set(Tolvex::StoredKeys::Score, 70);
    tvx::Settings::set(Tolvex::StoredKeys::coins, 300);
    auto* menu = tvx::Object::create("Menu")->addComponent<SelectionMenu>();
    // The menu wakes in this step and clears the settings, so the score and coins stored above are
    // gone before any weapon is chosen.
    step();
    EXPECT_TRUE(tvx::Settings::all().empty()) << "the score and the coins go too";
    menu->SelectWeapon("2");
    EXPECT_EQ(tvx::Settings::get(weaponNumber(2), 0), 1);
    menu->SelectWeapon("3");
    // Weapon 2 is selected for the second time, which removes its key and does not store a 0.
    // Weapon 3, selected once, keeps its key.
    menu->SelectWeapon("2");
    EXPECT_FALSE(tvx::Settings::has(weaponNumber(2))) << "twice is not chosen";
    EXPECT_TRUE(tvx::Settings::has(weaponNumber(3)));
    menu->SelectControls();
    EXPECT_TRUE(tvx::Settings::has(Tolvex::StoredKeys::mobile));
    menu->SelectControls();
    EXPECT_FALSE(tvx::Settings::has(Tolvex::StoredKeys::mobile));
}

// An always-carried entry named by the records keeps its state wherever it
// stands: a weapon numbered after it is hidden until chosen, like the others.
TEST_F(LoadoutTest, TheAlwaysCarriedEntryKeepsItsStateWhereverItStands) {
    build({"Rifle", "Machine Gun", "Scatter Gun"});
    // Only weapon 1 is stored. The machine gun stays because it is listed here, and the scatter
    // gun, though last on the panel, is hidden because its key 3 is missing.
    starts->alwaysCarried.push_back(entries[1]);
    tvx::Settings::set(weaponNumber(1), 1);
    start();
    EXPECT_EQ(chosen(), (std::vector<std::string>{"Rifle", "Machine Gun"}));
    EXPECT_FALSE(entries[2]->activeSelf()) << "the last entry is no longer the kept one";
}

TEST_F(LoadoutTest, ChosenKeysShowTheirEntriesAreConsumedAndThePlayerHoldsTheFirst) {
    // Weapons 1 and 3 of four; the fifth number has no entry.
    build({"Rifle", "Twin Gun", "Scatter Gun", "Machine Gun"});
    // Keys 1 and 3 match entries 0 and 2. Key 5 would need an entry 4, but the panel ends at 3.
    for (int n : {1, 3, 5})
        tvx::Settings::set(weaponNumber(n), 1);
    start();
    EXPECT_EQ(chosen(), (std::vector<std::string>{"Rifle", "Scatter Gun", "Machine Gun"}))
        << "the last entry keeps the scene's state";
    // A key is removed once its entry has been shown, so the same choice is not applied a second
    // time.
    EXPECT_FALSE(tvx::Settings::has(weaponNumber(1)));
    EXPECT_FALSE(tvx::Settings::has(weaponNumber(3)));
    EXPECT_TRUE(tvx::Settings::has(weaponNumber(5))) << "a key beyond the panel is ignored and kept";
    EXPECT_TRUE(tvx::log::contains("Weapon 1 Loaded!"));
    EXPECT_TRUE(tvx::log::contains("Weapon 3 Loaded!"));
    EXPECT_FALSE(entries[1]->activeSelf());
    EXPECT_EQ(shownModels(), std::vector<std::string>{"Rifle"});
    // build() left the index at 3, the machine gun. It has to move along with the model, or a
    // later Select(0) would count as a switch.
    EXPECT_EQ(sel->selectionIndex, 0) << "the index follows the weapon in hand";
}

TEST_F(LoadoutTest, WithNothingStoredThePlayerHoldsTheLastEntrysWeapon) {
    build({"Rifle", "Twin Gun", "Machine Gun"});
    start();
    // With no keys every entry but the last is switched off, and the player is left with the one
    // that remains.
    EXPECT_EQ(chosen(), std::vector<std::string>{"Machine Gun"});
    EXPECT_EQ(shownModels(), std::vector<std::string>{"Machine Gun"});
    EXPECT_EQ(sel->selectionIndex, 2);
}

TEST_F(LoadoutTest, AnEmptyEntryStopsBothSteps) {
    build({"Rifle", "Twin Gun", "Machine Gun"});
    // StartWeapons and ActiveWeapons each walk their own list, so the gap is made in both. Each
    // logs its own message and stops there.
    starts->Weapons[1] = nullptr;
    panel->Weapons[1] = nullptr;
    // Key 3 belongs to the entry behind the gap, so finding it still stored shows that the walk
    // ended at the gap.
    tvx::Settings::set(weaponNumber(3), 1);
    start();
    EXPECT_TRUE(tvx::log::contains("Not all weapons set in StartWeapons!"));
    EXPECT_TRUE(tvx::log::contains("Not all weapons set in ActiveWeapons!"));
    EXPECT_TRUE(tvx::Settings::has(weaponNumber(3))) << "never reached";
    EXPECT_TRUE(chosen().empty()) << "the first entry was switched off, the rest never looked at";
}

TEST_F(LoadoutTest, SelectSwitchesOnlyToAnotherValidIndex) {
    build({"Rifle", "Twin Gun", "Machine Gun"});
    int switches = 0;
    auto* counter = tvx::Object::create("Counter")->addComponent<enemytest::EnemyEventCounter>();
    // Bound before start(), so an event raised while waking would be counted too. The first case
    // expects a count of 0, which shows that waking with the last weapon in hand raises none.
    sel->onSelectWeapon.add(&counter->object(), "EnemyEventCounter", "Count");
    start();
    struct Case {
        int index;
        int held; // selectionIndex afterwards
    };
    // The cases run in sequence, each from the index the last one left. Index 2 is already held, 3
    // is one past the end and -1 lies below the start, so none of them switches. Then 0 and 1 do,
    // and asking for 1 again does not: two events in all.
    for (const Case c : {Case{2, 2}, Case{3, 2}, Case{-1, 2}, Case{0, 0}, Case{1, 1}, Case{1, 1}}) {
        const int before = sel->selectionIndex;
        sel->Select(c.index);
        EXPECT_EQ(sel->selectionIndex, c.held) << "Select(" << c.index << ")";
        if (c.held != before) ++switches;
        EXPECT_EQ(counter->count, switches) << "Select(" << c.index << ")";
        // The model has to agree with the index after a refused call as well, so exactly one is
        // showing each time.
        EXPECT_EQ(shownModels(), std::vector<std::string>{sel->models[size_t(c.held)]->name()});
    }
}

TEST_F(LoadoutTest, NumberKeysAndShoulderButtonsPressTheChosenEntries) {
    build({"Rifle", "Twin Gun", "Scatter Gun", "Machine Gun"});
    // build() leaves the entries without a UiRect. They get one here because the lift of the entry
    // in hand is read from its anchored position.
    for (tvx::Object* e : entries)
        e->addComponent<tvx::UiRect>();
    tvx::Settings::set(weaponNumber(2), 1);
    start();
    // The number keys count along this list and not by weapon number: "1" is the twin gun,
    // although its stored key is 2, and "2" is the machine gun.
    ASSERT_EQ(chosen(), (std::vector<std::string>{"Twin Gun", "Machine Gun"}));
    struct Case {
        const char* key;
        const char* held;
    };
    // Each press starts from the weapon the last one left. "3" has no entry and changes nothing.
    // The right shoulder goes from the twin gun to the machine gun, then wraps round to the twin
    // gun, and the left shoulder wraps the other way.
    for (const Case c :
         {Case{"2", "Machine Gun"}, Case{"3", "Machine Gun"}, Case{"1", "Twin Gun"},
          Case{"Controller Right Shoulder", "Machine Gun"}, Case{"Controller Right Shoulder", "Twin Gun"},
          Case{"Controller Left Shoulder", "Machine Gun"}}) {
        // The key is held for one step and released for another, so that the same button in two
        // cases running counts as two presses.
        tvx::Input::feedKey(c.key, true);
        step();
        tvx::Input::feedKey(c.key, false);
        step();
        EXPECT_EQ(shownModels(), std::vector<std::string>{c.held}) << c.key;
        for (const tvx::Ref<tvx::Object>& e : panel->activeWeapons)
            EXPECT_EQ(e->findChild("Held")->activeSelf(), e->name() == c.held) << c.key << ": " << e->name();
        for (const tvx::Ref<tvx::Object>& e : panel->activeWeapons)
            EXPECT_EQ(e->getComponent<tvx::UiRect>()->anchoredPosition.y,
                      e->name() == c.held ? keys->heldLift : 0.0f)
                << c.key << ": only the entry in hand stands raised, " << e->name();
    }
}

// Every weapon carried has its number key, up to the tenth ("0"), not only the first five.
TEST_F(LoadoutTest, EveryCarriedWeaponHasItsNumberKey) {
    // The names run from 1 to 10, so the name in hand tells directly which entry a key reached.
    std::vector<std::string> names;
    for (int n = 1; n <= 10; ++n)
        names.push_back("Weapon " + std::to_string(n));
    build(names);
    // All ten are stored, so list position and weapon number agree here. The tenth is reached with
    // "0", since no single digit stands for 10.
    for (int n = 1; n <= 10; ++n)
        tvx::Settings::set(weaponNumber(n), 1);
    start();
    ASSERT_EQ(chosen(), names);
    struct Case {
        const char* key;
        const char* held;
    };
    for (const Case c :
         {Case{"6", "Weapon 6"}, Case{"8", "Weapon 8"}, Case{"1", "Weapon 1"}, Case{"7", "Weapon 7"},
          Case{"0", "Weapon 10"}, Case{"9", "Weapon 9"}, Case{"5", "Weapon 5"}}) {
        tvx::Input::feedKey(c.key, true);
        step();
        tvx::Input::feedKey(c.key, false);
        step();
        EXPECT_EQ(shownModels(), std::vector<std::string>{c.held}) << c.key;
    }
}

TEST_F(LoadoutTest, ABulletNoGunFiredCostsAnEnemyTheDamageOfTheGunInHand) {
    build({"Rifle", "Twin Gun", "Machine Gun"});
    // Each gun with the damage its record gives it; the twin gun is no gun here.
    const std::optional<Tolvex::Weapons> records = Tolvex::Weapons::read();
    ASSERT_TRUE(records);
    // Models 0 and 2 become machine guns with the damage from their records. Model 1 is left
    // without a gun component for the last part of the test.
    for (int i : {0, 2})
        sel->object().children()[size_t(i)]->addComponent<Tolvex::MachineGun>()->damage =
            records->byName(i == 0 ? "Rifle" : "Machine Gun")->damage;
    tvx::Settings::set(weaponNumber(1), 1);
    tvx::Settings::set(weaponNumber(2), 1);
    Enemy e = makeEnemy(
        {40, 60}, [](Tolvex::AI_movement&) {}, false);
    e.health->health = 100;
    start();
    // The bullet is a bare object with only a tag. It carries no damage of its own, so the enemy
    // has to ask for the gun in hand.
    tvx::Object* bullet = tvx::Object::create("Bullet");
    bullet->setTag("Bullet");
    tvx::Collision touch;
    touch.other = bullet;
    e.health->onContact(touch);
    EXPECT_EQ(e.health->health, 100 - 18) << "the rifle in hand";
    // The same contact is used again with another weapon selected, so the change in damage comes
    // from the selection alone: 100, then 82, then 72.
    sel->Select(2);
    e.health->onContact(touch);
    EXPECT_EQ(e.health->health, 100 - 18 - 10) << "the machine gun";
    sel->Select(1);
    e.health->onContact(touch);
    // With a weapon that has no damage to give, the health stays at 72 and a message is logged.
    // That the other message is absent shows the selection itself was found.
    EXPECT_EQ(e.health->health, 100 - 18 - 10);
    EXPECT_TRUE(tvx::log::contains("no Damage for selected Weapon!"));
    EXPECT_FALSE(tvx::log::contains("No Weapon Selection attached in GameManger."));
}

TEST_F(LoadoutTest, APickupRefillsAChosenWeaponAndItsEntryFlashes) {
    build({"Rifle", "Twin Gun", "Machine Gun"});
    // Twin gun and machine gun are now active and the rifle is hidden, so the pickup can only
    // belong to one of these two.
    tvx::Settings::set(weaponNumber(2), 1);
    start();
    tvx::Object* pickup = tvx::Object::create("Ammo Pickup");
    // Kept inactive until its amounts are filled in, because it picks its weapon and amount as it
    // wakes.
    pickup->setActive(false);
    auto* cartridge = pickup->addComponent<Cartridge>();
    cartridge->destroyTime = 10;
    cartridge->ammoToAdd = {5, 6, 7};
    pickup->setActive(true);
    ASSERT_TRUE(cartridge->chosen) << "the panel was found";
    tvx::Object* entry = cartridge->chosen.get();
    // The test accepts either active weapon. The amounts follow the panel's order, so the twin gun
    // at position 1 gets 6 and the machine gun at position 2 gets 7. The rifle's 5 must not turn
    // up.
    const int expected = entry->name() == "Twin Gun" ? 6 : 7;
    EXPECT_EQ(cartridge->ammo, expected);
    // Calls the trigger handler directly with a collider on the player, as if the player had
    // touched the pickup. The counter goes from 100 to 106 or 107.
    cartridge->onTrigger(*player->addComponent<tvx::CircleCollider>());
    auto* counter = entry->findChild("Ammo")->getComponent<Ammo>();
    EXPECT_EQ(counter->ammo, 100 + expected);
    auto* image = entry->getComponent<tvx::Image>();
    step();
    // The entry's own green is 0.2, so a value above 0.5 can only come from the glow.
    EXPECT_GT(image->color.g, 0.5f) << "the entry glows green";
    // Thirty frames of 0.02 seconds make 0.6 seconds, by which time the glow must have ended and
    // left the exact original colour.
    frames(30, 0.02f);
    EXPECT_EQ(image->color, glm::vec4(0.2f, 0.2f, 0.2f, 1)) << "and fades back";
}

TEST_F(LoadoutTest, AnEmptyEntryLooksEmptyUntilItIsRefilled) {
    struct Case {
        bool continuous;
        float low;  // still shows a count
        float none; // shows 0
    };
    // What matters is the number shown, not whether the amount is zero. A stream's fuel of 0.6
    // still shows a count, while 0.4 shows 0 and must look empty although some fuel is left.
    for (const Case& c : {Case{false, 1.0f, 0.0f}, Case{true, 0.6f, 0.4f}}) {
        SCOPED_TRACE(c.continuous ? "a stream's fuel" : "whole shots");
        tvx::Object* entry = tvx::Object::create("Entry");
        // The entry stays inactive until the icon's colour and the counter's start values are set,
        // so its components wake with these in place and can take the colours as the normal look.
        entry->setActive(false);
        const glm::vec4 iconColor{0.9f, 0.8f, 0.7f, 1.0f};
        auto* icon = tvx::Object::create("Icon", entry)->addComponent<tvx::Image>();
        icon->color = iconColor;
        tvx::Object* ammo = tvx::Object::create("Ammo", entry);
        auto* text = ammo->addComponent<tvx::Text>();
        const glm::vec4 countColor = text->color;
        auto* counter = ammo->addComponent<Ammo>();
        counter->continuous = c.continuous;
        counter->startAmmo = c.low;
        auto* look = entry->addComponent<EmptyWeaponLook>();
        entry->setActive(true);
        step();
        EXPECT_EQ(icon->color, iconColor) << "a weapon with ammunition looks as it always did";
        // Sets the amount directly, without firing. The look has to notice the change by itself in
        // the next step.
        counter->ammo = c.none;
        step();
        EXPECT_LT(icon->color.a, 0.5f) << "the empty weapon's icon is dimmed";
        EXPECT_EQ(text->color, look->emptyColor) << "and its count marked";
        counter->addAmmo(5);
        step();
        // The colours must match exactly, so the normal look is restored from what was there
        // before and not merely brightened.
        EXPECT_EQ(icon->color, iconColor) << "a refill brings it back";
        EXPECT_EQ(text->color, countColor);
    }
}

TEST_F(LoadoutTest, ThePanelsFramesAllocateNothing) {
    build({"Rifle", "Twin Gun", "Machine Gun"});
    tvx::Settings::set(weaponNumber(1), 1);
    start();
    // Some frames run first, so that work done only once after waking is not counted.
    step(5);
    // Sent before the counting starts, so only the frames that draw the glow and its fading are
    // measured, not the message itself.
    entries[0]->broadcast("addAmmo", tvx::Value(10)); // a glow running through the count
    // The counter sees every operator new in the program, not just the panel's, so nothing else
    // may be created between here and stop().
    tvxtest::AllocationCounter allocations;
    step(60);
    EXPECT_EQ(allocations.stop(), 0);
}

TEST_F(LoadoutTest, UnboundEntriesSelectTheirWeaponByNameAndLendItTheirCounter) {
    // The player's prefab and the HUD's may not name each other's objects.
    build({"Rifle", "Twin Gun", "Machine Gun"});
    std::vector<Tolvex::PlayerWeapon*> guns;
    for (tvx::Object* model : mount->children()) {
        auto* gun = model->addComponent<Tolvex::PlayerWeapon>();
        // The twin gun is set to use no ammunition, although its entry has a counter like the
        // others. It is the case where nothing may be lent.
        gun->enableAmmo = model->name() != "Twin Gun";
        guns.push_back(gun);
    }
    // Removes the links made by build(), so that a press can only reach its weapon through the
    // shared name.
    for (tvx::Object* entry : entries)
        entry->getComponent<tvx::Button>()->onClick.actions.clear();
    tvx::Settings::set(weaponNumber(1), 1);
    tvx::Settings::set(weaponNumber(2), 1);
    start();
    EXPECT_EQ(guns[0]->AmmoText.get(), entries[0]->findChild("Ammo"));
    // Weapon 2 is stored, so its entry is active. The missing counter therefore comes from
    // enableAmmo and not from a hidden entry.
    EXPECT_EQ(guns[1]->AmmoText.get(), nullptr) << "it counts no ammunition";
    EXPECT_EQ(guns[2]->AmmoText.get(), entries[2]->findChild("Ammo"));
    // The machine gun is pressed first because the rifle is in hand after start(), so both presses
    // have to make a real switch.
    entries[2]->getComponent<tvx::Button>()->press();
    EXPECT_EQ(shownModels(), std::vector<std::string>{"Machine Gun"});
    entries[1]->getComponent<tvx::Button>()->press();
    EXPECT_EQ(shownModels(), std::vector<std::string>{"Twin Gun"});
}

} // namespace
