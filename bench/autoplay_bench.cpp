// The whole game: frames of real fights, played by the autoplay in the two
// levels, headless (the game alone) and drawn in a window (the game and its
// picture). Beside each drawn frame the same run draws that frame's recorded
// draw list again through bare SDL calls (one SDL_RenderCopyEx a quad, no
// game, no batching, no caches), so `vs_bare` is the drawn frame's cost over
// the plain draw of the same textured quads.
//
// Counters (per frame): mean_ms, p99_ms, worst_ms of the game's frame
// (engine step, and when drawn render and present); bare_ms, the bare draw
// and its present; texture_switches, quads; most_switches, the most
// texture switches of any one frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <numeric>
#include <vector>

#include "app/GameSetup.h"
#include "art/GameArt.h"
#include "autoplay/AutoPlayer.h"
#include "platform/App.h"
#include "platform/Display.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Reflection.h"
#include "platform/SceneManager.h"
#include "platform/Settings.h"
#include "platform/Time.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr float kFrame = 1.0f / 60.0f;
// Twenty seconds of play first: the autoplay has walked up to the enemies.
constexpr int kWarmUp = 1200;

double ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// Args: scene (2 cave, 3 tunnels), drawn (0 headless, 1 in a window).
void BM_AutoplayFight(benchmark::State& state) {
    const int scene = int(state.range(0));
    const bool drawn = state.range(1) != 0;
    tvx::log::setEcho(false);
    tvx::Engine::reset();
    tvx::Settings::resetInMemory();
    tvx::Random::seed(5);
    tvx::registerPlatformComponents();
    Tolvex::registerGameComponents();
    Tolvex::registerGameArt();
    tvx::Display& display = tvx::Engine::get().module<tvx::Display>();
    tvx::DisplayOptions options;
    options.title = "Tolvex benchmark";
    options.vsync = false;
    options.headless = !drawn;
    if (!display.open(options)) {
        state.SkipWithError("no display (run under xvfb-run -a -s \"-screen 0 1280x720x24\")");
        tvx::Engine::reset();
        return;
    }
    if (drawn) state.SetLabel(display.driverName() + " on " + display.videoDriverName());
    tvx::CommandLine cli;
    cli.scene = scene;
    Tolvex::GameOptions gameOptions;
    gameOptions.autoplay = true;
    const tvx::GameHooks hooks = Tolvex::gameHooks(gameOptions);
    hooks.configure(cli);
    std::string error;
    if (!tvx::SceneManager::loadBuildList(&error) || !tvx::SceneManager::loadScene(scene)) {
        state.SkipWithError("the scene did not load");
        Tolvex::autoPlayer().reset();
        tvx::Engine::reset();
        return;
    }
    tvx::Engine& engine = tvx::Engine::get();
    auto frame = [&] {
        engine.frame(kFrame);
        display.render();
        display.present();
    };
    for (int i = 0; i < kWarmUp; ++i) {
        hooks.autoplay();
        frame();
    }
    display.recordDrawList(drawn);

    std::vector<double> game, bare;
    double switches = 0, quads = 0;
    int mostSwitches = 0;
    for (auto _ : state) {
        // The autoplay stands for the person at the keys: only the frame is timed.
        hooks.autoplay();
        const auto t0 = Clock::now();
        frame();
        const auto t1 = Clock::now();
        game.push_back(ms(t1 - t0));
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        if (drawn) {
            switches += display.stats().textureSwitches;
            mostSwitches = std::max(mostSwitches, display.stats().textureSwitches);
            quads += display.drawListSize().quads;
            const auto b0 = Clock::now();
            display.drawRecordedList();
            display.present();
            bare.push_back(ms(Clock::now() - b0));
        }
    }
    display.recordDrawList(false);
    if (!game.empty()) {
        const double mean = std::accumulate(game.begin(), game.end(), 0.0) / double(game.size());
        std::vector<double> sorted = game;
        std::sort(sorted.begin(), sorted.end());
        state.counters["mean_ms"] = mean;
        state.counters["p99_ms"] = sorted[std::min(sorted.size() - 1, sorted.size() * 99 / 100)];
        state.counters["worst_ms"] = sorted.back();
        if (!bare.empty()) {
            const double bareMean = std::accumulate(bare.begin(), bare.end(), 0.0) / double(bare.size());
            state.counters["bare_ms"] = bareMean;
            state.counters["vs_bare"] = bareMean > 0 ? mean / bareMean : 0.0;
            state.counters["texture_switches"] = switches / double(game.size());
            state.counters["quads"] = quads / double(game.size());
            state.counters["most_switches"] = mostSwitches;
        }
    }
    Tolvex::autoPlayer().reset();
    tvx::Engine::reset();
    tvx::Settings::resetInMemory();
    tvx::Time::setTimeScale(1);
}

} // namespace

BENCHMARK(BM_AutoplayFight)
    ->ArgNames({"scene", "drawn"})
    ->Args({2, 0})
    ->Args({3, 0})
    ->Args({2, 1})
    ->Args({3, 1})
    ->Iterations(1800)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
