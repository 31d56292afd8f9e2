#include "core/TimedDisable.h"

#include "platform/Object.h"

void TimedDisable::onEnable() {
    invoke("disable", time);
}

// A countdown left from an earlier activation would cut the next one short.
void TimedDisable::onDisable() {
    cancelInvoke("disable");
}

void TimedDisable::disable() {
    object().setActive(false);
}
