#include "ui/AppPause.h"

#include <vector>

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "ui/PauseKey.h"

void pauseOnAppEvent(tvx::AppEvent e) {
    if (e != tvx::AppEvent::Background && e != tvx::AppEvent::FocusLost) return;
    std::vector<PauseKey*> keys;
    tvx::Engine::get().scene().findComponents(keys);
    for (PauseKey* k : keys) {
        // Its own first frame may not have come yet: the controller is on the same object.
        ButtonController* c = k->getComponent<ButtonController>();
        if (c && !c->panelOpen()) c->OpenShop();
    }
}
