#pragma once
// The running score, shared by every scene of the process, and its display.
// A new ScoreManager (each scene load) reads the score back from the stored
// settings and starts the kill count again.
#include <boost/describe.hpp>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Text.h"

class ScoreManager : public tvx::Component {
  public:
    static inline int score = 0;
    // Enemies killed since the score was last read back, counted beside it by
    // every dying enemy (the state dump shows it).
    static inline int enemiesKilled = 0;

    tvx::Ref<tvx::Text> text; // on the same object, found on creation

    void onCreate() override;
    void onUpdate() override;

    // Stores the score under "Score" (bound to buttons and event lists).
    void SaveScore();
    // Reads the score back from "Score" (0 when nothing is stored).
    void LoadScore();

    BOOST_DESCRIBE_CLASS(ScoreManager, (tvx::Component), (SaveScore, LoadScore), (), ())
};
