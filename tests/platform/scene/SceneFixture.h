/*
 * Gives scene tests described component types to load and a throwaway asset folder to load them
 * from. The describe macros tell reflection which members exist, registerTestTypes ties the
 * classes to their type names, and SceneFixture runs that once the engine has started. A test then
 * puts JSON in place with write() and lets the engine read it through tvx::Assets, whose root
 * points into the test's own folder until TearDown.
 */
#pragma once
// Scene-file tests: a fresh engine, a private asset folder, and a few component
// types whose fields cover every kind a scene file can hold.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/Assets.h"
#include "platform/EventList.h"
#include "platform/Reflection.h"
#include "platform/TileMap.h"
#include "support/EngineFixture.h"

namespace scenetest {

enum class Mode { idle, _new, fastRun };
BOOST_DESCRIBE_ENUM(Mode, idle, _new, fastRun)

struct Spawn {
    std::string label = "spawn";
    tvx::Ref<tvx::Object> where;
    std::vector<tvx::Ref<tvx::Object>> extra;
    float weight = 1.0f;
};
BOOST_DESCRIBE_STRUCT(Spawn, (), (label, where, extra, weight))

// Something to call from event lists and to point component references at.
class Target : public tvx::Component {
  public:
    int hits = 0;
    // The last* fields are absent from the describe list below, so reflection does not see them; a
    // test reads them directly to learn what a take call was given.
    int lastInt = 0;
    float lastFloat = 0;
    bool lastBool = false;
    std::string lastString;
    tvx::Ref<tvx::Object> lastObject;
    void hit() { ++hits; }
    void takeInt(int v) { lastInt = v; }
    void takeFloat(float v) { lastFloat = v; }
    void takeBool(bool v) { lastBool = v; }
    void takeString(std::string v) { lastString = std::move(v); }
    void takeObject(tvx::Ref<tvx::Object> v) { lastObject = v; }
    BOOST_DESCRIBE_CLASS(Target, (tvx::Component),
                         (hits, hit, takeInt, takeFloat, takeBool, takeString, takeObject), (), ())
};

// One field of every kind.
class Sampler : public tvx::Component {
  public:
    bool flag = false;
    int count = 3;
    // The largest 32-bit value, 4294967295, which a signed 32-bit int could not hold.
    uint32_t mask = 0xffffffffu;
    float speed = 1.5f;
    double precise = 0.25;
    std::string sprite = "bullet";
    Mode mode = Mode::idle;
    glm::vec2 point2{0, 0};
    glm::vec3 point3{0, 0, 0};
    glm::vec4 tint{1, 1, 1, 1};
    tvx::Cell cell{0, 0, 0};
    glm::ivec2 cell2{0, 0};
    // glm takes w first here, so this is the identity rotation.
    glm::quat turn{1, 0, 0, 0};
    std::vector<int> numbers;
    // vector<bool> hands out proxy objects instead of bool&, so generic element code has to cope
    // with that.
    std::vector<bool> switches;
    std::vector<std::string> names;
    std::array<float, 3> triple{0, 0, 0};
    std::optional<int> maybe;
    std::map<std::string, int> byName;
    std::unordered_map<tvx::Cell, float, tvx::CellHash> byCell;
    Spawn spawn;
    std::vector<Spawn> spawns;
    tvx::Ref<tvx::Object> other;
    tvx::Ref<Target> target;
    tvx::Ref<tvx::Object> prefab;
    tvx::TileRef tile = nullptr;
    tvx::Ref<tvx::TileMap> map;
    std::vector<tvx::Ref<tvx::Object>> pool;
    tvx::EventList onFire;
    BOOST_DESCRIBE_CLASS(Sampler, (tvx::Component),
                         (flag, count, mask, speed, precise, sprite, mode, point2, point3, tint, cell, cell2,
                          turn, numbers, switches, names, triple, maybe, byName, byCell, spawn, spawns, other,
                          target, prefab, tile, map, pool, onFire),
                         (), ())
};

// Only plain values: the copy path without references.
class Plain : public tvx::Component {
  public:
    float a = 0, b = 0;
    int c = 0;
    glm::vec3 d{0};
    BOOST_DESCRIBE_CLASS(Plain, (tvx::Component), (a, b, c, d), (), ())
};

inline void registerTestTypes() {
    tvx::registerComponent<Target>("Target");
    tvx::registerComponent<Sampler>("Sampler");
    tvx::registerComponent<Plain>("Plain");
    tvx::registerPlatformComponents();
    tvx::Tiles::define({.name = "wall", .sprite = "wall", .solid = true});
    tvx::Tiles::define({.name = "ground", .sprite = "floor"});
    tvx::Tiles::define({.name = "moss", .sprite = "moss"});
}

class SceneFixture : public tvxtest::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        registerTestTypes();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        // Parameterised tests have a slash in their names; left in, "Test/0" would become a nested
        // folder instead of "Test_0".
        std::replace(name.begin(), name.end(), '/', '_');
        // The process id separates test processes running side by side, and the name separates
        // tests within one process.
        root_ = std::filesystem::temp_directory_path() /
                ("tolvex-scene-" + std::to_string(::getpid()) + "-" + name);
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "assets");
        tvx::Assets::setRoot((root_ / "assets").string());
    }
    // The engine goes first, while the asset root and the files still exist. The error_code
    // overload does not throw on a failed delete, so a folder that cannot be removed does not fail
    // the test.
    void TearDown() override {
        EngineFixture::TearDown();
        tvx::Assets::setRoot("");
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }

    // Writes an asset file (relative to the private assets/ folder).
    void write(const std::string& rel, const std::string& text) {
        auto p = root_ / "assets" / rel;
        std::filesystem::create_directories(p.parent_path());
        // The temporary stream closes at the end of this statement, so the text is flushed before
        // a load reads it. An existing file is replaced.
        std::ofstream(p) << text;
    }
    std::string read(const std::string& rel) {
        std::string text, why;
        // EXPECT, because gtest's ASSERT macros need a function returning void; on failure the
        // reason is reported and whatever is in text is returned.
        EXPECT_TRUE(tvx::Assets::readText(rel, text, why)) << why;
        return text;
    }
    std::filesystem::path assetsDir() const { return root_ / "assets"; }
    std::filesystem::path root_;
};

} // namespace scenetest
