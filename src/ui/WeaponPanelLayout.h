#pragma once
// Packs the weapon panel's shown entries against its right edge, in panel
// order, in rows of `perRow`, and fits the panel to them. The panel holds an
// entry for every weapon but shows only the chosen ones (three from the menu,
// all eight when the game plays itself); laid out at their fixed places the
// hidden ones would still claim the width, and a long row would reach into
// the score at the top centre. From `compactFrom` entries on (the whole
// loadout of eight covered a tenth of a 1280 x 720 view and hid the enemies at
// the top right) the cards shrink to `compactScale`, `compactSpacing` apart:
// 66 canvas units stays above the HUD's 64-unit touch target, which a phone's
// density makes 9 mm, and two such rows stay clear of the aiming stick on a
// 21:9 phone with a gesture bar.
#include <cstdint>

#include <boost/describe.hpp>

#include "platform/Component.h"

class WeaponPanelLayout : public tvx::Component {
  public:
    float spacing = 112;        // canvas units from one entry's right edge to the next one's
    int32_t perRow = 4;         // entries a row holds before the next row starts below
    int32_t compactFrom = 4;    // entries shown from which the cards shrink
    float compactScale = 0.66f; // the cards' scale then
    float compactSpacing = 70;  // and the step from one card's right edge to the next

    void onStart() override;

    BOOST_DESCRIBE_CLASS(WeaponPanelLayout, (tvx::Component),
                         (spacing, perRow, compactFrom, compactScale, compactSpacing), (), ())
};
