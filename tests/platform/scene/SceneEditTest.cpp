// A scene file edited by a tool and written back: only what the edit changed is
// written anew; the file's own text, its prefab instances among it, stays.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "platform/SceneEdit.h"
#include "platform/SceneFile.h"
#include "platform/scene/SceneFixture.h"

using namespace tvx;
using namespace scenetest;

namespace {

// Laid out by hand, as people write them: spacing, member order and values
// spelled out at their defaults ("flag": false) are the file's own.
const std::string kScene = R"({"objects": [
  {"name": "Target", "components": [{"type": "Target"}]},
  {"prefab": "prefabs/hero.json", "position": [5, 6, 0],
   "components": [{"type": "Sampler", "speed": 9}]},
  {"name": "Box",   "components": [ {"type": "Sampler", "count": 4,   "flag": false} ],
   "children": [{"name": "Lid", "components": [{"type": "Plain", "a": 1}]}]},
  {"name": "Gone"}
]}
)";

class SceneEditing : public SceneFixture {
  protected:
    void SetUp() override {
        SceneFixture::SetUp();
        write("prefabs/hero.json", R"({"name": "Hero", "tag": "Player",
            "components": [{"type": "Sampler", "count": 7}], "children": [{"name": "Hand"}]})");
        write("scenes/level.json", kScene);
    }
    static Sampler* sampler(Scene& s, const char* path) {
        return s.find(path, true)->getComponent<Sampler>();
    }
};

// `kScene` with `from` replaced by `to` (each once).
std::string edited(std::vector<std::pair<std::string, std::string>> swaps) {
    std::string text = kScene;
    for (const auto& [from, to] : swaps) {
        const size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) text.replace(at, from.size(), to);
    }
    return text;
}

TEST_F(SceneEditing, OnlyWhatTheEditChangedIsWrittenAnew) {
    struct Case {
        const char* what;
        std::function<void(Scene&)> edit;
        std::string text;
    };
    const Case cases[] = {
        {"nothing", [](Scene&) {}, kScene},
        {"a value", [](Scene& s) { sampler(s, "Box")->count = 5; },
         edited({{"\"count\": 4", "\"count\": 5"}})},
        {"a value back to its default", [](Scene& s) { sampler(s, "Box")->count = 3; },
         edited({{"\"count\": 4,   ", ""}})},
        {"a value spelled out at its default, now another", [](Scene& s) { sampler(s, "Box")->flag = true; },
         edited({{"\"flag\": false", "\"flag\": true"}})},
        {"a new value", [](Scene& s) { sampler(s, "Box")->speed = 2.0f; },
         edited({{"\"flag\": false", "\"flag\": false, \"speed\": 2.0"}})},
        {"a child's value", [](Scene& s) { s.find("Box/Lid", true)->getComponent<Plain>()->c = 2; },
         edited({{"\"a\": 1}", "\"a\": 1, \"c\": 2}"}})},
        {"an object made", [](Scene& s) { s.createObject("Made"); },
         edited({{"{\"name\": \"Gone\"}\n", "{\"name\": \"Gone\"},\n  {\"name\": \"Made\"}\n"}})},
        {"an object destroyed", [](Scene& s) { destroyImmediate(s.find("Gone", true)); },
         edited({{",\n  {\"name\": \"Gone\"}", ""}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        auto edit = SceneEdit::open("scenes/level.json", &error);
        ASSERT_TRUE(edit) << error;
        c.edit(edit->scene());
        const std::string text = edit->text(&error);
        EXPECT_EQ(text, c.text);
        // What the file now says is what the edited scene holds.
        auto reread = SceneFile::fromText(text, "scenes/level.json", &error);
        ASSERT_TRUE(reread) << error;
        EXPECT_EQ(SceneFile::toText(*reread, "scenes/level.json"),
                  SceneFile::toText(edit->scene(), "scenes/level.json"));
    }
}

// The file is written only when the edit changed something; a prefab instance
// the edit itself changed is written out in full, as its overrides cannot say it.
TEST_F(SceneEditing, SavingWritesTheFileAndAChangedInstanceInFull) {
    std::string error;
    auto edit = SceneEdit::open("scenes/level.json", &error);
    ASSERT_TRUE(edit) << error;
    ASSERT_TRUE(edit->save(&error)) << error;
    EXPECT_EQ(read("scenes/level.json"), kScene);
    edit->scene().find("Hero/Hand", true)->setActive(false);
    ASSERT_TRUE(edit->save(&error)) << error;
    const std::string text = read("scenes/level.json");
    EXPECT_EQ(text.find("prefabs/hero.json"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("children": [{"name": "Hand", "active": false}])"), std::string::npos) << text;
    EXPECT_NE(
        text.find(R"({"name": "Box",   "components": [ {"type": "Sampler", "count": 4,   "flag": false} ],)"),
        std::string::npos)
        << "the other objects keep their text";
    auto reread = SceneFile::load("scenes/level.json", &error);
    ASSERT_TRUE(reread) << error;
    EXPECT_FALSE(reread->find("Hero/Hand", true)->activeSelf());
}

} // namespace
