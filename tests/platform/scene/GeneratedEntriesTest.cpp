// Parts of a document that the game makes as it is read: children laid where
// their entry stands and field values, in scenes and in prefabs alike.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/SceneFile.h"
#include "platform/scene/SceneFixture.h"

using namespace tvx;
using namespace scenetest;

namespace {

// Registers two generators by name and loads documents in which a {"generated": name} entry is
// replaced by what that generator makes. "squad" makes an array of child objects and "numbers" an
// array of integers for a field. The registrations are not tied to a scene, so SetUp adds them for
// each test and TearDown takes them away. The tests follow the made parts through placement,
// references, prefabs and error messages.
class GeneratedEntries : public SceneFixture {
  protected:
    void SetUp() override {
        SceneFixture::SetUp();
        // Children named after the entry's "names"; a value counting them.
        SceneFile::setGenerator(
            "squad", [](const nlohmann::json& entry, nlohmann::json& made, std::string& why) {
                // Returning false fails the whole document, and the text in why ends up in the
                // load error after the place of the entry.
                if (!entry.contains("names")) {
                    why = "squad: no names";
                    return false;
                }
                // Set to an array first, so an empty "names" gives no children instead of a null
                // value.
                made = nlohmann::json::array();
                // Each child's Sampler refers to the child itself by path: "A" gets "Camp/A". A
                // document using this generator therefore needs a parent named Camp for the
                // references to resolve.
                for (const auto& n : entry["names"])
                    made.push_back(
                        {{"name", n},
                         {"components", {{{"type", "Sampler"}, {"other", "Camp/" + n.get<std::string>()}}}}});
                return true;
            });
        SceneFile::setGenerator("numbers", [](const nlohmann::json&, nlohmann::json& made, std::string&) {
            // The JSON library turns this list into the array [4, 5, 6].
            made = {4, 5, 6};
            return true;
        });
    }
    void TearDown() override {
        // A null function removes the registration. This happens before the base class tears down,
        // the reverse of SetUp.
        SceneFile::setGenerator("squad", nullptr);
        SceneFile::setGenerator("numbers", nullptr);
        SceneFixture::TearDown();
    }
    std::unique_ptr<Scene> load(const std::string& doc, std::string* error) {
        return SceneFile::fromText(doc, "scenes/level.json", error);
    }
};

TEST_F(GeneratedEntries, ChildrenStandWhereTheirEntryStoodAndValuesAreFilledIn) {
    std::string error;
    // The squad entry is the second of three children and makes two, so A and B take places 1 and
    // 2 and Last moves from 2 to 3.
    auto s = load(R"({"objects": [{"name": "Camp",
        "components": [{"type": "Sampler", "numbers": {"generated": "numbers"}}],
        "children": [{"name": "First"}, {"generated": "squad", "names": ["A", "B"]}, {"name": "Last"}]}]})",
                  &error);
    ASSERT_TRUE(s) << error;
    Object* camp = s->find("Camp", true);
    ASSERT_TRUE(camp);
    std::vector<std::string> names;
    for (Object* c : camp->children())
        names.push_back(c->name());
    EXPECT_EQ(names, (std::vector<std::string>{"First", "A", "B", "Last"}));
    EXPECT_EQ(camp->getComponent<Sampler>()->numbers, (std::vector<int>{4, 5, 6}));
    // References in what was made resolve like written ones.
    EXPECT_EQ(camp->children()[1]->getComponent<Sampler>()->other.get(), camp->children()[1]);
    // Creation order follows the document as laid out.
    std::vector<std::string> order;
    s->forEachObject([&](Object& o) { order.push_back(o.path()); });
    EXPECT_EQ(order, (std::vector<std::string>{"Camp", "Camp/First", "Camp/A", "Camp/B", "Camp/Last"}));
}

TEST_F(GeneratedEntries, APrefabAndItsInstancesMakeTheSameChildren) {
    write("prefabs/camp.json", R"({"name": "Camp", "children": [{"generated": "squad", "names": ["A"]}]})");
    std::string error;
    Object* t = SceneFile::prefab("prefabs/camp.json", &error);
    ASSERT_TRUE(t) << error;
    ASSERT_EQ(t->children().size(), 1u);
    // The generated child belongs to the prefab, so A comes first and the instance's own child
    // Mine is added after it.
    auto s =
        load(R"({"objects": [{"prefab": "prefabs/camp.json", "children": [{"name": "Mine"}]}]})", &error);
    ASSERT_TRUE(s) << error;
    Object* camp = s->find("Camp", true);
    ASSERT_TRUE(camp);
    ASSERT_EQ(camp->children().size(), 2u);
    EXPECT_EQ(camp->children()[0]->name(), "A");
    EXPECT_EQ(camp->children()[1]->name(), "Mine");
}

TEST_F(GeneratedEntries, AnUnknownOrFailingGeneratorFailsTheDocumentWithWhere) {
    struct Case {
        const char* doc;
        const char* message;
    };
    // The four failures are an unregistered name, a generator that returns false, a result of the
    // wrong kind and a name that is not a string. In the third, [4, 5, 6] is laid out as children,
    // so the message complains about 4 at children[0].
    for (
        const Case& c : {
            Case{R"({"objects": [{"name": "Camp", "children": [{"generated": "nobody"}]}]})",
                 "scenes/level.json: objects[0].children[0].generated: no generator is named \"nobody\""},
            Case{R"({"objects": [{"name": "Camp", "children": [{"generated": "squad"}]}]})",
                 "scenes/level.json: objects[0].children[0].generated: squad: no names"},
            Case{R"({"objects": [{"name": "Camp", "children": [{"generated": "numbers"}]}]})",
                 "scenes/level.json: objects[0].children[0]: expected an object, got 4"},
            Case{
                R"({"objects": [{"name": "Camp", "components": [{"type": "Sampler", "count": {"generated": 3}}]}]})",
                "scenes/level.json: objects[0].components[0].count.generated: expected the name of a "
                "generator"},
        }) {
        std::string error;
        EXPECT_FALSE(load(c.doc, &error)) << c.doc;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

} // namespace
