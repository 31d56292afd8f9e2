/*
 * A pool is a thin worker over lists that its user owns: it makes copies of a template into the
 * list of objects and hands out the first one not active in the scene. Filling comes first, taking
 * follows, and the caller switches a taken copy on to mark it as used. The fixture owns the
 * templates, the list and the container, so the tests can look at them directly while the pool
 * works. Rules passed at construction decide the fallback parent, the state of new copies and a
 * hook run on each one.
 */
#include <gtest/gtest.h>

#include "core/ObjectPool.h"
#include "platform/Random.h"
#include "support/EngineFixture.h"

using Tolvex::ObjectPool;
using Tolvex::PoolReady;
using Tolvex::PoolRules;
using Refs = std::vector<tvx::Ref<tvx::Object>>;

namespace {

// Shared by the template and all its copies, so a test that counts enables clears it right before
// the step it measures.
int enables = 0;

class Counted : public tvx::Component {
  public:
    void onEnable() override { ++enables; }
    BOOST_DESCRIBE_CLASS(Counted, (tvx::Component), (), (), ())
};

// The two ways a pool names its templates: one template, or a list drawn from.
enum class Form { single, list };

class ObjectPoolTest : public tvxtest::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        enables = 0;
        // Some tests run tear-down and set-up again inside a loop on the same fixture, so
        // references left from the round before have to go.
        objects.clear();
        a = tvx::Object::create("A");
        a->addComponent<Counted>();
        a->setActive(false);
        b = tvx::Object::create("B");
        b->setActive(false);
        one = a;
        // The order matters to the drawing test: a draw of 0 gives a copy named A, a draw of 1 one
        // named B.
        list = {a, b};
        container = tvx::Object::create("Container");
        owner = tvx::Object::create("Owner");
    }
    // The pool works on the fixture's own members, not on copies of them: what it makes appears in
    // objects, and a later change to list is seen by a pool already built. The members must
    // therefore outlive it.
    ObjectPool pool(Form form, PoolRules rules = {}) {
        return form == Form::single ? ObjectPool(one, objects, container, rules)
                                    : ObjectPool(list, objects, container, rules);
    }

    tvx::Object* a = nullptr;
    tvx::Object* b = nullptr;
    tvx::Object* container = nullptr;
    // Its name opens the pool's log messages, and the text passed along with it to fill says which
    // setting the size came from.
    tvx::Object* owner = nullptr;
    tvx::Ref<tvx::Object> one;
    Refs list;
    Refs objects;
};

// The rules every pool keeps, whichever form its templates take.
TEST_F(ObjectPoolTest, EveryFormHandsOutTheFirstFreeCopyAndGrowsOnlyWhenAllowed) {
    for (Form form : {Form::single, Form::list}) {
        SCOPED_TRACE(form == Form::single ? "single" : "list");
        TearDown();
        SetUp();
        ObjectPool p = pool(form);
        p.fill(2, owner, "size");
        ASSERT_EQ(objects.size(), 2u);
        for (const auto& o : objects) {
            EXPECT_FALSE(o->activeSelf());
            EXPECT_EQ(o->parent(), container);
        }
        // Taken but not switched on: still free, so the same copy again.
        EXPECT_EQ(p.take(false), objects[0].get());
        EXPECT_EQ(p.take(false), objects[0].get());
        objects[0]->setActive(true);
        EXPECT_EQ(p.take(false), objects[1].get());
        objects[1]->setActive(true);
        EXPECT_EQ(p.take(false), nullptr);
        EXPECT_EQ(objects.size(), 2u);
        // Allowed to grow: one copy more, under the container, handed out as made.
        tvx::Object* grown = p.take(true);
        ASSERT_NE(grown, nullptr);
        EXPECT_EQ(objects.size(), 3u);
        EXPECT_EQ(objects[2].get(), grown);
        EXPECT_EQ(grown->parent(), container);
        // Switched off, a copy is free again; so is every copy of a switched-off container.
        objects[0]->setActive(false);
        // Growth is allowed here, yet the free copy is preferred, so the list stays at three.
        EXPECT_EQ(p.take(true), objects[0].get());
        objects[0]->setActive(true);
        // All three copies are switched on themselves at this point; only the container makes them
        // inactive in the scene, and the first is handed out again.
        container->setActive(false);
        EXPECT_EQ(p.take(false), objects[0].get());
    }
}

TEST_F(ObjectPoolTest, ACopyOnItsWayToDestructionIsNeverHandedOut) {
    for (Form form : {Form::single, Form::list}) {
        SCOPED_TRACE(form == Form::single ? "single" : "list");
        TearDown();
        SetUp();
        ObjectPool p = pool(form);
        p.fill(2, owner, "size");
        // Destruction is only requested here and no frame runs, so the copy still stands in the
        // list, switched off and seemingly free; the pool has to check for the pending request as
        // well.
        tvx::destroy(objects[0].get());
        EXPECT_EQ(p.take(false), objects[1].get());
        tvx::destroy(objects[1].get());
        EXPECT_EQ(p.take(false), nullptr);
        // Both copies are now condemned, so growing must add a third instead of returning either
        // of them.
        tvx::Object* grown = p.take(true);
        ASSERT_NE(grown, nullptr);
        EXPECT_FALSE(grown->destroyPending());
    }
}

TEST_F(ObjectPoolTest, TheParentOfACopyIsTheContainerOrElseTheFallback) {
    tvx::Object* poolParent = tvx::Object::create("Object Pooling");
    struct Case {
        bool container;
        bool fallback;
        tvx::Object* expected;
    };
    // The container wins whenever there is one, the fallback counts only without it, and with
    // neither the copies have no parent.
    for (const Case& c : {Case{true, true, container}, Case{true, false, container},
                          Case{false, true, poolParent}, Case{false, false, nullptr}}) {
        objects.clear();
        PoolRules rules;
        if (c.fallback) rules.fallback = poolParent;
        ObjectPool p = c.container ? ObjectPool(one, objects, container, rules)
                                   : ObjectPool(one, objects, nullptr, rules);
        p.fill(1, owner, "size");
        // Putting the only copy to use forces the next request to grow, so the parent is checked
        // for filled and grown copies alike.
        objects[0]->setActive(true);
        tvx::Object* grown = p.take(true);
        ASSERT_EQ(objects.size(), 2u);
        EXPECT_EQ(objects[0]->parent(), c.expected);
        EXPECT_EQ(grown->parent(), c.expected);
    }
}

// A list pool draws once from the shared generator per copy, in [0, count),
// exactly as the same calls made directly would; a single-template pool draws nothing.
TEST_F(ObjectPoolTest, AListPoolDrawsOncePerCopyAndASinglePoolNever) {
    tvx::Random::seed(7);
    std::vector<int> expected;
    for (int i = 0; i < 12; ++i)
        expected.push_back(tvx::Random::range(0, 2));
    // One wide draw after the twelve marks where the generator stands; a pool that drew once too
    // often or too seldom would almost surely meet another number here.
    const int after = tvx::Random::range(0, 1000000);

    tvx::Random::seed(7);
    ObjectPool p = pool(Form::list);
    p.fill(10, owner, "size");
    for (auto& o : objects)
        o->setActive(true);
    // Each grown copy is switched on at once, or the second request would find the first still
    // free and make nothing. Ten filled and two grown give the twelve that were drawn for.
    p.take(true)->setActive(true);
    p.take(true)->setActive(true);
    ASSERT_EQ(objects.size(), 12u);
    for (size_t i = 0; i < objects.size(); ++i)
        EXPECT_EQ(objects[i]->name(), expected[i] == 0 ? "A" : "B") << i;
    EXPECT_EQ(tvx::Random::range(0, 1000000), after);

    // The same seed once more: after three filled copies and one grown, the next draw must still
    // be the very first of the sequence.
    tvx::Random::seed(7);
    Refs singles;
    ObjectPool s(one, singles, container);
    s.fill(3, owner, "size");
    for (auto& o : singles)
        o->setActive(true);
    s.take(true);
    EXPECT_EQ(tvx::Random::range(0, 2), expected[0]);
}

TEST_F(ObjectPoolTest, HowACopyIsMadeReady) {
    // Copies of a switched-off template: on and off runs their set-up once;
    // off only leaves it for their first use. A grown copy is handed out as
    // made, or waits switched off like the rest.
    struct Case {
        PoolReady ready;
        bool grownSwitchedOff;
        int enablesAfterFill;
    };
    // Three copies switched on and off count three enables; three copies only switched off count
    // none.
    for (const Case& c : {Case{PoolReady::onAndOff, false, 3}, Case{PoolReady::offOnly, true, 0}}) {
        objects.clear();
        enables = 0;
        a->setActive(true); // a grown copy is made from an active template here
        a->setActive(false);
        // Switching the template on just now ran its own hook, so the count is cleared again to
        // leave only what fill causes.
        enables = 0;
        ObjectPool p(one, objects, container,
                     {.fallback = nullptr, .ready = c.ready, .grownSwitchedOff = c.grownSwitchedOff});
        p.fill(3, owner, "size");
        EXPECT_EQ(enables, c.enablesAfterFill);
        for (auto& o : objects)
            EXPECT_FALSE(o->activeSelf());
        for (auto& o : objects)
            o->setActive(true);
        // A copy takes over its template's switch, so the template is on while the pool grows.
        // With it off, the new copy would be off under either rule and the check below would prove
        // nothing.
        a->setActive(true);
        tvx::Object* grown = p.take(true);
        a->setActive(false);
        ASSERT_NE(grown, nullptr);
        EXPECT_EQ(grown->activeSelf(), !c.grownSwitchedOff);
    }
}

TEST_F(ObjectPoolTest, EveryCopyIsPointedBackAtItsOwnerAsItIsMade) {
    std::vector<tvx::Object*> seen;
    PoolRules rules;
    // The hook captures nothing and receives its target as the second argument, which is the
    // pointer stored in rules.owner. That is separate from the owner object given to fill, and the
    // vector must live as long as the pool may make copies.
    rules.made = [](tvx::Object& copy, void* into) {
        static_cast<std::vector<tvx::Object*>*>(into)->push_back(&copy);
    };
    rules.owner = &seen;
    ObjectPool p = pool(Form::list, rules);
    p.fill(2, owner, "size");
    for (auto& o : objects)
        o->setActive(true);
    p.take(true);
    // Two from filling and one from growing, reported in the order they stand in the list.
    ASSERT_EQ(seen.size(), 3u);
    for (size_t i = 0; i < seen.size(); ++i)
        EXPECT_EQ(seen[i], objects[i].get());
}

TEST_F(ObjectPoolTest, NoPoolStartsOrGrowsPastItsCeiling) {
    ObjectPool p = pool(Form::single);
    // The largest int is refused as a whole: no copies are made, rather than as many as the
    // ceiling allows.
    p.fill(2147483647, owner, "MachineGun.bullets.amount");
    EXPECT_TRUE(objects.empty());
    EXPECT_TRUE(tvx::log::contains(
        "Owner: MachineGun.bullets.amount of 2147483647 is more than 1000; the pool stays empty."));
    // One short of the ceiling, then five more wanted: only one of them still fits.
    p.fill(ObjectPool::kMaxObjects - 1, owner, "MachineGun.bullets.amount");
    p.fill(5, owner, "MachineGun.bullets.amount"); // filled again: still no more than the ceiling
    ASSERT_EQ(objects.size(), size_t(ObjectPool::kMaxObjects));
    for (auto& o : objects)
        o->setActive(true);
    // No copy is free and growth is allowed, yet the ceiling still holds and the caller gets null.
    EXPECT_EQ(p.take(true), nullptr);
    EXPECT_EQ(objects.size(), size_t(ObjectPool::kMaxObjects));
}

TEST_F(ObjectPoolTest, AMissingTemplateMakesNoCopy) {
    one = nullptr;
    // Two empty entries are not the same as an empty list: here there is something to draw but no
    // template behind it, and the log message differs from the one further down.
    list = {nullptr, nullptr};
    ObjectPool s = pool(Form::single);
    s.fill(2, owner, "size");
    EXPECT_TRUE(objects.empty());
    EXPECT_TRUE(tvx::log::lines().empty()); // a weapon without that effect simply has none
    bool missing = false;
    // Null alone doesn't say why nothing came; the flag reports that the template was missing.
    EXPECT_EQ(s.take(true, &missing), nullptr);
    EXPECT_TRUE(missing);

    ObjectPool l = pool(Form::list);
    l.fill(2, owner, "objectPooling[0].maxPooledObject");
    EXPECT_TRUE(objects.empty());
    EXPECT_TRUE(tvx::log::contains(
        "Owner: a template of objectPooling[0].maxPooledObject's pool is missing; no copy made."));
    // Cleared after the pool was built, and the pool notices, since it reads the list anew on each
    // fill.
    list.clear();
    l.fill(2, owner, "objectPooling[0].maxPooledObject");
    EXPECT_TRUE(tvx::log::contains(
        "Owner: objectPooling[0].maxPooledObject of 2 with no templates; the pool stays empty."));
}

} // namespace
