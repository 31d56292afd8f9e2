#pragma once
// Widgets the user works: buttons, toggles, sliders. A Selectable catches
// pointers over its UiRect even without a graphic; a non-interactable one
// still catches them (so they do not fall through to what lies below) but
// ignores them.
#include <boost/describe.hpp>

#include "platform/Component.h"

namespace tvx {

class Selectable : public Component {
  public:
    bool interactable = true;

    BOOST_DESCRIBE_CLASS(Selectable, (Component), (interactable), (), ())
};

} // namespace tvx
