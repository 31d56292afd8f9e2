#pragma once
// The ad-unit identifiers and the SDK key for the rest of the process: empty
// until the loader's download succeeds, overwritten by each later download.
// Configuration, not secrets; still, only inter_admob is ever logged.
#include "ads/adunit.h"

class idsholder {
  public:
    static inline adunit ids;

    // Back to empty (tests).
    static void clear() { ids = {}; }
};
