// The designer tool's front end; the commands are in LevelTool.cpp.
#include <iostream>
#include <string>
#include <vector>

#include "app/LevelTool.h"
#include "platform/Engine.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    const int code = Tolvex::runLevelTool(args, std::cout, std::cerr);
    // Loaded prefabs end with the engine here, while the services they reach still stand.
    tvx::Engine::reset();
    return code;
}
