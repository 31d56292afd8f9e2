// Copying templates (the field copy and reference remapping that registration
// generates) and reading scene files.
#include <benchmark/benchmark.h>

#include "platform/Engine.h"
#include "platform/EventList.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Reflection.h"
#include "platform/SceneFile.h"

using namespace tvx;

namespace {

// Typical designer fields: numbers, a point, a tag string, references.
class Mover : public Component {
  public:
    float speed = 3.0f;
    float turnRate = 90.0f;
    glm::vec3 offset{0.0f};
    std::string tagToHit = "Enemy";
    int layerMask = 1 << 14;
    BOOST_DESCRIBE_CLASS(Mover, (Component), (speed, turnRate, offset, tagToHit, layerMask), (), ())
};

// Holds single references and a list of them, so a copy has both forms to remap.
class Linker : public Component {
  public:
    Ref<Object> target;
    Ref<Object> muzzle;
    std::vector<Ref<Object>> parts;
    float delay = 0.5f;
    BOOST_DESCRIBE_CLASS(Linker, (Component), (target, muzzle, parts, delay), (), ())
};

class Flags : public Component {
  public:
    bool a = false, b = true, c = false;
    int n = 3;
    BOOST_DESCRIBE_CLASS(Flags, (Component), (a, b, c, n), (), ())
};

class Hooked : public Component {
  public:
    EventList onHit;
    float amount = 1.0f;
    void hit() {}
    BOOST_DESCRIBE_CLASS(Hooked, (Component), (onHit, amount, hit), (), ())
};

// The names given here are the ones makeTemplate passes to onHit.add and BM_ReadScene writes as
// "type", so they must change together. Each benchmark calls this before it adds components or
// reads a scene.
void registerTypes() {
    registerComponent<Mover>("BenchMover");
    registerComponent<Linker>("BenchLinker");
    registerComponent<Flags>("BenchFlags");
    registerComponent<Hooked>("BenchHooked");
}

// 10 objects (a root, three arms of three), 5 components each, references
// across the tree.
Object* makeTemplate() {
    Object* root = Engine::get().templates().createObject("Enemy");
    std::vector<Object*> all{root};
    for (int arm = 0; arm < 3; ++arm) {
        // Each arm starts again at the root and each new part becomes the parent of the next, so
        // an arm is a chain three deep: 1 + 3 * 3 = 10 objects.
        Object* parent = root;
        for (int d = 0; d < 3; ++d) {
            parent = Engine::get().templates().createObject("Part", parent);
            all.push_back(parent);
        }
    }
    for (size_t i = 0; i < all.size(); ++i) {
        Object* o = all[i];
        o->addComponent<Mover>()->speed = float(i);
        auto* l = o->addComponent<Linker>();
        l->target = root;
        // The indices wrap, so references stay inside the tree: for i = 9 the muzzle is all[0] and
        // the parts are all[1] and all[2].
        l->muzzle = all[(i + 1) % all.size()];
        l->parts = {all[(i + 2) % all.size()], all[(i + 3) % all.size()]};
        o->addComponent<Flags>();
        // A second component of the same type; it keeps the default speed, while the first took
        // float(i).
        o->addComponent<Mover>();
        auto* h = o->addComponent<Hooked>();
        h->onHit.add(o, "BenchHooked", "hit");
    }
    return root;
}

void BM_InstantiateTemplate(benchmark::State& state) {
    log::setEcho(false);
    Engine::reset();
    registerTypes();
    Object* t = makeTemplate();
    const int batch = 100;
    std::vector<Object*> copies;
    // Room for a whole batch up front, so push_back does not reallocate while the clock runs.
    copies.reserve(batch);
    for (auto _ : state) {
        for (int i = 0; i < batch; ++i)
            copies.push_back(instantiate(*t));
        // Destroying the copies is left out of the timing, yet done after each batch so that they
        // do not pile up. Pausing once per 100 copies spreads the cost of the pause itself.
        state.PauseTiming();
        for (Object* c : copies)
            destroyImmediate(c);
        copies.clear();
        state.ResumeTiming();
    }
    // The 10 is the size of makeTemplate's tree and must follow it. The inverted rate is time per
    // object: a batch taking 1 ms is 1 ms / 1000 objects, or 1 microsecond each.
    const double objects = double(state.iterations()) * batch * 10;
    state.counters["ns_per_object"] =
        benchmark::Counter(objects, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    Engine::reset();
}
BENCHMARK(BM_InstantiateTemplate)->Unit(benchmark::kMicrosecond);

// The generated copy and remap of one component with references, alone.
void BM_CopyAndRemapFields(benchmark::State& state) {
    log::setEcho(false);
    Engine::reset();
    registerTypes();
    Object* a = Object::create("A");
    Object* b = Object::create("B");
    auto* from = a->addComponent<Linker>();
    from->target = a;
    from->muzzle = b;
    from->parts = {a, b};
    auto* to = b->addComponent<Linker>();
    RefRemap remap;
    // Only a has an entry: target and the first part have a mapping, muzzle and the second part
    // have none.
    remap.add(a, b);
    const ComponentType& type = from->type();
    for (auto _ : state) {
        // Copying again puts a back into the fields, so each remap has the same work to do;
        // without it, later rounds would find a already replaced.
        type.copyFields(*from, *to);
        type.remapRefs(*to, remap);
        benchmark::DoNotOptimize(to->parts.data());
    }
    Engine::reset();
}
BENCHMARK(BM_CopyAndRemapFields);

// Reading a scene of 1,000 objects with a few components each from text.
void BM_ReadScene(benchmark::State& state) {
    log::setEcho(false);
    Engine::reset();
    registerTypes();
    // The text is built once, outside the timed loop. Its links name O0, O1 and O2, which the loop
    // below creates.
    std::string doc = R"({"objects": [)";
    for (int i = 0; i < 1000; ++i) {
        if (i) doc += ", ";
        doc += R"({"name": "O)" + std::to_string(i) + R"(", "position": [1, 2, 0], "components": [
            {"type": "BenchMover", "speed": 4.5, "offset": [1, 2, 3]},
            {"type": "BenchLinker", "target": "O0", "parts": ["O1", "O2"]},
            {"type": "BenchFlags", "a": true}]})";
    }
    doc += "]}";
    for (auto _ : state) {
        auto s = SceneFile::fromText(doc, "scenes/bench.json");
        benchmark::DoNotOptimize(s.get());
    }
    state.SetItemsProcessed(state.iterations() * 1000);
    Engine::reset();
}
BENCHMARK(BM_ReadScene)->Unit(benchmark::kMillisecond);

} // namespace
