#pragma once
// The meeting point of a pooled grenade and the weapon that throws it. A
// grenade bursts into child grenades and explodes into an effect, both taken
// from its thrower's pools; the thrower points each grenade it makes back at
// itself. Each side knows the other only through these two interfaces, so the
// grenades (hazards/) and the launcher (weapons/) include neither the other.
#include <cstdint>
#include <optional>

namespace tvx {
class Component;
class Object;
} // namespace tvx

namespace Tolvex {

// What a grenade draws on: its thrower's pools. Both return a copy not yet
// switched on, or nullptr when the pool can give none; `missing` is set, and
// nothing is taken, when the pool has a template slot left unassigned.
class GrenadeSupply {
  public:
    virtual tvx::Object* takeChildGrenade(bool& missing) = 0;
    virtual tvx::Object* takeChildExplosion(bool& missing) = 0;

  protected:
    ~GrenadeSupply() = default;
};

// What a thrower tells each grenade copy it makes: where its children and its
// explosion come from (a component that is also a GrenadeSupply).
class SuppliedGrenade {
  public:
    virtual void setSupply(tvx::Component* thrower) = 0;
    // What it deals from now on, as its weapon's record gives it: to what it
    // touches and to a wall cell it strikes (none: it keeps its own).
    virtual void setPrice(std::optional<int32_t> damage, std::optional<int32_t> wallDamage) = 0;

  protected:
    ~SuppliedGrenade() = default;
};

} // namespace Tolvex
