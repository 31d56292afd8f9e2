#pragma once
// A soft glow: added over the scene after the scene was dimmed to the main
// camera's ambientLight, so lights read as light, not as paint.
#include <glm/glm.hpp>

#include "platform/Component.h"

namespace tvx {

class PointLight : public Component {
  public:
    bool on = true;
    float intensity = 1.0f; // 0 shows nothing; above 1 saturates sooner
    float range = 48.0f;    // glow radius, world units
    glm::vec4 color{1.0f, 0.85f, 0.6f, 1.0f};

    bool shines() const { return on && intensity > 0.0f && range > 0.0f && isActiveAndEnabled(); }

    void onEnable() override;
    void onDisable() override;

    BOOST_DESCRIBE_CLASS(PointLight, (Component), (on, intensity, range, color), (), ())

  private:
    int registryIndex_ = -1;
};

} // namespace tvx
