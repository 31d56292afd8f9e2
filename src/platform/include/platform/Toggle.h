#pragma once
// An on/off switch: each click flips it. Whoever changes the state (a click or
// code) raises onValueChanged with the new state, once per actual change.
// `graphic` (the check mark) is shown while the toggle is on.
#include <boost/describe.hpp>

#include "platform/Graphic.h"
#include "platform/Selectable.h"
#include "platform/UiEvent.h"

namespace tvx {

class Toggle : public Selectable {
  public:
    Ref<Graphic> graphic;
    UiEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void setIsOn(bool on);
    // Changes the state without telling the listeners (restoring saved state).
    void setIsOnWithoutNotify(bool on);

    void onEnable() override;
    void onPointerUp(const PointerEvent& e) override;

    BOOST_DESCRIBE_CLASS(Toggle, (Selectable), (graphic, onValueChanged, setIsOn), (), (isOn_))

  private:
    void showGraphic() const;
    bool isOn_ = true;
};

} // namespace tvx
