/*
 * Hands the plugin the identifiers as they stand at the call, so idsholder has to be filled before
 * initializePlugin runs.
 */
#include "ads/AdsStart.h"

#include "ads/idsholder.h"
#include "platform/AdsPlugin.h"

namespace Ads {

void initializePlugin() {
    tvx::ads::PluginConfig config;
    config.sdkKey = idsholder::sdk_key;
    config.adapters.push_back(
        {"applovin", idsholder::banner_applovin, idsholder::inter_applovin, idsholder::reword_applovin});
    config.adapters.push_back({"fan", idsholder::banner_fan, idsholder::inter_fan, idsholder::reword_fan});
    tvx::ads::AdsPlugin::initialize(config);
}

} // namespace Ads
