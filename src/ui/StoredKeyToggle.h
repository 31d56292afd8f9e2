#pragma once
// Shows a presence key's state on the toggle of the same object when the menu
// opens, without raising its change: a key the command line set for the run
// (--mobile) shows as on, so the first click switches it off, as it reads.
// Woken after the selection menu's erase.
#include <string>

#include <boost/describe.hpp>

#include "platform/Component.h"

class StoredKeyToggle : public tvx::Component {
  public:
    std::string key;

    void onStart() override;

    BOOST_DESCRIBE_CLASS(StoredKeyToggle, (tvx::Component), (key), (), ())
};
