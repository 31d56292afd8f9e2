#pragma once
// A spent shell casing: thrown by the machine gun, it skids for a moment, is
// then held still where it lies, and switches itself off (back to the gun's
// pool) a little later. The gun undoes the hold when it throws it again.
#include <boost/describe.hpp>

#include "platform/Collider.h"
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/RigidBody.h"

class ShellScript : public tvx::Component {
  public:
    float timer = 1;        // seconds from the throw until it switches off
    float Disabletimer = 0; // seconds from the throw until it stops moving
    tvx::Ref<tvx::RigidBody> rb;
    tvx::Ref<tvx::BoxCollider> bc;
    float timer1 = 0; // count-downs of timer and Disabletimer
    float timer2 = 0;

    void onCreate() override;
    void onUpdate() override;

    BOOST_DESCRIBE_CLASS(ShellScript, (tvx::Component), (timer, Disabletimer, rb, bc, timer1, timer2), (), ())
};
