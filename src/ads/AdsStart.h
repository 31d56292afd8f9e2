#pragma once
// Starting the multi-network plugin with the identifiers in idsholder: the
// mediation network's adapter takes sdk_key and the three *_applovin
// identifiers, the fourth network's adapter the three *_fan ones.
namespace Ads {

void initializePlugin();

} // namespace Ads
