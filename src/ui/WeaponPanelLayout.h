#pragma once
// Packs the weapon panel's shown entries against its right edge, in panel
// order, in rows of `perRow`, and fits the panel to them. The panel holds an
// entry for every weapon but shows only the chosen ones (three from the menu,
// all eight when the game plays itself); laid out at their fixed places the
// hidden ones would still claim the width, and a long row would reach into
// the score at the top centre.
#include <cstdint>

#include <boost/describe.hpp>

#include "platform/Component.h"

class WeaponPanelLayout : public tvx::Component {
  public:
    float spacing = 112; // canvas units from one entry's right edge to the next one's
    int32_t perRow = 4;  // entries a row holds before the next row starts below

    void onStart() override;

    BOOST_DESCRIBE_CLASS(WeaponPanelLayout, (tvx::Component), (spacing, perRow), (), ())
};
