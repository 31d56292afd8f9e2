#pragma once
// The running score, shared by every scene of the process, and its display.
#include <boost/describe.hpp>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Text.h"

class ScoreManager : public tvx::Component {
  public:
    static inline int score = 0;

    tvx::Ref<tvx::Text> text; // on the same object, found on creation

    void onCreate() override;
    void onUpdate() override;

    // Stores the score under "Score" (bound to buttons and event lists).
    void SaveScore();
    // Reads the score back from "Score" (0 when nothing is stored).
    void LoadScore();

    BOOST_DESCRIBE_CLASS(ScoreManager, (tvx::Component), (SaveScore, LoadScore), (), ())
};
