/*
 * Checks the life of objects and components: when hooks run, how delayed calls and routines wait,
 * how destruction and weak handles behave, and how transforms, lookups, messages, scenes and
 * copies work through the object tree. Probe writes its hooks to a shared event list that the
 * fixture empties before each test; Counter and ZeroWaiter measure calls and waits. Tests step the
 * engine by hand, so order and timing are exact. Objects wake as soon as they are made in the
 * current scene, start in the next frame they are enabled for, and leave only in the sweep that
 * ends a frame, unless destroyed at once.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/Time.h"
#include "support/EngineFixture.h"

using namespace tvx;

namespace {

// Shared by the Probe and Hub components, so the order of calls between different objects can be
// compared too.
std::vector<std::string> events;

// Records every lifecycle call as "name:hook".
class Probe : public Component {
  public:
    // Tests set this after addComponent(), which has already run create and enable on an active
    // object, so those two events carry the default "p".
    std::string label = "p";
    int got = 0;
    void onCreate() override { events.push_back(label + ":create"); }
    void onEnable() override { events.push_back(label + ":enable"); }
    void onStart() override { events.push_back(label + ":start"); }
    void onFixedUpdate() override { events.push_back(label + ":fixed"); }
    void onUpdate() override { events.push_back(label + ":update"); }
    void onLateUpdate() override { events.push_back(label + ":late"); }
    void onDisable() override { events.push_back(label + ":disable"); }
    void onDestroy() override { events.push_back(label + ":destroy"); }
    void ping() { events.push_back(label + ":ping"); }
    void addAmmo(int n) { got += n; }
    // Describes the members that can be reached by name, as broadcast("addAmmo", 5) does. The
    // lifecycle hooks are virtual calls and need no entry.
    BOOST_DESCRIBE_CLASS(Probe, (Component), (label, ping, addAmmo), (), ())
};

// Counts named calls and routine steps separately, so one component can show which kind of waiting
// ended.
class Counter : public Component {
  public:
    int calls = 0;
    int routineSteps = 0;
    void tick() { ++calls; }
    // Counts before it waits, so the first step happens inside startRoutine() itself. It never
    // ends on its own; it must be stopped, or its object switched off or destroyed.
    Routine everyFrame() {
        for (;;) {
            ++routineSteps;
            co_await nextFrame();
        }
    }
    // Counts only after the wait, so routineSteps stays 0 as long as the routine is waiting.
    Routine waitGame(float s) {
        co_await seconds(s);
        ++routineSteps;
    }
    Routine waitReal(float s) {
        co_await realSeconds(s);
        ++routineSteps;
    }
    // Adds 10 where the inner routine adds 1, so a total of 11 shows that both ran to their end.
    Routine outer() {
        co_await waitGame(0.1f);
        routineSteps += 10;
    }
    Routine waitFrames(int n) {
        co_await frames(n);
        ++routineSteps;
    }
    // Counts into a tally that outlives this component.
    Routine bump(int* tally) {
        for (;;) {
            ++*tally;
            co_await nextFrame();
        }
    }
    // Schedules itself again with no delay, as a pooled object's "every frame" tick might.
    void again() {
        ++calls;
        // The call due now is already being made, so this adds a new one; it must wait for the
        // next frame, or a zero delay would loop forever within one pass.
        invoke("again", 0.0f);
    }
    BOOST_DESCRIBE_CLASS(Counter, (Component), (tick, again), (), ())
};

// Starts one wait of `wait` seconds (game or real) from where `from` says and
// notes the frames in which it began and ended.
class ZeroWaiter : public Component {
  public:
    enum class From { Start, Update, Routine, RoutineStartedByRoutine };
    From from = From::Start;
    bool real = false;
    float wait = 0;
    // Frame numbers, with -1 for "not yet"; onUpdate() relies on it to start the wait only once.
    int64_t began = -1, ended = -1;

    Routine waitOnce() {
        began = int64_t(Time::frameCount());
        co_await (real ? realSeconds(wait) : seconds(wait));
        ended = int64_t(Time::frameCount());
    }
    // Lets a frame pass first, so the wait begins while routines are being resumed and not inside
    // onStart(). It then either starts waitOnce() as a routine of its own or awaits it directly.
    Routine firstAfterAFrame() {
        co_await nextFrame();
        if (from == From::RoutineStartedByRoutine) {
            startRoutine(waitOnce());
            co_return;
        }
        co_await waitOnce();
    }
    void onStart() override {
        if (from == From::Start) startRoutine(waitOnce());
        if (from == From::Routine || from == From::RoutineStartedByRoutine) startRoutine(firstAfterAFrame());
    }
    void onUpdate() override {
        // A started routine runs at once up to its first wait, so began is set before the next
        // update and the test cannot start a second one.
        if (from == From::Update && began < 0) startRoutine(waitOnce());
    }
};

class ObjectModel : public tvxtest::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The list is a global and would otherwise carry over events from the test before.
        events.clear();
    }
};

TEST_F(ObjectModel, AnObjectIsActiveInTheSceneOnlyWhenEveryParentIsActive) {
    Object* root = Object::create("root");
    Object* mid = Object::create("mid", root);
    Object* leaf = Object::create("leaf", mid);
    EXPECT_TRUE(leaf->activeInScene());
    mid->setActive(false);
    EXPECT_TRUE(leaf->activeSelf());
    EXPECT_FALSE(leaf->activeInScene());
    leaf->setActive(false);
    mid->setActive(true);
    // Switching mid back on does not override leaf's own flag, which was turned off in the
    // meantime.
    EXPECT_FALSE(leaf->activeInScene());
    leaf->setActive(true);
    EXPECT_TRUE(leaf->activeInScene());
    root->setActive(false);
    EXPECT_FALSE(leaf->activeInScene());
}

TEST_F(ObjectModel, CallbacksRunInLifecycleOrder) {
    Object* o = Object::create("o");
    o->addComponent<Probe>();
    // Create and enable run inside addComponent(); start is left for the first frame.
    EXPECT_EQ(events, (std::vector<std::string>{"p:create", "p:enable"}));
    events.clear();
    Engine::get().frame(0.02f); // exactly one physics step
    EXPECT_EQ(events, (std::vector<std::string>{"p:start", "p:fixed", "p:update", "p:late"}));
    events.clear();
    destroy(o);
    EXPECT_TRUE(events.empty()) << "destroy only marks";
    // A frame of no length still runs the sweep. Only the last two events are checked, since the
    // object lives through the frame until then.
    Engine::get().frame(0.0f);
    EXPECT_EQ(events.back(), "p:destroy");
    EXPECT_EQ(events[events.size() - 2], "p:disable");
}

TEST_F(ObjectModel, APooledObjectIsCreatedOnceAndEnabledEachTime) {
    Object* o = Object::create("pooled");
    // Switched off before the component is added, so even create is put off until the object first
    // becomes active.
    o->setActive(false);
    o->addComponent<Probe>();
    EXPECT_TRUE(events.empty()) << "nothing runs while inactive";
    o->setActive(true);
    o->setActive(false);
    EXPECT_EQ(events, (std::vector<std::string>{"p:create", "p:enable", "p:disable"}));
    events.clear();
    o->setActive(true);
    frames(1, 0.001f);
    o->setActive(false);
    o->setActive(true);
    frames(1, 0.001f);
    // Frames of 0.001 s are too short for a physics step, so no "fixed" appears. The second enable
    // is not followed by a start, because the component has started before.
    EXPECT_EQ(events, (std::vector<std::string>{"p:enable", "p:start", "p:update", "p:late", "p:disable",
                                                "p:enable", "p:update", "p:late"}));
}

TEST_F(ObjectModel, WeakHandlesReadEmptyAfterTheSweep) {
    Object* o = Object::create("gone");
    Probe* p = o->addComponent<Probe>();
    Object* child = Object::create("child", o);
    Ref<Object> ro(o), rc(child);
    Ref<Probe> rp(p);
    destroy(o);
    EXPECT_TRUE(ro) << "still there until the end of the frame";
    EXPECT_TRUE(o->destroyPending());
    frames(1);
    EXPECT_FALSE(ro);
    // Destroying the parent takes its children and components with it, so handles to all three
    // kinds read empty.
    EXPECT_FALSE(rc);
    EXPECT_FALSE(rp);
    EXPECT_EQ(rp.get(), nullptr);
    // A new object reusing the slot is not mistaken for the old one.
    Object* fresh = Object::create("fresh");
    EXPECT_FALSE(ro);
    EXPECT_TRUE(Ref<Object>(fresh));
}

TEST_F(ObjectModel, DestroyingAComponentLeavesItsObject) {
    Object* o = Object::create("o");
    Probe* p = o->addComponent<Probe>();
    Ref<Probe> rp(p);
    destroy(p);
    EXPECT_EQ(o->getComponent<Probe>(), nullptr) << "a pending removal is no longer found";
    frames(1);
    EXPECT_FALSE(rp);
    EXPECT_TRUE(o->components().empty());
}

TEST_F(ObjectModel, DelayedDestroyFollowsGameTime) {
    Object* o = Object::create("o");
    Ref<Object> r(o);
    destroy(o, 0.5f);
    // 29 frames make 0.483 s, just short of the half second. Two more make 0.517 s, which leaves a
    // frame of room for rounding at exactly 30.
    frames(29, 1.0f / 60);
    EXPECT_TRUE(r);
    frames(2, 1.0f / 60);
    EXPECT_FALSE(r);
}

TEST_F(ObjectModel, DelayedCallsFollowTheTimeScaleButRealWaitsDoNot) {
    struct Case {
        float scale;
        int framesToFire; // at 0.1 s per frame, a 1 s delay
    };
    // At scale 0.5 a frame of 0.1 s brings 0.05 s of game time, so a delay of 1 s takes 20 frames
    // and not 10.
    for (Case c : {Case{1.0f, 10}, Case{0.5f, 20}}) {
        Engine::reset();
        Time::setTimeScale(c.scale);
        Counter* k = Object::create("k")->addComponent<Counter>();
        k->invoke("tick", 1.0f);
        k->startRoutine(k->waitReal(1.0f));
        frames(c.framesToFire - 1, 0.1f);
        EXPECT_EQ(k->calls, 0) << "scale " << c.scale;
        frames(1, 0.1f);
        EXPECT_EQ(k->calls, 1) << "scale " << c.scale;
        // At half scale this wait ended after 10 frames, long before the delayed call.
        EXPECT_EQ(k->routineSteps, 1) << "the real-time wait ends after 1 s whatever the scale";
    }
    Engine::reset();
    Time::setTimeScale(0.0f);
    Counter* k = Object::create("k")->addComponent<Counter>();
    k->invoke("tick", 0.1f);
    k->startRoutine(k->waitGame(0.1f));
    k->startRoutine(k->waitReal(0.1f));
    frames(50, 0.1f);
    EXPECT_EQ(k->calls, 0) << "time scale 0 stops game time";
    EXPECT_EQ(k->routineSteps, 1) << "only the real-time wait ran";
}

TEST_F(ObjectModel, DelayedCallsCancelByNameOrAll) {
    Counter* k = Object::create("k")->addComponent<Counter>();
    k->invoke("tick", 0.1f);
    k->invoke("tick", 0.2f);
    EXPECT_TRUE(k->isInvoking("tick"));
    // One cancel by name drops both waiting calls of that name.
    k->cancelInvoke("tick");
    EXPECT_FALSE(k->isInvoking("tick"));
    k->invoke("tick", 0.1f);
    k->cancelInvoke();
    frames(10, 0.1f);
    EXPECT_EQ(k->calls, 0);
    // A name the component does not describe is never scheduled.
    k->invoke("nosuch", 0.1f);
    EXPECT_FALSE(k->isInvoking("nosuch"));
}

TEST_F(ObjectModel, CancellingOneComponentsCallsLeavesEveryoneElses) {
    // Interleaved calls of several components, some cancelled, some made again,
    // some of a component destroyed while they wait.
    std::vector<Counter*> k;
    for (int i = 0; i < 4; ++i)
        k.push_back(Object::create("k" + std::to_string(i))->addComponent<Counter>());
    // Gives the four components calls at 0.1, 0.2 and 0.3 s, mixed together in the queue.
    for (int round = 0; round < 3; ++round)
        for (Counter* c : k)
            c->invoke("tick", 0.1f * float(round + 1));
    k[1]->cancelInvoke("tick");
    k[2]->cancelInvoke();
    k[2]->invoke("tick", 0.2f);
    destroy(&k[3]->object());
    // One frame of 1/60 s sweeps the destroyed component but comes before the first call is due at
    // 0.1 s.
    frames(1);
    Counter* late = Object::create("late")->addComponent<Counter>(); // may take the freed one's place
    EXPECT_FALSE(late->isInvoking("tick"));
    late->invoke("tick", 0.05f);
    EXPECT_TRUE(k[0]->isInvoking("tick"));
    EXPECT_FALSE(k[1]->isInvoking("tick"));
    EXPECT_TRUE(k[2]->isInvoking("tick"));
    frames(10, 0.1f);
    // k[0] keeps its three calls, k[1] lost them, k[2] has only the one made after cancelling, and
    // the new component has its own and none left by the destroyed one.
    EXPECT_EQ(k[0]->calls, 3);
    EXPECT_EQ(k[1]->calls, 0);
    EXPECT_EQ(k[2]->calls, 1);
    EXPECT_EQ(late->calls, 1);
    for (Counter* c : {k[0], k[1], k[2], late})
        EXPECT_FALSE(c->isInvoking("tick"));
}

TEST_F(ObjectModel, ADelayedCallThatSchedulesItselfAgainRunsOnceAFrame) {
    Counter* k = Object::create("k")->addComponent<Counter>();
    k->invoke("again", 0.0f);
    frames(1);
    EXPECT_EQ(k->calls, 1) << "the call scheduled during the pass waits for the next frame";
    frames(2);
    // One call in the first frame and one in each of the next two.
    EXPECT_EQ(k->calls, 3);
    EXPECT_TRUE(k->isInvoking("again"));
    k->cancelInvoke("again");
    frames(2);
    EXPECT_EQ(k->calls, 3);
}

TEST_F(ObjectModel, EachRoutineWaitEndsInItsFrame) {
    struct Case {
        const char* wait;
        int frame; // the frame (from 1, at 1/60 s each) in which the routine resumes
    };
    // At 1/60 s a frame, 0.05 s is 3 frames and 0.1 s is 6; the routine starts before the first of
    // them.
    for (Case c :
         {Case{"next frame", 1}, Case{"3 frames", 3}, Case{"0.05 game s", 3}, Case{"0.1 real s", 6}}) {
        Engine::reset();
        Counter* k = Object::create("k")->addComponent<Counter>();
        const std::string w = c.wait;
        k->startRoutine(w == "next frame"    ? k->waitFrames(1)
                        : w == "3 frames"    ? k->waitFrames(3)
                        : w == "0.05 game s" ? k->waitGame(0.05f)
                                             : k->waitReal(0.1f));
        // Stops one frame short, so a wait that ends too early fails here and one that ends too
        // late fails after the next frame.
        frames(c.frame - 1);
        EXPECT_EQ(k->routineSteps, 0) << c.wait;
        frames(1);
        EXPECT_EQ(k->routineSteps, 1) << c.wait;
    }
}

TEST_F(ObjectModel, AWaitOfZeroOrLessResumesOnALaterFrameWhereverItBegan) {
    using From = ZeroWaiter::From;
    const std::pair<From, const char*> froms[] = {
        {From::Start, "onStart"},
        {From::Update, "onUpdate"},
        {From::Routine, "a routine"},
        {From::RoutineStartedByRoutine, "a routine a routine started"}};
    for (const auto& [from, where] : froms)
        for (bool real : {false, true})
            for (float wait : {0.0f, -1.0f}) {
                Engine::reset();
                ZeroWaiter* z = Object::create("z")->addComponent<ZeroWaiter>();
                z->from = from;
                z->real = real;
                z->wait = wait;
                // Enough for the longest path: started in frame 1, resumed in frame 2 where the
                // wait begins, and ended in frame 3.
                frames(4);
                const std::string what = std::string(real ? "real" : "game") + " wait of " +
                                         (wait == 0 ? "0" : "-1") + " s begun in " + where;
                ASSERT_GE(z->began, 0) << what;
                // Exactly one frame later, even for a negative wait: never in the same frame, and
                // never two frames on.
                EXPECT_EQ(z->ended, z->began + 1) << what;
            }
}

TEST_F(ObjectModel, RoutinesStopWhenTheirObjectIsSwitchedOffOrDestroyed) {
    Object* o = Object::create("o");
    Counter* k = o->addComponent<Counter>();
    k->startRoutine(k->everyFrame());
    EXPECT_EQ(k->routineSteps, 1) << "a routine runs at once up to its first wait";
    frames(3);
    // One step at the start and one in each of three frames.
    EXPECT_EQ(k->routineSteps, 4);
    // Off and on again with no frame between is enough to end the routine; switching on does not
    // bring it back.
    o->setActive(false);
    o->setActive(true);
    frames(3);
    EXPECT_EQ(k->routineSteps, 4) << "switching off stopped it for good";
    // Kept here and not in the component, because the component is gone by the time the count is
    // read.
    int tally = 0;
    k->startRoutine(k->bump(&tally));
    EXPECT_EQ(tally, 1);
    destroy(o);
    frames(3);
    // One step at the start, and one in the frame whose end removes the object.
    EXPECT_EQ(tally, 2)
        << "it runs on to the end of the frame, as its object does, and never after the sweep";
    EXPECT_EQ(Engine::get().scene().objectCount(), 0u);
}

TEST_F(ObjectModel, ARoutineCanWaitForAnotherAndBeStoppedById) {
    Counter* k = Object::create("o")->addComponent<Counter>();
    k->startRoutine(k->outer());
    // 0.25 s in all, well past the 0.1 s that the inner routine waits.
    frames(5, 0.05f);
    EXPECT_EQ(k->routineSteps, 11);
    RoutineId id = k->startRoutine(k->everyFrame());
    frames(2);
    k->stopRoutine(id);
    int before = k->routineSteps;
    frames(2);
    EXPECT_EQ(k->routineSteps, before);
    int a = 0, b = 0;
    k->startRoutine(k->bump(&a));
    k->startRoutine(k->bump(&b));
    frames(1);
    k->stopAllRoutines();
    frames(2);
    // One step at the start and one in the single frame before both were stopped.
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 2);
}

TEST_F(ObjectModel, SwitchingAComponentOffAndOnCallsItsHooksAndStartsItOnce) {
    Object* o = Object::create("o");
    Probe* p = o->addComponent<Probe>();
    // Switched off before any frame has run, so the first frame must not start it; start comes in
    // the second, once it is enabled again.
    p->setEnabled(false);
    frames(1, 0.0f);
    p->setEnabled(true);
    frames(1, 0.0f);
    p->setEnabled(false);
    p->setEnabled(true);
    EXPECT_EQ(events, (std::vector<std::string>{"p:create", "p:enable", "p:disable", "p:enable", "p:start",
                                                "p:update", "p:late", "p:disable", "p:enable"}))
        << "a switched-off component gets no per-frame calls and starts when first enabled in a frame";
}

TEST_F(ObjectModel, DestroyingAtOnceRunsTheCallbacksAndEmptiesHandlesWithoutAFrame) {
    Object* o = Object::create("o");
    o->addComponent<Probe>();
    Object* kid = Object::create("kid", o);
    kid->addComponent<Probe>()->label = "kid";
    Ref<Object> ro(o), rk(kid);
    // Leaves out the create and enable events of both probes, so only the teardown is compared.
    events.clear();
    destroyImmediate(o);
    EXPECT_FALSE(ro);
    EXPECT_FALSE(rk);
    EXPECT_EQ(scene().objectCount(), 0u);
    // The parent's component goes before the child's, and each is disabled directly before it is
    // destroyed.
    EXPECT_EQ(events, (std::vector<std::string>{"p:disable", "p:destroy", "kid:disable", "kid:destroy"}));
}

TEST_F(ObjectModel, MessagesReachEveryActiveDescendant) {
    Object* root = Object::create("root");
    Probe* a = root->addComponent<Probe>();
    Object* kid = Object::create("kid", root);
    Probe* b = kid->addComponent<Probe>();
    Object* off = Object::create("off", root);
    Probe* c = off->addComponent<Probe>();
    off->setActive(false);
    // The result counts the components that took the message: root and kid, but not the one
    // switched off.
    EXPECT_EQ(root->broadcast("addAmmo", 5), 2);
    EXPECT_EQ(a->got, 5);
    EXPECT_EQ(b->got, 5);
    EXPECT_EQ(c->got, 0) << "inactive objects take no messages";
    EXPECT_EQ(root->broadcast("addAmmo", 2.9f), 2) << "a float argument converts to int";
    // 5 from the first message and 2 from the second, as 2.9 is cut to 2 and not rounded to 3.
    EXPECT_EQ(a->got, 7);
    EXPECT_EQ(root->broadcast("nosuch"), 0);
}

TEST_F(ObjectModel, ReparentingKeepsTheWorldTransform) {
    Object* a = Object::create("a");
    a->setPosition({100, 0, 0});
    a->setAngle(90);
    Object* b = Object::create("b");
    b->setPosition({100, 16, 0});
    b->setParent(a);
    EXPECT_NEAR(b->position().x, 100, 1e-4);
    EXPECT_NEAR(b->position().y, 16, 1e-4);
    EXPECT_NEAR(b->localPosition().x, 16, 1e-4) << "a's local x axis points up the world";
    a->setAngle(180);
    // With a at 180 degrees its local x axis points along -x, so b's local offset of 16 puts it at
    // 100 - 16 = 84.
    EXPECT_NEAR(b->position().x, 84, 1e-3);
    // b stood at 0 degrees when a was at 90, which makes -90 relative to a; 180 - 90 = 90.
    EXPECT_NEAR(b->angle(), 90, 1e-3) << "b keeps its -90 degrees relative to a";
    EXPECT_NEAR(b->up().x, -1, 1e-4);
    EXPECT_NEAR(b->up().y, 0, 1e-4);
}

// World poses are kept between reads; each kind of change above a leaf must
// still reach it: a grandparent's move, turn and scale, a reparent, and the
// inverse used to place an object by its world position.
TEST_F(ObjectModel, AKeptWorldPoseFollowsEveryChangeAboveIt) {
    Object* root = Object::create("root");
    Object* mid = Object::create("mid", root);
    Object* leaf = Object::create("leaf", mid);
    leaf->setLocalPosition({10, 0, 0});
    EXPECT_NEAR(leaf->position().x, 10, 1e-4);
    root->setPosition({5, 5, 0});
    EXPECT_NEAR(leaf->position().x, 15, 1e-4);
    root->setAngle(90);
    // The offset of 10 now points up from root at (5, 5), which gives (5, 15).
    EXPECT_NEAR(leaf->position().x, 5, 1e-4);
    EXPECT_NEAR(leaf->position().y, 15, 1e-4);
    EXPECT_NEAR(leaf->angle(), 90, 1e-3);
    mid->setLocalScale({2, 2, 1});
    // The scale on mid doubles the offset: 5 + 2 * 10 = 25.
    EXPECT_NEAR(leaf->position().y, 25, 1e-4);
    // World (0, 0) is (-5, -5) from root; turned back by 90 degrees and halved, it is stored as
    // local (-2.5, 2.5).
    leaf->setPosition({0, 0, 0}); // through mid's kept inverse
    EXPECT_NEAR(leaf->position().x, 0, 1e-4);
    EXPECT_NEAR(leaf->position().y, 0, 1e-4);
    root->setPosition({0, 0, 0});
    // The local position stays as it was, so moving root by -5 along both axes takes the leaf
    // along.
    EXPECT_NEAR(leaf->position().x, -5, 1e-4) << "the inverse is made again after root moved";
    Object* other = Object::create("other");
    other->setPosition({100, 0, 0});
    // Passing false keeps the local values and lets the world pose change: a local x of -2.5 now
    // means 97.5 in the world.
    leaf->setParent(other, false);
    EXPECT_NEAR(leaf->position().x, 100 + leaf->localPosition().x, 1e-4);
    EXPECT_NEAR(leaf->angle(), leaf->localAngle(), 1e-3);
}

TEST_F(ObjectModel, ComponentsAreFoundOnChildrenAndParents) {
    Object* root = Object::create("root");
    Object* kid = Object::create("kid", root);
    Object* leaf = Object::create("leaf", kid);
    Probe* p = kid->addComponent<Probe>();
    EXPECT_EQ(root->getComponentInChildren<Probe>(), p);
    EXPECT_EQ(leaf->getComponentInParent<Probe>(), p);
    EXPECT_EQ(root->getComponent<Probe>(), nullptr);
    kid->setActive(false);
    // Lookups pass over inactive objects unless true is given, both from an object and from the
    // scene.
    EXPECT_EQ(root->getComponentInChildren<Probe>(), nullptr);
    EXPECT_EQ(root->getComponentInChildren<Probe>(true), p);
    EXPECT_EQ(scene().findComponent<Probe>(), nullptr);
    EXPECT_EQ(scene().findComponent<Probe>(true), p);
    // The leaf is on by its own flag but lies under the inactive kid, so the path search needs
    // true as well.
    EXPECT_EQ(scene().find("root/kid/leaf", true), leaf);
}

TEST_F(ObjectModel, PhysicsStepsCatchUpBeforeEachFrame) {
    Object::create("o")->addComponent<Probe>();
    frames(1, 0.05f); // 2.5 steps owed: 2 run now, the half carries over
    auto count = [](const char* what) { return std::count(events.begin(), events.end(), std::string(what)); };
    EXPECT_EQ(count("p:fixed"), 2);
    frames(1, 0.05f);
    // The half step left over and 2.5 new ones make 3, on top of the first 2.
    EXPECT_EQ(count("p:fixed"), 5);
    Time::setTimeScale(0);
    frames(10, 0.05f);
    EXPECT_EQ(count("p:fixed"), 5) << "time scale 0 stops physics";
    // Updates go on at time scale 0: 1 + 1 + 10 frames.
    EXPECT_EQ(count("p:update"), 12);
    Time::setTimeScale(0.5f);
    frames(4, 0.05f); // 0.1 s of game time
    EXPECT_EQ(count("p:fixed"), 10) << "half speed, half the steps";
}

TEST_F(ObjectModel, TheStepLengthIsSettableAndLongFramesAreClipped) {
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
    Object::create("o")->addComponent<Probe>();
    Time::setFixedDeltaTime(0.01f);
    frames(1, 0.05f);
    auto count = [](const char* what) { return std::count(events.begin(), events.end(), std::string(what)); };
    // 0.05 s holds five steps of the new 0.01 s length.
    EXPECT_EQ(count("p:fixed"), 5);
    // Fixed frames (headless, --fixed-dt) move real time in the same steps as game time.
    frames(9, 0.05f);
    // Ten frames of 0.05 s so far, counting the one before.
    EXPECT_NEAR(Time::realTime(), 0.5, 1e-6);
    EXPECT_NEAR(Time::time(), 0.5, 1e-6);
    frames(1, 2.0f);
    EXPECT_NEAR(Time::time() - 0.5, Time::kMaxDeltaTime, 1e-6) << "a stall counts as the longest frame";
    // Real time takes the full 2 s on top of 0.5; only game time is clipped.
    EXPECT_NEAR(Time::realTime(), 2.5, 1e-6);
}

TEST_F(ObjectModel, ObjectsMadeDuringAFrameStartBeforeTheirFirstUpdate) {
    struct Spawner : Component {
        // Keeps the spawner from making another object in the second frame.
        bool done = false;
        void onUpdate() override {
            if (!done) {
                done = true;
                Object::create("late")->addComponent<Probe>()->label = "late";
            }
        }
    };
    Object::create("s")->addComponent<Spawner>();
    frames(1);
    // Made during the update pass, the new component gets no start, update or late update in that
    // same frame. Its label was still "p" when it woke.
    EXPECT_EQ(events, (std::vector<std::string>{"p:create", "p:enable"})) << "made and woken at once";
    events.clear();
    frames(1, 0.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"late:start", "late:update", "late:late"}));
}

} // namespace

namespace {

class Hub : public Component {
  public:
    void onCreate() override { events.push_back("hub:create"); }
};

TEST_F(ObjectModel, ASceneWakesLowOrderTypesFirst) {
    // The order belongs to the component type, not to one component, so it outlasts the scene and
    // is set back to 0 at the end.
    componentTypeOf<Hub>().order = -100;
    auto next = std::make_unique<Scene>("next", 2);
    Object* a = next->createObject("a");
    a->addComponent<Probe>();
    Object* b = next->createObject("b");
    b->addComponent<Hub>();
    EXPECT_TRUE(events.empty()) << "a scene that is not current stays dormant";
    // Ownership of the scene passes to the engine, and its components wake now: Hub first,
    // although the Probe was added before it.
    Engine::get().switchScene(std::move(next));
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[0], "hub:create");
    EXPECT_EQ(events[1], "p:create");
    EXPECT_EQ(Engine::get().scene().name(), "next");
    componentTypeOf<Hub>().order = 0;
}

} // namespace

namespace {

// A copy placed under the object it copies (or under one of that object's
// children) copies the tree as it was, not the copy growing inside it.
TEST_F(ObjectModel, ACopyUnderItsOwnTemplateCopiesTheTreeAsItWas) {
    struct Case {
        const char* parent; // path under the template root; "" is the root itself
        const char* copyPath;
    };
    for (Case c : {Case{"", "t/t"}, Case{"a/b", "t/a/b/t"}}) {
        Engine::reset();
        Object* t = Object::create("t");
        Object* a = Object::create("a", t);
        Object::create("b", a)->addComponent<Probe>();
        // The two cases place the copy directly under the template's root and under its deepest
        // child.
        Object* parent = *c.parent ? t->findChild(c.parent) : t;
        Object* copy = instantiate(*t, parent);
        EXPECT_EQ(copy->path(), c.copyPath);
        // Three originals and three copies. A copy that followed its own growing tree would make
        // more.
        EXPECT_EQ(scene().objectCount(), 6u) << c.copyPath << ": three objects copied once";
        EXPECT_TRUE(copy->findChild("a/b")->getComponent<Probe>());
        // In the second case the original b now has the copy as its child, but the b inside the
        // copy must have none.
        EXPECT_EQ(copy->findChild("a/b")->children().size(), 0u);
    }
}

} // namespace
