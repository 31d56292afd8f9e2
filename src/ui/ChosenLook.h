#pragma once
// Shows a card that is not chosen as such: while the Toggle on the same object
// is off, the colours of its images and texts are multiplied by `dimShare`
// (the plate under them, `keep`, stays as it is, so a chosen card's gold is
// the only bright one). It changes the colours only, never their alpha, which
// LockedLook fades at the group's limit, so the two looks stack.
#include <string>
#include <vector>

#include <boost/describe.hpp>
#include <glm/vec3.hpp>

#include "platform/Component.h"
#include "platform/Graphic.h"
#include "platform/Handle.h"
#include "platform/Toggle.h"

class ChosenLook : public tvx::Component {
  public:
    float dimShare = 0.75f;
    std::vector<std::string> keep{"Box", "Check"}; // names of the children left undimmed

    void onStart() override;
    void onUpdate() override;

    BOOST_DESCRIBE_CLASS(ChosenLook, (tvx::Component), (dimShare, keep), (), ())

  private:
    void show(bool chosen);
    tvx::Ref<tvx::Toggle> toggle_;
    std::vector<tvx::Ref<tvx::Graphic>> graphics_;
    std::vector<glm::vec3> colours_;
    int shown_ = -1; // -1 before the first frame, then 0 dim, 1 lit
};
