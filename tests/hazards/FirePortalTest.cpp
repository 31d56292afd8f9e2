// The fire portal: the player walking in leaves for the loader; anything else
// walks through.
#include <gtest/gtest.h>

#include "hazards/FirePortal.h"
#include "hazards/PropsRecord.h"
#include "platform/Collider.h"
#include "platform/Object.h"
#include "platform/RigidBody.h"
#include "platform/SceneManager.h"
#include "support/GameFixture.h"

namespace {

// Loads a real level, so that leaving it is a visible change of scene number, and puts a trigger
// portal far outside it where nothing else can touch it.
class FirePortalTest : public tvxtest::GameFixture {
  protected:
    FirePortalTest() : GameFixture(9) {}
    void SetUp() override {
        GameFixture::SetUp();
        // The record is static and outlives a test, so it is cleared for the count of portals to
        // start at zero.
        Tolvex::PropsRecord::reset();
        ASSERT_TRUE(tvx::SceneManager::loadBuildList());
        ASSERT_TRUE(tvx::SceneManager::loadScene(3)); // somewhere that is not the loader
        tvx::Object* portal = tvx::Object::create("Fire Portal");
        portal->setPosition({5000, 5000, 0}); // clear of the level
        portal->addComponent<tvx::CircleCollider>()->isTrigger = true;
        portal->addComponent<FirePortal>();
    }
    // Starts 100 units above the portal. Without gravity it stays there until a test moves it.
    static tvx::Object* walker(const char* tag) {
        tvx::Object* o = tvx::Object::create(std::string(tag) + " walker");
        o->setTag(tag);
        o->setPosition({5000, 5100, 0});
        o->addComponent<tvx::RigidBody>()->gravityScale = 0;
        o->addComponent<tvx::CircleCollider>()->radius = 5;
        return o;
    }
};

TEST_F(FirePortalTest, ThePlayerWalkingInOpensTheLoader) {
    tvx::Object* enemy = walker("Enemy");
    tvx::Object* player = walker("Player");
    // A frame with both walkers outside comes first, so that moving one in counts as an entry.
    frames(1);
    enemy->setPosition({5000, 5000, 0});
    frames(2);
    EXPECT_EQ(tvx::SceneManager::currentSceneNumber(), 3) << "an enemy walks through";
    player->setPosition({5000, 5000, 0});
    frames(1);
    EXPECT_EQ(tvx::SceneManager::currentSceneNumber(), FirePortal::kLoaderScene);
    // Exactly one, so the enemy's earlier passage was not recorded either.
    EXPECT_EQ(Tolvex::PropsRecord::portals, 1);
}

} // namespace
