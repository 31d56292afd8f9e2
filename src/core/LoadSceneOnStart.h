#pragma once
// Hands over to another scene on its first frame, through the ScenesLoader on
// the same object. Scenes that only lead on (the loader and the menu until they
// have their own screens) carry it.
#include <boost/describe.hpp>

#include "platform/Component.h"

namespace Tolvex {

class LoadSceneOnStart : public tvx::Component {
  public:
    int SceneNumber = 2;

    void onStart() override;

    BOOST_DESCRIBE_CLASS(LoadSceneOnStart, (tvx::Component), (SceneNumber), (), ())
};

} // namespace Tolvex
