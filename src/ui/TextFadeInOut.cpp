/*
 * Each update adds the frame's time to the clock, moves the object by the speed at that moment,
 * and starts another endless flash routine beside those already running.
 */
#include "ui/TextFadeInOut.h"

#include <cmath>

#include "platform/Object.h"
#include "platform/Text.h"
#include "platform/Time.h"

float TextFadeInOut::speedAt(float t) const {
    float speed = 0;
    if (t <= 0.1f) speed += BounceSpeed2;
    if (t >= 0.1f && t <= 0.2f) speed -= BounceSpeed2;
    if (t >= 0.2f && t <= 0.3f) speed += bounceSpeed1;
    if (t >= 0.3f && t <= 0.4f) speed -= bounceSpeed1;
    if (t >= 0.4f && t <= 3.0f) speed += verticalSpeed;
    // At t = 0.05 only the first phase counts, giving BounceSpeed2; at 1.0 only the rise does.
    // Past 3.0 no phase matches, so the sum stays 0 and the text hangs still.
    return speed;
}

void TextFadeInOut::onStart() {
    elapsedTime = 0;
}

void TextFadeInOut::onUpdate() {
    const float dt = tvx::Time::deltaTime();
    elapsedTime += dt;
    tvx::Object& o = object();
    o.setPosition(o.position() + glm::vec3(0, 1, 0) * (speedAt(elapsedTime) * dt));
    // A new flash every frame, running beside the older ones: the text shows
    // whichever wrote last. Only the first removal request counts, so one is enough.
    startRoutine(flash());
    if (!removalAsked_) {
        removalAsked_ = true;
        tvx::destroy(&o, destroyTime);
    }
}

tvx::Routine TextFadeInOut::flash() {
    const int wait = int(std::ceil(FramesToFlash));
    for (;;) {
        for (int k = 0; k < kFlashSteps; ++k) {
            // Looked up again at each step, since the child may have changed during the wait. With
            // a short font list the later steps keep the font already set.
            if (tvx::Text* text = object().getComponentInChildren<tvx::Text>(true)) {
                if (size_t(k) < fonts.size()) text->font = fonts[size_t(k)];
                text->color = {255.0f, 255.0f, 0.0f, 1.0f};
                text->fontSize = kFlashFontSize;
            }
            co_await tvx::frames(wait);
        }
        co_await tvx::nextFrame();
    }
}
