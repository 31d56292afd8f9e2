// Broken scene files are refused with a message naming the file, the place and
// what was expected; nothing crashes.
#include <gtest/gtest.h>

#include "platform/SceneFile.h"
#include "platform/scene/SceneFixture.h"

using namespace tvx;
using namespace scenetest;

namespace {

// Feeds faulty scene text to `SceneFile::fromText`, or a missing path to `SceneFile::load`, and
// compares what comes back in the error string. The rows of `kBroken` run as separate
// parameterized tests that check the first line of the message; the `SceneFileProblems` tests look
// at the rest: several problems at once, prefabs that fail to load, and documents cut short. A row
// gives either a whole document or, after the mark `fields:`, just members for one Sampler, which
// `withSampler` wraps before parsing. The expected texts are exact, so rewording a message in the
// reader means changing its rows here.
struct BrokenCase {
    const char* name;
    const char* document;
    const char* firstLine;
};

// A scene of one object "A" with one Sampler holding `fields`.
std::string withSampler(const std::string& fields) {
    // The wrapper's own length is part of one expectation: its opening text is 62 characters and
    // `"speed": ` adds 9, so in "overflowInAField" the number starts at column 72, as the message
    // says. `fields` cannot be empty, since a comma stands before it, but it need not be balanced:
    // "eventOperation" closes the Sampler and its object itself, opens a second object "B", and
    // leaves that one's Target for the closing brackets here to finish.
    return R"({"objects": [{"name": "A", "components": [{"type": "Sampler", )" + fields + "}]}]}";
}

// The parameter interface is what gives the test body `GetParam()`. The fixture is built anew for
// each row, so a row cannot lean on objects or files that another row left behind.
class SceneFileErrors : public SceneFixture, public ::testing::WithParamInterface<BrokenCase> {};

// A row passes only if no scene is returned and the first line of the message matches to the
// letter. Both matter: a scene returned along with an error would still be a failure here.
TEST_P(SceneFileErrors, IsRefusedWithAPreciseMessage) {
    const BrokenCase& c = GetParam();
    // Starts with a text no message contains, so a refusal that forgets to set the error shows up
    // as "untouched" in the failure, and one that appends to the string instead of replacing it
    // fails too.
    std::string error = "untouched";
    std::string doc = c.document;
    // `rfind` with position 0 tests for a prefix only, and 7 is the length of `fields:`. Whole
    // documents in the table begin with `{` or `[`, so they cannot be taken for the short form.
    if (doc.rfind("fields:", 0) == 0) doc = withSampler(doc.substr(7));
    auto scene = SceneFile::fromText(doc, "scenes/bad.json", &error);
    EXPECT_FALSE(scene);
    // Some refusals add further lines, such as the reason a prefab did not load, and those are
    // left out of the comparison. When there is no newline, `find` gives `npos` and `substr` takes
    // the whole message. The full text is printed on failure, as the extra lines often explain it.
    EXPECT_EQ(error.substr(0, error.find('\n')), c.firstLine) << "whole message:\n" << error;
}

// Indexes in a path count from 0, but the columns of text count from 1: for the rows "ww", "wx"
// the bad character is in `rows[1]` at column 2. A suggestion is expected only for a near miss, so
// "sped" gets one and "velocityOfTheWind" does not. A position may leave out z, which reads as 0;
// that is why "mapDuplicate" has `[1, 2, 0]` and `[1, 2]` clash as one key, while
// "positionTooShort" with one number is refused. A new row needs a name of its own made of
// letters, digits or underscores, because it becomes part of the test's name.
const BrokenCase kBroken[] = {
    {"syntax", R"({"objects": [)",
     "scenes/bad.json: parse error at line 1, column 14: syntax error while parsing value - unexpected end "
     "of "
     "input; expected '[', '{', or a literal"},
    // A number too large for a double is the JSON library's out-of-range error, not a syntax error.
    {"overflow", R"({"objects": [{"name": "A", "position": [1e999, 0]}]})",
     "scenes/bad.json: parse error at line 1, column 41: number overflow parsing '1e999'"},
    {"overflowInAField", "fields:\"speed\": -1e400",
     "scenes/bad.json: parse error at line 1, column 72: number overflow parsing '-1e400'"},
    {"notAnObject", "[]", "scenes/bad.json: expected an object {\"objects\": [...]}, got an array"},
    {"misspeltTop", R"({"objets": []})",
     "scenes/bad.json: objets: unknown field of a scene (did you mean \"objects\"?)"},
    {"noObjects", "{}", "scenes/bad.json: a scene needs \"objects\": [...]"},
    {"objectsNotArray", R"({"objects": 3})", "scenes/bad.json: objects: expected an array, got 3"},
    {"objectNotObject", R"({"objects": ["A"]})",
     "scenes/bad.json: objects[0]: expected an object, got a string"},
    {"noName", R"({"objects": [{"tag": "x"}]})", "scenes/bad.json: objects[0]: an object needs a \"name\""},
    {"nameNotString", R"({"objects": [{"name": 5}]})",
     "scenes/bad.json: objects[0].name: expected a string, got 5"},
    {"layerTooLarge", R"({"objects": [{"name": "A", "layer": 40}]})",
     "scenes/bad.json: objects[0].layer: the number 40 is too large here (at most 31)"},
    {"misspeltObjectKey", R"({"objects": [{"name": "A", "positon": [0, 0]}]})",
     "scenes/bad.json: objects[0].positon: unknown field of an object (did you mean \"position\"?)"},
    {"positionTooShort", R"({"objects": [{"name": "A", "position": [1]}]})",
     "scenes/bad.json: objects[0].position: expected [x, y, z], got an array of 1"},
    {"positionElement", R"({"objects": [{"name": "A", "position": [1, "2"]}]})",
     "scenes/bad.json: objects[0].position[1]: expected a number, got a string"},
    {"rotationWrong", R"({"objects": [{"name": "A", "rotation": "up"}]})",
     "scenes/bad.json: objects[0].rotation: expected degrees about z or a quaternion [x, y, z, w], got a "
     "string"},
    {"activeNotBool", R"({"objects": [{"name": "A", "active": 1}]})",
     "scenes/bad.json: objects[0].active: expected true or false, got 1"},
    {"childrenNotArray", R"({"objects": [{"name": "A", "children": {}}]})",
     "scenes/bad.json: objects[0].children: expected an array of objects, got an object"},
    {"noType", R"({"objects": [{"name": "A", "components": [{"speed": 1}]}]})",
     "scenes/bad.json: objects[0].components[0]: a component needs a \"type\""},
    {"unknownType", R"({"objects": [{"name": "A", "components": [{"type": "Sampel"}]}]})",
     "scenes/bad.json: objects[0].components[0].type: unknown component type \"Sampel\" (did you mean "
     "\"Sampler\"?)"},
    {"wrongKind", "fields:\"speed\": \"fast\"",
     "scenes/bad.json: objects[0].components[0].speed: expected a number, got a string"},
    {"unknownField", "fields:\"sped\": 2",
     "scenes/bad.json: objects[0].components[0].sped: unknown field of Sampler (did you mean \"speed\"?)"},
    {"unknownFieldFarOff", "fields:\"velocityOfTheWind\": 2",
     "scenes/bad.json: objects[0].components[0].velocityOfTheWind: unknown field of Sampler"},
    {"fraction", "fields:\"count\": 2.5",
     "scenes/bad.json: objects[0].components[0].count: expected a whole number, got 2.5"},
    {"negativeMask", "fields:\"mask\": -1",
     "scenes/bad.json: objects[0].components[0].mask: the number -1 is too small here (at least 0)"},
    {"boolAsNumber", "fields:\"flag\": 1",
     "scenes/bad.json: objects[0].components[0].flag: expected true or false, got 1"},
    {"enumName", "fields:\"mode\": \"new\"",
     "scenes/bad.json: objects[0].components[0].mode: \"new\" is not a value of Mode (0 idle, 1 _new, 2 "
     "fastRun); did you mean \"_new\"?"},
    {"enumNumber", "fields:\"mode\": 7",
     "scenes/bad.json: objects[0].components[0].mode: 7 is not a value of Mode (0 idle, 1 _new, 2 fastRun)"},
    {"vectorSize", "fields:\"point2\": [1]",
     "scenes/bad.json: objects[0].components[0].point2: expected [x, y], got an array of 1"},
    {"listElement", "fields:\"numbers\": [1, true]",
     "scenes/bad.json: objects[0].components[0].numbers[1]: expected a whole number, got true"},
    {"arraySize", "fields:\"triple\": [1, 2]",
     "scenes/bad.json: objects[0].components[0].triple: expected an array of 3, got an array"},
    {"recordMember", "fields:\"spawns\": [{}, {\"weight\": \"x\"}]",
     "scenes/bad.json: objects[0].components[0].spawns[1].weight: expected a number, got a string"},
    {"recordUnknownMember", "fields:\"spawn\": {\"wieght\": 1}",
     "scenes/bad.json: objects[0].components[0].spawn.wieght: unknown field of scenetest::Spawn (did you "
     "mean "
     "\"weight\"?)"},
    {"mapPair", "fields:\"byCell\": [[[1, 2, 0], 1], [1, 2]]",
     "scenes/bad.json: objects[0].components[0].byCell[1][0]: expected [x, y, z], got 1"},
    {"mapDuplicate", "fields:\"byCell\": [[[1, 2, 0], 1], [[1, 2], 3]]",
     "scenes/bad.json: objects[0].components[0].byCell[1]: the same key twice"},
    {"stringMap", "fields:\"byName\": [1]",
     "scenes/bad.json: objects[0].components[0].byName: expected an object, got an array"},
    {"missingObject", "fields:\"other\": \"Nope/Gone\"",
     "scenes/bad.json: objects[0].components[0].other: no object \"Nope/Gone\" in this scene"},
    {"objectRefKind", "fields:\"other\": 4",
     "scenes/bad.json: objects[0].components[0].other: expected an object path or null, got 4"},
    {"missingComponent", "fields:\"target\": \"A\"",
     "scenes/bad.json: objects[0].components[0].target: \"A\" has no Target component"},
    {"componentIndex", "fields:\"target\": {\"object\": \"A\", \"index\": 1}",
     "scenes/bad.json: objects[0].components[0].target: \"A\" has no Target component number 1"},
    {"unknownTile", "fields:\"tile\": \"wal\"",
     "scenes/bad.json: objects[0].components[0].tile: unknown tile \"wal\" (did you mean \"wall\"?)"},
    {"missingPrefab", "fields:\"prefab\": \"prefabs/none.json\"",
     "scenes/bad.json: objects[0].components[0].prefab: cannot load the prefab \"prefabs/none.json\""},
    {"escapingPrefab", "fields:\"prefab\": \"../outside.json\"",
     "scenes/bad.json: objects[0].components[0].prefab: cannot load the prefab \"../outside.json\""},
    {"childPath", R"({"objects": [{"name": "A", "children": [{"name": "B",
        "components": [{"type": "Sampler", "count": "many"}]}]}]})",
     "scenes/bad.json: objects[0].children[0].components[0].count: expected a whole number, got a string"},
    {"enabledNotBool", R"({"objects": [{"name": "A", "components": [{"type": "Target", "enabled": "no"}]}]})",
     "scenes/bad.json: objects[0].components[0].enabled: expected true or false, got a string"},
    {"eventNotList", "fields:\"onFire\": {}",
     "scenes/bad.json: objects[0].components[0].onFire: expected an array of actions, got an object"},
    {"eventOperation",
     "fields:\"onFire\": [{\"target\": \"B\", \"component\": \"Target\", \"operation\": \"hti\"}]}]}, "
     "{\"name\": \"B\", \"components\": [{\"type\": \"Target\"",
     "scenes/bad.json: objects[0].components[0].onFire[0].operation: Target has no operation \"hti\" (did "
     "you "
     "mean \"hit\"?)"},
    {"eventArgument",
     "fields:\"onFire\": [{\"target\": \"B\", \"component\": \"Target\", \"operation\": \"takeInt\", "
     "\"argument\": \"x\"}]}]}, {\"name\": \"B\", \"components\": [{\"type\": \"Target\"",
     "scenes/bad.json: objects[0].components[0].onFire[0].argument: takeInt takes an int, not a string"},
    {"eventNoComponentOnTarget",
     "fields:\"onFire\": [{\"target\": \"A\", \"component\": \"Target\", \"operation\": \"hit\"}]",
     "scenes/bad.json: objects[0].components[0].onFire[0].target: \"A\" has no Target component"},
    {"eventUnknownType",
     "fields:\"onFire\": [{\"target\": \"A\", \"component\": \"Traget\", \"operation\": \"hit\"}]",
     "scenes/bad.json: objects[0].components[0].onFire[0].component: unknown component type \"Traget\" (did "
     "you "
     "mean \"Target\"?)"},
    {"eventObjectOperation",
     "fields:\"onFire\": [{\"target\": \"A\", \"component\": \"Object\", \"operation\": \"destroy\"}]",
     "scenes/bad.json: objects[0].components[0].onFire[0].operation: the object itself has only the "
     "operation "
     "\"setActive\", not \"destroy\""},
    {"eventUnknownKey",
     "fields:\"onFire\": [{\"target\": \"A\", \"component\": \"Object\", \"operation\": \"setActive\", "
     "\"argumnet\": true}]",
     "scenes/bad.json: objects[0].components[0].onFire[0].argumnet: unknown field of an action (did you mean "
     "\"argument\"?)"},
    {"tilesNotLayers", R"({"objects": [{"name": "M", "components": [{"type": "TileMap", "tiles": {}}]}]})",
     "scenes/bad.json: objects[0].components[0].tiles: expected an array of tile layers, got an object"},
    {"tileRowCharacter", R"({"objects": [{"name": "M", "components": [{"type": "TileMap",
        "tiles": [{"palette": {"w": "wall"}, "rows": ["ww", "wx"]}]}]}]})",
     "scenes/bad.json: objects[0].components[0].tiles[0].rows[1]: the character 'x' at column 2 is not in "
     "the "
     "palette"},
    {"tilePaletteName", R"({"objects": [{"name": "M", "components": [{"type": "TileMap",
        "tiles": [{"palette": {"w": "wool"}, "rows": ["w"]}]}]}]})",
     "scenes/bad.json: objects[0].components[0].tiles[0].palette.w: unknown tile \"wool\" (did you mean "
     "\"wall\"?)"},
    {"tileMapField",
     R"({"objects": [{"name": "M", "components": [{"type": "TileMap", "colour": [1, 1, 1, 1]}]}]})",
     "scenes/bad.json: objects[0].components[0].colour: unknown field of TileMap (did you mean \"color\"?)"},
    // Shapes the physics solver cannot hold (its bounds overflow, and it asserts).
    {"colliderRadiusHuge",
     R"({"objects": [{"name": "A", "components": [{"type": "CircleCollider2D", "radius": 1e10}]}]})",
     "scenes/bad.json: objects[0].components[0].radius: the number 10000000000.0 is out of range here (more "
     "than 0, at most 10000)"},
    {"boxSizeZero",
     R"({"objects": [{"name": "A", "components": [{"type": "BoxCollider2D", "size": [16, 0]}]}]})",
     "scenes/bad.json: objects[0].components[0].size[1]: the number 0 is out of range here (more than 0, at "
     "most 10000)"},
    {"colliderOffsetFar",
     R"({"objects": [{"name": "A", "components": [{"type": "CircleCollider2D", "offset": [0, -20000]}]}]})",
     "scenes/bad.json: objects[0].components[0].offset[1]: the number -20000 is out of range here (-10000 to "
     "10000)"},
};

// The last argument names the tests after their rows instead of numbering them, so one row can be
// picked with a filter, for example `Table/SceneFileErrors.IsRefusedWithAPreciseMessage/mapPair`,
// and keeps its name when rows are added above it.
INSTANTIATE_TEST_SUITE_P(Table, SceneFileErrors, ::testing::ValuesIn(kBroken),
                         [](const auto& info) { return std::string(info.param.name); });

// Takes no parameter, so these tests run once each and write their own documents and prefab files.
class SceneFileProblems : public SceneFixture {};

// The reader has to go on after a bad field, or the author of a scene would mend one mistake per
// run.
TEST_F(SceneFileProblems, EveryProblemIsListedNotOnlyTheFirst) {
    std::string error;
    auto scene = SceneFile::fromText(withSampler(R"("speed": "x", "count": "y", "sped": 1)"),
                                     "scenes/bad.json", &error);
    EXPECT_FALSE(scene);
    // The lines come in the order of the member names, count, sped, speed, and not as written,
    // where speed is first. Comparing the whole string also fixes one newline between problems and
    // none after the last.
    EXPECT_EQ(error,
              "scenes/bad.json: objects[0].components[0].count: expected a whole number, got a string\n"
              "scenes/bad.json: objects[0].components[0].sped: unknown field of Sampler (did you mean "
              "\"speed\"?)\n"
              "scenes/bad.json: objects[0].components[0].speed: expected a number, got a string");
}

// The row "missingPrefab" covers the first line; this looks for the reason beneath it. The leading
// newline in the searched text makes sure the reason starts a line of its own, and the search
// stops after "in " because what follows depends on where the test runs.
TEST_F(SceneFileProblems, AMissingPrefabNamesItsOwnReason) {
    std::string error;
    SceneFile::fromText(withSampler(R"("prefab": "prefabs/none.json")"), "scenes/bad.json", &error);
    EXPECT_NE(error.find("\nno file \"prefabs/none.json\" in "), std::string::npos) << error;
}

// Two places are reported: the field that asked for the prefab, then the fault inside the prefab's
// file. The second path begins at `components[0]`, with no `objects[0]` before it, because a
// prefab file holds a single object and not a list.
TEST_F(SceneFileProblems, ABrokenPrefabIsReportedWithItsOwnFileAndPath) {
    write("prefabs/broken.json", R"({"name": "B", "components": [{"type": "Sampler", "speed": true}]})");
    std::string error;
    SceneFile::fromText(withSampler(R"("prefab": "prefabs/broken.json")"), "scenes/bad.json", &error);
    EXPECT_EQ(error, "scenes/bad.json: objects[0].components[0].prefab: cannot load the prefab "
                     "\"prefabs/broken.json\"\n"
                     "prefabs/broken.json: components[0].speed: expected a number, got true");
    // A prefab is built among the engine's templates before its fields are known to be good, so a
    // failed load has to take the object out again. The check counts roots, so it also needs the
    // template scene to be empty when the test begins.
    EXPECT_TRUE(Engine::get().templates().roots().empty()) << "the half-built template is removed";
}

// `load` reads from disk, so there is no document to point into, and the message starts with "no
// file" where the parsing errors start with the file's name. `rfind` at 0 checks that beginning
// and leaves the folder named after it open.
TEST_F(SceneFileProblems, AMissingFileIsReported) {
    std::string error;
    EXPECT_FALSE(SceneFile::load("scenes/nowhere.json", &error));
    EXPECT_EQ(error.rfind("no file \"scenes/nowhere.json\" in ", 0), 0u) << error;
}

// Cuts the document after 0, 1, 2 and so on up to all but its last character. That last character
// is the brace closing the root, so no cut is valid JSON and each one must be refused, the empty
// text included.
TEST_F(SceneFileProblems, EveryCutOfAValidFileLoadsOrFailsCleanly) {
    // Packs many kinds of value into one text, among them a child, a reference by path, a record
    // in a list, an event action, a map with vector keys and a tile, so the cuts fall inside
    // strings, numbers, literals and nested brackets alike.
    const std::string doc = R"({"objects": [{"name": "A", "position": [1, 2, 3], "children": [{"name": "B"}],
        "components": [{"type": "Sampler", "other": "A/B", "spawns": [{"label": "s", "extra": ["A"]}],
                        "onFire": [{"target": "A/B", "component": "Object", "operation": "setActive",
                                    "argument": false}],
                        "byCell": [[[1, 2, 3], 4.5]], "tile": "wall"}]}]})";
    // The uncut text has to load first; if it were faulty itself, the refusals below would prove
    // nothing about the cuts. It also shows that the error argument may be left out.
    ASSERT_TRUE(SceneFile::fromText(doc, "scenes/cut.json"));
    for (size_t n = 0; n < doc.size(); ++n) {
        std::string error;
        auto s = SceneFile::fromText(doc.substr(0, n), "scenes/cut.json", &error);
        EXPECT_FALSE(s) << n;
        // Even with nothing to parse, the message must begin with the name that was passed in,
        // since that is how a reader finds the file.
        EXPECT_EQ(error.rfind("scenes/cut.json: ", 0), 0u) << error;
    }
}

} // namespace
