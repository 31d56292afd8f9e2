// Scene objects made from prefab files, with the scene's own values laid over them.
#include <gtest/gtest.h>

#include "platform/Log.h"
#include "platform/SceneFile.h"
#include "platform/scene/SceneFixture.h"

using namespace tvx;
using namespace scenetest;

namespace {

// Loads scenes whose objects name a prefab file and checks the merged result: the prefab supplies
// the object, and the scene's entry replaces fields and adds components and children. The fixture
// writes hero.json for each test, and other prefabs are written by the tests that need them before
// anything loads them. Later tests cover what is remembered about the source file, the warnings
// for lists that lose entries, the refusal of prefabs that contain themselves, and the limits on
// depth and object count.
class PrefabInstances : public SceneFixture {
  protected:
    void SetUp() override {
        SceneFixture::SetUp();
        // "other" refers to Hero/Hand by the prefab's own root name, so instances that keep the
        // name Hero also test that references within the prefab survive.
        write("prefabs/hero.json", R"({
            "name": "Hero", "tag": "Player", "position": [1, 2, 0],
            "components": [{"type": "Sampler", "count": 7, "speed": 3, "other": "Hero/Hand"},
                           {"type": "Plain", "a": 1}],
            "children": [{"name": "Hand"}]})");
    }
    std::unique_ptr<Scene> load(const std::string& doc, std::string* error) {
        return SceneFile::fromText(doc, "scenes/level.json", error);
    }
};

TEST_F(PrefabInstances, AnInstanceTakesThePrefabAndItsOwnValuesOnTop) {
    std::string error;
    // Components are matched by type. The instance's Sampler changes speed from 3 to 9 and sets
    // target, while count stays 7 and other stays as the prefab has it. Target has no match in the
    // prefab and is added. The entry gives no name, so the object is called Hero, and Hat follows
    // Hand among the children.
    auto s = load(R"({"objects": [
        {"name": "Target", "components": [{"type": "Target"}]},
        {"prefab": "prefabs/hero.json", "active": false, "position": [5, 6, 0],
         "components": [{"type": "Sampler", "speed": 9, "target": "Target"}, {"type": "Target"}],
         "children": [{"name": "Hat"}]}]})",
                  &error);
    ASSERT_TRUE(s) << error;
    Object* hero = s->find("Hero", true);
    ASSERT_TRUE(hero);
    EXPECT_EQ(hero->tag(), "Player");
    EXPECT_FALSE(hero->activeSelf());
    EXPECT_EQ(hero->localPosition(), glm::vec3(5, 6, 0));
    auto* sampler = hero->getComponent<Sampler>();
    ASSERT_TRUE(sampler);
    EXPECT_EQ(sampler->count, 7) << "kept from the prefab";
    EXPECT_EQ(sampler->speed, 9.0f) << "laid over by the scene";
    EXPECT_EQ(sampler->other.get(), hero->findChild("Hand")) << "references inside the prefab hold";
    // The document names only the object "Target"; the field ends up holding that object's Target
    // component.
    EXPECT_EQ(sampler->target.get(), s->find("Target", true)->getComponent<Target>());
    EXPECT_TRUE(hero->getComponent<Plain>());
    EXPECT_TRUE(hero->getComponent<Target>()) << "a type the prefab lacks is added";
    ASSERT_EQ(hero->children().size(), 2u);
    EXPECT_EQ(hero->children()[1]->name(), "Hat");
}

TEST_F(PrefabInstances, AnInstanceKnowsItsPrefabFileAndSavingWritesItInFull) {
    write("prefabs/scout.json", R"({"name": "Scout", "children": [{"name": "Hand"}]})");
    // The leading "./" is deliberate: the file is expected back below as "prefabs/scout.json", in
    // its normalized form.
    write("prefabs/squad.json", R"({"name": "Squad", "children": [{"prefab": "./prefabs/scout.json"}]})");
    // This prefab is itself based on another one and changes only the name, which gives two
    // candidate files for a Captain instance.
    write("prefabs/captain.json", R"({"prefab": "prefabs/scout.json", "name": "Captain"})");
    std::string error;
    auto s = load(R"({"objects": [{"prefab": "prefabs/squad.json"}, {"prefab": "prefabs/captain.json"},
        {"name": "Plain"}]})",
                  &error);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->find("Squad", true)->prefabFile(), "prefabs/squad.json");
    EXPECT_EQ(s->find("Squad/Scout", true)->prefabFile(), "prefabs/scout.json") << "an instance inside one";
    // Hand comes out of a prefab file too, but only the root object of an instance carries the
    // file's name.
    EXPECT_EQ(s->find("Squad/Scout/Hand", true)->prefabFile(), "");
    EXPECT_EQ(s->find("Captain", true)->prefabFile(), "prefabs/captain.json")
        << "the file written, not its base";
    EXPECT_EQ(s->find("Plain", true)->prefabFile(), "");
    EXPECT_EQ(SceneFile::prefab("prefabs/captain.json")->prefabFile(), "prefabs/captain.json");

    // The saved text spells out every object instead of naming prefab files, so after loading it
    // again the link to scout.json is gone.
    auto back = SceneFile::fromText(SceneFile::toText(*s, "scenes/level.json"), "scenes/level.json", &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->find("Squad/Scout", true)->prefabFile(), "") << "saved in full, so loaded as no instance";
}

TEST_F(PrefabInstances, ProblemsNameTheSceneAndThePlace) {
    struct Case {
        const char* doc;
        const char* expected;
    };
    // The text ends after six characters with the array still open, hence column 6 in the expected
    // message.
    write("prefabs/broken.json", "[1, 2");
    // 1e999 is too large for a double, and the parser reports that as an error instead of storing
    // infinity.
    write("prefabs/huge.json", R"({"name": "Huge", "position": [1e999, 0]})");
    write("prefabs/loop.json", R"({"prefab": "prefabs/loop.json"})");
    write("prefabs/self.json",
          R"({"name": "Self", "children": [{"name": "Arm"}, {"prefab": "prefabs/self.json"}]})");
    write("prefabs/a.json", R"({"name": "A", "children": [{"prefab": "prefabs/b.json"}]})");
    // a.json is spelled with "./" here, yet the cycle must still be found, so the chain has to
    // compare normalized paths.
    write("prefabs/b.json", R"({"name": "B", "children": [{"prefab": "./prefabs/a.json"}]})");
    write("prefabs/c.json", R"({"prefab": "prefabs/d.json"})");
    write("prefabs/d.json", R"({"name": "D", "children": [{"prefab": "prefabs/c.json"}]})");
    // Places are counted in the scene as laid out, not in the prefab file. For a.json, the first
    // children[0] is the instance of a, the next is b inside it, and the third is the entry in b
    // that names a again.
    for (
        const Case& c :
        {Case{R"({"objects": [{"prefab": "prefabs/none.json"}]})",
              "scenes/level.json: objects[0].prefab: cannot read"},
         Case{R"({"objects": [{"name": "A", "children": [{"prefab": 3}]}]})",
              "scenes/level.json: objects[0].children[0].prefab: expected a prefab file"},
         Case{R"({"objects": [{"prefab": "prefabs/broken.json"}]})",
              "scenes/level.json: objects[0].prefab: the prefab \"prefabs/broken.json\" is not valid JSON: "
              "parse "
              "error at line 1, column 6: syntax error"},
         Case{R"({"objects": [{"prefab": "prefabs/huge.json"}]})",
              "scenes/level.json: objects[0].prefab: the prefab \"prefabs/huge.json\" is not valid JSON: "
              "parse "
              "error at line 1, column 31: number overflow parsing '1e999'"},
         // Prefabs that hold themselves: as their own base, as a child, through a
         // second file, and through a base whose child names the instance again.
         Case{R"({"objects": [{"prefab": "prefabs/loop.json"}]})",
              "scenes/level.json: objects[0].prefab: the prefab contains itself: prefabs/loop.json -> "
              "prefabs/loop.json"},
         Case{R"({"objects": [{"prefab": "prefabs/self.json"}]})",
              "scenes/level.json: objects[0].children[1].prefab: the prefab contains itself: "
              "prefabs/self.json -> "
              "prefabs/self.json"},
         Case{R"({"objects": [{"name": "Root", "children": [{"prefab": "prefabs/a.json"}]}]})",
              "scenes/level.json: objects[0].children[0].children[0].children[0].prefab: the prefab contains "
              "itself: prefabs/a.json -> prefabs/b.json -> prefabs/a.json"},
         Case{R"({"objects": [{"prefab": "prefabs/c.json"}]})",
              "scenes/level.json: objects[0].children[0].prefab: the prefab contains itself: prefabs/c.json "
              "-> "
              "prefabs/d.json -> prefabs/c.json"},
         Case{
             R"({"objects": [{"prefab": "prefabs/hero.json", "components": [{"type": "Sampler", "sped": 1}]}]})",
             "scenes/level.json: objects[0].components[0].sped: unknown field of Sampler"}}) {
        std::string error;
        EXPECT_FALSE(load(c.doc, &error)) << c.doc;
        // Only the first line of the error is compared, and rfind with position 0 tests whether it
        // begins with the expected text. The messages may therefore go on, for example after
        // "cannot read".
        EXPECT_EQ(error.substr(0, error.find('\n')).rfind(c.expected, 0), 0u) << error;
    }
}

// A field written in an instance replaces the prefab's whole value, and that
// rule stays; an instance whose list leaves out entries of the prefab's list
// loads as written and says so, naming the scene, the prefab and the list.
TEST_F(PrefabInstances, AnInstanceListThatLeavesOutThePrefabsEntriesIsWarnedOf) {
    // The prefab has two lists of records, onFire and spawns, with two entries each. It also has a
    // list of plain numbers and a single record with an empty list inside, neither of which should
    // bring a warning when replaced.
    write("prefabs/guard.json", R"({"name": "Guard", "components": [{"type": "Sampler",
        "onFire": [{"target": "Guard", "component": "Target", "operation": "hit"},
                   {"target": "Guard", "component": "Target", "operation": "takeInt", "argument": 2}],
        "spawns": [{"label": "a"}, {"label": "b"}], "numbers": [1, 2], "spawn": {"label": "c", "extra": []}},
        {"type": "Target"}]})");
    const std::string hit = R"({"target": "Guard", "component": "Target", "operation": "hit"})";
    const std::string two =
        R"({"target": "Guard", "component": "Target", "operation": "takeInt", "argument": 2})";
    struct Case {
        std::string sampler; // the instance's Sampler fields
        size_t onFire;       // entries the loaded list holds
        std::vector<std::string> warnings;
    };
    // The index is 1 because each document below puts "Other" before the guard.
    const std::string warned = "scenes/level.json: objects[1]: Sampler.";
    // Entries are compared by content, not by position or count. The list b, z is as long as the
    // prefab's a, b, yet it loses a and so leaves out 1 of 2. Reordering both onFire entries and
    // repeating one loses nothing. The last case does not write onFire at all, so the prefab's two
    // entries remain.
    for (const Case& c : {
             Case{R"("onFire": [)" + hit + "]",
                  1,
                  {warned + "onFire, as written here, leaves out 1 of the 2 entries of the prefab "
                            "\"prefabs/guard.json\"'s list (a value written in an instance replaces the "
                            "prefab's whole value: write the entries to keep there too)"}},
             Case{R"("onFire": [])", 0, {warned + "onFire, as written here, leaves out 2 of the 2 entries"}},
             Case{R"("spawns": [{"label": "b"}, {"label": "z"}])",
                  2,
                  {warned + "spawns, as written here, leaves out 1 of the 2 entries"}},
             // Every entry kept, in another order and with one more: nothing lost.
             Case{R"("onFire": [)" + two + ", " + hit + R"(, {"target": "Guard", "component": "Target",
                  "operation": "hit"}])",
                  3,
                  {}},
             // Lists of plain values are values, and records without lists lose nothing.
             Case{R"("numbers": [5], "spawn": {"label": "d"}, "speed": 2)", 2, {}},
         }) {
        // The log is shared between loads, so it is emptied here to count the warnings of this
        // case alone.
        tvx::log::clear();
        std::string error;
        auto s = load(R"({"objects": [{"name": "Other"}, {"prefab": "prefabs/guard.json", "components": [
            {"type": "Sampler", )" +
                          c.sampler + "}]}]}",
                      &error);
        ASSERT_TRUE(s) << error;
        EXPECT_EQ(s->find("Guard", true)->getComponent<Sampler>()->onFire.size(), c.onFire)
            << "the instance's list as written: " << c.sampler;
        std::vector<std::string> got;
        // Only the warnings in question are collected; other lines logged during the load do not
        // affect the count.
        for (const tvx::log::Line& line : tvx::log::lines())
            if (line.text.find("as written here") != std::string::npos) got.push_back(line.text);
        // This must stop the test on a mismatch, because the loop below uses the same index for
        // both lists.
        ASSERT_EQ(got.size(), c.warnings.size()) << c.sampler;
        for (size_t i = 0; i < got.size(); ++i)
            EXPECT_EQ(got[i].rfind(c.warnings[i], 0), 0u) << got[i];
    }
}

TEST_F(PrefabInstances, APrefabFileThatHoldsItselfIsRefusedWithItsChain) {
    write("prefabs/a.json", R"({"name": "A", "children": [{"prefab": "prefabs/b.json"}]})");
    write("prefabs/b.json", R"({"name": "B", "children": [{"prefab": "prefabs/a.json"}]})");
    std::string error;
    // Loaded directly rather than through a scene, so the message starts with the prefab's own
    // path and the place is counted from its root.
    EXPECT_FALSE(SceneFile::prefab("prefabs/a.json", &error));
    EXPECT_EQ(error,
              "prefabs/a.json: children[0].children[0].prefab: the prefab contains itself: prefabs/a.json "
              "-> prefabs/b.json -> prefabs/a.json");
}

TEST_F(PrefabInstances, AFileUsedAgainBesideOrInsideAnotherInstanceIsNoCycle) {
    // The arm is used twice side by side. The cycle check is about files nested inside themselves,
    // so a repeated sibling must pass.
    write("prefabs/arm.json", R"({"name": "Arm"})");
    write(
        "prefabs/body.json",
        R"({"name": "Body", "children": [{"prefab": "prefabs/arm.json"}, {"prefab": "prefabs/arm.json"}]})");
    // Based on body, with a body of its own as a child: the child is written in
    // the scene, not in body.json, so it does not hold itself.
    std::string error;
    auto s = load(R"({"objects": [{"prefab": "prefabs/body.json", "name": "Outer",
                                   "children": [{"prefab": "prefabs/body.json"}]}]})",
                  &error);
    ASSERT_TRUE(s) << error;
    Object* outer = s->find("Outer", true);
    ASSERT_TRUE(outer);
    // Two arms come from the base and the third child is the one written in the scene. That inner
    // Body is complete, with two arms of its own.
    ASSERT_EQ(outer->children().size(), 3u);
    EXPECT_EQ(outer->children()[2]->name(), "Body");
    EXPECT_EQ(outer->children()[2]->children().size(), 2u);
}

TEST_F(PrefabInstances, NestingAndGrowthHaveLimits) {
    // Objects inside each other, deeper than the limit, in the scene itself.
    std::string deep = R"({"name": "N"})";
    // One innermost object wrapped 130 times makes 131 levels, just past the limit of 128.
    for (int i = 0; i < 130; ++i)
        deep = R"({"name": "N", "children": [)" + deep + "]}";
    std::string error;
    EXPECT_FALSE(load(R"({"objects": [)" + deep + "]}", &error));
    EXPECT_NE(error.find("objects nest more than 128 deep here"), std::string::npos) << error;

    // Prefabs of ten children each, six levels down: a million objects from a few lines.
    for (int level = 0; level < 6; ++level) {
        std::string children;
        // Level 0 writes fan0.json with ten entries naming fan1.json, and so on until fan5.json
        // names fan6.json, the leaf written after the loop.
        for (int i = 0; i < 10; ++i)
            children += std::string(i ? ", " : "") + R"({"prefab": "prefabs/fan)" +
                        std::to_string(level + 1) + R"(.json"})";
        write("prefabs/fan" + std::to_string(level) + ".json",
              R"({"name": "F", "children": [)" + children + "]}");
    }
    write("prefabs/fan6.json", R"({"name": "Leaf"})");
    // These objects nest only seven deep and no file contains itself, so neither of those checks
    // applies. Laid out in full they would be 1 + 10 + 100 and so on up to 1000000, or 1111111
    // objects, and the limit on the total is what refuses them.
    EXPECT_FALSE(load(R"({"objects": [{"prefab": "prefabs/fan0.json"}]})", &error));
    EXPECT_NE(error.find("grows to more than 200000 objects once its prefabs are laid out"),
              std::string::npos)
        << error.substr(0, 300);
}

} // namespace
