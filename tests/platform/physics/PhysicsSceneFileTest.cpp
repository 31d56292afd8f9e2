// Physics components in scene files: names, fields by name, defaults, bad values.
#include "PhysicsFixture.h"
#include "platform/Reflection.h"
#include "platform/SceneFile.h"

using namespace tvx;

namespace tvxtest {
namespace {

// Scenes are given as JSON text, and the tests check what the reader makes of them: either a scene
// whose objects carry the written values, or a failure with a message. The good scene is handed to
// the engine and then stepped, so its values are proved by how bodies and rays behave as well as
// by reading fields back.
class PhysicsSceneFileTest : public PhysicsFixture {
  protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        // Comes after the base set-up and before any test parses text that refers to components by
        // type name.
        registerPlatformComponents();
    }
};

TEST_F(PhysicsSceneFileTest, FieldsReadByNameAndTheSceneCollides) {
    const char* text = R"({"objects": [
        {"name": "Wall", "layer": 3, "position": [40, 0, 0],
         "components": [{"type": "BoxCollider2D", "size": [8, 64], "friction": 0}]},
        {"name": "Ball", "position": [0, 0, 0],
         "components": [{"type": "RigidBody2D", "freezeRotation": true, "mass": 2, "linearDrag": 0},
                        {"type": "CircleCollider2D", "radius": 3, "offset": [0, 1]}]},
        {"name": "Zone", "position": [0, 100, 0],
         "components": [{"type": "RigidBody2D", "bodyType": "Kinematic"},
                        {"type": "CircleCollider2D", "isTrigger": true}]}]})";
    std::string error;
    auto loaded = SceneFile::fromText(text, "scenes/physics.json", &error);
    ASSERT_TRUE(loaded) << error;
    // Ownership of the scene moves to the engine here, so later lookups go through scene() and not
    // through `loaded`.
    Engine::get().switchScene(std::move(loaded));

    Object* ball = scene().find("Ball");
    Object* zone = scene().find("Zone");
    ASSERT_TRUE(ball && zone);
    auto* rb = ball->getComponent<RigidBody>();
    EXPECT_TRUE(rb->freezeRotation);
    EXPECT_EQ(rb->mass, 2.0f);
    EXPECT_EQ(rb->bodyType, BodyType::Dynamic); // left out: the default
    EXPECT_EQ(ball->getComponent<CircleCollider>()->radius, 3.0f);
    EXPECT_EQ(zone->getComponent<RigidBody>()->bodyType, BodyType::Kinematic);
    EXPECT_TRUE(zone->getComponent<CircleCollider>()->isTrigger);
    // The zone's text gives no radius, so 8 is the default.
    EXPECT_EQ(zone->getComponent<CircleCollider>()->radius, 8.0f);

    // Twenty steps of 0.02 s at 200 units a second would carry the ball to x = 80. The wall is 8
    // wide around x = 40, so its near face is at 36 and a ball of radius 3 rests at 33.
    rb->setVelocity({200, 0});
    steps(20);
    EXPECT_NEAR(ball->position().x, 36.0f - 3.0f, 0.5f); // stopped by the wall's face
    // At y = 20 the ray passes above the ball and still meets the wall, which reaches up to y =
    // 32. The mask holds layer 3 alone, so a hit also shows that the layer was read.
    RaycastHit hit = physics().raycast({0, 20}, {1, 0}, 100, 1u << 3);
    EXPECT_EQ(hit.object.get(), scene().find("Wall"));
}

TEST_F(PhysicsSceneFileTest, AnUnknownBodyTypeIsNamedWithItsPlace) {
    const char* text = R"({"objects": [{"name": "Ball",
        "components": [{"type": "RigidBody2D", "bodyType": "Floating"}]}]})";
    std::string error;
    EXPECT_FALSE(SceneFile::fromText(text, "scenes/bad.json", &error));
    EXPECT_NE(error.find("scenes/bad.json"), std::string::npos) << error;
    EXPECT_NE(error.find("bodyType"), std::string::npos) << error;
}

} // namespace
} // namespace tvxtest
