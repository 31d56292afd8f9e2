#pragma once
// The picture of one laser shot, on a pooled beam with a two-point line: the
// tip runs out from the start towards the end marker by a fixed share a frame,
// and once it is near the end the line thins by `widthSpeed` a second until it
// is gone, when the beam switches itself off (back to its launcher's pool).
#include <boost/describe.hpp>
#include <glm/vec3.hpp>

#include "platform/Collider.h"
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/LineRenderer.h"
#include "platform/Object.h"

namespace Tolvex {

class Laser : public tvx::Component {
  public:
    // Set by the launcher before it switches the beam on.
    tvx::Ref<tvx::Object> startposition; // the beam object itself
    float startWidth = 0;
    tvx::Ref<tvx::Collider> hitCollider; // the end marker's shape
    float lineDrawSpeed = 0;             // divides the growth step
    float widthSpeed = 0;                // width units a second

    tvx::Ref<tvx::LineRenderer> l;
    bool le = false; // growing
    bool en = false; // thinning
    float dist = 0;
    glm::vec3 endPosition{0, 1, 0};
    float counter = 0;

    void onStart() override;
    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;

    BOOST_DESCRIBE_CLASS(Laser, (tvx::Component),
                         (startposition, startWidth, hitCollider, lineDrawSpeed, widthSpeed, l, le, en, dist,
                          endPosition, counter),
                         (), ())

  private:
    void findLine();
    glm::vec3 start() const;
    void changeLength();
    void changeWidth();
};

} // namespace Tolvex
