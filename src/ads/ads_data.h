#pragma once
// The mediation SDK's own configuration for load_ads: the game's house ad
// units, which the house network fills (no operation of the game assigns them).
#include <string>

class ads_data {
  public:
    static inline std::string applovin_appkey = "tolvex-house-key";
    static inline std::string applovin_banner = "tolvex-house-banner";
    static inline std::string applovin_inter = "tolvex-house-interstitial";
    static inline std::string applovin_reword = "tolvex-house-rewarded";
};
