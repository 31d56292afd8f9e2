/*
 * A manager is built switched off, given its settings and then switched on, which is when it
 * publishes itself, settles touch controls and fills its pools. The tests then ask it for pooled
 * objects in two ways: one call only picks a free copy, the other also places it and switches it
 * on. The static slot, the stored settings and the creation counter outlive a single test, so
 * set-up and tear-down have to put settings and counter back.
 */
#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "platform/Settings.h"
#include "support/EngineFixture.h"

using Tolvex::GameManager;
using Tolvex::Pool;

namespace {

// Counts across all copies, since each copy has its own component; set-up puts it back to zero.
int creations = 0;

class Pooled : public tvx::Component {
  public:
    void onCreate() override { ++creations; }
    BOOST_DESCRIBE_CLASS(Pooled, (tvx::Component), (), (), ())
};

class GameManagerTest : public tvxtest::EngineFixture {
  public:
    void SetUp() override {
        EngineFixture::SetUp();
        tvx::Settings::resetInMemory();
        creations = 0;
        bullet = tvx::Object::create("Bullet");
        // Switched off before the component is added, so the template's own creation hook doesn't
        // run and the counter sees the copies alone.
        bullet->setActive(false);
        bullet->addComponent<Pooled>();
    }
    void TearDown() override {
        tvx::Settings::resetInMemory();
        EngineFixture::TearDown();
    }
    GameManager* makeManager(bool mobile, std::vector<Pool> pools = {}) {
        tvx::Object* o = tvx::Object::create("GameManager");
        // The manager reads its fields as it is switched on, so they have to be set while it is
        // off; pools assigned after that point would not be filled.
        o->setActive(false);
        auto* gm = o->addComponent<GameManager>();
        gm->mobile = mobile;
        gm->objectPooling = std::move(pools);
        o->setActive(true);
        return gm;
    }
    Pool pool(int size, bool expand) {
        Pool p;
        p.poolName = "bullets";
        p.objectsToPool = {bullet};
        p.maxPooledObject = size;
        p.expandPool = expand;
        return p;
    }

    tvx::Object* bullet = nullptr;
};

TEST_F(GameManagerTest, PublishesItselfAndMakesThePoolParents) {
    GameManager* gm = makeManager(false);
    EXPECT_EQ(GameManager::_gameManager.get(), gm);
    ASSERT_TRUE(gm->PoolParent);
    EXPECT_EQ(gm->PoolParent->name(), "Object Pooling");
    ASSERT_TRUE(gm->SplashesAndBlows);
    EXPECT_EQ(gm->SplashesAndBlows->name(), "Splashes And Blows");
    EXPECT_TRUE(tvx::log::contains("mobile controls are OFF!"));
}

TEST_F(GameManagerTest, TheStoredMobileKeyTurnsTouchControlsOn) {
    struct Case {
        bool stored, scene, expected;
    };
    // Either source is enough: the stored key alone, or the scene's own flag alone, turns the
    // controls on, and with neither they are off.
    for (const Case& c : {Case{false, false, false}, Case{false, true, true}, Case{true, false, true}}) {
        // Every case gets a fresh engine and empty settings, so no manager or stored key from the
        // case before can decide the result.
        TearDown();
        SetUp();
        if (c.stored) tvx::Settings::set("mobile", 0); // only presence counts
        tvx::Object* sticks = tvx::Object::create("Joysticks");
        tvx::Object* o = tvx::Object::create("GameManager");
        o->setActive(false);
        auto* gm = o->addComponent<GameManager>();
        gm->mobile = c.scene;
        gm->joystics = sticks;
        o->setActive(true);
        EXPECT_EQ(GameManager::Mobile, c.expected);
        EXPECT_EQ(gm->mobile, c.expected);
        EXPECT_EQ(sticks->activeSelf(), c.expected);
        EXPECT_TRUE(tvx::log::contains(c.expected ? "mobile controls are ON!" : "mobile controls are OFF!"));
    }
}

TEST_F(GameManagerTest, PoolsAreFilledWithCopiesThatHaveBeenOnOnce) {
    GameManager* gm = makeManager(false, {pool(3, false)});
    auto& objects = gm->objectPooling[0].objectsPool;
    ASSERT_EQ(objects.size(), 3u);
    // Three copies, three creations: each has been switched on once so its set-up is done before
    // play, though all are found switched off.
    EXPECT_EQ(creations, 3);
    for (auto& o : objects) {
        EXPECT_FALSE(o->activeSelf());
        EXPECT_EQ(o->parent(), gm->PoolParent.get());
    }
}

TEST_F(GameManagerTest, AFullPoolThatMayNotGrowYieldsNothing) {
    GameManager* gm = makeManager(false, {pool(2, false)});
    gm->GetObjectFromPool(0);
    gm->GetObjectFromPool(0);
    Pool& p = gm->objectPooling[0];
    // Both copies are switched on by the two requests above, so the pick finds none free, and with
    // growth forbidden it returns null and leaves the list at two.
    EXPECT_EQ(gm->GetPooledObject(p.expandPool, p.parent, p.objectsToPool, p.objectsPool), nullptr);
    EXPECT_EQ(p.objectsPool.size(), 2u);
}

TEST_F(GameManagerTest, AnEmptyGrowingPoolAddsOneObjectPerRequestWhileAllAreInUse) {
    GameManager* gm = makeManager(false, {pool(0, true)});
    Pool& p = gm->objectPooling[0];
    EXPECT_TRUE(p.objectsPool.empty());
    // The place is handed over through this field, so it must be set before the request that uses
    // it.
    gm->pooledObjectTempPosition = {5, 6, 0};
    gm->GetObjectFromPool(0);
    ASSERT_EQ(p.objectsPool.size(), 1u);
    EXPECT_TRUE(p.objectsPool[0]->activeInScene());
    EXPECT_EQ(p.objectsPool[0]->position(), glm::vec3(5, 6, 0));
    gm->GetObjectFromPool(0);
    EXPECT_EQ(p.objectsPool.size(), 2u);
    // With two copies in the list and the first switched off, the next request takes that one, so
    // the size stays at 2 instead of reaching 3.
    p.objectsPool[0]->setActive(false);
    gm->GetObjectFromPool(0);
    EXPECT_EQ(p.objectsPool.size(), 2u); // the returned one is reused
}

TEST_F(GameManagerTest, ATakenObjectCountsAsInUseOnlyOnceActivated) {
    GameManager* gm = makeManager(false, {pool(2, false)});
    Pool& p = gm->objectPooling[0];
    // This call picks without switching on, so the first copy is still free when the second call
    // looks; a caller has to activate what it gets before asking again.
    tvx::Object* a = gm->GetPooledObject(false, p.parent, p.objectsToPool, p.objectsPool);
    tvx::Object* b = gm->GetPooledObject(false, p.parent, p.objectsToPool, p.objectsPool);
    EXPECT_EQ(a, b);
}

TEST_F(GameManagerTest, SwitchingOffThePoolsParentFreesEveryObject) {
    GameManager* gm = makeManager(false, {pool(2, false)});
    gm->GetObjectFromPool(0);
    gm->GetObjectFromPool(0);
    Pool& p = gm->objectPooling[0];
    // The copies' own switches stay on; being under a switched-off parent is what makes them free,
    // so the first in the list comes back.
    gm->PoolParent->setActive(false);
    EXPECT_EQ(gm->GetPooledObject(false, p.parent, p.objectsToPool, p.objectsPool), p.objectsPool[0].get());
}

TEST_F(GameManagerTest, ARequestOutsideThePoolsOrWithoutTemplatesPlacesNothing) {
    // The first pool wants four copies but has no template to make them from; the second is sound
    // and shows that one bad entry doesn't stop the rest.
    Pool empty = pool(4, true);
    empty.objectsToPool.clear();
    GameManager* gm = makeManager(false, {empty, pool(1, false)});
    EXPECT_TRUE(gm->objectPooling[0].objectsPool.empty());
    EXPECT_EQ(gm->objectPooling[1].objectsPool.size(), 1u); // the other pools still fill
    gm->GetObjectFromPool(0);
    // With two pools the valid indexes are 0 and 1, so 7 and -1 lie beyond either end and must be
    // ignored.
    gm->GetObjectFromPool(7);
    gm->GetObjectFromPool(-1);
    EXPECT_TRUE(gm->objectPooling[0].objectsPool.empty());
}

TEST_F(GameManagerTest, APoolFarTooLargeStaysEmptyAndTheOthersStillFill) {
    // A size over the limit is refused outright, not cut down to 1000, and the next pool is filled
    // as usual.
    GameManager* gm = makeManager(false, {pool(2000000000, false), pool(2, false)});
    EXPECT_TRUE(gm->objectPooling[0].objectsPool.empty());
    EXPECT_EQ(gm->objectPooling[1].objectsPool.size(), 2u);
    EXPECT_TRUE(tvx::log::contains("GameManager: objectPooling[0].maxPooledObject of 2000000000 is more than "
                                   "1000; the pool stays empty."));
}

TEST_F(GameManagerTest, ASecondManagerReplacesTheFirstAndTheSlotFollowsIt) {
    // The object is kept rather than the component, because the replaced component is gone after
    // the next frame while its object remains.
    tvx::Object* first = &makeManager(false)->object();
    GameManager* second = makeManager(true);
    EXPECT_EQ(GameManager::_gameManager.get(), second);
    // The first manager's component is removed during this frame; its going must not empty the
    // slot that the second now holds.
    frames(1);
    EXPECT_EQ(GameManager::_gameManager.get(), second);
    EXPECT_EQ(first->getComponent<GameManager>(), nullptr);
    tvx::destroy(&second->object());
    frames(1);
    EXPECT_FALSE(GameManager::_gameManager);
}

} // namespace
