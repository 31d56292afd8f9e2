/*
 * Finds the widget under a pointer and carries each press through to its release. A press is
 * resolved by raycast to the topmost hit, then up the parents to the first object that takes
 * pointer hooks, and is stored per pointer id. Later moves and the release go to that same target
 * wherever the pointer is, while the hovered object is looked up afresh each time.
 */
#include "widgets/UiSystem.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/UI.h"

namespace tvx::ui {

UiSystem& system() {
    return Engine::get().module<UiSystem>();
}

namespace {

bool catchesPointers(const Object& o) {
    for (const auto& c : o.components()) {
        if (c->destroyPending() || !c->enabled()) continue;
        // A graphic that is no raycast target does not settle the matter; another component on the
        // object may still catch the pointer.
        if (const auto* g = dynamic_cast<const Graphic*>(c.get())) {
            if (g->raycastTarget) return true;
        } else if (dynamic_cast<const Selectable*>(c.get())) {
            return true;
        }
    }
    return false;
}

bool takesPointers(const Object& o) {
    // Goes by the type's hook flags, not by class, so components other than Selectables can take
    // pointers too.
    for (const auto& c : o.components())
        if (!c->destroyPending() && c->enabled() && (c->type().hooks & HookPointer)) return true;
    return false;
}

// Later hits overwrite earlier ones: the last widget drawn is the topmost.
void raycastTree(const Object& o, glm::vec2 p, Object*& hit) {
    // An inactive object hides its whole subtree. One that is merely not hit still has its
    // children tested, so a child reaching outside its parent can be hit.
    if (!o.activeInScene()) return;
    if (const auto* r = o.getComponent<UiRect>(); r && catchesPointers(o) && r->containsScreenPoint(p))
        hit = const_cast<Object*>(&o);
    for (const Object* child : o.children())
        raycastTree(*child, p, hit);
}

} // namespace

std::vector<Canvas*> canvasesInDrawOrder() {
    std::vector<Canvas*> all;
    Engine::get().scene().findComponents<Canvas>(all);
    // A canvas inside another one is drawn as part of it.
    std::erase_if(all, [](Canvas* c) {
        const Object* p = c->object().parent();
        return !c->enabled() || (p && p->getComponentInParent<Canvas>());
    });
    std::stable_sort(all.begin(), all.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return all;
}

Object* UiSystem::raycast(glm::vec2 screenPoint) const {
    Object* hit = nullptr;
    // World-space canvases are left out: their coordinates are not screen pixels.
    for (Canvas* c : canvasesInDrawOrder())
        if (!c->worldSpace()) raycastTree(c->object(), screenPoint, hit);
    return hit;
}

Object* UiSystem::handlerFor(Object* hovered) {
    // Lets a press on a label reach the button that holds it.
    for (Object* o = hovered; o; o = o->parent())
        if (takesPointers(*o)) return o;
    return nullptr;
}

void UiSystem::send(Object* target, PointerPhase phase, const PointerEvent& e) {
    if (!target || !target->activeInScene()) return;
    // Listed before the first hook runs, so a component added by a hook gets no call for this
    // event.
    std::vector<Ref<Component>> takers;
    for (const auto& c : target->components())
        if (c->type().hooks & HookPointer) takers.emplace_back(c.get());
    // A hook may switch off, destroy or add components; each call checks again.
    for (const Ref<Component>& r : takers) {
        Component* c = r.get();
        if (!c || c->destroyPending() || !c->isActiveAndEnabled()) continue;
        switch (phase) {
        case PointerPhase::Down:
            c->onPointerDown(e);
            break;
        case PointerPhase::Move:
            c->onPointerDrag(e);
            break;
        case PointerPhase::Up:
            c->onPointerUp(e);
            break;
        }
    }
}

void UiSystem::dispatch(int pointerId, PointerPhase phase, glm::vec2 screenPoint) {
    PointerEvent e;
    e.pointerId = pointerId;
    e.position = screenPoint;
    auto it = presses_.find(pointerId);

    if (phase == PointerPhase::Down) {
        // A second press without a release (a lost event): finish the first.
        if (it != presses_.end()) dispatch(pointerId, PointerPhase::Up, it->second.lastPosition);
        Object* hovered = raycast(screenPoint);
        // onWidget is kept apart from the target because a plain panel can be hit with nothing
        // above it to handle the press.
        Press press{handlerFor(hovered), screenPoint, screenPoint, hovered != nullptr};
        // Stored before sending, so a hook asking for the pressed object gets this one.
        presses_[pointerId] = press;
        e.pressPosition = screenPoint;
        e.pressed = press.target;
        e.hovered = hovered;
        send(press.target.get(), phase, e);
        return;
    }

    // Moves without a press (a hovering mouse) and strays have no widget to tell.
    if (it == presses_.end()) return;
    Press& press = it->second;
    // Measured from the last event, not the press: from (10, 10) to (14, 10) gives (4, 0).
    e.delta = screenPoint - press.lastPosition;
    e.pressPosition = press.pressPosition;
    e.pressed = press.target;
    e.hovered = raycast(screenPoint);
    press.lastPosition = screenPoint;
    // Read before the erase, which leaves press dangling. Erasing before the send means the up
    // hooks find the press already over.
    Object* target = press.target.get();
    if (phase == PointerPhase::Up) presses_.erase(it);
    send(target, phase, e);
}

Object* UiSystem::pressedObject(int pointerId) const {
    auto it = presses_.find(pointerId);
    // Null means either no press or a press without a handler; pressedOnWidget tells a press on a
    // widget from one on empty screen.
    return it == presses_.end() ? nullptr : it->second.target.get();
}

bool UiSystem::pressedOnWidget(int pointerId) const {
    auto it = presses_.find(pointerId);
    return it != presses_.end() && it->second.onWidget;
}

} // namespace tvx::ui
