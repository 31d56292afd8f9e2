#pragma once
// A horizontal bar with a value from 0 to 1, drawn as its background with the
// left value() part filled: loading progress, volume. An interactable slider
// follows a pointer pressed or dragged on it.
#include <boost/describe.hpp>
#include <glm/glm.hpp>

#include "platform/Selectable.h"
#include "platform/UiEvent.h"

namespace tvx {

class Slider : public Selectable {
  public:
    glm::vec4 backgroundColor{0.2f, 0.2f, 0.2f, 0.8f};
    glm::vec4 fillColor{0.3f, 0.8f, 0.3f, 1.0f};
    UiEvent<float> onValueChanged;

    float value() const { return value_; }
    // Clamped to [0, 1]; listeners hear of actual changes only.
    void setValue(float value);

    void onPointerDown(const PointerEvent& e) override;
    void onPointerDrag(const PointerEvent& e) override;

    BOOST_DESCRIBE_CLASS(Slider, (Selectable), (backgroundColor, fillColor, onValueChanged, setValue), (),
                         (value_))

  private:
    void follow(const PointerEvent& e);
    float value_ = 0.0f;
};

} // namespace tvx
