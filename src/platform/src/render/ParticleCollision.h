#pragma once
// How particles ask the physics world what they hit. The physics service
// installs the cast when it starts; without one, colliding particles fly
// through everything.
#include <cstdint>

#include <glm/glm.hpp>

namespace tvx {
class Object;
}

namespace tvx::detail {

struct ParticleContact {
    Object* object = nullptr;
    glm::vec2 point{0.0f};
    glm::vec2 normal{0.0f};
};

// The first collider on `mask` that the segment a -> b meets.
using ParticleCast = bool (*)(glm::vec2 a, glm::vec2 b, uint32_t mask, ParticleContact& hit);
void setParticleCast(ParticleCast cast);
ParticleCast particleCast();

} // namespace tvx::detail
