#pragma once
// Something a widget draws: an image or a text. Graphics under a canvas draw
// in hierarchy order (later siblings on top) and, when `raycastTarget` is set,
// catch pointers for their object and its parents.
#include <boost/describe.hpp>
#include <glm/glm.hpp>

#include "platform/Component.h"

namespace tvx {

class Graphic : public Component {
  public:
    // Red, green, blue, alpha; each channel is clamped to [0, 1] when drawn.
    glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
    bool raycastTarget = true;

    BOOST_DESCRIBE_CLASS(Graphic, (Component), (color, raycastTarget), (), ())
};

} // namespace tvx
