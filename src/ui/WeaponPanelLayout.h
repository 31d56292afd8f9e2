#pragma once
// Packs the weapon panel's shown entries against its right edge, in panel
// order, and fits the panel's width to them. The panel holds an entry for
// every weapon but shows only the chosen ones (at most three); laid out at
// their fixed places the hidden ones would still claim the width, and the
// panel would reach into the score at the top centre.
#include <boost/describe.hpp>

#include "platform/Component.h"

class WeaponPanelLayout : public tvx::Component {
  public:
    float spacing = 112; // canvas units from one entry's right edge to the next one's

    void onStart() override;

    BOOST_DESCRIBE_CLASS(WeaponPanelLayout, (tvx::Component), (spacing), (), ())
};
