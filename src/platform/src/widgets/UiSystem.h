#pragma once
// The engine's user-interface module: finds the widget under a pointer and
// delivers presses, drags and releases to it.
#include <map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/Handle.h"
#include "platform/Module.h"
#include "platform/PointerEvent.h"
#include "widgets/TextDraw.h"

namespace tvx {
class Canvas;
class Object;
} // namespace tvx

namespace tvx::ui {

struct View; // how a canvas maps to the screen (UiDraw.cpp)

class UiSystem : public Module {
  public:
    // Where the widgets come among the display's overlays.
    static constexpr int kOverlayOrder = 100;
    UiSystem() { attachToDisplay(); }
    // Right after input, which feeds it.
    int moduleOrder() const override { return -90; }
    void sceneUnloading(Scene&) override { presses_.clear(); }

    // Called by the input module for each pointer event of the frame, in order.
    void dispatch(int pointerId, PointerPhase phase, glm::vec2 screenPoint);

    Object* raycast(glm::vec2 screenPoint) const;
    // Draws every canvas (the display's overlay pass).
    void draw();
    // Joins the display, when one exists: draws each frame, hears SDL events.
    // Idempotent; called on creation and by Input::attach().
    void attachToDisplay();
    Object* pressedObject(int pointerId) const;
    bool pressedOnWidget(int pointerId) const;

  private:
    struct Press {
        Ref<Object> target;
        glm::vec2 pressPosition{0.0f};
        glm::vec2 lastPosition{0.0f};
        bool onWidget = false;
    };
    static Object* handlerFor(Object* hovered);
    static void send(Object* target, PointerPhase phase, const PointerEvent& e);

    void drawTree(const Object& o, float canvasScale, const View& view);

    std::map<int, Press> presses_;
    TextDraw text_;
    bool attached_ = false;
};

// The engine's user-interface module (made on first use).
UiSystem& system();

// The current scene's root canvases, bottom first (by sortingOrder, then scene order).
std::vector<Canvas*> canvasesInDrawOrder();

} // namespace tvx::ui
