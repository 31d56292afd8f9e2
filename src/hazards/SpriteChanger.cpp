/*
 * Opens once on the player's touch, then picks a spot for each prefab by drawing random points and
 * asking the physics world whether they are clear. onStart must have run first for the spawns to
 * be shifted by half a grid cell; without a grid the shift stays zero.
 */
#include "hazards/SpriteChanger.h"

#include <array>

#include "hazards/PropsRecord.h"
#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/PhysicsWorld.h"
#include "platform/Random.h"
#include "platform/SpriteRenderer.h"
#include "platform/TileMap.h"

void SpriteChanger::onStart() {
    if (const tvx::Grid* grid = tvx::Engine::get().scene().findComponent<tvx::Grid>())
        posOffset = glm::vec2(grid->cellSize) * 0.5f;
}

void SpriteChanger::onTrigger(tvx::Collider& other) {
    if (other.object().tag() != playerTag) return;
    // Off for good, so it opens once however long the player stands on it.
    if (tvx::Collider* own = getComponent<tvx::Collider>()) own->setEnabled(false);
    if (tvx::SpriteRenderer* sprite = getComponent<tvx::SpriteRenderer>()) sprite->sprite = change;
    Tolvex::PropsRecord::open(object());

    pos = glm::vec2(object().position());
    tvx::PhysicsWorld& physics = tvx::PhysicsWorld::get();
    std::array<tvx::Ref<tvx::Collider>, 2> found; // one in the way is enough to say no
    int tries = 0;
    for (const tvx::Ref<tvx::Object>& prefab : prefabs) {
        glm::vec2 q;
        for (;;) {
            q = pos + tvx::Random::insideUnitCircle() * radius;
            ++tries;
            const int inTheWay = physics.overlapCircle(q, kClearRadius, uint32_t(layers), found);
            // The count is not reset between prefabs: if the first one uses up all 40 draws, each
            // later one gets a single draw and takes it, blocked or not.
            if (inTheWay == 0 || tries >= kMaxTries) break;
        }
        pos = q;
        onObjectSpawn.invoke();
        if (const tvx::Object* original = prefab.get())
            tvx::instantiate(*original, glm::vec3(pos + posOffset, 0.0f), glm::quat(1, 0, 0, 0));
    }
}
