// The codec families working together: a game type's own codec inside the
// engine's lists, and references found for a copy wherever they are nested.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/Object.h"
#include "platform/RefRemap.h"
#include "platform/Reflection.h"
#include "platform/scene/SceneFixture.h"

namespace {

// Files speak Celsius; the code keeps kelvin.
struct Temperature {
    float kelvin = 0;
};

// Each member wraps its references differently: an optional inside a map, a fixed array of
// component references, vectors inside an unordered map, and a nested described struct. `plain`
// holds none, so the walk must also cope with a member that has nothing to remap.
struct Nest {
    std::map<std::string, std::optional<tvx::Ref<tvx::Object>>> byName;
    std::array<tvx::Ref<scenetest::Target>, 1> targets;
    std::unordered_map<int, std::vector<tvx::Ref<tvx::Object>>> byId;
    scenetest::Spawn spawn;
    std::vector<int> plain;
};
BOOST_DESCRIBE_STRUCT(Nest, (), (byName, targets, byId, spawn, plain))

} // namespace

// The unnamed namespace is closed around this specialisation because it must be declared in a
// namespace that encloses `tvx`, and before the first use that would instantiate the codec for
// `Temperature`.
template <> struct tvx::FieldCodec<Temperature> {
    static void read(Temperature& t, const Json& j, ReadContext& ctx) {
        float celsius = 0;
        // The context gathers errors for the whole file, so a count taken beforehand tells this
        // value's failure from an earlier one. On failure `kelvin` keeps its old value.
        const size_t before = ctx.errorCount();
        readValue(celsius, j, ctx);
        if (ctx.errorCount() == before) t.kelvin = celsius + 273.0f;
    }
    static void write(const Temperature& t, Json& out, WriteContext& ctx) {
        writeValue(t.kelvin - 273.0f, out, ctx);
    }
};

namespace {

using tvx::Json;
using tvx::Object;

class FieldCodecs : public scenetest::SceneFixture {};

TEST_F(FieldCodecs, AGameCodecTakesPartInListsAndOptionals) {
    std::vector<std::optional<Temperature>> temps{Temperature{293.0f}, std::nullopt};
    tvx::WriteContext w("t.json");
    Json out;
    tvx::writeValue(temps, out, w);
    EXPECT_FALSE(w.failed());
    EXPECT_EQ(out, Json::parse("[20.0, null]"));

    tvx::ReadContext r("t.json");
    std::vector<std::optional<Temperature>> back;
    tvx::readValue(back, Json::parse(R"([-10, null, "warm"])"), r);
    // A bad element does not end the list: "warm" at index 2 is reported once, and the list still
    // has three entries.
    ASSERT_EQ(r.errors(), std::vector<std::string>{"t.json: [2]: expected a number, got a string"});
    ASSERT_EQ(back.size(), 3u);
    // -10 + 273 = 263, so the game codec ran inside the optional inside the vector.
    EXPECT_FLOAT_EQ(back[0]->kelvin, 263.0f);
    EXPECT_FALSE(back[1].has_value());
}

TEST_F(FieldCodecs, ACopyFindsReferencesAtAnyDepth) {
    static_assert(tvx::HasFieldRefs<Nest>);
    static_assert(!tvx::HasFieldRefs<std::map<std::string, std::vector<int>>>);

    Object* a = Object::create("A");
    Object* b = Object::create("B");
    auto* target = a->addComponent<scenetest::Target>();
    auto* copiedTarget = b->addComponent<scenetest::Target>();
    Object* outside = Object::create("Outside");

    Nest n;
    n.byName["a"] = tvx::Ref<Object>(a);
    n.byName["none"] = std::nullopt;
    n.targets[0] = target;
    n.byId[1] = {a, outside};
    n.spawn.where = a;
    n.spawn.extra = {a};

    tvx::RefRemap remap;
    // The table pairs each original with its copy. The component needs its own entry, since
    // `targets` refers to it and not to its object; `outside` gets none and so must come through
    // unchanged.
    remap.add(a, b);
    remap.add(target, copiedTarget);
    tvx::remapValue(n, remap);

    EXPECT_EQ(n.byName["a"]->get(), b);
    EXPECT_FALSE(n.byName["none"].has_value());
    EXPECT_EQ(n.targets[0].get(), copiedTarget);
    EXPECT_EQ(n.byId[1][0].get(), b);
    EXPECT_EQ(n.byId[1][1].get(), outside) << "outside the copied tree: unchanged";
    EXPECT_EQ(n.spawn.where.get(), b);
    EXPECT_EQ(n.spawn.extra[0].get(), b);
}

} // namespace
