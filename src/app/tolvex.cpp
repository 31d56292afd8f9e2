// The game's desktop front end. A bad command line ends the run with exit code 2
// before anything starts.
#include <iostream>

#include "platform/CommandLine.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Settings.h"

int main(int argc, char** argv) {
    const tvx::CommandLineResult parsed = tvx::parseCommandLine(argc, argv);
    if (auto code = tvx::handleCommandLine(parsed, std::cout, std::cerr)) return *code;
    const tvx::CommandLine& options = parsed.options;

    if (!options.log.empty() && !tvx::log::setFile(options.log)) {
        std::cerr << "tolvex: --log " << options.log << ": cannot be written\n";
        return tvx::CommandLine::kUsageExitCode;
    }
    if (options.seed) tvx::Random::seed(*options.seed);
    // A corrupt settings file is reported and kept aside by open(); the game
    // starts with empty settings rather than not at all.
    tvx::Settings::open(options.prefs.empty() ? tvx::Settings::defaultFolder() : options.prefs);
    return 0;
}
