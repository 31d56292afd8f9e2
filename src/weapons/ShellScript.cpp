#include "weapons/ShellScript.h"

#include "platform/Object.h"
#include "platform/Time.h"

void ShellScript::onCreate() {
    rb = getComponent<tvx::RigidBody>();
    bc = getComponent<tvx::BoxCollider>();
    timer1 = timer;
    timer2 = Disabletimer;
}

void ShellScript::onUpdate() {
    const float dt = tvx::Time::deltaTime();
    timer1 -= dt;
    timer2 -= dt;
    if (timer2 <= 0) {
        // Held still: written only when something is left to stop, so a shell
        // lying on the ground costs the physics nothing.
        if (tvx::RigidBody* body = rb.get()) {
            if (body->velocity() != glm::vec2(0.0f)) body->setVelocity({0.0f, 0.0f});
            if (!body->isKinematic()) body->setKinematic(true);
            if (!body->freezeRotation) body->setFreezeRotation(true);
        }
        if (tvx::BoxCollider* box = bc.get(); box && box->enabled()) box->setEnabled(false);
    }
    if (timer1 <= 0) {
        object().setActive(false);
        timer1 = timer;
        timer2 = Disabletimer;
    }
}
