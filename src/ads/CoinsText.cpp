/*
 * Finds the Text once, then rewrites it every frame from the stored count, taking 0 when none is
 * stored.
 */
#include "ads/CoinsText.h"

#include <string>

#include "core/StoredKeys.h"
#include "platform/Object.h"
#include "platform/Settings.h"

void CoinsText::onCreate() {
    text = object().getComponent<tvx::Text>();
}

void CoinsText::onUpdate() {
    if (tvx::Text* t = text.get())
        t->text = "Coins: " + std::to_string(tvx::Settings::get(Tolvex::StoredKeys::coins, 0));
}
