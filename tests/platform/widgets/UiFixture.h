#pragma once
// A canvas on a fresh engine, with helpers to hang widgets under it.
#include "platform/Object.h"
#include "platform/Screen.h"
#include "platform/UI.h"
#include "support/EngineFixture.h"

namespace tvxtest {

class UiFixture : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        tvx::Screen::clearOverride();
        canvasObject = tvx::Object::create("Canvas");
        canvas = canvasObject->addComponent<tvx::Canvas>();
    }
    void TearDown() override {
        tvx::Screen::clearOverride();
        EngineFixture::TearDown();
    }

    struct Widget {
        tvx::Object* object;
        tvx::UiRect* rect;
    };
    // A rectangle anchored and pivoted at its bottom-left corner, at `pos` in
    // its parent, carrying an image so that it catches pointers.
    static Widget widget(const char* name, glm::vec2 pos, glm::vec2 size, tvx::Object* parent) {
        tvx::Object* o = tvx::Object::create(name, parent);
        auto* r = o->addComponent<tvx::UiRect>();
        r->anchorMin = r->anchorMax = r->pivot = {0.0f, 0.0f};
        r->sizeDelta = size;
        r->anchoredPosition = pos;
        o->addComponent<tvx::Image>();
        return {o, r};
    }
    Widget widget(const char* name, glm::vec2 pos, glm::vec2 size) {
        return widget(name, pos, size, canvasObject);
    }

    tvx::Object* canvasObject = nullptr;
    tvx::Canvas* canvas = nullptr;
};

} // namespace tvxtest
