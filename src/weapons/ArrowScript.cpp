/*
 * Carries an arrow from switch-on to its end. Enabling it readies its physics and starts the
 * timer; a contact with the tag it is aimed at deals damage, one with a wall attaches it, and
 * either way pin() ends the flight. From then on pinned_ makes further contacts do nothing.
 */
#include "weapons/ArrowScript.h"

#include "core/DamageReceiver.h"
#include "platform/Collider.h"
#include "platform/Collision.h"
#include "platform/Object.h"
#include "platform/RigidBody.h"

void ArrowScript::onEnable() {
    if (tvx::RigidBody* rb = getComponent<tvx::RigidBody>()) {
        rb->setKinematic(false);
        rb->setFreezeRotation(false);
    }
    if (tvx::BoxCollider* box = getComponent<tvx::BoxCollider>()) box->setEnabled(true);
    invoke("destroy", timer);
}

void ArrowScript::onDisable() {
    // Drops the pending `destroy`, so the timer of one switch-on can't cut the next one short.
    cancelInvoke();
}

void ArrowScript::destroy() {
    object().setActive(false);
}

void ArrowScript::pin() {
    if (pinned_) return;
    pinned_ = true;
    tvx::RigidBody* rb = getComponent<tvx::RigidBody>();
    tvx::BoxCollider* box = getComponent<tvx::BoxCollider>();
    if (rb) {
        rb->setVelocity({0.0f, 0.0f});
        rb->setKinematic(true);
        rb->setFreezeRotation(true);
    }
    if (box) box->setEnabled(false);
    // For good: a pinned arrow never flies again.
    if (rb) tvx::destroy(rb);
    if (box) tvx::destroy(box);
}

void ArrowScript::hurt(const tvx::Object& victim) const {
    Tolvex::dealDamage(victim, Damage, Tolvex::damageSourceOf(object()));
}

void ArrowScript::onContact(const tvx::Collision& c) {
    tvx::Object* other = c.other.get();
    if (!other || pinned_) return;
    bool struck = false;
    if (_target == Tolvex::target::player && other->compareTag(playerTag)) {
        onArrowImpact.invoke();
        // The arrow jumps to the victim's position but isn't parented to it, so it stays behind
        // when the victim moves on.
        object().setPosition(other->position());
        hurt(*other);
        struck = true;
    } else if (_target == Tolvex::target::enemies && other->compareTag(enemyTag)) {
        onArrowImpact.invoke();
        object().setPosition(other->position());
        hurt(*other);
        struck = true;
    }
    // Tested whatever the target is, so arrows aimed at either side stick in walls.
    if (other->compareTag(wallTag)) {
        onArrowImpact.invoke();
        // It stays where it struck and moves with the wall.
        object().setParent(other);
        struck = true;
    }
    if (struck) pin();
}
