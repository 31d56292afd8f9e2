// Event lists call what scene data bound, with each kind of constant argument.
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/SceneFile.h"
#include "platform/scene/SceneFixture.h"

using namespace tvx;
using namespace scenetest;

namespace {

// Exercises EventList: actions bound by component type and operation name, from scene JSON or
// through add(), are run in order by invoke(). The fixture's Target component records what reached
// it, and the tests compare its fields afterwards. Two small components declared here act on the
// list or the scene while invoke() is still running; they must be registered before add() can find
// them by name.
class EventLists : public SceneFixture {};

TEST_F(EventLists, EachArgumentKindReachesItsOperation) {
    auto s = SceneFile::fromText(R"({"objects": [
        {"name": "Button", "components": [{"type": "Sampler", "onFire": [
            {"target": "Panel", "component": "Target", "operation": "hit"},
            {"target": "Panel", "component": "Target", "operation": "takeInt", "argument": 2},
            {"target": "Panel", "component": "Target", "operation": "takeFloat", "argument": 0.5},
            {"target": "Panel", "component": "Target", "operation": "takeFloat", "argument": 3},
            {"target": "Panel", "component": "Target", "operation": "takeBool", "argument": true},
            {"target": "Panel", "component": "Target", "operation": "takeString", "argument": "weapon"},
            {"target": "Panel", "component": "Target", "operation": "takeObject", "argument": {"object": "Button"}},
            {"target": "Panel/Child", "component": "Object", "operation": "setActive", "argument": false}
        ]}]},
        {"name": "Panel", "components": [{"type": "Target"}], "children": [{"name": "Child"}]}]})",
                                 "scenes/ui.json");
    ASSERT_TRUE(s);
    // s is null after the move, so the lookups below go through scene(); they need no frame first
    // because this direct switch happens at once.
    Engine::get().switchScene(std::move(s));
    Object* button = scene().find("Button");
    auto* t = scene().find("Panel")->getComponent<Target>();
    // Actions run in list order, so the second takeFloat overwrites 0.5 and lastFloat ends at 3.
    // The last action turns Child off, and find is given true to reach it afterwards.
    button->getComponent<Sampler>()->onFire.invoke();
    EXPECT_EQ(t->hits, 1);
    EXPECT_EQ(t->lastInt, 2);
    EXPECT_EQ(t->lastFloat, 3.0f) << "an int constant converts for a float operation";
    EXPECT_TRUE(t->lastBool);
    EXPECT_EQ(t->lastString, "weapon");
    EXPECT_EQ(t->lastObject.get(), button);
    EXPECT_FALSE(scene().find("Panel/Child", true)->activeSelf());
}

// The gone target comes first in the list, so invoke() has to pass over it and still reach b.
TEST_F(EventLists, AGoneTargetIsSkipped) {
    Object* a = Object::create("A");
    Object* b = Object::create("B");
    auto* tb = b->addComponent<Target>();
    a->addComponent<Target>();
    EventList list;
    ASSERT_TRUE(list.add(a, "Target", "hit"));
    ASSERT_TRUE(list.add(b, "Target", "hit"));
    destroy(a);
    frames(1);
    list.invoke();
    EXPECT_EQ(tb->hits, 1);
}

// Each call gets one thing wrong: the type, the operation, then the argument; {} stands for no
// argument. A refused add must append nothing, hence the empty list at the end.
TEST_F(EventLists, AddChecksTypeOperationAndArgument) {
    Object* a = Object::create("A");
    EventList list;
    std::string why;
    EXPECT_FALSE(list.add(a, "Nope", "hit", {}, &why));
    EXPECT_EQ(why, "unknown component type \"Nope\"");
    EXPECT_FALSE(list.add(a, "Target", "hti", {}, &why));
    EXPECT_EQ(why, "Target has no operation \"hti\" (did you mean \"hit\"?)");
    EXPECT_FALSE(list.add(a, "Target", "takeInt", std::string("x"), &why));
    EXPECT_EQ(why, "takeInt takes an int, not a string");
    EXPECT_FALSE(list.add(a, "Target", "hit", 3, &why));
    EXPECT_EQ(why, "hit takes no argument, not an int");
    EXPECT_TRUE(list.empty());
}

// Clears the list it was called from.
class Clearer : public Component {
  public:
    // Not owned; the test points it at its own local list before invoking.
    EventList* list = nullptr;
    int calls = 0;
    void clearList() {
        ++calls;
        list->clear();
    }
    BOOST_DESCRIBE_CLASS(Clearer, (Component), (clearList), (), ())
};

// clearList runs while invoke() is still working through the same list. Once it has cleared the
// list, the second action must not run, so hits stays 0.
TEST_F(EventLists, AnActionMayChangeItsOwnList) {
    registerComponent<Clearer>("Clearer");
    Object* a = Object::create("A");
    auto* c = a->addComponent<Clearer>();
    auto* t = a->addComponent<Target>();
    EventList list;
    c->list = &list;
    ASSERT_TRUE(list.add(a, "Clearer", "clearList"));
    ASSERT_TRUE(list.add(a, "Target", "hit"));
    list.invoke();
    EXPECT_EQ(c->calls, 1);
    EXPECT_EQ(t->hits, 0);
}

// Switches to a new scene, then goes on with its own list, as a menu button's
// list does when its first action loads a level.
class SceneSwitcher : public Component {
  public:
    // Lives in the component, so it would die with the old scene if the switch happened in the
    // middle of press().
    EventList onPress;
    void switchScene() { Engine::get().switchScene(std::make_unique<Scene>("Next")); }
    void press() { onPress.invoke(); }
    BOOST_DESCRIBE_CLASS(SceneSwitcher, (Component), (switchScene), (), ())
};

// switchScene runs as a named action, so the new scene is only pending until frame(); hit, second
// in the list, still runs on the old scene's object.
TEST_F(EventLists, ASceneSwitchAskedForOutsideAFrameWaitsForTheFrameSoTheListOutlivesIt) {
    registerComponent<SceneSwitcher>("SceneSwitcher");
    Object* a = Object::create("A");
    auto* s = a->addComponent<SceneSwitcher>();
    auto* t = a->addComponent<Target>();
    ASSERT_TRUE(s->onPress.add(a, "SceneSwitcher", "switchScene"));
    ASSERT_TRUE(s->onPress.add(a, "Target", "hit"));
    Scene* before = &Engine::get().scene();
    s->press();
    // Still the old scene: the button and its list are alive for the rest of the list.
    EXPECT_EQ(&Engine::get().scene(), before);
    EXPECT_EQ(t->hits, 1);
    EXPECT_TRUE(Engine::get().switchPending());
    // Carries out the pending switch; a, s and t belong to the old scene and are not used after
    // this.
    Engine::get().frame(1.0f / 60);
    EXPECT_EQ(Engine::get().scene().name(), "Next");
    // A direct call, not by name, still switches at once outside a frame.
    Engine::get().switchScene(std::make_unique<Scene>("Third"));
    EXPECT_EQ(Engine::get().scene().name(), "Third");
}

TEST_F(EventLists, AnActionWithoutATargetIsKeptAndSkipped) {
    auto s = SceneFile::fromText(R"({"objects": [{"name": "A", "components": [{"type": "Sampler",
        "onFire": [{"target": null, "component": "Target", "operation": "hit"}]}]}]})",
                                 "scenes/a.json");
    ASSERT_TRUE(s);
    auto& list = s->find("A", true)->getComponent<Sampler>()->onFire;
    // Loading keeps the action with the null target, so the list has one entry, and invoke() must
    // get past it.
    ASSERT_EQ(list.size(), 1u);
    list.invoke();
}

} // namespace
