/*
 * Schedules the destruction once, on start, with the delay set by then.
 */
#include "core/TimedDestroy.h"

#include "platform/Object.h"

void TimedDestroy::onStart() {
    tvx::destroy(&object(), delay);
}
