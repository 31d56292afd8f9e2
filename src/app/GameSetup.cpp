#include "app/GameSetup.h"

#include "art/GameArt.h"
#include "core/CoreComponents.h"
#include "core/GameManager.h"
#include "core/ScoreManager.h"
#include "enemies/EnemyComponents.h"
#include "level/LevelComponents.h"
#include "platform/Dump.h"
#include "platform/Reflection.h"
#include "platform/Settings.h"
#include "player/PlayerComponents.h"

namespace Tolvex {

void registerGameComponents() {
    registerCoreComponents();
    registerLevelComponents();
    registerPlayerComponents();
    registerEnemyComponents();
}

tvx::GameHooks gameHooks() {
    tvx::GameHooks hooks;
    hooks.registerComponents = registerGameComponents;
    hooks.registerArt = registerGameArt;
    hooks.configure = [](const tvx::CommandLine& cli) {
        // --mobile plays as if the touch-controls key were stored.
        if (cli.mobile) tvx::Settings::set("mobile", 1);
    };
    hooks.provideDumpValues = [] {
        tvx::dump::provide("score", [] { return nlohmann::json(ScoreManager::score); });
        tvx::dump::provide("GameManager.Mobile", [] { return nlohmann::json(GameManager::Mobile); });
        tvx::dump::provide("GameManager._player", [] {
            tvx::Object* p = GameManager::_player.get();
            return p ? nlohmann::json(p->path()) : nlohmann::json(nullptr);
        });
        tvx::dump::provide("GameManager._gameManager",
                           [] { return nlohmann::json(bool(GameManager::_gameManager)); });
    };
    return hooks;
}

} // namespace Tolvex
