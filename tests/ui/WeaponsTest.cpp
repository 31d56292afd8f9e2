// The weapon records: the shipped ones, and the records that are refused at
// load with the file and the member named.
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/Damage.h"
#include "platform/Assets.h"
#include "ui/Weapons.h"

namespace fs = std::filesystem;

namespace {

using Tolvex::WeaponRecord;
using Tolvex::Weapons;
using Json = nlohmann::json;

// Pins the shipped data itself, so adding, renaming or renumbering a weapon has to be matched
// here. The ASSERT comes first because everything after it dereferences the optional; on failure
// it prints the reason that read() left in why.
TEST(WeaponRecords, TheShippedEightLoadInNumberOrderWithTheMachineGunAlwaysCarried) {
    std::string why;
    const std::optional<Weapons> w = Weapons::read(&why);
    ASSERT_TRUE(w) << why;
    std::vector<std::string> names;
    for (const WeaponRecord& r : w->records)
        names.push_back(r.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Rifle", "Twin Gun", "Laser", "Lightning", "Grenade Launcher",
                                               "Flamethrower", "Rockets", "Machine Gun"}));
    // Index and number go in step, the record at index 0 having number 1 and the one at index 7
    // number 8. A file read out of order or a skipped number shows up here.
    for (size_t i = 0; i < w->records.size(); ++i)
        EXPECT_EQ(w->records[i].number, int(i) + 1);
    // Compared in both directions: the Machine Gun must have the flag and no other record may.
    for (const WeaponRecord& r : w->records)
        EXPECT_EQ(r.alwaysCarried, r.name == "Machine Gun") << r.file;
    // The amounts today's pickups and counters give, now the records' own.
    EXPECT_EQ(w->byName("Flamethrower")->ammo.start, 300);
    EXPECT_EQ(w->byName("Machine Gun")->ammo.pickup, 120);
    EXPECT_EQ(w->byName("Rifle")->damage, 18);
}

// The shots' prefabs, and what their weapons ask of the records.
Json prefab(const std::string& file) {
    // A failed read is recorded with EXPECT because ASSERT can't be used in a function that
    // returns a value. The parse still runs afterwards and throws if the text is not JSON.
    std::string text, why;
    EXPECT_TRUE(tvx::Assets::readText(file, text, why)) << why;
    return Json::parse(text);
}
// Returns a reference into the object passed in, so the caller must keep that object alive as long
// as it uses the result. The first component of the type wins. The object must have a "components"
// list and each entry a "type", since indexing a const Json needs the key to exist.
const Json& component(const Json& object, const char* type) {
    for (const Json& c : object["components"])
        if (c["type"] == type) return c;
    ADD_FAILURE() << "no " << type;
    // Static, so that the reference stays valid after the return. Being an empty object, it lets
    // callers go on with contains() and value() once the failure is recorded.
    static const Json none = Json::object();
    return none;
}
float field(const Json& object, const char* type, const char* name) {
    const Json& c = component(object, type);
    // A missing member gives -1, which then fails the comparison with the record's amount instead
    // of throwing.
    return c.contains(name) ? c[name].get<float>() : -1;
}

// A player's shot that takes its wall damage from its weapon's record as it is
// fired holds none of its own (two places would only disagree), and its
// weapon's behaviour stands in the record's value for it.
TEST(WeaponRecords, ThePlayersShotsTakeTheirWallDamageFromTheRecords) {
    struct Case {
        const char* weapon;
        const char* component; // of the weapon, on the mount
        const char* shot;      // the prefab of what breaks the rock
        const char* type;      // the shot's component that breaks it
    };
    // Four of the six weapons share the MachineGun component and differ only in the shot. The
    // laser and the lightning break rock through their impact prefab, so that is the one looked at
    // for them.
    for (const Case c :
         {Case{"Rifle", "MachineGun", "prefabs/weapons/bullet.json", "BulletDamage"},
          Case{"Twin Gun", "MachineGun", "prefabs/weapons/bullet.json", "BulletDamage"},
          Case{"Machine Gun", "MachineGun", "prefabs/weapons/bullet.json", "BulletDamage"},
          Case{"Rockets", "MachineGun", "prefabs/weapons/rocket.json", "BulletDamage"},
          Case{"Laser", "LaserLauncher", "prefabs/weapons/laser_impact.json", "ImpactWallDamage"},
          Case{"Lightning", "LightningBolt", "prefabs/weapons/lightning_impact.json", "ImpactWallDamage"}}) {
        const std::optional<Weapons> w = Weapons::read();
        ASSERT_TRUE(w);
        const WeaponRecord* r = w->byName(c.weapon);
        ASSERT_NE(r, nullptr) << c.weapon;
        // Asks only whether the record has a wall damage, not how much it is.
        EXPECT_TRUE(r->wallDamage) << c.weapon;
        // If the component itself were missing, contains() would be false too, but component() has
        // by then failed the test.
        EXPECT_FALSE(component(prefab(c.shot), c.type).contains("damage")) << c.shot;
        // Kept in a variable because gun refers into it; a temporary would be gone by the next
        // line.
        const Json behaviour = prefab(r->behaviour);
        const Json& gun = component(behaviour, c.component);
        // The expected value is an object with two members that names the record's field in place
        // of a number. If the member is absent, value() gives null, and the comparison fails
        // without throwing.
        EXPECT_EQ(gun.value("wallDamage", Json()),
                  Json({{"generated", "weaponRecord"}, {"member", "wallDamage"}}))
            << c.weapon;
    }
}

// Values the grenades' prefab still holds beside the records: the records
// must say the same.
TEST(WeaponRecords, TheRecordsSayWhatTheShotsDeal) {
    const std::optional<Weapons> w = Weapons::read();
    ASSERT_TRUE(w);
    const Json grenade = prefab("prefabs/weapons/grenade.json");
    EXPECT_EQ(w->byName("Rockets")->damage, Tolvex::kMissileDamage);
    // The record's damage is cast to float to match what field() returns.
    EXPECT_EQ(float(w->byName("Grenade Launcher")->damage), field(grenade, "Grenade", "Damage"));
    EXPECT_EQ(*w->byName("Grenade Launcher")->wallDamage, field(grenade, "Grenade", "DamageWalls"));
    EXPECT_FALSE(w->byName("Flamethrower")->wallDamage) << "flames break no rock";
}

// A private asset folder with two good records in it, which each case spoils.
class BadWeaponRecords : public ::testing::Test {
  protected:
    // The process id keeps test processes running at the same time out of each other's folder, and
    // remove_all clears what an earlier run may have left. The directories must exist before the
    // files are written, as an ofstream creates none.
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("tolvex-records-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "weapons");
        fs::create_directories(root_ / "prefabs");
        std::ofstream(root_ / "prefabs/gun.json") << R"({"name": "Gun"})";
        tvx::Assets::setRoot(root_.string());
    }
    void TearDown() override {
        // The asset root outlives the test, so it is changed before the folder it names is
        // deleted.
        tvx::Assets::setRoot("");
        fs::remove_all(root_);
    }
    // A record with every member that the cases below remove or spoil. Number and name are
    // parameters because two records may not share either; the behaviour is the prefab that SetUp
    // writes.
    static Json good(int number, const std::string& name) {
        return {{"number", number},
                {"name", name},
                {"behaviour", "prefabs/gun.json"},
                {"icon", {{"sprite", "icon_machinegun"}, {"color", {1, 1, 1, 1}}}},
                {"look", "gun_machine"},
                {"sounds", {{"onPlayerShoot", {"rifle_shot"}}}},
                {"damage", 5},
                {"ammo", {{"start", 10}, {"most", 30}, {"pickup", 5}}},
                {"description", "A gun."}};
    }
    void write(const std::string& file, const std::string& text) {
        // The temporary stream replaces the old content and closes at the end of the statement, so
        // the text is on disk before the next read().
        std::ofstream(root_ / "weapons" / file) << text;
    }
    fs::path root_;
};

TEST_F(BadWeaponRecords, EachIsRefusedNamingTheFileAndTheMember) {
    struct Case {
        const char* what;
        std::function<void(Json&)> spoil;
        const char* message;
    };
    // Each case makes one change to b.json and leaves a.json good, so the message must name
    // b.json. In the sound case {3} becomes a list of one, hence the index [0]. In the last case
    // the numbers are 1 and 3, and the missing 2 is the gap.
    const std::vector<Case> cases = {
        {"no number", [](Json& j) { j.erase("number"); }, "weapons/b.json: number: missing"},
        {"no name", [](Json& j) { j.erase("name"); }, "weapons/b.json: name: missing"},
        {"no behaviour", [](Json& j) { j.erase("behaviour"); }, "weapons/b.json: behaviour: missing"},
        {"no icon", [](Json& j) { j.erase("icon"); }, "weapons/b.json: icon: missing"},
        {"no icon sprite", [](Json& j) { j["icon"].erase("sprite"); },
         "weapons/b.json: icon.sprite: missing"},
        {"no look", [](Json& j) { j.erase("look"); }, "weapons/b.json: look: missing"},
        {"no sounds", [](Json& j) { j.erase("sounds"); }, "weapons/b.json: sounds: missing"},
        {"no damage", [](Json& j) { j.erase("damage"); }, "weapons/b.json: damage: missing"},
        {"no ammo", [](Json& j) { j.erase("ammo"); }, "weapons/b.json: ammo: missing"},
        {"no pickup", [](Json& j) { j["ammo"].erase("pickup"); }, "weapons/b.json: ammo.pickup: missing"},
        {"no most", [](Json& j) { j["ammo"].erase("most"); }, "weapons/b.json: ammo.most: missing"},
        {"no description", [](Json& j) { j.erase("description"); }, "weapons/b.json: description: missing"},
        {"a text number", [](Json& j) { j["number"] = "2"; },
         "weapons/b.json: number: expected a whole number of at least 1, got a string"},
        {"a negative start", [](Json& j) { j["ammo"]["start"] = -1; },
         "weapons/b.json: ammo.start: expected a whole number of at least 0, got -1"},
        {"a sound not a text", [](Json& j) { j["sounds"]["onPlayerShoot"] = {3}; },
         "weapons/b.json: sounds.onPlayerShoot[0]: expected a text that is not empty, got a number"},
        {"a misspelt member", [](Json& j) { j["damge"] = 3; },
         "weapons/b.json: damge: is not a member of a weapon record"},
        {"a missing behaviour", [](Json& j) { j["behaviour"] = "prefabs/none.json"; },
         "weapons/b.json: behaviour: no prefab \"prefabs/none.json\" in the asset folder"},
        {"a shared number", [](Json& j) { j["number"] = 1; },
         "weapons/b.json: number: 1 is also the number of weapons/a.json"},
        {"a shared name", [](Json& j) { j["name"] = "Alpha"; },
         "weapons/b.json: name: \"Alpha\" is also the name in weapons/a.json"},
        {"a gap", [](Json& j) { j["number"] = 3; }, "weapons/b.json: number: 3 leaves a gap"},
    };
    for (const Case& c : cases) {
        write("a.json", good(1, "Alpha").dump());
        Json b = good(2, "Beta");
        write("b.json", b.dump());
        std::string first;
        // The pair must load before it is spoiled; otherwise the refusal below could come from
        // something other than the case's change.
        ASSERT_TRUE(Weapons::read(&first)) << first;
        c.spoil(b);
        write("b.json", b.dump());
        std::string why;
        EXPECT_FALSE(Weapons::read(&why)) << c.what;
        // The message may stand anywhere in the text, whereas the parse error below must open it.
        EXPECT_NE(why.find(c.message), std::string::npos) << c.what << ": " << why;
    }
    // Cut off after a comma, so the text is not JSON at all. The a.json from the last case is
    // still in place and good.
    write("b.json", "{\"number\": 2,");
    std::string why;
    EXPECT_FALSE(Weapons::read(&why));
    // rfind with position 0 can match only at the very start, which makes this a test for a
    // prefix.
    EXPECT_EQ(why.rfind("weapons/b.json: parse error", 0), 0u) << why;
}

} // namespace
