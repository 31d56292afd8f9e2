#pragma once
// One lightning stroke: a line from its own position to an end point, drawn in
// its own axes (local z runs along the stroke) with every inner point bowed
// the same random way and jittered on its own, redrawn `FrameRate` times a
// second so it flickers, its colours fading out over `Duration` seconds,
// after which the stroke destroys itself. Strokes are made per shot, not pooled.
#include <cstdint>

#include <boost/describe.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/Component.h"
#include "platform/EventList.h"
#include "platform/Handle.h"
#include "platform/LineRenderer.h"
#include "platform/Object.h"
#include "platform/Routine.h"

class Lightning : public tvx::Component {
  public:
    tvx::Ref<tvx::Object> EndPoint;
    int32_t NumberOfSegments = 0; // points on the line
    float Randomness = 0;         // jitter of each inner point
    float Radius = 0;             // how far the stroke bows
    float Duration = 0;           // seconds
    float FrameRate = 0;          // redraws a second; 0 draws once
    bool FadeOut = false;
    glm::vec4 StartColor{1, 1, 1, 1};
    glm::vec4 EndColor{1, 1, 1, 1};
    tvx::EventList onLightningDuration; // after each drawing

    glm::vec2 midPoint{0, 0};
    float maxZ = 0;
    float timer = 0;
    tvx::Ref<tvx::LineRenderer> lineRenderer;
    tvx::Ref<tvx::Object> endGameObject; // an end point the stroke made for itself
    int32_t vertCount = 0;

    void onStart() override;
    void onUpdate() override;

    void RenderLightning();
    tvx::Routine AnimateLightning();

    BOOST_DESCRIBE_CLASS(Lightning, (tvx::Component),
                         (EndPoint, NumberOfSegments, Randomness, Radius, Duration, FrameRate, FadeOut,
                          StartColor, EndColor, onLightningDuration, midPoint, maxZ, timer, lineRenderer,
                          endGameObject, vertCount, RenderLightning),
                         (), ())

  private:
    void faceEndPoint();
    void applyColours();
};
