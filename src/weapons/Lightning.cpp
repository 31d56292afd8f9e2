/*
 * Draws a flickering stroke and runs its whole life. Start links the line renderer and settles the
 * end point, then either launches the redraw routine or draws once. Each update turns the object
 * towards the end point, copies the colours to the line and advances the timer that ends the
 * stroke. Drawing relies on that turning, because the points are laid along local z.
 */
#include "weapons/Lightning.h"

#include <glm/geometric.hpp>

#include "platform/Maths.h"
#include "platform/Random.h"
#include "platform/Time.h"

void Lightning::onStart() {
    tvx::LineRenderer* line = object().getComponent<tvx::LineRenderer>();
    lineRenderer = line;
    if (line) line->useWorldSpace = false;
    applyColours();
    if (!EndPoint) {
        tvx::Object* end = tvx::Object::create("EndPoint");
        // Only an end point made here is recorded for destruction, so one supplied from outside
        // outlives the stroke.
        endGameObject = end;
        EndPoint = end;
    }
    faceEndPoint();
    if (FrameRate > 0)
        startRoutine(AnimateLightning());
    else
        RenderLightning();
}

void Lightning::faceEndPoint() {
    const tvx::Object* end = EndPoint.get();
    if (!end) return;
    object().setRotation(tvx::maths::lookRotation(end->position() - object().position(), {0, 1, 0}));
}

void Lightning::applyColours() {
    if (tvx::LineRenderer* line = lineRenderer.get()) {
        line->startColor = StartColor;
        line->endColor = EndColor;
    }
}

// FrameRate is read again on every pass: 20 waits 0.05 seconds, and 0 ends the routine before the
// division.
tvx::Routine Lightning::AnimateLightning() {
    while (FrameRate > 0) {
        RenderLightning();
        co_await tvx::seconds(1.0f / FrameRate);
    }
}

void Lightning::RenderLightning() {
    tvx::LineRenderer* line = lineRenderer.get();
    if (!line) return;
    if (NumberOfSegments != vertCount) {
        line->setPositionCount(NumberOfSegments);
        vertCount = NumberOfSegments;
    }
    midPoint = tvx::Random::insideUnitCircle() * Radius;
    if (const tvx::Object* end = EndPoint.get()) maxZ = glm::distance(object().position(), end->position());
    const int n = NumberOfSegments;
    for (int i = 1; i < n - 1; ++i) {
        // With maxZ 8 and five points, the inner z values are 2, 4 and 6, and their bows 0.75, 1
        // and 0.75.
        const float z = maxZ * float(i) / float(n - 1);
        // Zero at both ends, maxZ / 8 half way.
        const float bow = maxZ > 0 ? z / 2 - z * z / (2 * maxZ) : 0.0f;
        const float rx = tvx::Random::range(-Randomness, Randomness);
        const float ry = tvx::Random::range(-Randomness, Randomness);
        line->setPosition(i, {midPoint.x * bow + rx, midPoint.y * bow + ry, z});
    }
    if (n > 0) line->setPosition(0, {0, 0, 0});
    if (n > 1) line->setPosition(n - 1, {0, 0, maxZ});
    onLightningDuration.invoke();
}

void Lightning::onUpdate() {
    faceEndPoint();
    applyColours();
    if (timer < Duration) {
        timer += tvx::Time::deltaTime();
        if (FadeOut) {
            // Applied to the already faded value, so the fade speeds up towards the end.
            const float t = Duration > 0 ? timer / Duration : 1.0f;
            // With Duration 1 and frames of 0.25 seconds, an alpha of 1 becomes 0.75, 0.375, about
            // 0.09 and then 0.
            StartColor.a = tvx::maths::lerp(StartColor.a, 0.0f, t);
            EndColor.a = tvx::maths::lerp(EndColor.a, 0.0f, t);
        }
    }
    // Tested after the timer moves, so a Duration of 0 destroys the stroke on its first update.
    if (timer >= Duration) {
        if (tvx::Object* own = endGameObject.get()) tvx::destroy(own);
        tvx::destroy(&object());
    }
}
