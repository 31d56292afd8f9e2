#pragma once
// Shows the stored coin count ("coins", earned from rewarded ads) on a Text
// on the same object.
#include <boost/describe.hpp>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Text.h"

class CoinsText : public tvx::Component {
  public:
    tvx::Ref<tvx::Text> text; // on the same object, found on creation

    void onCreate() override;
    void onUpdate() override;

    BOOST_DESCRIBE_CLASS(CoinsText, (tvx::Component), (), (), ())
};
