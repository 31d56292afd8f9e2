#pragma once
// At most `maxSelected` toggles of a list on at once. At the limit the toggles
// that are off stop taking clicks, so the player can only switch a chosen one
// off; below it every toggle works again. Too many on at the start are
// switched off from the end of the list.
#include <vector>

#include <boost/describe.hpp>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Toggle.h"

class MyToggleGroup : public tvx::Component {
  public:
    std::vector<tvx::Ref<tvx::Toggle>> toggles;
    int maxSelected = 2;
    int _countSelected = 0; // how many are on

    void onStart() override;

    // Every toggle of the list calls it when its state changes.
    void togglesChanged(tvx::Toggle* t);

    BOOST_DESCRIBE_CLASS(MyToggleGroup, (tvx::Component), (toggles, maxSelected, _countSelected), (), ())
};
