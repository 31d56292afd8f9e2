#pragma once
// The best score, on the text of the same object, each time it is shown: in
// the menu, and on the death screen, where the run's score is first recorded
// as the best if it beats it.
#include <string>

#include <boost/describe.hpp>

#include "platform/Component.h"

class BestScoreText : public tvx::Component {
  public:
    std::string prefix = "Best: ";
    bool recordOnShow = false; // the death screen: the running score may be a new best

    void onEnable() override;

    BOOST_DESCRIBE_CLASS(BestScoreText, (tvx::Component), (prefix, recordOnShow), (), ())
};
