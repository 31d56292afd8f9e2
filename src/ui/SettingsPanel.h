#pragma once
// The menu's settings: two volumes, screen shake, the aim assist, where the
// touch sticks sit and which hand they are for, auto-fire and vibration. Each change is stored in the
// preferences file at once; the panel shows the stored values when opened.
#include <boost/describe.hpp>

#include "platform/Button.h"
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Slider.h"
#include "platform/Text.h"
#include "platform/Toggle.h"

class SettingsPanel : public tvx::Component {
  public:
    tvx::Ref<tvx::Slider> musicSlider;
    tvx::Ref<tvx::Slider> effectsSlider;
    tvx::Ref<tvx::Toggle> shakeToggle;
    tvx::Ref<tvx::Button> aimButton;
    tvx::Ref<tvx::Text> aimLabel;
    tvx::Ref<tvx::Toggle> floatingToggle;
    tvx::Ref<tvx::Toggle> leftHandedToggle;
    tvx::Ref<tvx::Toggle> autoFireToggle;
    tvx::Ref<tvx::Toggle> hapticsToggle;

    void onCreate() override;
    void onEnable() override;

    // Steps the aim assist: off, nearest target, random target, off again.
    void NextAimAssist();

    BOOST_DESCRIBE_CLASS(SettingsPanel, (tvx::Component),
                         (musicSlider, effectsSlider, shakeToggle, aimButton, aimLabel, floatingToggle,
                          leftHandedToggle, autoFireToggle, hapticsToggle, NextAimAssist),
                         (), ())

  private:
    void showAim();
};
