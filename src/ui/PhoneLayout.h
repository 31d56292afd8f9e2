#pragma once
// The menu's arrangement for a phone. Where the screen's pixel density is
// known, every control must measure 9 mm, and the desktop's arrangement has
// more rows than a phone's height holds at that size; so before anything is
// laid out this moves the listed rectangles to their phone places (about the
// centre of what they lay out in) and lays its grid out in columns, and gives
// the canvas on its object, if any, its phone content area and touch target.
// A panel that opens later has its own, which acts when it first opens. On a screen
// of unknown density (a desktop window) it does nothing at all.
#include <cstdint>
#include <vector>

#include <boost/describe.hpp>
#include <glm/glm.hpp>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/UiRect.h"

struct PhonePlace {
    tvx::Ref<tvx::UiRect> target;
    glm::vec2 position{0.0f, 0.0f}; // from the centre of what it lays out in
    glm::vec2 size{0.0f, 0.0f};     // 0 keeps that side
    int32_t labelSize = 0;          // its text's (or its "Label" child's) font size; 0 keeps it
    bool shown = true;
    // Anchored at the centre; otherwise its anchors and pivot stay.
    bool centred = true;
};
BOOST_DESCRIBE_STRUCT(PhonePlace, (), (target, position, size, labelSize, shown, centred))

class PhoneLayout : public tvx::Component {
  public:
    std::vector<PhonePlace> places;
    // Cells filled column by column, gridRows to a column, from the first
    // cell's centre on by gridStep.
    std::vector<tvx::Ref<tvx::UiRect>> grid;
    int32_t gridRows = 3;
    glm::vec2 gridFirst{0.0f, 0.0f};
    glm::vec2 gridStep{300.0f, -70.0f};
    glm::vec2 gridSize{280.0f, 64.0f};
    int32_t gridLabelSize = 0;
    glm::vec2 contentMin{0.0f, 0.0f};
    glm::vec2 contentMax{0.0f, 0.0f};
    float touchTarget = 0.0f;

    void onCreate() override;

    BOOST_DESCRIBE_CLASS(PhoneLayout, (tvx::Component),
                         (places, grid, gridRows, gridFirst, gridStep, gridSize, gridLabelSize, contentMin,
                          contentMax, touchTarget),
                         (), ())
};
