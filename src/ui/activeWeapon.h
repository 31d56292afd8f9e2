#pragma once
// Keeps two objects shown whatever switches them off (the panel's frame and
// the weapon in hand's mount, say).
#include <boost/describe.hpp>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Object.h"

class activeWeapon : public tvx::Component {
  public:
    tvx::Ref<tvx::Object> weapone1;
    tvx::Ref<tvx::Object> weapon2;

    void onUpdate() override;

    BOOST_DESCRIBE_CLASS(activeWeapon, (tvx::Component), (weapone1, weapon2), (), ())
};
