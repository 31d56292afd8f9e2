#pragma once
// The designer tool `tolvex-edit`: the edit-time level build and clear on scene
// files, and world settings tried without starting the game.
//
//   tolvex-edit build-level SCENE_FILE [--seed S]
//   tolvex-edit clear-level SCENE_FILE
//   tolvex-edit generate --world WORLD_FILE [--seed S] [--out FILE]
//   tolvex-edit preview --world WORLD_FILE [--seed S] --png FILE
//   tolvex-edit sounds DIR
//
// Exit codes: 0 done, 2 a bad command line or bad settings (the message names the
// file and the field), 1 a file that could not be written.
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "level/WorldProperties.h"
#include "platform/Scene.h"

namespace Tolvex {

class LevelGeneration;

int runLevelTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// A scene made for world settings alone: a grid with "Walls" and "Ground" maps,
// one map for each tile-map name the extra surfaces and spawners use, and a
// generator holding `world`. Dormant: nothing in it runs on its own.
struct WorldScene {
    std::unique_ptr<tvx::Scene> scene;
    LevelGeneration* generator = nullptr;
};
WorldScene makeWorldScene(const WorldProperties& world);

} // namespace Tolvex
