/*
 * Runs the level tool's commands inside the test process through Tolvex::runLevelTool and checks
 * exit codes, printed text and written files. The fixture gives each test a scratch folder of its
 * own. Tests write world or scene files there, call run(), then read out_, err_ or the files back.
 * Refused input is mostly table-driven: kBad pairs arguments and world text with part of the
 * expected message, and one parameterised test goes through it. Tests that store a level in a
 * scene file first point the asset root into the scratch folder, so the repository's own scenes
 * are not written to.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "app/LevelTool.h"
#include "audio/GameSounds.h"
#include "level/LevelGeneration.h"
#include "platform/Assets.h"
#include "platform/SceneFile.h"
#include "platform/Settings.h"
#include "support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;

// Order matters in a test that changes the asset root: sample() keeps reading the repository's
// worlds through repoAssets_, while the tool looks in the new root.
class LevelTool : public tvxtest::EngineFixture {
  public:
    // The base set-up runs first, and the asset root is read before a test body can replace it.
    // The process id in the folder name keeps test processes running side by side apart. Removing
    // the folder before creating it clears what an earlier run with the same id may have left.
    void SetUp() override {
        EngineFixture::SetUp();
        dir_ = fs::temp_directory_path() / ("tolvex-leveltool-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        repoAssets_ = tvx::Assets::root();
    }
    // A test may have set the asset root to a folder under dir_, so the root is replaced before
    // that folder is deleted. The error_code form of remove_all reports a failed delete through
    // ec, so it cannot end the test with a filesystem exception.
    void TearDown() override {
        tvx::Assets::setRoot("");
        EngineFixture::TearDown();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    // Returns the tool's exit code. Both streams are emptied first, so out_ and err_ hold the text
    // of the latest call alone; a test that compares two runs must copy out_.str() before the
    // second.
    int run(std::vector<std::string> args) {
        out_.str("");
        err_.str("");
        return Tolvex::runLevelTool(args, out_, err_);
    }
    // Writes text to name under dir_ and returns the full path. Missing parent folders are
    // created, so name may hold subfolders such as "assets/scenes/level.json", and a file already
    // there is overwritten. The stream is a temporary that closes at the end of its statement, so
    // the text is on disk before the tool opens the path.
    std::string file(const std::string& name, const std::string& text) {
        const fs::path p = dir_ / name;
        fs::create_directories(p.parent_path());
        std::ofstream(p) << text;
        return p.string();
    }
    std::string sample(const std::string& name) const { return repoAssets_ + "/worlds/" + name; }

    fs::path dir_;
    // The asset root as it was at set-up, kept because tests replace the root later.
    std::string repoAssets_;
    std::ostringstream out_, err_;
};

TEST_F(LevelTool, GenerateWritesTheListsAndBoundsAndTheSameSeedGivesTheSameLevel) {
    ASSERT_EQ(run({"generate", "--world", sample("cave.json"), "--seed", "4"}), 0) << err_.str();
    const std::string first = out_.str();
    const nlohmann::json report = nlohmann::json::parse(first);
    for (const char* key : {"wallTiles", "CreatedTiles", "surfaces", "minimumX", "maximumX", "minimumY",
                            "maximumY", "xAmount", "yAmount", "lowestPos", "heighestPos", "healthValues"})
        EXPECT_TRUE(report.contains(key)) << key;
    // 72 x 52 cells, each in exactly one row: walls, ground, moss (on the ground), veins (on the walls).
    ASSERT_EQ(report["surfaces"].size(), 4u);
    // The sum must be 72 x 52 = 3744: a cell listed in two rows would raise it and a cell left out
    // would lower it.
    size_t cells = 0;
    for (const auto& row : report["surfaces"])
        cells += row.size();
    EXPECT_EQ(cells, 72u * 52u);
    EXPECT_EQ(report["surfaces"][1], report["CreatedTiles"]);
    // 36 and 26 are half of 72 and 52, so cell positions are measured from the middle of the map
    // and not from a corner. The check also needs the corner cell to be a plain wall.
    EXPECT_EQ(report["wallTiles"][0], nlohmann::json::array({36, 26, 0}))
        << "index [0, 0] is the top-right cell";
    // healthValues is reported as a count. It has to match row 0 after the veins were taken out,
    // not the number of walls before that.
    EXPECT_EQ(report["healthValues"], report["surfaces"][0].size()) << "veins leave the wall row unbreakable";

    // The --name=value spelling must be read like the two-argument spelling, so the output is
    // compared with the first run as whole text. Seed 5 then shows that the seed has an effect.
    ASSERT_EQ(run({"generate", "--world=" + sample("cave.json"), "--seed=4"}), 0);
    EXPECT_EQ(out_.str(), first);
    ASSERT_EQ(run({"generate", "--world", sample("cave.json"), "--seed", "5"}), 0);
    EXPECT_NE(out_.str(), first);

    // With --out the report goes to the file and standard output stays empty; the file must hold
    // the same text that was printed without it.
    const std::string outFile = (dir_ / "level.json").string();
    ASSERT_EQ(run({"generate", "--world", sample("cave.json"), "--seed", "4", "--out", outFile}), 0);
    EXPECT_EQ(out_.str(), "");
    std::ifstream in(outFile);
    std::stringstream written;
    written << in.rdbuf();
    EXPECT_EQ(written.str(), first);
}

// No seed is passed, so the checks rest on totals and not on cell positions.
TEST_F(LevelTool, TheRandomWalkSampleBuildsItsWallBox) {
    ASSERT_EQ(run({"generate", "--world", sample("tunnels.json")}), 0) << err_.str();
    const nlohmann::json report = nlohmann::json::parse(out_.str());
    EXPECT_EQ(report["surfaces"].size(), 4u);
    // Floor cells left to the walker's list after the surfaces took theirs.
    size_t floor = report["CreatedTiles"].size();
    // Starts at row 2 because row 0 holds the walls and row 1 is the same list as CreatedTiles,
    // which would be counted twice.
    for (size_t row = 2; row < report["surfaces"].size(); ++row)
        floor += report["surfaces"][row].size();
    EXPECT_EQ(floor, 2000u);
    EXPECT_GT(report["xAmount"].get<int>(), 12);
}

TEST_F(LevelTool, PreviewDrawsAPng) {
    const std::string png = (dir_ / "cave.png").string();
    ASSERT_EQ(run({"preview", "--world", sample("cave.json"), "--png", png}), 0) << err_.str();
    std::ifstream in(png, std::ios::binary);
    // Zeroed so that a missing or short file fails the comparison below instead of reading
    // uninitialised bytes. A PNG begins with a non-text byte and then the letters PNG, hence sig +
    // 1.
    char sig[8] = {};
    in.read(sig, 8);
    EXPECT_EQ(std::string(sig + 1, 3), "PNG");
}

TEST_F(LevelTool, SoundsWritesEverySoundAndMusicLoopAsAWavFile) {
    const fs::path out = dir_ / "sounds";
    // The tool does not create the folder: a missing one is refused with exit code 2, as the next
    // test checks.
    fs::create_directories(out);
    ASSERT_EQ(run({"sounds", out.string()}), 0) << err_.str();
    for (const Tolvex::GameSound& s : Tolvex::gameSounds())
        EXPECT_TRUE(fs::is_regular_file(out / (std::string(s.name) + ".wav"))) << s.name;
    for (const Tolvex::GameMusic& m : Tolvex::gameMusic())
        EXPECT_TRUE(fs::is_regular_file(out / (std::string(m.name) + ".wav"))) << m.name;
    // One read back: its header says what the game renders for it.
    std::ifstream in(out / "player_hurt.wav", std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The WAV header takes 44 bytes. This is an ASSERT because le() indexes b without a bounds
    // check.
    ASSERT_GE(b.size(), 44u);
    EXPECT_EQ(b.substr(0, 4), "RIFF");
    EXPECT_EQ(b.substr(8, 4), "WAVE");
    // Reads a little-endian number of the given width, starting with its highest byte. For the
    // bytes 16, 0 and a width of 2, v is 0 after the second byte, then 0 << 8 | 16 = 16. The cast
    // to uint8_t keeps bytes above 127 from being sign-extended into the higher bits.
    auto le = [&b](size_t at, int bytes) {
        uint32_t v = 0;
        for (int i = bytes - 1; i >= 0; --i)
            v = v << 8 | uint8_t(b[at + size_t(i)]);
        return v;
    };
    // Renders the sound again straight from the game's table, so the file is compared with the
    // source and not with fixed numbers. A name missing from the table gives a default buffer.
    const tvx::SoundBuffer rendered = [] {
        for (const Tolvex::GameSound& s : Tolvex::gameSounds())
            if (s.name == "player_hurt") return s.make();
        return tvx::SoundBuffer{};
    }();
    // Standard WAV header offsets: 22 is the channel count, 24 the sample rate, 34 the bits per
    // sample and 40 the byte length of the data. A 16-bit sample takes two bytes, so the length is
    // halved to count samples, and the whole file is 44 bytes plus twice that count.
    EXPECT_EQ(le(22, 2), uint32_t(rendered.channels));
    EXPECT_EQ(le(24, 4), uint32_t(tvx::Audio::kSampleRate));
    EXPECT_EQ(le(34, 2), 16u);
    EXPECT_EQ(le(40, 4) / 2, rendered.samples.size()); // the sample count
    EXPECT_EQ(b.size(), 44 + rendered.samples.size() * 2);
}

TEST_F(LevelTool, SoundsRefusesAMissingOrPlainFileDirAndReportsAFailedWrite) {
    const std::string plain = file("plain.txt", "x");
    // Code 2 stands for arguments the tool refuses, code 1 for a write that failed after they were
    // accepted. The message needs to be only a part of what err_ holds.
    struct Case {
        std::vector<std::string> args;
        int code;
        const char* message;
    };
    const fs::path blocked = dir_ / "blocked";
    // A folder cannot be opened as an output file, so this makes the write fail even for a user
    // whom file permissions would not stop.
    fs::create_directories(blocked / "hit_enemy.wav"); // a folder where a file must go
    const Case cases[] = {
        {{"sounds", (dir_ / "missing").string()}, 2, "does not exist"},
        {{"sounds", plain}, 2, "is not a folder"},
        {{"sounds"}, 2, "takes one DIR"},
        {{"sounds", dir_.string(), "--seed", "3"}, 2, "no options"},
        {{"sounds", blocked.string()}, 1, "hit_enemy.wav"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(run(c.args), c.code) << c.message;
        EXPECT_NE(err_.str().find(c.message), std::string::npos) << err_.str();
    }
}

// One refused call. The members are plain pointers, so text built at run time must outlive the
// table; see keep in kBad.
struct BadCase {
    // Becomes part of the test's name, so it must be unique in the table and use only characters
    // that GoogleTest accepts there.
    const char* name;
    const char* world; // nullptr: the arguments alone are wrong
    std::vector<std::string> args;
    const char* message;
};

// Takes WithParamInterface and not TestWithParam, because LevelTool already brings in the
// GoogleTest base class and a second copy would be ambiguous.
class LevelToolRefuses : public LevelTool, public ::testing::WithParamInterface<BadCase> {};

TEST_P(LevelToolRefuses, WithTheFieldNamedAndExitCodeTwo) {
    const BadCase& c = GetParam();
    std::vector<std::string> args = c.args;
    // The world text is written to world.json and passed last, so table rows with a world leave
    // --world out of their args. That file name is also why many expected messages start with
    // "world.json:".
    if (c.world) {
        args.push_back("--world");
        args.push_back(file("world.json", c.world));
    }
    EXPECT_EQ(run(args), 2);
    EXPECT_NE(err_.str().find(c.message), std::string::npos) << err_.str();
}

// The settings the cellular method needs, without the outer braces so that world() can append
// more.
const char* const kCellular =
    R"("worldGenerationType": "_new", "tileMapSize": [8, 8], "wallChance": 45, "filled": 4, "empty": 4, "repeatCount": 2)";

// Wraps kCellular and extra into one JSON object; the comma is added only when there is something
// after it. An extra may repeat a key: the outOfRange case adds "filled": 9 after the 4, and the
// later value is the one the tool must report.
std::string world(const std::string& extra) {
    return std::string("{") + kCellular + (extra.empty() ? "" : ", " + extra) + "}";
}

const std::vector<BadCase> kBad = [] {
    // Static, so the strings live on after this function returns and the pointers in the table
    // stay valid.
    static std::vector<std::string> keep; // the case table holds plain pointers
    auto w = [](const std::string& extra) { return keep.emplace_back(world(extra)).c_str(); };
    // Must run before the first call of w. Growing the vector would move the strings, and a short
    // one keeps its text inside the object, so its c_str() pointer would dangle. Nine rows call w;
    // raise the number before they pass 16.
    keep.reserve(16);
    // Several rows sit just past a limit: 2049 x 2048 = 4196352 cells against 4194304, and 500001
    // steps against 500000. The row ranges in the messages follow from the table's layout: walls
    // and ground are rows 0 and 1, and one enabled extra surface adds row 2.
    return std::vector<BadCase>{
        {"noCommand", nullptr, {}, "no command given"},
        {"unknownCommand", nullptr, {"bake"}, "unknown command bake"},
        {"noWorld", nullptr, {"generate"}, "generate needs --world WORLD_FILE"},
        {"noPng", nullptr, {"preview", "--world", "w.json"}, "preview needs --png FILE"},
        {"badSeed", nullptr, {"generate", "--seed", "-3"}, "--seed -3: expected an unsigned whole number"},
        {"unreadable",
         nullptr,
         {"generate", "--world", "/no/such/world.json"},
         "/no/such/world.json: cannot be read"},
        {"notJson", "{\"worldGenerationType\": ", {"generate"}, "world.json: not valid JSON"},
        {"overflow",
         "{\"worldGenerationType\": \"_new\", \"wallChance\": 1e999}",
         {"generate"},
         "world.json: not valid JSON: parse error at line 1, column 47: number overflow parsing '1e999'"},
        {"notObject", "[1, 2]", {"generate"}, "expected an object of world settings by name, got an array"},
        {"noMethod", "{}", {"generate"}, "world.json: worldGenerationType: missing"},
        {"unknownMethodNumber",
         R"({"worldGenerationType": 7})",
         {"generate"},
         "world.json: worldGenerationType: 7 is not a value of genType (0 _old, 1 _new)"},
        {"missingSize",
         R"({"worldGenerationType": "_new", "wallChance": 45, "filled": 4, "empty": 4, "repeatCount": 2})",
         {"generate"},
         "world.json: tileMapSize: missing; the cellular method (_new) needs it"},
        {"missingChance",
         R"({"worldGenerationType": "_old", "tileAmount": 10, "chanceUp": 0.25, "chanceRight": 0.5})",
         {"generate"},
         "world.json: chanceDown: missing; the random walk (_old) needs it"},
        {"wrongType",
         w(R"("wallsHealth": "lots")"),
         {"generate"},
         "world.json: wallsHealth: expected a number, got a string"},
        {"outOfRange",
         w(R"("ExtraWallsX": 2, "filled": 9)"),
         {"generate"},
         "world.json: filled: 9 is outside 1 to 8"},
        {"tooManyCells",
         R"({"worldGenerationType": "_new", "tileMapSize": [2049, 2048], "wallChance": 45, "filled": 4, "empty": 4, "repeatCount": 2})",
         {"generate"},
         "world.json: tileMapSize: 2049 by 2048 cells is more than 4194304"},
        {"spawnerAmount",
         w(R"("spawner": [{}, {"amountOfObjectsToSpawn": 2000000000}])"),
         {"generate"},
         "world.json: spawner[1].amountOfObjectsToSpawn: 2000000000 is outside 0 to 100"},
        {"spawnerArea",
         w(R"("spawner": [{"tileSize": [2, -1]}])"),
         {"generate"},
         "world.json: spawner[0].tileSize[1]: -1 is outside 0 to 64"},
        {"walkTooLong",
         R"({"worldGenerationType": "_old", "tileAmount": 500001, "chanceUp": 0.25, "chanceRight": 0.5, "chanceDown": 0.75})",
         {"generate"},
         "world.json: tileAmount: 500001 is outside 0 to 500000"},
        {"unknownField", w(R"("wallChanse": 3)"), {"generate"}, "wallChanse"},
        {"unknownTile", w(R"("groundTile": "lava")"), {"generate"}, "world.json: groundTile:"},
        {"playerRow",
         w(R"("surfaceIndexToSpawnPlayer": 2)"),
         {"generate"},
         "surfaceIndexToSpawnPlayer is 2 but the surface table has rows 0 to 1"},
        {"surfaceMap",
         w(R"("extraSurface": [{"TargetSurfaceIndex": 1, "wallChance": 40, "filled": 4, "empty": 4, "repeatCount": 1}])"),
         {"preview", "--png", "x.png"},
         "world.json: extraSurface[0]._tileMapName: missing"},
        {"surfaceTarget",
         w(R"("extraSurface": [{"enableSurface": true, "_tileMapName": "M", "TargetSurfaceIndex": 5, "wallChance": 40, "filled": 4, "empty": 4, "repeatCount": 1}])"),
         {"generate"},
         "extraSurface[0].TargetSurfaceIndex is 5 but the surface table has rows 0 to 2"},
    };
}();

INSTANTIATE_TEST_SUITE_P(Table, LevelToolRefuses, ::testing::ValuesIn(kBad),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelTool, AWorldFileMayGiveItsMethodByNumber) {
    // The method is pasted in as raw JSON, so the caller supplies the quotes for a name and none
    // for a number.
    const auto withMethod = [](const char* method) {
        return std::string(R"({"worldGenerationType": )") + method +
               R"(, "tileMapSize": [8, 8], "wallChance": 45, "filled": 4, "empty": 4, "repeatCount": 2})";
    };
    ASSERT_EQ(run({"generate", "--world", file("name.json", withMethod("\"_new\"")), "--seed", "3"}), 0)
        << err_.str();
    const std::string first = out_.str();
    // The number 1 stands for _new, as the message expected in the unknownMethodNumber case spells
    // out. The same seed must then give identical output.
    ASSERT_EQ(run({"generate", "--world", file("number.json", withMethod("1")), "--seed", "3"}), 0)
        << err_.str();
    EXPECT_EQ(out_.str(), first);
}

TEST_F(LevelTool, BuildLevelStoresTheLevelInTheSceneAndClearLevelTakesItOut) {
    // A private asset folder: the tool writes the scene file back.
    tvx::Assets::setRoot((dir_ / "assets").string());
    // A 20 x 14 map with one extra surface, Moss, laid over the ground. The generator refers to
    // its grid and tile maps by their paths in the scene, so those names have to match the objects
    // above it.
    file("assets/scenes/level.json", R"({"objects": [
        {"name": "Grid", "components": [{"type": "Grid"}], "children": [
            {"name": "Walls", "components": [{"type": "TileMap"}]},
            {"name": "Ground", "components": [{"type": "TileMap"}]},
            {"name": "Moss", "components": [{"type": "TileMap"}]}]},
        {"name": "LevelGeneration", "components": [{"type": "LevelGeneration", "grid": "Grid",
            "wallsMap": "Grid/Walls", "groundMap": "Grid/Ground", "MapProperties": {
                "surfaceIndexToSpawnPlayer": 1, "worldGenerationType": "_new", "groundTile": "floor",
                "wallTile": "wall", "wallChance": 45, "filled": 4, "empty": 4, "repeatCount": 3,
                "tileMapSize": [20, 14, 0], "wallsHealth": 5, "extraSurface": [{"enableSurface": true,
                "TargetSurfaceIndex": 1, "_tileMapName": "Moss", "_Tile": "moss", "wallChance": 50,
                "filled": 4, "empty": 3, "repeatCount": 1}]}}]}]})");

    ASSERT_EQ(run({"build-level", "scenes/level.json"}), 0) << err_.str();
    EXPECT_NE(out_.str().find("scenes/level.json: level built and stored"), std::string::npos);
    std::string error;
    auto built = tvx::SceneFile::load("scenes/level.json", &error);
    ASSERT_TRUE(built) << error;
    auto* gen = built->findComponent<Tolvex::LevelGeneration>(true);
    ASSERT_NE(gen, nullptr);
    // Walls, ground and moss.
    ASSERT_EQ(gen->surfacesData.size(), 3u);
    EXPECT_TRUE(gen->canGenerateInEditMode);
    // 20 x 14 = 280 cells. Cells given to moss leave CreatedTiles, so the three lists together
    // cover the map once.
    EXPECT_EQ(gen->wallTiles.size() + gen->CreatedTiles.size() + gen->surfacesData[2]._positions.size(),
              280u);
    ASSERT_TRUE(gen->wallsMap);
    EXPECT_EQ(gen->wallsMap->tileCount(), gen->wallTiles.size());

    // A file path inside the asset folder works as well as the asset path.
    ASSERT_EQ(run({"clear-level", (dir_ / "assets/scenes/level.json").string()}), 0) << err_.str();
    // built still holds the level as it was loaded earlier. The clear rewrote the file, so the
    // scene is loaded again and gen is looked up anew in it.
    auto cleared = tvx::SceneFile::load("scenes/level.json", &error);
    ASSERT_TRUE(cleared) << error;
    gen = cleared->findComponent<Tolvex::LevelGeneration>(true);
    ASSERT_NE(gen, nullptr);
    EXPECT_TRUE(gen->wallTiles.empty());
    ASSERT_TRUE(gen->wallsMap);
    EXPECT_EQ(gen->wallsMap->tileCount(), 0u);
    ASSERT_NE(cleared->find("Grid/Moss", true), nullptr);
    EXPECT_EQ(cleared->find("Grid/Moss", true)->getComponent<tvx::TileMap>()->tileCount(), 0u);
    EXPECT_FALSE(gen->canGenerateInEditMode) << "a cleared scene builds its level at start-up again";
    EXPECT_TRUE(gen->surfacesData.empty());
}

// The shipped levels built and cleared again are the files they were, byte for
// byte; the built file keeps the scene's prefab instances as references (the
// player, HUD, camera, pause menu and touch controls), so later edits of those
// prefabs still reach it, and every object the build does not touch stays as it was.
TEST_F(LevelTool, BuildThenClearGivesBackTheSceneFileAndKeepsItsPrefabReferences) {
    // The whole asset folder is copied because the scenes refer to prefabs in it and both commands
    // write the scene back.
    fs::copy(repoAssets_, dir_ / "assets", fs::copy_options::recursive);
    tvx::Assets::setRoot((dir_ / "assets").string());
    // Reads the file afresh at each call, in binary mode so that no line ending is translated
    // before the byte comparison.
    auto text = [&](const std::string& scene) {
        std::ifstream in(dir_ / "assets" / scene, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    for (const std::string scene : {"scenes/cave.json", "scenes/random_walk.json"}) {
        SCOPED_TRACE(scene);
        const std::string original = text(scene);
        const nlohmann::json before = nlohmann::json::parse(original)["objects"];
        ASSERT_EQ(run({"build-level", scene}), 0) << err_.str();
        const nlohmann::json built = nlohmann::json::parse(text(scene))["objects"];
        int instances = 0;
        // The build adds its object at the end, so index i means the same object in both lists.
        // The ASSERT keeps the loop from indexing past a shorter built list.
        ASSERT_GE(built.size(), before.size());
        for (size_t i = 0; i < before.size(); ++i) {
            const std::string name = before[i].value("name", "");
            if (before[i].contains("prefab")) ++instances;
            // The build changes these two, the tile maps under Grid and the stored lists in
            // LevelGeneration, so they are left out here; the comparison after clear-level covers
            // them too.
            if (name != "Grid" && name != "LevelGeneration") {
                EXPECT_EQ(built[i], before[i]) << i;
            }
        }
        EXPECT_EQ(instances, 6); // camera, player, HUD, touch controls, pause menu, hurt overlay
        EXPECT_EQ(built.back()["name"], "LevelParent") << "the object the build made";
        ASSERT_EQ(run({"clear-level", scene}), 0) << err_.str();
        EXPECT_EQ(text(scene), original);
    }
}

// Settings stored in a scene go through the same range checks as a world file. The refusal names
// the field with its MapProperties prefix, and it must come before anything is written.
TEST_F(LevelTool, BuildLevelRefusesSceneSettingsOutsideTheWorldFilesRanges) {
    tvx::Assets::setRoot((dir_ / "assets").string());
    const std::string scene = R"({"objects": [
        {"name": "Grid", "components": [{"type": "Grid"}], "children": [
            {"name": "Walls", "components": [{"type": "TileMap"}]},
            {"name": "Ground", "components": [{"type": "TileMap"}]}]},
        {"name": "LevelGeneration", "components": [{"type": "LevelGeneration", "grid": "Grid",
            "wallsMap": "Grid/Walls", "groundMap": "Grid/Ground", "MapProperties": {
                "surfaceIndexToSpawnPlayer": 1, "worldGenerationType": "_new", "groundTile": "floor",
                "wallTile": "wall", "wallChance": 45, "filled": 4, "empty": 4, "repeatCount": 2000000000,
                "tileMapSize": [20, 14, 0]}}]}]})";
    const std::string path = file("assets/scenes/level.json", scene);
    EXPECT_EQ(run({"build-level", "scenes/level.json"}), 2);
    EXPECT_NE(err_.str().find("scenes/level.json: MapProperties.repeatCount: 2000000000 is outside 1 to 100"),
              std::string::npos)
        << err_.str();
    std::ifstream in(path);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), scene)
        << "the scene file is left as it was";
}

TEST_F(LevelTool, SceneFilesOutsideTheAssetFolderAndScenesWithoutAGeneratorAreRefused) {
    tvx::Assets::setRoot((dir_ / "assets").string());
    // Valid JSON in an existing file, inside dir_ but beside the asset folder, so its location is
    // what gets it refused.
    const std::string outside = file("elsewhere/level.json", R"({"objects": []})");
    EXPECT_EQ(run({"build-level", outside}), 2);
    EXPECT_NE(err_.str().find("scene files live in the asset folder"), std::string::npos) << err_.str();
    file("assets/scenes/empty.json", R"({"objects": [{"name": "Nothing"}]})");
    EXPECT_EQ(run({"build-level", "scenes/empty.json"}), 2);
    EXPECT_NE(err_.str().find("scenes/empty.json: the scene has no LevelGeneration"), std::string::npos);
    EXPECT_EQ(run({"clear-level", "scenes/missing.json"}), 2);
    EXPECT_NE(err_.str().find("no such scene file"), std::string::npos);
}

} // namespace
