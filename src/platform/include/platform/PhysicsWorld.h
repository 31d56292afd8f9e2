#pragma once
// The 2D physics world: an engine service (tvx::Module) behind the RigidBody and
// Collider components.
//
//   auto& physics = tvx::PhysicsWorld::get();   // Engine::get().module<PhysicsWorld>()
//   if (auto hit = physics.raycast(origin, up, 100.0f, mask)) { ... hit.point ... }
//
// Every value the game sees is in world units (16 per grid cell); the scale the
// solver works in is private. The step, the callbacks and what queries see:
// src/platform/README.md, Physics.
#include <cstdint>
#include <limits>
#include <memory>
#include <span>

#include <glm/vec2.hpp>

#include "platform/Handle.h"
#include "platform/Module.h"
#include "platform/RaycastHit.h"

namespace tvx {

class Collider;
class Object;

namespace detail {
struct PhysicsImpl;
}

class PhysicsWorld : public Module {
  public:
    static constexpr int kLayerCount = 32;
    static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // The engine's world, made on first use; find() does not make one.
    static PhysicsWorld& get();
    static PhysicsWorld* find();

    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void physicsStep(float dt) override;

    // --- settings --------------------------------------------------------------------
    // A global switch: objects on layers a and b stop (or start again) colliding,
    // triggers included. Touching pairs part before the next step.
    void ignoreLayerCollision(int a, int b, bool ignore = true);
    bool getIgnoreLayerCollision(int a, int b) const;
    // The layers that objects on `layer` collide with, as a mask.
    uint32_t collisionMask(int layer) const;

    // World units per second squared; zero by default (the game is seen from
    // above). A gravity that is not a number is refused with a log line.
    void setGravity(glm::vec2 g);
    glm::vec2 gravity() const;
    // Whether queries report trigger colliders (default true).
    void setQueriesHitTriggers(bool on);
    bool queriesHitTriggers() const;
    // Whether a cast that starts inside a collider reports it at distance 0
    // (default true). When off, such colliders are left out of that cast.
    void setQueriesStartInColliders(bool on);
    bool queriesStartInColliders() const;

    // --- queries ---------------------------------------------------------------------
    // `direction` need not be unit length; a zero direction or distance makes a
    // zero-length cast, which reports what contains the origin (circle casts: what
    // the circle overlaps). Infinite distances are fine.
    RaycastHit raycast(glm::vec2 origin, glm::vec2 direction, float distance = kInfinity,
                       uint32_t layerMask = kAllLayers);
    RaycastHit linecast(glm::vec2 from, glm::vec2 to, uint32_t layerMask = kAllLayers);
    RaycastHit circlecast(glm::vec2 origin, float radius, glm::vec2 direction, float distance = kInfinity,
                          uint32_t layerMask = kAllLayers);
    // Every collider the cast touches, nearest first, one hit per collider (its
    // first); at most results.size() of them. Returns how many were written.
    int raycastAll(glm::vec2 origin, glm::vec2 direction, float distance, uint32_t layerMask,
                   std::span<RaycastHit> results);
    int linecastAll(glm::vec2 from, glm::vec2 to, uint32_t layerMask, std::span<RaycastHit> results);
    int circlecastAll(glm::vec2 origin, float radius, glm::vec2 direction, float distance, uint32_t layerMask,
                      std::span<RaycastHit> results);
    // Colliders touching or inside the circle, each once, into the caller's buffer.
    // Returns how many were written (at most results.size()).
    int overlapCircle(glm::vec2 center, float radius, uint32_t layerMask, std::span<Ref<Collider>> results);
    // The first collider overlapping the circle, or null.
    Collider* overlapCircle(glm::vec2 center, float radius, uint32_t layerMask = kAllLayers);

    // --- particles -------------------------------------------------------------------
    // The particle system reports one particle striking an object: every active,
    // enabled component on the particle system's object gets onParticleHit(hit), now.
    void reportParticleHit(Object& particleSystemObject, Object& hitObject);
    // Whether a particle on `particleLayer` should collide with objects on `layer`
    // according to the layer switches.
    bool layersCollide(int particleLayer, int layer) const;

    // --- upkeep ----------------------------------------------------------------------
    // Applies pending collider and body changes and game-side moves now; the step
    // does this by itself, queries apply only the first part.
    void syncTransforms();

    struct Stats {
        int bodies = 0;       // solver bodies, chunk bodies of tile maps included
        int fixtures = 0;     // solver shapes, tile-map pieces included
        int tileFixtures = 0; // pieces of tile-map colliders
        int touching = 0;     // touching collider pairs
    };
    Stats stats() const;

    detail::PhysicsImpl& impl() { return *impl_; }

  private:
    std::unique_ptr<detail::PhysicsImpl> impl_;
};

} // namespace tvx
