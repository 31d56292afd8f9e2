#pragma once
// The ad-unit identifiers and the SDK key for the rest of the process: empty
// until the loader's download succeeds, overwritten by each later download.
// Configuration, not secrets; still, only inter_admob is ever logged.
#include <string>

class idsholder {
  public:
    static inline std::string banner_admob;
    static inline std::string inter_admob;
    static inline std::string reword_admob;
    static inline std::string sdk_key;
    static inline std::string banner_applovin;
    static inline std::string inter_applovin;
    static inline std::string reword_applovin;
    static inline std::string game_id;
    static inline std::string banner_unity;
    static inline std::string inter_unity;
    static inline std::string reword_unity;
    static inline std::string banner_fan;
    static inline std::string inter_fan;
    static inline std::string reword_fan;

    // Back to empty (tests).
    static void clear();
};
