/*
 * Checks the pause keys before the closing keys and acts on at most one of them a frame, so a
 * single press cannot close the panel and open it again.
 */
#include "ui/PauseKey.h"

#include "platform/Input.h"

namespace {

bool anyDown(const std::vector<std::string>& keys) {
    for (const std::string& k : keys)
        if (!k.empty() && tvx::Input::getKeyDown(k)) return true;
    return false;
}

} // namespace

void PauseKey::onStart() {
    controller = getComponent<ButtonController>();
}

void PauseKey::onUpdate() {
    ButtonController* c = controller.get();
    if (!c) return;
    if (anyDown(keys)) {
        if (c->panelOpen())
            c->CloseShop();
        else
            c->OpenShop();
    } else if (c->panelOpen() && anyDown(closeKeys)) {
        c->CloseShop();
    }
}
