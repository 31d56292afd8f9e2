// Level generation and spawners draw random numbers and noise per cell, enemies
// turn toward targets every frame: these are their per-call costs.
#include <benchmark/benchmark.h>

#include "platform/Maths.h"
#include "platform/Random.h"

namespace {

void BM_RandomIntRange(benchmark::State& state) {
    tvx::Rng rng(1);
    int sum = 0;
    for (auto _ : state)
        sum += rng.range(0, 100);
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RandomIntRange);

void BM_RandomInsideUnitCircle(benchmark::State& state) {
    tvx::Rng rng(1);
    glm::vec2 sum(0);
    for (auto _ : state)
        sum += rng.insideUnitCircle();
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RandomInsideUnitCircle);

// One 256 x 256 noise field, the size of a large generated level.
void BM_PerlinField(benchmark::State& state) {
    float sum = 0;
    for (auto _ : state) {
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x)
                sum += tvx::maths::perlin(x * 0.1f, y * 0.1f);
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * 256 * 256);
}
BENCHMARK(BM_PerlinField);

void BM_RotateTowards(benchmark::State& state) {
    glm::quat q = tvx::maths::euler(0.0f);
    float target = 0;
    for (auto _ : state) {
        target += 7.0f;
        q = tvx::maths::rotateTowards(q, tvx::maths::euler(target), 5.0f);
    }
    benchmark::DoNotOptimize(q);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RotateTowards);

} // namespace
