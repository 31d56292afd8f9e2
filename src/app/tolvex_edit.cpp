// The designer tool's front end; the commands are in LevelTool.cpp.
#include <iostream>
#include <string>
#include <vector>

#include "app/LevelTool.h"
#include "platform/Log.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return Tolvex::runLevelTool(args, std::cout, std::cerr);
}
