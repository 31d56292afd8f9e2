#pragma once
// The game's answer when the app leaves the foreground (the background, or a
// window that loses the focus): every pause key in the scene opens its panel,
// as the player's Escape would, and coming back leaves it open until the
// player resumes. A scene without one (the loader, the menu) has only its
// sound paused and its files written, which the engine does itself.
#include "platform/AppEvent.h"

void pauseOnAppEvent(tvx::AppEvent e);
