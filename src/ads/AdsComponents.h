#pragma once
namespace Tolvex {

// The ads folder's components, and the house creatives handed to the ad layer.
void registerAdsComponents();

} // namespace Tolvex
