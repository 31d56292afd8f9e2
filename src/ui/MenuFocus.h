#pragma once
// Keyboard and controller play of a menu: a focus, drawn as `focusFrame`
// around one widget, moves between the buttons, toggles and sliders under this
// object with the arrows, W A S D, the left stick or the d-pad; Return or the
// controller's A works the focused widget (a slider instead takes left and
// right); Escape or B presses `backButton`. Mouse and touch keep working as
// they do anyway, and a widget pressed by a pointer takes the focus.
//
// A menu inside a menu (a panel with its own MenuFocus) takes the keys while
// it is shown; its widgets are its own, never the outer menu's.
#include <cstdint>
#include <string>
#include <vector>

#include <boost/describe.hpp>
#include <glm/vec2.hpp>

#include "platform/Button.h"
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Object.h"
#include "platform/Selectable.h"

class MenuFocus : public tvx::Component {
  public:
    tvx::Ref<tvx::Object> focusFrame;     // moved over the focused widget
    tvx::Ref<tvx::Selectable> firstFocus; // focused when the menu is shown; else the topmost
    tvx::Ref<tvx::Button> backButton;     // pressed by Escape / B; none: they do nothing
    std::vector<std::string> pressKeys{"Return", "Keypad Enter", "Controller A"};
    std::vector<std::string> backKeys{"Escape", "Controller B"};
    float sliderStep = 0.1f;
    float focusPadding = 10; // canvas units the frame stands out around the widget

    tvx::Ref<tvx::Selectable> focused;

    void onEnable() override;
    void onUpdate() override;

    // The widgets this menu moves between: shown and interactable, not a nested menu's.
    void candidates(std::vector<tvx::Selectable*>& out) const;
    // Moves the focus to the nearest widget in `direction` (screen terms, y up).
    void move(glm::vec2 direction);
    // Works the focused widget as a click would.
    void pressFocused();

    BOOST_DESCRIBE_CLASS(MenuFocus, (tvx::Component),
                         (focusFrame, firstFocus, backButton, pressKeys, backKeys, sliderStep, focusPadding),
                         (), ())

  private:
    bool nestedMenuShown() const;
    void placeFrame();
    glm::ivec2 heldDirection() const;

    uint64_t shownAtFrame_ = 0;
    glm::ivec2 lastDirection_{0, 0};
};
