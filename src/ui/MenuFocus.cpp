#include "ui/MenuFocus.h"

#include <cmath>
#include <limits>

#include "platform/Input.h"
#include "platform/Slider.h"
#include "platform/Time.h"
#include "platform/Toggle.h"
#include "platform/UI.h"
#include "platform/UiRect.h"

namespace {

bool anyDown(const std::vector<std::string>& keys) {
    for (const std::string& k : keys)
        if (!k.empty() && tvx::Input::getKeyDown(k)) return true;
    return false;
}

tvx::Rect screenRectOf(const tvx::Selectable& s) {
    const tvx::UiRect* r = s.getComponent<tvx::UiRect>();
    return r ? r->screenRect() : tvx::Rect{};
}

// The stick counts once it is pushed past half way, so a resting thumb moves nothing.
int axisStep(float v) {
    return v > 0.5f ? 1 : (v < -0.5f ? -1 : 0);
}

} // namespace

void MenuFocus::onEnable() {
    // The key that showed this menu must not also work it.
    shownAtFrame_ = tvx::Time::frameCount();
    // A direction already held when the menu appears counts as old, so it moves nothing until it
    // is let go or changed.
    lastDirection_ = heldDirection();
    focused = firstFocus.get();
}

bool MenuFocus::nestedMenuShown() const {
    std::vector<MenuFocus*> menus;
    object().getComponentsInChildren<MenuFocus>(menus);
    for (const MenuFocus* m : menus)
        if (m != this && m->enabled()) return true;
    return false;
}

void MenuFocus::candidates(std::vector<tvx::Selectable*>& out) const {
    std::vector<tvx::Selectable*> all;
    object().getComponentsInChildren<tvx::Selectable>(all);
    for (tvx::Selectable* s : all) {
        if (!s->enabled() || !s->interactable) continue;
        const tvx::Object* owner = &s->object();
        const MenuFocus* menu = nullptr;
        // The nearest MenuFocus at or above the widget owns it, so a nested menu's widgets are
        // left to that menu.
        for (const tvx::Object* o = owner; o && !menu; o = o->parent())
            menu = o->getComponent<MenuFocus>();
        if (menu == this) out.push_back(s);
    }
}

glm::ivec2 MenuFocus::heldDirection() const {
    glm::ivec2 d{axisStep(tvx::Input::getAxis("Horizontal")), axisStep(tvx::Input::getAxis("Vertical"))};
    // These keys are read after the stick and override it; with left and right both held right
    // wins, and up wins over down.
    if (tvx::Input::getKey("Controller Left")) d.x = -1;
    if (tvx::Input::getKey("Controller Right")) d.x = 1;
    if (tvx::Input::getKey("Controller Down")) d.y = -1;
    if (tvx::Input::getKey("Controller Up")) d.y = 1;
    return d;
}

void MenuFocus::move(glm::vec2 direction) {
    std::vector<tvx::Selectable*> all;
    candidates(all);
    tvx::Selectable* from = focused.get();
    if (!from) {
        focused = all.empty() ? nullptr : all.front();
        return;
    }
    const glm::vec2 here = screenRectOf(*from).center();
    // A widget level with this one (their rectangles side by side, for a
    // push left or right; one above the other, for up or down) beats one
    // that is not, however near: Right from a toggle goes to the button beside
    // it, not to a wide row's button below and a little to the right.
    const tvx::Rect hereRect = screenRectOf(*from);
    const auto level = [&](const tvx::Rect& r) {
        if (direction.x != 0.0f) return r.y < hereRect.y + hereRect.height && hereRect.y < r.y + r.height;
        return r.x < hereRect.x + hereRect.width && hereRect.x < r.x + r.width;
    };
    tvx::Selectable* best[2] = {nullptr, nullptr}; // level with it, anywhere ahead
    float bestScore[2] = {std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    for (tvx::Selectable* s : all) {
        if (s == from) continue;
        const tvx::Rect rect = screenRectOf(*s);
        const glm::vec2 d = rect.center() - here;
        const float along = d.x * direction.x + d.y * direction.y;
        if (along <= 1.0f) continue;
        const float across = std::fabs(d.x * direction.y - d.y * direction.x);
        // Straight ahead beats nearer but off to the side.
        const float score = along + 3.0f * across;
        for (int i = level(rect) ? 0 : 1; i < 2; ++i)
            if (score < bestScore[i]) {
                bestScore[i] = score;
                best[i] = s;
            }
    }
    if (tvx::Selectable* to = best[0] ? best[0] : best[1]) focused = to;
}

void MenuFocus::pressFocused() {
    tvx::Selectable* s = focused.get();
    if (!s || !s->interactable) return;
    // A focused slider matches neither case, so the press keys leave it alone.
    if (auto* b = dynamic_cast<tvx::Button*>(s))
        b->press();
    else if (auto* t = dynamic_cast<tvx::Toggle*>(s))
        t->setIsOn(!t->isOn());
}

void MenuFocus::placeFrame() {
    tvx::Object* frame = focusFrame.get();
    if (!frame) return;
    tvx::Selectable* s = focused.get();
    tvx::UiRect* box = frame->getComponent<tvx::UiRect>();
    const tvx::Object* parent = frame->parent();
    const tvx::UiRect* parentRect = parent ? parent->getComponent<tvx::UiRect>() : nullptr;
    const tvx::Canvas* canvas = box ? box->canvas() : nullptr;
    const bool show = s && box && canvas && s->object().activeInScene();
    if (frame->activeSelf() != show) frame->setActive(show);
    if (!show) return;
    const tvx::Rect r = screenRectOf(*s);
    const float scale = canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1.0f;
    // The canvas lays out from its own rectangle's corner (the safe area's).
    glm::vec2 centre = r.center() / scale - canvas->rect().min();
    if (parentRect) {
        // Anchored at the parent's pivot, so its local point is the position.
        glm::vec2 local;
        if (!parentRect->screenPointToLocalPoint(r.center(), local)) return;
        box->anchorMin = box->anchorMax = parentRect->pivot;
        centre = local;
    } else {
        box->anchorMin = box->anchorMax = {0.0f, 0.0f};
    }
    box->pivot = {0.5f, 0.5f};
    box->anchoredPosition = centre;
    box->sizeDelta = r.size() / scale + glm::vec2(2.0f * focusPadding);
}

void MenuFocus::onUpdate() {
    if (nestedMenuShown()) {
        if (tvx::Object* frame = focusFrame.get(); frame && frame->activeSelf()) frame->setActive(false);
        // The nested menu's keys are not this one's once it closes.
        shownAtFrame_ = tvx::Time::frameCount();
        lastDirection_ = heldDirection();
        return;
    }
    // A widget of this menu pressed by the mouse or a finger takes the focus.
    for (const tvx::PointerState& p : tvx::Input::pointers()) {
        tvx::Object* pressed = p.down ? tvx::Ui::pressedObject(p.id) : nullptr;
        // The press may land on a child of the widget, so the widget is looked up through the
        // parents; one that belongs to another menu is ignored.
        auto* s = pressed ? pressed->getComponentInParent<tvx::Selectable>() : nullptr;
        if (s && pressed->getComponentInParent<MenuFocus>() == this) focused = s;
    }

    tvx::Selectable* f = focused.get();
    if (!f || !f->interactable || !f->enabled() || !f->object().activeInScene()) {
        std::vector<tvx::Selectable*> all;
        candidates(all);
        // The first shown widget: the one nearest the top-left of the screen.
        tvx::Selectable* pick = nullptr;
        float best = std::numeric_limits<float>::max();
        for (tvx::Selectable* s : all) {
            const glm::vec2 c = screenRectOf(*s).center();
            // The lowest score wins, and with y up height weighs four times as much as x: centre
            // (300, 500) scores -1700 and beats (100, 400) at -1500.
            const float score = -c.y * 4.0f + c.x;
            if (score < best) {
                best = score;
                pick = s;
            }
        }
        focused = pick;
    }

    const bool fresh = tvx::Time::frameCount() == shownAtFrame_;
    const glm::ivec2 d = heldDirection();
    if (!fresh) {
        // Only an axis whose value changed gives a step, so holding right moves once, and letting
        // go changes it to 0, which is no step either.
        const glm::ivec2 step{d.x != lastDirection_.x ? d.x : 0, d.y != lastDirection_.y ? d.y : 0};
        auto* slider = dynamic_cast<tvx::Slider*>(focused.get());
        if (step.x != 0 && slider)
            slider->setValue(slider->value() + sliderStep * float(step.x));
        else if (step.x != 0)
            move({float(step.x), 0.0f});
        if (step.y != 0) move({0.0f, float(step.y)});
        if (anyDown(pressKeys)) pressFocused();
        if (anyDown(backKeys))
            if (tvx::Button* back = backButton.get(); back && back->object().activeInScene()) back->press();
    }
    lastDirection_ = d;
    placeFrame();
}
