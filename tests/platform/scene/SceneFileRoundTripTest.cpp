// A scene written to its file loads back to the same state, and writing the
// loaded scene gives the same bytes.
#include <gtest/gtest.h>

#include "platform/Maths.h"
#include "platform/SceneFile.h"
#include "platform/scene/SceneFixture.h"

using namespace tvx;
using namespace scenetest;

namespace {

// Supplies a prefab file and one richly filled scene to the tests below. Tests that look at a
// single rule build their own small scene or text instead.
class SceneFileRoundTrip : public SceneFixture {
  protected:
    void SetUp() override {
        // The base fixture is set up before its write() is used, and the prefab file has to exist
        // before makeScene asks for it by path.
        SceneFixture::SetUp();
        // The child "Trail" is there so that a reference can point inside a prefab and not just at
        // its root.
        write("prefabs/bullet.json", R"({"name": "Bullet", "tag": "Bullet",
            "children": [{"name": "Trail"}],
            "components": [{"type": "Target"}]})");
    }

    // A scene that sets every field kind away from its default.
    std::unique_ptr<Scene> makeScene() {
        auto s = std::make_unique<Scene>("full");
        Object* canvas = s->createObject("Canvas");
        Object* sticks = s->createObject("Sticks", canvas);
        Object* fire = s->createObject("Fire", sticks);
        // Both twins have the path Canvas/Twin, so a name path alone cannot tell them apart.
        // References to either one test that the writer adds enough to find the right one again.
        Object* twinA = s->createObject("Twin", canvas);
        Object* twinB = s->createObject("Twin", canvas);
        Object* hub = s->createObject("Hub");
        hub->setTag("Player");
        hub->setLayer(14);
        hub->setLocalPosition({1.5f, -2.25f, 0.0f});
        hub->setLocalRotation(maths::euler(90.0f));
        hub->setLocalScale({2.0f, 2.0f, 1.0f});
        Object* off = s->createObject("Off", hub);
        off->setActive(false);
        // An angle without a tidy quaternion: the loaded rotation is later compared exactly, so
        // digits lost in the text would show.
        off->setLocalRotation(maths::euler(33.3f));

        // The event actions below call operations of this Target, so it must exist before they are
        // added.
        fire->addComponent<Target>();
        Target* second = twinB->addComponent<Target>();
        twinB->addComponent<Target>();
        // The reference goes to the third of three components of the same type on one object, so
        // writing just the object's path would bring back the first.
        Target* third = twinB->addComponent<Target>();
        (void)second;

        Object* gridObject = s->createObject("Grid");
        gridObject->addComponent<Grid>()->cellSize = {8.0f, 8.0f, 0.0f};
        Object* walls = s->createObject("Walls", gridObject);
        TileMap* map = walls->addComponent<TileMap>();
        map->color = {0.5f, 0.25f, 1.0f, 1.0f};
        // x runs from -2 to 4, which gives 7 walls in each of two rows, 14 in all. With the two
        // single tiles below the map holds 16, the count checked after loading. The negative start
        // tests that the origin of the rows is kept.
        for (int x = -2; x < 5; ++x) {
            map->setTile({x, 0, 0}, Tiles::find("wall"));
            map->setTile({x, 3, 0}, Tiles::find("wall"));
        }
        map->setTile({0, 1, 0}, Tiles::find("ground"));
        // Lies at z = 2 while the cell with the same x and y at z = 0 stays empty, so layers that
        // got merged would be noticed.
        map->setTile({1, 1, 2}, Tiles::find("moss"));

        Sampler* sm = hub->addComponent<Sampler>();
        sm->flag = true;
        sm->count = -7;
        sm->mask = 1u << 14;
        // Neither 0.1f nor the double 1/3 below has an exact decimal form, and both are compared
        // with ==. The text must carry enough digits for each type, and the double must not pass
        // through a float.
        sm->speed = 0.1f;
        sm->precise = 1.0 / 3.0;
        sm->sprite = "enemy_walk_2";
        sm->mode = Mode::_new;
        sm->point2 = {3.25f, -1.0f};
        sm->point3 = {1, 2, 3};
        sm->tint = {0.2f, 0.4f, 0.6f, 0.8f};
        sm->cell = {4, -5, 0};
        sm->cell2 = {7, 8};
        sm->turn = maths::euler(45.0f);
        sm->numbers = {1, 2, 3};
        sm->switches = {true, false, true};
        sm->names = {"a", "b"};
        sm->triple = {1.0f, 2.0f, 3.0f};
        sm->maybe = 42;
        sm->byName = {{"x", 1}, {"y", 2}};
        sm->byCell = {{{1, 2, 0}, 5.0f}, {{-3, 0, 0}, 2.5f}, {{0, 0, 0}, 1.0f}};
        sm->spawn.label = "first";
        // References from inside a record, and from a list inside a record, have to be resolved
        // just like those held directly by the component.
        sm->spawn.where = fire;
        sm->spawn.extra = {twinA, twinB};
        // The two records cover an empty list and a null reference, and the second also points
        // back at the hub that owns this Sampler.
        sm->spawns = {Spawn{"a", off, {}, 2.0f}, Spawn{"b", nullptr, {hub}, 0.5f}};
        sm->other = twinB;
        sm->target = third;
        sm->prefab = SceneFile::prefab("prefabs/bullet.json");
        sm->tile = Tiles::find("moss");
        sm->map = map;
        // Mixes an object of this scene, a null and a child inside a prefab. The null must keep
        // its place, or the entries after it would move up.
        sm->pool = {fire, nullptr, SceneFile::prefab("prefabs/bullet.json")->children()[0]};
        // The actions cover a call without argument and one for each kind of argument. add returns
        // false when it refuses, and a refused action would shift the indices that the test reads
        // later.
        EXPECT_TRUE(sm->onFire.add(fire, "Target", "hit"));
        EXPECT_TRUE(sm->onFire.add(fire, "Target", "takeInt", 3));
        EXPECT_TRUE(sm->onFire.add(fire, "Target", "takeFloat", 2.0f));
        EXPECT_TRUE(sm->onFire.add(fire, "Target", "takeBool", true));
        EXPECT_TRUE(sm->onFire.add(fire, "Target", "takeString", std::string("go")));
        EXPECT_TRUE(sm->onFire.add(fire, "Target", "takeObject", Ref<Object>(twinA)));
        // "Object" stands for the object itself and not for a component on it, so the loaded
        // action has a null component.
        EXPECT_TRUE(sm->onFire.add(off, "Object", "setActive", true));

        Sampler* quiet = fire->addComponent<Sampler>();
        // The Sampler keeps its default fields and is only switched off, so the enabled flag must
        // be written even when no field is.
        quiet->setEnabled(false);
        return s;
    }
};

TEST_F(SceneFileRoundTrip, EveryFieldKindComesBackAsItWasWritten) {
    auto original = makeScene();
    std::string error;
    const std::string text = SceneFile::toText(*original, "scenes/full.json", &error);
    // An empty text is how toText reports failure, so going on would only test the reading of an
    // empty document.
    ASSERT_FALSE(text.empty()) << error;

    auto loaded = SceneFile::fromText(text, "scenes/full.json", &error);
    ASSERT_TRUE(loaded) << error;
    // Stops here if objects were lost or doubled; the paths and indices below would then point at
    // the wrong things.
    ASSERT_EQ(loaded->objectCount(), original->objectCount());

    Object* hub = loaded->find("Hub", true);
    ASSERT_TRUE(hub);
    EXPECT_EQ(hub->tag(), "Player");
    EXPECT_EQ(hub->layer(), 14);
    EXPECT_EQ(hub->localPosition(), glm::vec3(1.5f, -2.25f, 0.0f));
    // Compared with the original's rotation using ==, so the quaternion must survive the text
    // without any rounding.
    EXPECT_EQ(hub->localRotation(), original->find("Hub", true)->localRotation());
    EXPECT_EQ(hub->localScale(), glm::vec3(2.0f, 2.0f, 1.0f));
    Object* off = loaded->find("Hub/Off", true);
    ASSERT_TRUE(off);
    EXPECT_FALSE(off->activeSelf());
    EXPECT_EQ(off->localRotation(), original->find("Hub/Off", true)->localRotation());

    auto* sm = hub->getComponent<Sampler>();
    ASSERT_TRUE(sm);
    EXPECT_TRUE(sm->flag);
    EXPECT_EQ(sm->count, -7);
    EXPECT_EQ(sm->mask, 1u << 14);
    EXPECT_EQ(sm->speed, 0.1f);
    EXPECT_EQ(sm->precise, 1.0 / 3.0);
    EXPECT_EQ(sm->sprite, "enemy_walk_2");
    EXPECT_EQ(sm->mode, Mode::_new);
    EXPECT_EQ(sm->point2, glm::vec2(3.25f, -1.0f));
    EXPECT_EQ(sm->point3, glm::vec3(1, 2, 3));
    EXPECT_EQ(sm->tint, glm::vec4(0.2f, 0.4f, 0.6f, 0.8f));
    EXPECT_EQ(sm->cell, Cell(4, -5, 0));
    EXPECT_EQ(sm->cell2, glm::ivec2(7, 8));
    EXPECT_EQ(sm->turn, maths::euler(45.0f));
    EXPECT_EQ(sm->numbers, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(sm->switches, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(sm->names, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(sm->triple, (std::array<float, 3>{1, 2, 3}));
    EXPECT_EQ(sm->maybe, 42);
    EXPECT_EQ(sm->byName, (std::map<std::string, int>{{"x", 1}, {"y", 2}}));
    EXPECT_EQ(sm->byCell.size(), 3u);
    EXPECT_EQ(sm->byCell.at(Cell(-3, 0, 0)), 2.5f);

    Object* fire = loaded->find("Canvas/Sticks/Fire", true);
    // Canvas has Sticks, Twin and Twin in the order they were created. The twins share a path, so
    // they are fetched by position 1 and 2, which also checks that the order of children is kept.
    const auto& twins = loaded->find("Canvas", true)->children();
    ASSERT_EQ(twins.size(), 3u);
    Object* twinA = twins[1];
    Object* twinB = twins[2];
    EXPECT_EQ(sm->spawn.label, "first");
    EXPECT_EQ(sm->spawn.where.get(), fire);
    EXPECT_EQ(sm->spawn.extra, (std::vector<Ref<Object>>{twinA, twinB}));
    ASSERT_EQ(sm->spawns.size(), 2u);
    EXPECT_EQ(sm->spawns[0].where.get(), off);
    EXPECT_EQ(sm->spawns[1].extra[0].get(), hub);
    EXPECT_EQ(sm->spawns[1].weight, 0.5f);
    EXPECT_EQ(sm->other.get(), twinB);
    EXPECT_EQ(sm->target.get(), twinB->components()[2].get()) << "the third Target on the second Twin";
    // Asking for the same path again gives the template that is already loaded, so the pointers
    // can be compared directly.
    Object* bullet = SceneFile::prefab("prefabs/bullet.json");
    EXPECT_EQ(sm->prefab.get(), bullet);
    EXPECT_EQ(sm->tile, Tiles::find("moss"));
    EXPECT_EQ(sm->map.get(), loaded->find("Grid/Walls", true)->getComponent<TileMap>());
    EXPECT_EQ(sm->pool, (std::vector<Ref<Object>>{fire, nullptr, bullet->children()[0]}));

    // Must stop on a wrong size, because the lines below index the actions up to 6.
    ASSERT_EQ(sm->onFire.size(), 7u);
    EXPECT_EQ(sm->onFire.actions[0].target.get(), fire);
    EXPECT_EQ(sm->onFire.actions[1].argument, Value(3));
    EXPECT_EQ(sm->onFire.actions[2].argument, Value(2.0f));
    EXPECT_EQ(sm->onFire.actions[3].argument, Value(true));
    EXPECT_EQ(sm->onFire.actions[4].argument, Value(std::string("go")));
    // The argument must point at the twin in the loaded scene, not at the object it was written
    // from.
    EXPECT_EQ(sm->onFire.actions[5].argument, Value(Ref<Object>(twinA)));
    EXPECT_EQ(sm->onFire.actions[6].component, nullptr);

    EXPECT_FALSE(fire->getComponent<Sampler>()->enabled());

    auto* map = loaded->find("Grid/Walls", true)->getComponent<TileMap>();
    EXPECT_EQ(map->color, glm::vec4(0.5f, 0.25f, 1.0f, 1.0f));
    // 7 + 7 wall tiles, one ground and one moss.
    EXPECT_EQ(map->tileCount(), 16u);
    EXPECT_EQ(map->getTile({-2, 3, 0}), Tiles::find("wall"));
    EXPECT_EQ(map->getTile({0, 1, 0}), Tiles::find("ground"));
    EXPECT_EQ(map->getTile({1, 1, 2}), Tiles::find("moss"));
    EXPECT_EQ(map->getTile({1, 1, 0}), nullptr);
    EXPECT_EQ(loaded->find("Grid", true)->getComponent<Grid>()->cellSize, glm::vec3(8.0f, 8.0f, 0.0f));

    // Writing again must give the same bytes, which also catches fields that are not checked one
    // by one above and any order that is not stable.
    EXPECT_EQ(SceneFile::toText(*loaded, "scenes/full.json"), text);
}

TEST_F(SceneFileRoundTrip, SaveAndLoadGoThroughTheAssetFolder) {
    auto original = makeScene();
    std::string error;
    ASSERT_TRUE(SceneFile::save(*original, "scenes/full.json", &error)) << error;
    // The 4 is the build index. The original was never given one, so the value checked below comes
    // from this call.
    auto loaded = SceneFile::load("scenes/full.json", &error, 4);
    ASSERT_TRUE(loaded) << error;
    EXPECT_EQ(loaded->name(), "full");
    EXPECT_EQ(loaded->file(), "scenes/full.json");
    EXPECT_EQ(loaded->buildIndex(), 4);
    // The file must hold exactly what toText returns, with nothing added by save.
    EXPECT_EQ(read("scenes/full.json"), SceneFile::toText(*loaded, "scenes/full.json"));
}

TEST_F(SceneFileRoundTrip, DefaultsAreLeftOutOfTheFile) {
    Scene s("tiny");
    // count is the one field moved off its default, from 3 to 9. Tag, layer, position and the
    // other Sampler fields must therefore be missing from the text, which ends in a newline.
    s.createObject("Empty")->addComponent<Sampler>()->count = 9;
    const std::string text = SceneFile::toText(s, "scenes/tiny.json");
    EXPECT_EQ(
        text,
        "{\"objects\": [{\"name\": \"Empty\", \"components\": [{\"type\": \"Sampler\", \"count\": 9}]}]}\n");
}

// A field that is left out takes whatever default the component has when it is loaded, so changing
// a default also changes what existing files mean.
TEST_F(SceneFileRoundTrip, FieldsLeftOutKeepTheirDefaults) {
    auto s = SceneFile::fromText(
        R"({"objects": [{"name": "A", "components": [{"type": "Sampler", "speed": 4}]}]})", "scenes/a.json");
    ASSERT_TRUE(s);
    auto* sm = s->find("A", true)->getComponent<Sampler>();
    EXPECT_EQ(sm->speed, 4.0f);
    EXPECT_EQ(sm->count, 3);
    EXPECT_EQ(sm->sprite, "bullet");
    EXPECT_EQ(sm->spawn.weight, 1.0f);
}

TEST_F(SceneFileRoundTrip, ShortFormsOfPointsRotationAndScaleRead) {
    // Missing parts are filled by meaning: z is 0 for a point or cell but 1 for a scale, and a
    // colour without alpha is opaque. A single number for a rotation means degrees about z.
    auto s = SceneFile::fromText(R"({"objects": [{"name": "A", "position": [3, 4], "scale": [2, 3],
        "rotation": [0, 0, 0, 1],
        "components": [{"type": "Sampler", "point3": [1, 2], "tint": [0.5, 0.5, 0.5], "cell": [2, 3],
                        "turn": 180, "spawn": {"weight": 3}}]}]})",
                                 "scenes/a.json");
    ASSERT_TRUE(s);
    Object* a = s->find("A", true);
    EXPECT_EQ(a->localPosition(), glm::vec3(3, 4, 0));
    EXPECT_EQ(a->localScale(), glm::vec3(2, 3, 1));
    // glm's constructor takes w first while the file stores [x, y, z, w], so [0, 0, 0, 1] is the
    // identity rotation.
    EXPECT_EQ(a->localRotation(), glm::quat(1, 0, 0, 0));
    auto* sm = a->getComponent<Sampler>();
    EXPECT_EQ(sm->point3, glm::vec3(1, 2, 0));
    EXPECT_EQ(sm->tint, glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_EQ(sm->cell, Cell(2, 3, 0));
    EXPECT_EQ(sm->turn, maths::euler(180.0f));
    EXPECT_EQ(sm->spawn.weight, 3.0f);
    // The record in the file names only its weight, so its label keeps the default and is not
    // cleared.
    EXPECT_EQ(sm->spawn.label, "spawn");
}

TEST_F(SceneFileRoundTrip, ReferencesMayPointForward) {
    // "A" refers to an object, and to a component on it, that come later in the text. References
    // can therefore be resolved only once the objects and their components have been made. The
    // same path serves both fields; the field's type decides whether the object or its Target is
    // meant.
    auto s = SceneFile::fromText(R"({"objects": [
        {"name": "A", "components": [{"type": "Sampler", "other": "B/C", "target": "B/C"}]},
        {"name": "B", "children": [{"name": "C", "components": [{"type": "Target"}]}]}]})",
                                 "scenes/a.json");
    ASSERT_TRUE(s);
    auto* sm = s->find("A", true)->getComponent<Sampler>();
    EXPECT_EQ(sm->other.get(), s->find("B/C", true));
    EXPECT_EQ(sm->target.get(), s->find("B/C", true)->getComponent<Target>());
}

TEST_F(SceneFileRoundTrip, ATileMapIsStoredAsRowsOfPaletteCharacters) {
    Scene s("maps");
    TileMap* map = s.createObject("Walls")->addComponent<TileMap>();
    for (int x = 0; x < 4; ++x) {
        map->setTile({x, 0, 0}, Tiles::find("wall"));
        map->setTile({x, 2, 0}, Tiles::find("wall"));
    }
    map->setTile({1, 1, 0}, Tiles::find("ground"));
    const std::string text = SceneFile::toText(s, "scenes/maps.json");
    EXPECT_NE(text.find(R"("palette": {"g": "ground", "w": "wall"})"), std::string::npos) << text;
    // A dot marks an empty cell and empty cells at the end of a row are dropped: the middle row
    // has ground at x = 1 only, so it is ".g" and not ".g..".
    EXPECT_NE(text.find(R"("rows": ["wwww", ".g", "wwww"])"), std::string::npos) << text;
}

TEST_F(SceneFileRoundTrip, AScatteredTileMapListsItsCells) {
    Scene s("maps");
    TileMap* map = s.createObject("Walls")->addComponent<TileMap>();
    // The two tiles span 10001 by 7001 cells. Written as rows that would be about 70 million
    // characters, so the writer has to switch to listing the cells that are filled.
    map->setTile({-5000, 0, 0}, Tiles::find("wall"));
    map->setTile({5000, 7000, 0}, Tiles::find("moss"));
    const std::string text = SceneFile::toText(s, "scenes/maps.json");
    EXPECT_NE(text.find(R"("cells": [[5000, 7000, "m"], [-5000, 0, "w"]])"), std::string::npos) << text;
    auto loaded = SceneFile::fromText(text, "scenes/maps.json");
    ASSERT_TRUE(loaded);
    auto* back = loaded->find("Walls", true)->getComponent<TileMap>();
    EXPECT_EQ(back->tileCount(), 2u);
    EXPECT_EQ(back->getTile({5000, 7000, 0}), Tiles::find("moss"));
}

TEST_F(SceneFileRoundTrip, AReferenceOutsideTheSceneCannotBeWritten) {
    Scene a("a"), b("b");
    Object* elsewhere = b.createObject("Elsewhere");
    // Setting such a reference is allowed while the program runs; it is writing that refuses it,
    // since the file would have no path for the other scene's object.
    a.createObject("A")->addComponent<Sampler>()->other = elsewhere;
    std::string error;
    // The whole text is withheld, so a caller cannot store a scene that has silently lost the
    // reference.
    EXPECT_EQ(SceneFile::toText(a, "scenes/a.json", &error), "");
    EXPECT_EQ(error,
              "scenes/a.json: objects[0].components[0].other: refers to \"Elsewhere\", which is neither in "
              "this file nor part of a prefab file, so it cannot be written");
}

TEST_F(SceneFileRoundTrip, APrefabWritesAndReadsItsOwnTree) {
    Scene s("p");
    Object* root = s.createObject("Enemy");
    Object* gun = s.createObject("Gun", root);
    Sampler* sm = root->addComponent<Sampler>();
    // One reference goes down to a child and the next back to the root itself, so both must be
    // written relative to the prefab and not to the scene it came from.
    sm->other = gun;
    sm->pool = {root};
    std::string error;
    ASSERT_TRUE(SceneFile::savePrefab(*root, "prefabs/enemy.json", &error)) << error;
    Object* t = SceneFile::prefab("prefabs/enemy.json", &error);
    ASSERT_TRUE(t) << error;
    EXPECT_EQ(t->scene(), &Engine::get().templates());
    // The references must lead to the template's own objects; pointing at Gun or Enemy in the
    // source scene would leave them dangling once that scene is gone.
    EXPECT_EQ(t->getComponent<Sampler>()->other.get(), t->children()[0]);
    EXPECT_EQ(t->getComponent<Sampler>()->pool[0].get(), t);
    EXPECT_EQ(SceneFile::prefabPath(t), "prefabs/enemy.json");
    // As with scenes, writing the loaded template gives the bytes already on disk.
    EXPECT_EQ(SceneFile::prefabText(*t, "prefabs/enemy.json"), read("prefabs/enemy.json"));
}

} // namespace
