#pragma once
// A shot that carries its price: implemented by the component of a bullet or a
// rocket that flies, filled by the weapon as it fires the shot, and read by
// whatever the shot touches. A pooled shot is priced again at every firing.
#include <optional>

#include "core/Damage.h"
#include "platform/Object.h"

namespace Tolvex {

class DamageCarrier {
  public:
    std::optional<Damage> carried; // empty until something fires it

  protected:
    virtual ~DamageCarrier() = default;
};

// What the shot `o` carries, or null when it carries nothing (nothing fired
// it, or it is no shot at all).
inline const Damage* carriedDamageOf(const tvx::Object& o) {
    const DamageCarrier* c = o.getComponent<DamageCarrier>();
    return c && c->carried ? &*c->carried : nullptr;
}

} // namespace Tolvex
