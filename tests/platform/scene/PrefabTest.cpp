// Prefab files become templates once; copies of a template point into themselves.
#include <gtest/gtest.h>

#include "platform/SceneFile.h"
#include "platform/scene/SceneFixture.h"

using namespace tvx;
using namespace scenetest;

namespace {

// Covers SceneFile::prefab and instantiate. The first loads a file into a template kept in the
// engine's template store and hands out the same object on later calls; the second copies a
// template or a live object and turns references within the copied tree to the copy. The Prefabs
// tests look at sharing, mutual references and failed reads; the Copies tests compare an enemy
// template with its copies.
class Prefabs : public SceneFixture {};

// The file changes between the calls, so the same pointer and the old name show that the second
// call did not read it. The "./" spelling finds the same template because paths are normalized
// first.
TEST_F(Prefabs, APrefabFileIsReadOnceAndShared) {
    write("prefabs/bullet.json", R"({"name": "Bullet"})");
    Object* first = SceneFile::prefab("prefabs/bullet.json");
    ASSERT_TRUE(first);
    write("prefabs/bullet.json", R"({"name": "Changed"})");
    EXPECT_EQ(SceneFile::prefab("./prefabs/bullet.json"), first);
    EXPECT_EQ(first->name(), "Bullet");

    // Drops the template store, so first is not used past this point.
    Engine::reset();
    Object* again = SceneFile::prefab("prefabs/bullet.json");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->name(), "Changed") << "a new template store reads the file anew";
}

TEST_F(Prefabs, ScenesSharePrefabTemplates) {
    write("prefabs/bullet.json", R"({"name": "Bullet"})");
    const char* doc =
        R"({"objects": [{"name": "A", "components": [{"type": "Sampler", "prefab": "prefabs/bullet.json",
        "pool": ["prefabs/bullet.json"]}]}]})";
    auto a = SceneFile::fromText(doc, "scenes/a.json");
    auto b = SceneFile::fromText(doc, "scenes/b.json");
    ASSERT_TRUE(a && b);
    Object* t = SceneFile::prefab("prefabs/bullet.json");
    EXPECT_EQ(a->find("A", true)->getComponent<Sampler>()->prefab.get(), t);
    EXPECT_EQ(b->find("A", true)->getComponent<Sampler>()->pool[0].get(), t);
    // Two scenes name the file in both prefab and pool, four references in all, yet the store
    // holds one template.
    EXPECT_EQ(Engine::get().templates().roots().size(), 1u);
}

// Unlike a prefab nested as a child, a reference in a field lays out no copy, so cycles are
// allowed. b's reference back must give the very template that a.json became, not a second one.
TEST_F(Prefabs, PrefabsMayNameThemselvesAndEachOther) {
    write("prefabs/a.json", R"({"name": "A", "components": [{"type": "Sampler", "prefab": "prefabs/b.json",
        "other": "prefabs/a.json"}]})");
    write("prefabs/b.json",
          R"({"name": "B", "components": [{"type": "Sampler", "prefab": "prefabs/a.json"}]})");
    std::string error;
    Object* a = SceneFile::prefab("prefabs/a.json", &error);
    ASSERT_TRUE(a) << error;
    Object* b = SceneFile::prefab("prefabs/b.json");
    EXPECT_EQ(a->getComponent<Sampler>()->prefab.get(), b);
    EXPECT_EQ(a->getComponent<Sampler>()->other.get(), a);
    EXPECT_EQ(b->getComponent<Sampler>()->prefab.get(), a);
}

// count expects a number and gets "x", so a.json fails. b refers back to a, so keeping b would
// leave it pointing at a template that is gone; both must leave the store.
TEST_F(Prefabs, APrefabThatFailsTakesThePrefabsItPulledInAlong) {
    write("prefabs/a.json", R"({"name": "A", "components": [{"type": "Sampler", "prefab": "prefabs/b.json",
        "count": "x"}]})");
    write("prefabs/b.json",
          R"({"name": "B", "components": [{"type": "Sampler", "prefab": "prefabs/a.json"}]})");
    EXPECT_FALSE(SceneFile::prefab("prefabs/a.json"));
    EXPECT_TRUE(Engine::get().templates().roots().empty());
    EXPECT_EQ(SceneFile::prefabPath(nullptr), "");
}

// The first text breaks off after the key, so parsing fails. A failure must not be kept the way a
// good template is, or the corrected file would not be read.
TEST_F(Prefabs, AFixedPrefabIsReadAgainOnTheNextCall) {
    write("prefabs/bullet.json", R"({"name": )");
    std::string error;
    EXPECT_FALSE(SceneFile::prefab("prefabs/bullet.json", &error));
    EXPECT_NE(error.find("prefabs/bullet.json"), std::string::npos) << error;
    write("prefabs/bullet.json", R"({"name": "Bullet"})");
    Object* fixed = SceneFile::prefab("prefabs/bullet.json", &error);
    ASSERT_TRUE(fixed) << "the first failure was handed out again: " << error;
    EXPECT_EQ(fixed->name(), "Bullet");
}

// A template whose components point inside it, outside it, and at other templates.
class Copies : public SceneFixture {
  protected:
    // Paths inside a prefab start at its root's name, so "Enemy/Gun/Muzzle" reaches the
    // grandchild. shell.json gives the one object reference that leaves the tree.
    void SetUp() override {
        SceneFixture::SetUp();
        write("prefabs/shell.json", R"({"name": "Shell"})");
        write("prefabs/enemy.json", R"({
            "name": "Enemy", "active": false,
            "components": [
                {"type": "Sampler", "other": "Enemy/Gun/Muzzle", "target": "Enemy/Gun", "prefab": "prefabs/shell.json",
                 "pool": ["Enemy", "Enemy/Gun"], "spawn": {"where": "Enemy/Gun/Muzzle", "extra": ["Enemy"]},
                 "spawns": [{"where": "Enemy"}],
                 "onFire": [{"target": "Enemy/Gun", "component": "Target", "operation": "takeObject",
                             "argument": {"object": "Enemy/Gun/Muzzle"}}]},
                {"type": "TileMap", "tiles": [{"origin": [0, 0], "palette": {"w": "wall"}, "rows": ["ww", "w"]}]}
            ],
            "children": [{"name": "Gun", "components": [{"type": "Target"}],
                          "children": [{"name": "Muzzle"}]}]})");
    }
};

// A reference into the template's own tree must point to its counterpart in the copy, wherever it
// is held: plain field, vector, nested struct, vector of structs, event target or event argument.
TEST_F(Copies, ReferencesInsideTheCopyPointIntoTheCopy) {
    Object* t = SceneFile::prefab("prefabs/enemy.json");
    ASSERT_TRUE(t);
    Object* scenery = Object::create("Scenery");
    Object* copy = instantiate(*t);
    ASSERT_NE(copy, t);
    Object* gun = copy->findChild("Gun");
    Object* muzzle = copy->findChild("Gun/Muzzle");
    ASSERT_TRUE(gun && muzzle);

    auto* sm = copy->getComponent<Sampler>();
    EXPECT_EQ(sm->other.get(), muzzle);
    EXPECT_EQ(sm->target.get(), gun->getComponent<Target>());
    EXPECT_EQ(sm->prefab.get(), SceneFile::prefab("prefabs/shell.json")) << "outside the tree: unchanged";
    EXPECT_EQ(sm->pool, (std::vector<Ref<Object>>{copy, gun}));
    EXPECT_EQ(sm->spawn.where.get(), muzzle);
    EXPECT_EQ(sm->spawn.extra[0].get(), copy);
    EXPECT_EQ(sm->spawns[0].where.get(), copy);
    ASSERT_EQ(sm->onFire.size(), 1u);
    EXPECT_EQ(sm->onFire.actions[0].target.get(), gun);
    // The object sits inside a Value here, so the remapping has to look into event arguments too.
    EXPECT_EQ(sm->onFire.actions[0].argument, Value(Ref<Object>(muzzle)));

    auto* tsm = t->getComponent<Sampler>();
    EXPECT_EQ(tsm->other.get(), t->findChild("Gun/Muzzle")) << "the template keeps its own references";
    EXPECT_EQ(tsm->onFire.actions[0].target.get(), t->findChild("Gun"));

    auto* map = copy->getComponent<TileMap>();
    // Rows "ww" and "w" fill two cells and one.
    EXPECT_EQ(map->tileCount(), 3u) << "a tile map's cells come along";
    EXPECT_EQ(map->getTile({0, 1, 0}), Tiles::find("wall"));
    EXPECT_FALSE(copy->activeSelf());
    (void)scenery;
}

// The path travels with the root of a copied prefab and does not depend on its name, so copying
// Gun alone gives none.
TEST_F(Copies, EveryCopyTellsThePrefabFileItCameFrom) {
    Object* t = SceneFile::prefab("./prefabs/enemy.json");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->prefabFile(), "prefabs/enemy.json") << "the template's root, by its normal path";
    EXPECT_EQ(t->findChild("Gun")->prefabFile(), "") << "a part of the prefab is no prefab";
    // glm::quat takes w first, so this is no rotation.
    Object* copy = instantiate(*t, {3, 4, 0}, glm::quat(1, 0, 0, 0));
    EXPECT_EQ(copy->prefabFile(), "prefabs/enemy.json");
    EXPECT_EQ(copy->findChild("Gun")->prefabFile(), "");
    copy->setName("Renamed");
    EXPECT_EQ(instantiate(*copy)->prefabFile(), "prefabs/enemy.json")
        << "a copy of a copy, whatever its name";
    EXPECT_EQ(instantiate(*copy->findChild("Gun"))->prefabFile(), "");
    EXPECT_EQ(Object::create("Made in code")->prefabFile(), "");
}

// The event fires on the copy and must land on the copy's Gun, leaving the template's Target
// unset. The enemy is inactive, which does not stop a direct invoke().
TEST_F(Copies, ACopyInvokesItsOwnEventTargets) {
    Object* t = SceneFile::prefab("prefabs/enemy.json");
    ASSERT_TRUE(t);
    Object* copy = instantiate(*t);
    copy->getComponent<Sampler>()->onFire.invoke();
    EXPECT_EQ(copy->findChild("Gun")->getComponent<Target>()->lastObject.get(),
              copy->findChild("Gun/Muzzle"));
    EXPECT_FALSE(t->findChild("Gun")->getComponent<Target>()->lastObject);
}

// Here the prefab field holds a path to an object in the scene instead of a file. Crate's other
// points to Crate itself, so in the copy it must point to the copy.
TEST_F(Copies, ALiveSceneObjectServesAsATemplateToo) {
    auto s = SceneFile::fromText(R"({"objects": [
        {"name": "Spawner", "components": [{"type": "Sampler", "prefab": "Templates/Crate"}]},
        {"name": "Templates", "active": false, "children": [
            {"name": "Crate", "components": [{"type": "Sampler", "other": "Templates/Crate"}]}]}]})",
                                 "scenes/live.json");
    ASSERT_TRUE(s);
    Engine::get().switchScene(std::move(s));
    Object* crate = scene().find("Spawner")->getComponent<Sampler>()->prefab.get();
    ASSERT_TRUE(crate);
    Object* copy = instantiate(*crate);
    EXPECT_EQ(copy->getComponent<Sampler>()->other.get(), copy);
    EXPECT_EQ(copy->prefabFile(), "") << "copied from no prefab file";
}

} // namespace
