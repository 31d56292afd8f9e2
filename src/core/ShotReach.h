#pragma once
// A shot that can say how far it goes: implemented by the component that flies
// a bullet or a rocket, and read from a gun's template of its shots, so that a
// gun knows its reach without knowing what kind of shot it fires.
namespace Tolvex {

class ShotReach {
  public:
    // World units from the muzzle before the shot switches itself off.
    virtual float flightReach() const = 0;

  protected:
    virtual ~ShotReach() = default;
};

} // namespace Tolvex
