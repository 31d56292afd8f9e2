/*
 * Copies the identifiers held in idsholder into the plugin's configuration, so idsholder must be
 * filled before the call, as load_ids::download does.
 */
#include "ads/AdsStart.h"

#include "ads/idsholder.h"
#include "platform/AdsPlugin.h"

namespace Ads {

void initializePlugin() {
    const adunit& ids = idsholder::ids;
    tvx::ads::PluginConfig config;
    config.sdkKey = ids.sdk_key;
    config.adapters.push_back({"applovin", ids.banner_applovin, ids.inter_applovin, ids.reword_applovin});
    config.adapters.push_back({"fan", ids.banner_fan, ids.inter_fan, ids.reword_fan});
    tvx::ads::AdsPlugin::initialize(config);
}

} // namespace Ads
