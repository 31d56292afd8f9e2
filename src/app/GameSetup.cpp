#include "app/GameSetup.h"

#include "ads/AdsComponents.h"
#include "ads/load_ids.h"
#include "app/GameDump.h"
#include "app/GameOptions.h"
#include "art/GameArt.h"
#include "audio/AudioComponents.h"
#include "autoplay/AutoPlayer.h"
#include "core/CoreComponents.h"
#include "core/StoredKeys.h"
#include "enemies/EnemyComponents.h"
#include "hazards/HazardComponents.h"
#include "level/LevelComponents.h"
#include "platform/AdNetwork.h"
#include "platform/Device.h"
#include "platform/Input.h"
#include "platform/Random.h"
#include "platform/Reflection.h"
#include "platform/Screen.h"
#include "platform/Settings.h"
#include "player/PlayerComponents.h"
#include "run/Run.h"
#include "run/RunComponents.h"
#include "ui/AppPause.h"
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
    registerRunComponents();
}

std::unique_ptr<AutoPlayer>& autoPlayer() {
    static std::unique_ptr<AutoPlayer> player;
    return player;
}

tvx::GameHooks gameHooks(const GameOptions& preset) {
    auto options = std::make_shared<GameOptions>(preset);
    tvx::GameHooks hooks;
    hooks.flags = gameFlags(options);
    hooks.registerComponents = registerGameComponents;
    hooks.registerArt = registerGameArt;
    hooks.configure = [options](const tvx::CommandLine&) {
        const GameOptions& o = *options;
        // --mobile plays as if the touch-controls key were stored, for this run
        // only: it is never written to the stored settings. A phone has touch
        // controls too, and no keyboard or mouse: --phone plays the desktop
        // build as the device it stands for (whose menu visits start in touch
        // mode as well, SelectionMenu), taking only touches.
        if (o.mobile || o.phone) tvx::Settings::setForRun(StoredKeys::mobile, 1);
        if (o.phone) tvx::Device::overrideMobile(true);
        tvx::Input::setTouchOnly(o.phone);
        // Physical sizes (the camera's view, the HUD) follow the density; 0
        // keeps today's sizes. On a phone the device fills in what is unset.
        tvx::Screen::setDpi(o.screenDpi());
        tvx::Screen::setSafeArea(o.safeArea.value_or(tvx::Insets{}));
        load_ids::urlOverride = o.adUrl;
        tvx::ads::houseFill().failLoads = o.adFailLoads;
        tvx::ads::houseFill().failShows = o.adFailShows;
        if (o.autoplay) {
            // The autoplay plays with the keyboard and the controller, every
            // weapon chosen, as a person would leave the menu.
            tvx::Settings::remove("mobile");
            AutoPlayer::storeLoadout();
            autoPlayer() = std::make_unique<AutoPlayer>(tvx::Random::currentSeed());
        }
        // --run: floor 1 is the first scene, with the run's loadout stored in
        // place of any other (the autoplay's included).
        if (o.run) Run::begin(o.loadout ? *o.loadout : Run::lastLoadout(), tvx::Random::currentSeed());
    };
    hooks.firstScene = [options](int scene) { return options->run ? Run::sceneOfFloor(1) : scene; };
    hooks.playsItself = [options] { return options->autoplay; };
    hooks.autoplay = [] {
        if (AutoPlayer* p = autoPlayer().get()) p->step();
    };
    hooks.appEvent = pauseOnAppEvent;
    hooks.provideDumpValues = provideDumpValues;
    return hooks;
}

} // namespace Tolvex
