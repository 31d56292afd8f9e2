/*
 * Passes the enable step straight on to the event list.
 */
#include "core/OnEnableEvents.h"

void OnEnableEvents::onEnable() {
    onEnableEvents.invoke();
}
