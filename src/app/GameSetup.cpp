#include "app/GameSetup.h"

#include "ads/AdsComponents.h"
#include "ads/load_ids.h"
#include "app/GameDump.h"
#include "art/GameArt.h"
#include "audio/AudioComponents.h"
#include "core/CoreComponents.h"
#include "core/StoredKeys.h"
#include "enemies/EnemyComponents.h"
#include "hazards/HazardComponents.h"
#include "level/LevelComponents.h"
#include "platform/AdNetwork.h"
#include "platform/Reflection.h"
#include "platform/Settings.h"
#include "player/PlayerComponents.h"
#include "ui/UiComponents.h"
#include "weapons/WeaponComponents.h"

namespace Tolvex {

void registerGameComponents() {
    registerCoreComponents();
    registerLevelComponents();
    registerPlayerComponents();
    registerEnemyComponents();
    registerWeaponComponents();
    registerUiComponents();
    registerHazardComponents();
    registerAdsComponents();
    registerAudioComponents();
}

tvx::GameHooks gameHooks() {
    tvx::GameHooks hooks;
    hooks.registerComponents = registerGameComponents;
    hooks.registerArt = registerGameArt;
    hooks.configure = [](const tvx::CommandLine& cli) {
        // --mobile plays as if the touch-controls key were stored, for this run
        // only: it is never written to the stored settings.
        if (cli.mobile) tvx::Settings::setForRun(StoredKeys::mobile, 1);
        load_ids::urlOverride = cli.adUrl;
        tvx::ads::houseFill().failLoads = cli.adFailLoads;
        tvx::ads::houseFill().failShows = cli.adFailShows;
    };
    hooks.provideDumpValues = provideDumpValues;
    return hooks;
}

} // namespace Tolvex
