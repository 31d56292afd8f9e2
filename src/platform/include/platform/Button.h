#pragma once
// A push button: a press that is released over the same button is a click.
// A release elsewhere cancels it, as does a button that is not interactable.
#include <boost/describe.hpp>

#include "platform/Selectable.h"
#include "platform/UiEvent.h"

namespace tvx {

class Button : public Selectable {
  public:
    // Run on each click.
    UiEvent<> onClick;

    // Clicks the button as a pointer would (ignored when not interactable).
    void press();

    void onPointerUp(const PointerEvent& e) override;

    BOOST_DESCRIBE_CLASS(Button, (Selectable), (onClick, press), (), ())
};

} // namespace tvx
