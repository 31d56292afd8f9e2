#pragma once
// A polyline of quads, coloured from startColor to endColor along its length
// and as wide as startWidth..endWidth times widthMultiplier (world units);
// painted over what is below, or added to it (additive) for beams that glow.
// Points in local space follow the object's full transform (3D rotation
// included) and are then seen from above (z dropped).
#include <vector>

#include <glm/glm.hpp>

#include "platform/Drawable.h"

namespace tvx {

class LineRenderer : public Drawable {
  public:
    std::vector<glm::vec3> positions;
    bool useWorldSpace = true;
    bool loop = false;     // joins the last point back to the first
    bool additive = false; // adds its colour to what is below (glows) instead of painting over it
    glm::vec4 startColor{1, 1, 1, 1};
    glm::vec4 endColor{1, 1, 1, 1};
    float startWidth = 1.0f;
    float endWidth = 1.0f;
    float widthMultiplier = 1.0f;

    int positionCount() const { return int(positions.size()); }
    void setPositionCount(int count);         // new points start at the origin
    void setPosition(int index, glm::vec3 p); // out of range: logged, ignored
    glm::vec3 getPosition(int index) const;
    void setPositions(const std::vector<glm::vec3>& points);
    // Point i in world space.
    glm::vec3 worldPoint(int index) const;

    void onEnable() override;
    void onDisable() override;

    BOOST_DESCRIBE_CLASS(LineRenderer, (Drawable),
                         (positions, useWorldSpace, loop, additive, startColor, endColor, startWidth,
                          endWidth, widthMultiplier),
                         (), ())
};

} // namespace tvx
