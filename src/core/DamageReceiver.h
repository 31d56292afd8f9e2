#pragma once
// The one way to be hurt. Enemy health, the player's health and breakable
// props implement it; a dealer finds it on what it touched and calls it
// without knowing which kind of thing that is. Whom a dealer may hurt (its
// tags, its layers, its `target`) is the dealer's own data.
#include "core/Damage.h"
#include "platform/Object.h"

namespace Tolvex {

class DamageReceiver {
  public:
    // `amount` as the dealer holds it: an integer damage arrives whole and a
    // float one exact, so each receiver keeps its own number type. Not
    // clamped, its sign not checked; death, if any, is the receiver's business.
    virtual void takeDamage(double amount, const DamageSource& source) = 0;

  protected:
    virtual ~DamageReceiver() = default;
};

// Deals `amount` to every receiver on `o` itself (an object keeps one, as a
// rule); returns how many took it.
int dealDamage(const tvx::Object& o, double amount, const DamageSource& source);

// The same on `o` or, when it has none, on the nearest parent that has one (a
// shape may sit on a child of the object that keeps the health).
int dealDamageAbove(const tvx::Object& o, double amount, const DamageSource& source);

// The source of a hit dealt by `dealer` itself: its name, the tag of the
// scene root it hangs under (the player's flames answer "Player") and where it
// stands now.
DamageSource damageSourceOf(const tvx::Object& dealer);

} // namespace Tolvex
