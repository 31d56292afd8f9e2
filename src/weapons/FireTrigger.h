#pragma once
// The player's trigger in one frame, whichever device pulls it: the fire key,
// the mouse's left button, a controller's trigger, or on touch screens the
// fire button or the fire stick. Every player weapon reads this one state
// (PlayerWeapon::readTrigger fills it once a frame), so a weapon never asks
// a device itself.
namespace Tolvex {

struct FireTrigger {
    // Some input went down this frame: a new press, also beside another input
    // already held (a weapon that fires once per press fires on each).
    bool pressed = false;
    // At least one input is held.
    bool held = false;
    // The last input held came up this frame: the trigger is let go.
    bool released = false;

    // The next frame's state, from whether any input is held now and whether
    // any went down.
    void next(bool heldNow, bool pressedNow) {
        released = held && !heldNow;
        held = heldNow;
        pressed = pressedNow;
    }
};

} // namespace Tolvex
