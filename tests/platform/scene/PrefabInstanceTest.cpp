// Scene objects made from prefab files, with the scene's own values laid over them.
#include <gtest/gtest.h>

#include "platform/SceneFile.h"
#include "platform/scene/SceneFixture.h"

using namespace tvx;
using namespace scenetest;

namespace {

class PrefabInstances : public SceneFixture {
  protected:
    void SetUp() override {
        SceneFixture::SetUp();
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
    EXPECT_EQ(sampler->target.get(), s->find("Target", true)->getComponent<Target>());
    EXPECT_TRUE(hero->getComponent<Plain>());
    EXPECT_TRUE(hero->getComponent<Target>()) << "a type the prefab lacks is added";
    ASSERT_EQ(hero->children().size(), 2u);
    EXPECT_EQ(hero->children()[1]->name(), "Hat");
}

TEST_F(PrefabInstances, ProblemsNameTheSceneAndThePlace) {
    struct Case {
        const char* doc;
        const char* expected;
    };
    write("prefabs/broken.json", "[1, 2");
    write("prefabs/loop.json", R"({"prefab": "prefabs/loop.json"})");
    for (
        const Case& c :
        {Case{R"({"objects": [{"prefab": "prefabs/none.json"}]})",
              "scenes/level.json: objects[0].prefab: cannot read"},
         Case{R"({"objects": [{"name": "A", "children": [{"prefab": 3}]}]})",
              "scenes/level.json: objects[0].children[0].prefab: expected a prefab file"},
         Case{R"({"objects": [{"prefab": "prefabs/broken.json"}]})", "is not a JSON object"},
         Case{R"({"objects": [{"prefab": "prefabs/loop.json"}]})", "nest more than 16 deep"},
         Case{
             R"({"objects": [{"prefab": "prefabs/hero.json", "components": [{"type": "Sampler", "sped": 1}]}]})",
             "scenes/level.json: objects[0].components[0].sped: unknown field of Sampler"}}) {
        std::string error;
        EXPECT_FALSE(load(c.doc, &error)) << c.doc;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
}

} // namespace
