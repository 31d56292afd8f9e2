/*
 * Sets the toggle once, at start, from whether the key exists; its value is not read.
 */
#include "ui/StoredKeyToggle.h"

#include "platform/Object.h"
#include "platform/Settings.h"
#include "platform/Toggle.h"

void StoredKeyToggle::onStart() {
    if (tvx::Toggle* t = getComponent<tvx::Toggle>()) t->setIsOnWithoutNotify(tvx::Settings::has(key));
}
