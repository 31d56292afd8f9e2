#pragma once
// Shows a widget that takes no clicks as such: while the Selectable on the
// same object is not interactable (a weapon toggle at the group's limit), its
// texts and images are drawn faded.
#include <vector>

#include <boost/describe.hpp>
#include <glm/vec4.hpp>

#include "platform/Component.h"
#include "platform/Graphic.h"
#include "platform/Handle.h"
#include "platform/Selectable.h"

class LockedLook : public tvx::Component {
  public:
    float lockedAlpha = 0.35f; // the share of each colour's own alpha kept while locked

    void onStart() override;
    void onUpdate() override;

    BOOST_DESCRIBE_CLASS(LockedLook, (tvx::Component), (lockedAlpha), (), ())

  private:
    tvx::Ref<tvx::Selectable> widget_;
    std::vector<tvx::Ref<tvx::Graphic>> graphics_;
    std::vector<float> alphas_;
    bool locked_ = false;
};
