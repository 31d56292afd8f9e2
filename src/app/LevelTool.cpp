/*
 * Runs the level designers' command-line tool: it parses the arguments into one Options, registers
 * art and component types, and hands over to one function per command. The scene commands change a
 * stored scene file through SceneEdit, the world commands build a level in a scene made in memory,
 * and the sound command renders audio to WAV files. Results go to `out`, problems to `err`, and
 * the return value is the process's exit code. Registration must come before a command opens or
 * builds a scene, and the random generator is seeded just before each build.
 */
#include "app/LevelTool.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <set>
#include <string_view>

#include "app/GameSetup.h"
#include "art/GameArt.h"
#include "audio/GameSounds.h"
#include "level/GenerateLevel.h"
#include "level/LevelGeneration.h"
#include "level/LevelReport.h"
#include "level/WorldFile.h"
#include "platform/Assets.h"
#include "platform/Files.h"
#include "platform/ImageFile.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Reflection.h"
#include "platform/SceneEdit.h"
#include "platform/SceneFile.h"
#include "platform/SoundFile.h"
#include "platform/TileMap.h"

namespace Tolvex {

namespace {

using tvx::Assets;

// kFailed is returned when writing a result fails; kBadInput when the arguments, or the file they
// name, are refused.
constexpr int kOk = 0;
constexpr int kFailed = 1;
constexpr int kBadInput = 2;

const char* const kUsage =
    "usage:\n"
    "  tolvex-edit build-level SCENE_FILE [--seed S]\n"
    "                                         build the scene's level into the scene file\n"
    "  tolvex-edit clear-level SCENE_FILE     clear the stored level; the scene builds anew at start\n"
    "  tolvex-edit generate --world WORLD_FILE [--seed S] [--out FILE]\n"
    "                                         build a level from world settings; JSON to FILE or stdout\n"
    "  tolvex-edit preview --world WORLD_FILE [--seed S] --png FILE\n"
    "                                         draw the level from world settings, a colour per surface\n"
    "  tolvex-edit sounds DIR                 write every sound and music loop as DIR/NAME.wav\n"
    "                                         (16-bit PCM, as the game renders it); DIR must exist\n"
    "SCENE_FILE is a path inside the asset folder (\"scenes/cave.json\") or a file in it;\n"
    "WORLD_FILE is a JSON object of world settings (see assets/worlds/). The seed defaults to 1.\n";

// One set of options serves every command. parse() does not know which command takes which, so
// each command must itself refuse those that do not belong to it; an option added here needs that
// test in the others.
struct Options {
    std::string command;
    std::vector<std::string> positional;
    std::string world, out, png;
    // Optional, so that a seed given as 1 differs from none given: clear-level and sounds refuse
    // any seed, while the builds fall back to 1.
    std::optional<uint64_t> seed;
    bool help = false;
};

// The first bare word is the command and later ones are its arguments, wherever the options stand.
// "--seed=7" and "--seed 7" mean the same, and an option given twice keeps its last value. Returns
// false with the reason in `error`.
bool parse(const std::vector<std::string>& args, Options& o, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        if (arg == "--help" || arg == "-h") {
            o.help = true;
            continue;
        }
        // Only two dashes mark an option, so apart from -h a word with a single dash counts as a
        // command or argument.
        if (!arg.starts_with("--")) {
            if (o.command.empty())
                o.command = arg;
            else
                o.positional.push_back(arg);
            continue;
        }
        std::string value;
        bool hasValue = false;
        // Cuts at the first '=', so "--out=a=b.json" names the file "a=b.json". The value is
        // copied before the resize, which drops it from `arg`.
        if (size_t eq = arg.find('='); eq != std::string::npos) {
            value = arg.substr(eq + 1);
            arg.resize(eq);
            hasValue = true;
        } else if (i + 1 < args.size()) {
            // The next word is the value whatever it looks like, even with leading dashes.
            // Advancing `i` keeps the loop from reading it again as an argument.
            value = args[++i];
            hasValue = true;
        }
        if (arg != "--world" && arg != "--out" && arg != "--png" && arg != "--seed") {
            error = "unknown option " + arg;
            return false;
        }
        // "--png=" is refused like a missing value, because the commands read an empty string as
        // an option that was not given.
        if (!hasValue || value.empty()) {
            error = arg + " needs a value";
            return false;
        }
        if (arg == "--world")
            o.world = value;
        else if (arg == "--out")
            o.out = value;
        else if (arg == "--png")
            o.png = value;
        else {
            uint64_t s = 0;
            // Parsing as unsigned refuses "-1", a number too large for 64 bits is a range error,
            // and "7x" is caught because the parse ends before the text does.
            auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), s);
            if (ec != std::errc() || end != value.data() + value.size()) {
                error = "--seed " + value + ": expected an unsigned whole number";
                return false;
            }
            o.seed = s;
        }
    }
    return true;
}

// The asset path of a scene file named on the command line.
bool sceneAsset(const std::string& arg, std::string& asset, std::string& error) {
    // Tries the argument as an asset path first, then as a file on disk. The reason the first try
    // failed is dropped, since the messages below cover both readings.
    std::string why;
    if (Assets::normalize(arg, asset, why) && Assets::exists(asset)) return true;
    if (tvx::files::exists(arg)) {
        const std::string file = tvx::files::absolute(arg);
        // The closing slash keeps a sibling folder from matching: with the root "/g/assets/",
        // "/g/assets/scenes/cave.json" becomes "scenes/cave.json", while "/g/assets2/cave.json" is
        // refused.
        const std::string root = tvx::files::absolute(Assets::root()) + "/";
        if (file.starts_with(root)) {
            asset = file.substr(root.size());
            return true;
        }
        error = arg + ": scene files live in the asset folder (" + root +
                "), where their prefab and tile references point";
        return false;
    }
    error = arg + ": no such scene file (as a path, or inside the asset folder " + Assets::root() + ")";
    return false;
}

// What a build derives from MapProperties (LoadParameters) and what it finds
// (the level's bounds) belong to the stored level too: a cleared scene holds a
// new generator's values there, as it did before it was ever built, and the
// build at start derives them again.
void forgetDerivedValues(LevelGeneration& gen) {
    // Taking the values from a newly made generator keeps them in step with the class's own
    // defaults. A field that a build starts to derive must be added to this list, or a cleared
    // scene file will go on holding its last value.
    const LevelGeneration fresh;
    gen.walTile = fresh.walTile;
    gen.groundTile = fresh.groundTile;
    gen.burnedGroundTile = fresh.burnedGroundTile;
    gen.generationType = fresh.generationType;
    gen.wallsHealth = fresh.wallsHealth;
    gen._newGenProperties = fresh._newGenProperties;
    gen._oldGenProperties = fresh._oldGenProperties;
    gen.Enemies = fresh.Enemies;
    gen.enemyAmount = fresh.enemyAmount;
    gen.TileSize = fresh.TileSize;
    gen.mapWidth = fresh.mapWidth;
    gen.mapHeight = fresh.mapHeight;
    gen.minimumX = fresh.minimumX;
    gen.maximumX = fresh.maximumX;
    gen.minimumY = fresh.minimumY;
    gen.maximumY = fresh.maximumY;
    gen.minX = fresh.minX;
    gen.maxX = fresh.maxX;
    gen.minY = fresh.minY;
    gen.maxY = fresh.maxY;
    gen.xAmount = fresh.xAmount;
    gen.yAmount = fresh.yAmount;
    gen.heighestPos = fresh.heighestPos;
    gen.lowestPos = fresh.lowestPos;
    // The random walk leaves its generator where the walk ended; every build
    // starts it from the origin again.
    gen.object().setPosition({0, 0, 0});
    gen.object().setRotation(glm::quat(1, 0, 0, 0));
    // A tile map found by its name is found again; one set by hand stays.
    auto foundByName = [](const tvx::Ref<tvx::TileMap>& map, const std::string& name) {
        // An entry without a map name keeps its link, since a later build would have no name to
        // find the map by.
        return map && !name.empty() && map->object().name() == name;
    };
    for (objToSpawn& s : gen.ObjectsSpawner())
        if (foundByName(s._Map, s._tileMapName)) s._Map = nullptr;
    for (advancedSurface& s : gen.advanceSurfacesSettings())
        if (foundByName(s._Map, s._tileMapName)) s._Map = nullptr;
}

// Serves both build-level and clear-level. The file is written only by the save near the end, so
// each earlier return leaves it as it was.
int editScene(const Options& o, bool build, std::ostream& out, std::ostream& err) {
    if (o.positional.size() != 1 || !o.world.empty() || !o.out.empty() || !o.png.empty() ||
        (!build && o.seed)) {
        err << "tolvex-edit: " << o.command << " takes one SCENE_FILE" << (build ? " and at most --seed" : "")
            << "\n"
            << kUsage;
        return kBadInput;
    }
    std::string asset, error;
    if (!sceneAsset(o.positional[0], asset, error)) {
        err << "tolvex-edit: " << error << "\n";
        return kBadInput;
    }
    // Written back with only what the build or the clear changed: the scene's
    // prefab instances stay references, untouched objects keep their text.
    std::unique_ptr<tvx::SceneEdit> edit = tvx::SceneEdit::open(asset, &error);
    if (!edit) {
        err << "tolvex-edit: " << error << "\n";
        return kBadInput;
    }
    tvx::Scene* scene = &edit->scene();
    // Seeded after the scene is open, so that nothing done while loading it can shift the numbers
    // the build draws.
    if (build) tvx::Random::seed(o.seed.value_or(1));
    const bool done = build ? GenerateLevel::GenerateLevelIn(*scene) : GenerateLevel::ClearMapIn(*scene);
    if (!done) {
        err << "tolvex-edit: " << asset << ": the scene has no LevelGeneration\n";
        return kBadInput;
    }
    // A scene without a generator has already returned above, so the result is used without a
    // test.
    LevelGeneration* gen = scene->findComponent<LevelGeneration>(true);
    if (!build) {
        // ClearMap keeps the stored-level flag, which would start the scene with
        // no level at all; a cleared file goes back to building at start-up.
        gen->canGenerateInEditMode = false;
        gen->surfacesData.clear();
        forgetDerivedValues(*gen);
    }
    // A build reports bad settings only after it has run, so this must stand before the save or
    // the faulty level would be stored. Clearing skips the test, so a scene with bad settings can
    // still be cleared.
    if (build && !gen->settingsProblem().empty()) {
        err << "tolvex-edit: " << asset << ": " << gen->settingsProblem() << "\n";
        return kBadInput;
    }
    if (!edit->save(&error)) {
        err << "tolvex-edit: " << error << "\n";
        return kFailed;
    }
    if (build)
        out << asset << ": level built and stored (" << gen->wallTiles.size() << " wall cells, "
            << gen->CreatedTiles.size() << " ground cells, " << gen->surfacesData.size()
            << " surface rows)\n";
    else
        out << asset << ": level cleared; the scene builds a new one when it starts\n";
    return kOk;
}

// Reads and builds a world file; the generator is left built in `ws`.
int buildWorld(const Options& o, WorldScene& ws, std::ostream& err) {
    // The arguments are checked before the file is read, and the file before anything is built.
    // Returns kOk, which is 0, so callers can pass on any other code with a plain if.
    if (o.world.empty()) {
        err << "tolvex-edit: " << o.command << " needs --world WORLD_FILE\n" << kUsage;
        return kBadInput;
    }
    if (!o.positional.empty()) {
        err << "tolvex-edit: " << o.command << ": unexpected argument " << o.positional[0] << "\n" << kUsage;
        return kBadInput;
    }
    std::string text, why;
    if (!tvx::files::readText(o.world, text, why, tvx::files::kMaxDataFileBytes, "a world file")) {
        err << "tolvex-edit: " << why << "\n";
        return kBadInput;
    }
    WorldProperties world;
    std::vector<std::string> problems;
    // The reader gathers its problems in a list, and all of them are printed, so a designer can
    // correct the file in one pass.
    if (!readWorldFile(text, o.world, world, problems)) {
        for (const auto& p : problems)
            err << "tolvex-edit: " << p << "\n";
        return kBadInput;
    }
    ws = makeWorldScene(world);
    tvx::Random::seed(o.seed.value_or(1));
    // Gives no result to test: whether the settings could be built is learnt from
    // settingsProblem() afterwards.
    ws.generator->StartGenerating();
    if (std::string problem = ws.generator->settingsProblem(); !problem.empty()) {
        // The world file holds MapProperties itself: its fields go by their own names.
        if (problem.starts_with("MapProperties."))
            problem.erase(0, std::string_view("MapProperties.").size());
        err << "tolvex-edit: " << o.world << ": " << problem << "\n";
        return kBadInput;
    }
    return kOk;
}

// Lays out {"a": [1,2], "b": 3} as one line for "a" and one for "b" between the braces.
// nlohmann::json keeps its keys sorted, so the lines come in name order whatever order the report
// was filled in.
std::string reportText(const nlohmann::json& report) {
    // One member per line: the cell lists stay compact, the file stays diffable.
    std::string s = "{\n";
    bool first = true;
    for (auto it = report.begin(); it != report.end(); ++it) {
        // The comma goes before each member but the first, because JSON allows none after the
        // last.
        if (!first) s += ",\n";
        first = false;
        // The key passes through json's own dump to be quoted and escaped.
        s += "  " + nlohmann::json(it.key()).dump() + ": " + it.value().dump();
    }
    return s + "\n}\n";
}

// `ws` has to live until the report is made, as the generator being read belongs to its scene.
int generate(const Options& o, std::ostream& out, std::ostream& err) {
    if (!o.png.empty()) {
        err << "tolvex-edit: generate writes JSON; --png belongs to preview\n";
        return kBadInput;
    }
    WorldScene ws;
    if (int code = buildWorld(o, ws, err)) return code;
    const std::string text = reportText(levelReport(*ws.generator));
    // Without --out the JSON is all that goes to `out`, so it can be piped straight into another
    // program; messages go to `err`.
    if (o.out.empty()) {
        out << text;
        return kOk;
    }
    std::string why;
    if (!tvx::files::write(o.out, text, why)) {
        err << "tolvex-edit: " << why << "\n";
        return kFailed;
    }
    return kOk;
}

// Both file options are checked before the build, so a mistake in them is reported without waiting
// for a level.
int preview(const Options& o, std::ostream& out, std::ostream& err) {
    if (o.png.empty()) {
        err << "tolvex-edit: preview needs --png FILE\n" << kUsage;
        return kBadInput;
    }
    if (!o.out.empty()) {
        err << "tolvex-edit: preview writes a picture to --png; --out belongs to generate\n";
        return kBadInput;
    }
    WorldScene ws;
    if (int code = buildWorld(o, ws, err)) return code;
    const LevelPicture pic = drawLevel(*ws.generator);
    std::string why;
    if (!tvx::writePng(o.png, pic.width, pic.height, pic.rgba, why)) {
        err << "tolvex-edit: " << why << "\n";
        return kFailed;
    }
    out << o.png << ": " << pic.width << " x " << pic.height << " pixels, " << pic.pixelsPerCell
        << " per cell\n";
    return kOk;
}

// Every sound and music loop rendered as the game makes it, for designers to
// hear outside the game: one WAV file per name, written whole or not at all.
int exportSounds(const Options& o, std::ostream& out, std::ostream& err) {
    if (o.positional.size() != 1 || o.seed || !o.world.empty() || !o.out.empty() || !o.png.empty()) {
        err << "tolvex-edit: sounds takes one DIR and no options\n" << kUsage;
        return kBadInput;
    }
    const std::string& dir = o.positional[0];
    // The folder is never created here, so a mistyped name is reported instead of being filled
    // with files.
    if (!tvx::files::isFolder(dir)) {
        err << "tolvex-edit: sounds: " << dir
            << (tvx::files::exists(dir) ? " is not a folder\n" : " does not exist (make the folder first)\n");
        return kBadInput;
    }
    int written = 0;
    // Shared by both loops below: writes one file, reports it and counts it. False means the
    // reason has been printed and the export should end.
    const auto write = [&](std::string_view name, const tvx::SoundBuffer& sound) {
        const std::string path = dir + "/" + std::string(name) + ".wav";
        std::string why;
        if (!tvx::writeWav(path, sound, why)) {
            err << "tolvex-edit: sounds: " << why << "\n";
            return false;
        }
        // The buffer holds the samples of all its channels together, so 88200 samples in stereo
        // are 44100 per channel. The max keeps a buffer with no channels from dividing by zero.
        const size_t frames = sound.samples.size() / size_t(std::max(sound.channels, 1));
        out << path << ": " << (sound.channels == 1 ? "mono" : "stereo") << ", " << frames << " samples\n";
        ++written;
        return true;
    };
    for (const GameSound& s : gameSounds())
        if (!write(s.name, s.make())) return kFailed;
    // Music goes into the same folder as the sounds under its plain name, so a loop and a sound
    // must not share a name: the later file would take the place of the earlier.
    for (const GameMusic& m : gameMusic())
        if (!write(m.name, m.make())) return kFailed;
    out << written << " files at " << tvx::Audio::kSampleRate << " Hz in " << dir << "\n";
    return kOk;
}

} // namespace

// Sets up what a generator needs, a grid with its tile maps and the settings, but builds nothing:
// the caller seeds the random generator and then calls StartGenerating(). The generator belongs to
// the scene, so it is usable only while `ws.scene` lives; moving the WorldScene is fine, as the
// scene itself stays where it is on the heap.
WorldScene makeWorldScene(const WorldProperties& world) {
    WorldScene ws;
    ws.scene = std::make_unique<tvx::Scene>("world");
    tvx::Scene& s = *ws.scene;
    tvx::Object* gridObject = s.createObject("Grid");
    auto* grid = gridObject->addComponent<tvx::Grid>();
    // Every map becomes a child of the grid object, whether it is one of the two fixed maps or one
    // the world names.
    auto addMap = [&](const std::string& name) {
        return s.createObject(name, gridObject)->addComponent<tvx::TileMap>();
    };
    tvx::TileMap* walls = addMap("Walls");
    tvx::TileMap* ground = addMap("Ground");
    // Starts with the names this scene uses itself, so a world entry that names "Walls" gets the
    // existing map and not a second one beside it.
    std::set<std::string> names{"Walls", "Ground", "Grid", "LevelGeneration"};
    auto provide = [&](const std::string& name) {
        // insert() tells whether the name is new, so entries naming "Water", "Water" and "" add
        // one map in all.
        if (!name.empty() && names.insert(name).second) addMap(name);
    };
    // Surfaces and spawned objects refer to their maps by name, so the maps must be there before
    // generation starts.
    for (const advancedSurface& a : world.extraSurface)
        provide(a._tileMapName);
    for (const objToSpawn& o : world.spawner)
        provide(o._tileMapName);

    ws.generator = s.createObject("LevelGeneration")->addComponent<LevelGeneration>();
    ws.generator->grid = grid;
    ws.generator->wallsMap = walls;
    ws.generator->groundMap = ground;
    // A copy, so what the generator does to its settings does not reach the caller's `world`.
    ws.generator->MapProperties = world;
    return ws;
}

int runLevelTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Options o;
    std::string error;
    // A parse error comes before help: "--help" beside an unknown option still prints the error
    // and returns kBadInput.
    if (!parse(args, o, error)) {
        err << "tolvex-edit: " << error << "\n" << kUsage;
        return kBadInput;
    }
    // Answered before the command is looked at, so "--help" alone is not reported as a missing
    // command, and before the registrations, which it does not need.
    if (o.help) {
        out << kUsage;
        return kOk;
    }
    // Problems are reported here, once, naming the file; the builder's own log lines would repeat them.
    tvx::log::setEcho(false);
    registerGameArt();
    tvx::registerPlatformComponents();
    registerGameComponents();
    if (o.command == "build-level") return editScene(o, true, out, err);
    if (o.command == "clear-level") return editScene(o, false, out, err);
    if (o.command == "generate") return generate(o, out, err);
    if (o.command == "preview") return preview(o, out, err);
    if (o.command == "sounds") return exportSounds(o, out, err);
    // Reached when no command matched, which includes an empty command line; the usage text
    // follows the reason.
    err << "tolvex-edit: " << (o.command.empty() ? "no command given" : "unknown command " + o.command)
        << "\n"
        << kUsage;
    return kBadInput;
}

} // namespace Tolvex
