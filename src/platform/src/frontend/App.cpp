#include "platform/App.h"

#include <chrono>
#include <iostream>

#include "platform/Audio.h"
#include "platform/DeviceScreen.h"
#include "platform/Display.h"
#include "platform/Dump.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/Random.h"
#include "platform/Reflection.h"
#include "platform/SceneManager.h"
#include "platform/Screen.h"
#include "platform/Settings.h"
#include "platform/Time.h"

namespace tvx {
namespace {

using Clock = std::chrono::steady_clock;

uint64_t clockSeed() {
    return uint64_t(Clock::now().time_since_epoch().count());
}

} // namespace

int runGame(int argc, char** argv, const GameHooks& hooks) {
    CommandLineResult parsed = parseCommandLine(argc, argv, hooks.flags);
    if (auto code = handleCommandLine(parsed, std::cout, std::cerr, hooks.flags)) return *code;
    const CommandLine& cli = parsed.options;

    if (!cli.log.empty() && !log::setFile(cli.log)) {
        std::cerr << "tolvex: --log " << cli.log << ": cannot open the file for writing\n";
        return CommandLine::kUsageExitCode;
    }
    const std::string prefsFolder = cli.prefs.empty() ? Settings::defaultFolder() : cli.prefs;
    Settings::open(prefsFolder);
    Preferences::open(prefsFolder);
    // A played game gets a new level each run; a headless run repeats itself.
    Random::seed(cli.seed ? *cli.seed : cli.headless ? 1 : clockSeed());

    registerPlatformComponents();
    if (hooks.registerComponents) hooks.registerComponents();
    if (hooks.registerArt) hooks.registerArt();

    if (!cli.input.empty()) {
        std::string error;
        if (!Input::loadReplay(cli.input, error)) {
            std::cerr << "tolvex: --input: " << error << "\n";
            return CommandLine::kUsageExitCode;
        }
    }
    if (hooks.configure) hooks.configure(cli);
    const bool autoplay = hooks.autoplay && hooks.playsItself && hooks.playsItself();

    Engine& engine = Engine::get();
    Display& display = engine.module<Display>();
    // The engine's teardown reaches other services' statics (handles, the camera
    // list); at exit those may already be gone, so the scene ends here, on every path.
    struct Teardown {
        Display& display;
        ~Teardown() {
            appEvents::setGameHandler(nullptr);
            Audio::close();
            display.close();
            Engine::reset();
        }
    } teardown{display};
    DisplayOptions options;
    options.headless = cli.headless;
    if (cli.windowWidth > 0) {
        options.width = cli.windowWidth;
        options.height = cli.windowHeight;
    }
    if (!display.open(options)) {
        std::cerr << "tolvex: no window could be opened (see the log above); try --headless\n";
        return 1;
    }
    // Nothing is drawn headless, but the layout still follows the size asked for.
    if (cli.headless && cli.windowWidth > 0) Screen::overrideSize(cli.windowWidth, cli.windowHeight);
    // A phone's own density and safe area, where the game's flags set none (a desktop has neither).
    if (!cli.headless) DeviceScreen::apply();
    // Without a device the game plays on silently (logged once).
    AudioOptions audio;
    audio.silent = cli.headless;
    Audio::open(audio);
    // The command line has refused a screenshot without a window, or after the last frame.
    if (!cli.screenshot.empty())
        display.screenshotAtFrame(cli.screenshot, cli.atFrame >= 0
                                                      ? uint64_t(cli.atFrame)
                                                      : uint64_t(cli.frames > 0 ? cli.frames - 1 : 0));

    std::string error;
    if (!SceneManager::loadBuildList(&error)) {
        std::cerr << "tolvex: " << error << "\n";
        return 1;
    }
    if (cli.scene < 0 || cli.scene >= SceneManager::sceneCount()) {
        std::cerr << "tolvex: --scene " << cli.scene << ": the build list has scenes 0 to "
                  << SceneManager::sceneCount() - 1 << "\n"
                  << commandLineUsage(hooks.flags);
        return CommandLine::kUsageExitCode;
    }
    const int firstScene = hooks.firstScene ? hooks.firstScene(cli.scene) : cli.scene;
    if (!SceneManager::loadScene(firstScene)) {
        std::cerr << "tolvex: scene " << firstScene << " could not be started (see the log above)\n";
        return 1;
    }

    // A fixed frame time makes real time advance in the same steps, so runs replay.
    const double fixedDt =
        cli.fixedDt > 0 ? cli.fixedDt : (cli.headless ? CommandLine::kHeadlessFrameSeconds : 0.0);
    if (autoplay) Input::ignoreDevices(true);
    appEvents::setGameHandler(hooks.appEvent);
    auto last = Clock::now();
    // Real time, whatever the frame time: a soak asks for an hour, not a frame count.
    const auto deadline =
        cli.seconds > 0 ? last + std::chrono::seconds(cli.seconds) : Clock::time_point::max();
    while (!engine.quitRequested()) {
        if (cli.frames >= 0 && int64_t(Time::frameCount()) >= cli.frames) break;
        if (Clock::now() >= deadline) break;
        if (!display.pumpEvents()) break;
        if (autoplay) hooks.autoplay();
        float dt;
        if (fixedDt > 0) {
            dt = float(fixedDt);
        } else {
            auto now = Clock::now();
            dt = std::chrono::duration<float>(now - last).count();
            last = now;
        }
        engine.frame(dt);
        display.render();
        display.present();
    }
    int status = 0;
    if (!cli.screenshot.empty()) {
        if (display.screenshotPending()) {
            // The window closed or --seconds ran out before the asked-for frame: take the last one instead.
            display.render();
            if (!display.screenshot(cli.screenshot)) status = 1;
        } else if (!display.screenshotTaken()) {
            status = 1; // tried at its frame and failed (logged once): not again
        }
    }
    if (!cli.dump.empty()) {
        if (hooks.provideDumpValues) hooks.provideDumpValues();
        if (!dump::write(cli.dump, SceneManager::currentSceneNumber())) status = 1;
    }
    return status;
}

} // namespace tvx
