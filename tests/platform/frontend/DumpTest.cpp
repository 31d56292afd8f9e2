// The end-of-run state dump: its members, in the documented order, and its file.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/Dump.h"
#include "platform/Object.h"
#include "platform/Reflection.h"
#include "platform/Settings.h"
#include "support/EngineFixture.h"

using namespace tvx;

namespace {

// Settings and dump providers are cleared on both sides of each test, so entries left by an
// earlier test cannot add members to the exact key lists compared here, and none leak into later
// ones.
class StateDump : public tvxtest::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Settings::resetInMemory();
        dump::clearProviders();
    }
    void TearDown() override {
        dump::clearProviders();
        Settings::resetInMemory();
        EngineFixture::TearDown();
    }
};

// ordered_json iterates in insertion order, so the result shows the order in which the members
// were written, not an alphabetical one.
std::vector<std::string> keysOf(const nlohmann::ordered_json& j) {
    std::vector<std::string> keys;
    for (auto it = j.begin(); it != j.end(); ++it)
        keys.push_back(it.key());
    return keys;
}

TEST_F(StateDump, HoldsEveryMemberInTheDocumentedOrder) {
    Object* hub = Object::create("Hub");
    hub->setTag("Player");
    hub->setLayer(14);
    hub->setPosition({16, -32, 0});
    Object* kid = Object::create("Kid", hub);
    // A local position: the dump reports the world one, (16 + 1, -32 + 2, 0) = (17, -30, 0).
    kid->setLocalPosition({1, 2, 0});
    // Must come before the findComponentType calls, whose results are dereferenced unchecked.
    registerPlatformComponents();
    hub->addComponent(*findComponentType("Grid"));
    destroy(hub->addComponent(*findComponentType("TileMap"))); // marked: left out
    hub->addComponent(*findComponentType("TileMap"));
    Object* gone = Object::create("Gone");
    frames(3);
    kid->setActive(false);
    // Destroyed after the last frames call, so no later frame can sweep it before the snapshot;
    // the snapshot itself has to skip marked objects.
    destroy(gone); // marked, not yet swept: left out
    Settings::set("Score", 40);
    Settings::set("mobile", 1);
    dump::section(
        "score", [] { return nlohmann::ordered_json(12); }, dump::Place::BeforeStatics);
    dump::provide("GameManager.Mobile", [] { return nlohmann::json(true); });
    log::info("No Player");
    log::error("download failed");

    const nlohmann::ordered_json d = dump::snapshot(2);
    EXPECT_EQ(keysOf(d), (std::vector<std::string>{"frame", "time", "scene", "objects", "settings", "score",
                                                   "statics", "log"}))
        << "no sections after the statics without a game to give them";
    EXPECT_EQ(d["frame"], 3);
    // Three frames of a sixtieth of a second each make 0.05 s.
    EXPECT_NEAR(d["time"].get<double>(), 0.05, 1e-6);
    EXPECT_EQ(d["scene"], 2);
    // Hub and Kid: an inactive object is still listed, a destroyed one is not. It is an ASSERT
    // because the elements are indexed next.
    ASSERT_EQ(d["objects"].size(), 2u);
    EXPECT_EQ(keysOf(d["objects"][0]),
              (std::vector<std::string>{"path", "active", "tag", "layer", "position", "components"}));
    // Comparing the whole text checks member order and number format along with the values.
    // TileMap appears once, for the component that was not destroyed.
    EXPECT_EQ(
        d["objects"][0].dump(),
        R"({"path":"Hub","active":true,"tag":"Player","layer":14,"position":[16.0,-32.0,0.0],"components":["Grid","TileMap"]})");
    EXPECT_EQ(
        d["objects"][1].dump(),
        R"({"path":"Hub/Kid","active":false,"tag":"Untagged","layer":0,"position":[17.0,-30.0,0.0],"components":[]})");
    EXPECT_EQ(d["settings"].dump(), R"({"Score":40,"mobile":1})");
    EXPECT_EQ(d["score"], 12);
    EXPECT_EQ(d["statics"].dump(), R"({"GameManager.Mobile":true})");
    // Info lines stand as logged, while errors get a prefix.
    EXPECT_EQ(d["log"].dump(), R"(["No Player","error: download failed"])");
}

TEST_F(StateDump, TheGamesSectionsComeWherePlacedInTheOrderGiven) {
    // Without a place given, a section lands between the statics and the log.
    dump::section("walls", [] { return nlohmann::ordered_json::array({1}); });
    dump::section(
        "level", [] { return nlohmann::ordered_json(2); }, dump::Place::BeforeStatics);
    dump::section("player", [] { return nlohmann::ordered_json{{"health", 3}, {"alive", true}}; });
    dump::section("walls", [] { return nlohmann::ordered_json::array({2}); }); // replaced where it stands
    // A name the engine already uses is refused on registration, so the message is in the log
    // before any snapshot is taken, and the engine's own array stays.
    dump::section("objects", [] { return nlohmann::ordered_json(0); });
    EXPECT_TRUE(log::contains("the dump already has a member \"objects\"; the section is left out"));

    const nlohmann::ordered_json d = dump::snapshot(0);
    EXPECT_EQ(keysOf(d), (std::vector<std::string>{"frame", "time", "scene", "objects", "settings", "level",
                                                   "statics", "walls", "player", "log"}));
    EXPECT_EQ(d["walls"].dump(), "[2]");
    EXPECT_EQ(d["player"].dump(), R"({"health":3,"alive":true})") << "a section keeps its members' order";
    EXPECT_TRUE(d["objects"].is_array());

    // Clearing drops whole sections too, not just the values given through provide.
    dump::clearProviders();
    EXPECT_FALSE(dump::snapshot(0).contains("walls"));
}

TEST_F(StateDump, WithoutAGameOnlyTheEnginesMembersAreThereAndTheFileHoldsTheSnapshot) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("tolvex-dump-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "d.json").string();
    ASSERT_TRUE(dump::write(path, 0));
    std::stringstream text;
    text << std::ifstream(path).rdbuf();
    // No frame runs and nothing changes between the write and this snapshot, so the two must match
    // byte for byte: one-space indent and a closing newline.
    EXPECT_EQ(text.str(), dump::snapshot(0).dump(1) + "\n");
    EXPECT_EQ(keysOf(dump::snapshot(0)),
              (std::vector<std::string>{"frame", "time", "scene", "objects", "settings", "statics", "log"}));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1) << "no temporary file is left";

    // The parent folders are not created: the write returns false and logs the path with the
    // system's reason.
    EXPECT_FALSE(dump::write((dir / "no" / "such" / "d.json").string(), 0));
    EXPECT_TRUE(log::contains("cannot write the dump " + (dir / "no" / "such" / "d.json").string() +
                              ": cannot be written (No such file or directory)"));
    std::filesystem::remove_all(dir);
}

// Text from outside the game (a stored key, a download's failure, an object's
// name) may hold bytes that are not UTF-8; the dump still writes, each such byte
// as U+FFFD.
TEST_F(StateDump, TextThatIsNotUtf8IsWrittenWithReplacementCharacters) {
    // Neither byte can be part of valid UTF-8, so the name gets two replacement characters, each
    // EF BF BD in the expected text.
    Object::create("Bad \xC0\xAF name");
    dump::section("ads", [] {
        nlohmann::ordered_json s;
        // E9 opens a three-byte sequence, but a quote follows. Only the E9 is replaced; the quote
        // must survive.
        s["downloadFailure"] = "parse error: last read: '\"k\xE9'";
        // The key holds a bad byte as well, so names inside a section need the same repair as
        // values.
        s["na\x80me"] = {"\xFF\xFE", "caf\xC3\xA9"};
        return s;
    });
    const nlohmann::ordered_json d = dump::snapshot(0);
    std::string text;
    // By default nlohmann's dump throws on invalid UTF-8, so the snapshot must already be repaired
    // when it is returned.
    ASSERT_NO_THROW(text = d.dump(1));
    EXPECT_EQ(d["objects"][0]["path"], "Bad \xEF\xBF\xBD\xEF\xBF\xBD name");
    EXPECT_EQ(d["ads"]["downloadFailure"], "parse error: last read: '\"k\xEF\xBF\xBD'");
    EXPECT_EQ(d["ads"]["na\xEF\xBF\xBDme"].dump(), "[\"\xEF\xBF\xBD\xEF\xBF\xBD\",\"caf\xC3\xA9\"]")
        << "valid text stays as it is";
}

} // namespace
