#pragma once
// The scene's table of layers that never meet: each pair named here stops
// colliding as the scene starts (a global physics setting, so it outlasts the
// scene; a later scene naming the same pairs changes nothing). Enemy bullets,
// say, pass through the enemies that fire them.
#include <vector>

#include <boost/describe.hpp>
#include <glm/glm.hpp>

#include "platform/Component.h"

class IgnoreLayerCollisions : public tvx::Component {
  public:
    std::vector<glm::ivec2> pairs; // layers 0 to 31

    void onCreate() override;

    BOOST_DESCRIBE_CLASS(IgnoreLayerCollisions, (tvx::Component), (pairs), (), ())
};
