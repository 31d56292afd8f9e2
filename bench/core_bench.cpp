// The object model's hot paths: per-frame calls and delayed calls.
#include <benchmark/benchmark.h>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Object.h"

using namespace tvx;

namespace {

class Spinner : public Component {
  public:
    float angle = 0;
    int ticks = 0;
    void onUpdate() override { angle += 1.0f; }
    void tick() { ++ticks; }
    // tick is listed here because BM_DelayedCall asks for it by name, as a string.
    BOOST_DESCRIBE_CLASS(Spinner, (Component), (tick), (), ())
};

// 10,000 active components, each called once per frame; reported per call.
void BM_UpdateCalls(benchmark::State& state) {
    log::setEcho(false);
    Engine::reset();
    const int n = 10000;
    for (int i = 0; i < n; ++i)
        Object::create("o")->addComponent<Spinner>();
    // One frame runs before timing, so work done only on the components' first frame stays out of
    // the result.
    Engine::get().frame(0.0f);
    for (auto _ : state)
        Engine::get().frame(0.0f);
    state.SetItemsProcessed(state.iterations() * n);
    // Rate and invert together give seconds per call: a frame of 1 ms over 10,000 calls is 1e-7 s,
    // printed as 100n.
    state.counters["ns_per_call"] = benchmark::Counter(
        double(state.iterations()) * n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    Engine::reset();
}
BENCHMARK(BM_UpdateCalls)->Unit(benchmark::kMicrosecond);

// One delayed call scheduled and then run.
void BM_DelayedCall(benchmark::State& state) {
    log::setEcho(false);
    Engine::reset();
    Spinner* s = Object::create("o")->addComponent<Spinner>();
    const int batch = 1000;
    for (auto _ : state) {
        // The batch shares one frame, which spreads that frame's fixed cost over 1,000 calls. The
        // zero delay makes them due although the frame advances time by nothing.
        for (int i = 0; i < batch; ++i)
            s->invoke("tick", 0.0f);
        Engine::get().frame(0.0f);
    }
    state.counters["ns_per_call"] = benchmark::Counter(
        double(state.iterations()) * batch, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    Engine::reset();
}
BENCHMARK(BM_DelayedCall)->Unit(benchmark::kMicrosecond);

} // namespace
