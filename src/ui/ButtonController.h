#pragma once
// What the buttons of a pausing panel and the game scenes' menus do: open and
// close the panel (the game stands still while it is open), load a scene,
// quit.
#include <boost/describe.hpp>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Object.h"

class ButtonController : public tvx::Component {
  public:
    tvx::Ref<tvx::Object> menuPanel; // the panel OpenShop shows and CloseShop hides

    // Shows the panel and stops the game clock.
    void OpenShop();
    // Hides the panel and lets the game clock run again.
    void CloseShop();
    // Time runs again, the stored settings are written, then the scene loads at once.
    void LoadScene(int SceneNumber);
    void Exit();
    // LoadScene of the scene it is in: a pausing panel's restart, the same in every level.
    // A mode of play that restarts its own way (a run's floor) takes it first.
    void Restart();
    // Set by such a mode: true when it restarted; false, or unset, reloads the scene.
    static inline bool (*modeRestart)() = nullptr;

    // True while the panel is shown (the pause key's toggle).
    bool panelOpen() const;

    BOOST_DESCRIBE_CLASS(ButtonController, (tvx::Component),
                         (menuPanel, OpenShop, CloseShop, LoadScene, Exit, Restart), (), ())
};
