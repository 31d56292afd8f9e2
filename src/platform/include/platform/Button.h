#pragma once
// A push button: a press that is released over the same button is a click.
// A release elsewhere cancels it, as does a button that is not interactable.
#include <boost/describe.hpp>

#include "platform/Listeners.h"
#include "platform/Selectable.h"

namespace tvx {

class Button : public Selectable {
  public:
    // Run on each click.
    Listeners<> onClick;

    // Clicks the button as a pointer would (ignored when not interactable).
    void press();

    void onPointerUp(const PointerEvent& e) override;

    BOOST_DESCRIBE_CLASS(Button, (Selectable), (), (), ())
};

} // namespace tvx
