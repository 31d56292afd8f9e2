/*
 * Runs the ad-unit loader through whole downloads and checks what reaches the static identifiers,
 * the log, the scene number and load_ids::failure. The documents come from files under a temporary
 * asset root or from an HTTP server inside the test process. The fixture builds a two-scene game,
 * the loader at 0 and the menu at 1, so the scene number tells whether the loader went on.
 * runLoader plays frames until the static downloading flag falls, and the expectations read the
 * outcome after that. The identifiers, the failure text and the request options outlive a scene,
 * so tests that loop over several cases reset them and load scene 0 again before each one.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include <unistd.h>

#include "ads/AdsFixture.h"
#include "ads/DownloadStatus.h"
#include "platform/AdsPlugin.h"
#include "platform/Assets.h"
#include "platform/Object.h"
#include "platform/SceneManager.h"
#include "support/LocalServer.h"

namespace {

namespace fs = std::filesystem;

// The fourteen values all differ, so an identifier copied into the wrong field fails the
// comparison instead of passing by chance.
const char* kFullDocument = R"({
  "banner_admob": "b-admob", "inter_admob": "i-admob", "reword_admob": "r-admob",
  "sdk_key": "key", "banner_applovin": "b-al", "inter_applovin": "i-al", "reword_applovin": "r-al",
  "game_id": "game", "banner_unity": "b-u", "inter_unity": "i-u", "reword_unity": "r-u",
  "banner_fan": "b-fan", "inter_fan": "i-fan", "reword_fan": "r-fan"})";

// Reads the fields one by one in the order of kFullDocument, without forEachAdUnit, so the
// expected lists do not depend on the walk the loader itself uses.
std::vector<std::string> allIds() {
    const adunit& h = idsholder::ids;
    return {h.banner_admob,   h.inter_admob,     h.reword_admob, h.sdk_key,      h.banner_applovin,
            h.inter_applovin, h.reword_applovin, h.game_id,      h.banner_unity, h.inter_unity,
            h.reword_unity,   h.banner_fan,      h.inter_fan,    h.reword_fan};
}

// Gives each test its own asset directory with two small scenes, on top of what AdsFixture
// prepares.
class load_idsTest : public tvxtest::AdsFixture {
  protected:
    void SetUp() override {
        AdsFixture::SetUp();
        // The process number keeps test processes that run at the same time out of each other's
        // directory; remove_all then clears what an earlier process with the same number may have
        // left.
        root_ = fs::temp_directory_path() / ("tolvex-load-ids-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        // Makes root_, assets and scenes in one call. An ofstream does not create directories, so
        // the writes below would silently produce nothing without this.
        fs::create_directories(root_ / "assets/scenes");
        // The build list below names its scenes relative to this root, so it has to be set before
        // a scene is loaded.
        tvx::Assets::setRoot((root_ / "assets").string());
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete on disk before loadScene reads it.
        std::ofstream(root_ / "assets/scenes/loader.json") << R"({"objects": []})";
        std::ofstream(root_ / "assets/scenes/menu.json") << R"({"objects": [{"name": "Menu"}]})";
        // The position in the list is the scene's number: loader 0, menu 1. The checks on scene()
        // rest on this order.
        tvx::SceneManager::setBuildList({"scenes/loader.json", "scenes/menu.json"});
        tvx::SceneManager::loadScene(0);
        // Comes after AdsFixture::SetUp. Tests that call resetAds and then talk to a failing
        // server set the short limits again.
        load_ids::requestOptions = shortTimeouts();
    }
    // The error_code overload of remove_all reports a failure through ec instead of throwing, so a
    // file that cannot be deleted does not turn a passing test into a failing one.
    void TearDown() override {
        AdsFixture::TearDown();
        tvx::Assets::setRoot("");
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    // Half a second to connect and half a second for the whole request, so an address that gives
    // no answer costs a test case little time.
    static tvx::WebRequestOptions shortTimeouts() {
        return {.connectTimeoutSeconds = 0.5f, .totalTimeoutSeconds = 0.5f};
    }
    // A document in the assets, its name as a loader's `url` holds it.
    std::string document(const std::string& text) {
        // Opening the stream truncates the file, so each call replaces the document of the case
        // before.
        std::ofstream(root_ / "assets/adunits.json") << text;
        return "adunits.json";
    }
    // Puts a loader in scene 0 and plays until its download has ended.
    void runLoader(const std::string& url) {
        // The url is set before the first frame is played, so the loader already has its address
        // when that frame runs.
        tvx::Object* o = tvx::Object::create("Ad Units");
        o->addComponent<load_ids>()->url = url;
        frames(1);
        // Waits in real time, since the download does not advance with the frame count. The bound
        // is 2000 rounds of at least 2 ms, so at least 4 s, well over the half-second limit; a
        // download that never ended would then fail the caller's expectations instead of hanging
        // the run.
        for (int i = 0; i < 2000 && load_ids::downloading; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            frames(1);
        }
        // One more frame after the flag has fallen, so that what follows the download, such as the
        // change of scene, has been played before the caller looks.
        frames(1);
    }
    static int scene() { return tvx::SceneManager::currentSceneNumber(); }
    // Both the whole text and the level must match, so an error line logged as Info does not
    // count.
    static bool logged(const std::string& text, tvx::log::Level level) {
        for (const tvx::log::Line& l : tvx::log::lines())
            if (l.text == text && l.level == level) return true;
        return false;
    }

    fs::path root_;
};

TEST_F(load_idsTest, TheDocumentFillsAllFourteenLogsTheTwoLinesAndOpensScene1) {
    runLoader(document(kFullDocument));
    EXPECT_EQ(allIds(),
              (std::vector<std::string>{"b-admob", "i-admob", "r-admob", "key", "b-al", "i-al", "r-al",
                                        "game", "b-u", "i-u", "r-u", "b-fan", "i-fan", "r-fan"}));
    EXPECT_EQ(scene(), 1);
    EXPECT_TRUE(tvx::ads::AdsPlugin::isInitialized());
    // Only inter_admob and the success line: no other identifier, nor the key, is printed.
    std::vector<std::string> lines;
    // The whole log is compared in order, so one extra line anywhere fails the test, including a
    // line from loading scene 0 in SetUp.
    for (const tvx::log::Line& l : tvx::log::lines())
        lines.push_back(l.text);
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "i-admob",
                         "<color=green>[AdmobServer] Ad units loaded successfully from server.</color>"}));
}

// Documents that are objects go on to scene 1 with what they hold.
TEST_F(load_idsTest, MembersAreMatchedByExactNameAndMissingOnesStayEmpty) {
    // An empty expected string means that the field must stay empty.
    struct Case {
        const char* name;
        const char* text;
        std::string sdk_key, inter_applovin;
    };
    const Case cases[] = {
        {"only two members", R"({"inter_applovin": "i-al", "sdk_key": "key"})", "key", "i-al"},
        {"names in other cases", R"({"SDK_KEY": "x", "Sdk_Key": "y", "Inter_applovin": "z"})", "", ""},
        {"unknown members", R"({"sdk_key": "key", "colour": "green", "inter_applovin": "i"})", "key", "i"},
        {"a value that is not a string", R"({"sdk_key": 12, "inter_applovin": "i"})", "", "i"},
        {"an empty object", "{}", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The identifiers are static, so a key from the case before would otherwise still be there
        // and hide a missing copy.
        resetAds();
        // The case before ended in scene 1. Without going back, the check for scene 1 below would
        // pass even if the loader did nothing.
        tvx::SceneManager::loadScene(0);
        runLoader(document(c.text));
        EXPECT_EQ(idsholder::ids.sdk_key, c.sdk_key);
        EXPECT_EQ(idsholder::ids.inter_applovin, c.inter_applovin);
        // Counts the filled fields among all fourteen, which catches a value stored under a wrong
        // name. For the case with the number 12 the expected count is 0 + 1 = 1.
        int filled = 0;
        for (const std::string& s : allIds())
            filled += !s.empty();
        EXPECT_EQ(filled, int(!c.sdk_key.empty()) + int(!c.inter_applovin.empty()));
        EXPECT_EQ(scene(), 1);
    }
    // This line belongs to the fourth case, where sdk_key is the number 12. The loop does not call
    // tvx::log::clear, so it can be looked for afterwards.
    EXPECT_TRUE(tvx::log::contains("[AdmobServer] \"sdk_key\" is not a string; left empty"));
}

TEST_F(load_idsTest, ABodyThatIsNotAnObjectCopiesNothingAndTheLoaderStays) {
    // An array and a bare string are valid JSON but not objects; the other two bodies are not JSON
    // at all. The four must end the same way.
    for (const char* text : {R"(["sdk_key", "key"])", "not json at all", R"("sdk_key")", ""}) {
        SCOPED_TRACE(text);
        resetAds();
        // Set after resetAds as a marker: a refused body must leave the held identifiers alone,
        // not blank them.
        idsholder::ids.sdk_key = "from before";
        tvx::SceneManager::loadScene(0);
        tvx::log::clear();
        runLoader(document(text));
        EXPECT_EQ(idsholder::ids.sdk_key, "from before");
        EXPECT_EQ(scene(), 0);
        EXPECT_FALSE(load_ids::failure.empty());
        // The download itself succeeded here, so the reason stands in load_ids::failure and no
        // warning or error line is expected, unlike with a failed download.
        for (const tvx::log::Line& l : tvx::log::lines())
            EXPECT_EQ(l.level, tvx::log::Level::Info) << l.text;
    }
}

TEST_F(load_idsTest, TheServedDocumentIsLoaded) {
    // Routes are registered before start(), and the address is asked for after it.
    tvxtest::LocalServer local;
    local.server.Get("/adunits.json", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"({"sdk_key": "served", "inter_applovin": "i"})", "application/json");
    });
    local.start();
    runLoader(local.url("/adunits.json"));
    EXPECT_EQ(idsholder::ids.sdk_key, "served");
    EXPECT_EQ(scene(), 1);
}

// An error status is a failed download, whatever its body holds: the error
// line, nothing copied, the loader stays with Retry, as for a network error.
TEST_F(load_idsTest, AnHttpErrorStatusIsAFailedDownload) {
    tvxtest::LocalServer local;
    // This body and the one for /busy.json are valid objects with known member names. If the
    // loader parsed them in spite of the status, identifiers would appear and the check on allIds
    // would fail.
    local.server.Get("/error.json", [](const httplib::Request&, httplib::Response& res) {
        res.status = 500;
        res.set_content(R"({"inter_admob": "from the error page", "error": "database down"})",
                        "application/json");
    });
    local.server.Get("/gone.json", [](const httplib::Request&, httplib::Response& res) {
        res.status = 404;
        res.set_content("<html><body>Not Found</body></html>", "text/html");
    });
    local.server.Get("/busy.json", [](const httplib::Request&, httplib::Response& res) {
        res.status = 503;
        res.set_content(R"({"sdk_key": "key"})", "application/json");
    });
    local.start();
    struct Case {
        std::string path;
        long status;
    };
    for (const Case& c : {Case{"/error.json", 500}, Case{"/gone.json", 404}, Case{"/busy.json", 503}}) {
        SCOPED_TRACE(c.path);
        resetAds();
        load_ids::requestOptions = shortTimeouts();
        tvx::SceneManager::loadScene(0);
        // Made after loadScene, so that these objects belong to the scene the loader runs in.
        tvx::Object* canvas = tvx::Object::create("Loader Canvas");
        tvx::Object* retry = tvx::Object::create("Retry", canvas);
        // Starts switched off, so finding it active at the end shows that the failure turned it
        // on.
        retry->setActive(false);
        auto* status = canvas->addComponent<DownloadStatus>();
        status->message = canvas->addComponent<tvx::Text>();
        status->retry = retry;
        tvx::log::clear();
        runLoader(local.url(c.path));
        EXPECT_EQ(load_ids::failure, "the server answered with HTTP status " + std::to_string(c.status));
        EXPECT_TRUE(logged("[AdmobServer] Error: " + load_ids::failure, tvx::log::Level::Error));
        EXPECT_FALSE(tvx::log::contains(
            "<color=green>[AdmobServer] Ad units loaded successfully from server.</color>"));
        EXPECT_EQ(scene(), 0);
        for (const std::string& id : allIds())
            EXPECT_TRUE(id.empty()) << id;
        EXPECT_TRUE(retry->activeSelf());
    }
}

// A document that gives no identifier at all is still taken (scene 1 opens),
// with a warning line naming what it lacks; one identifier is enough.
TEST_F(load_idsTest, ADocumentWithNoIdentifierIsTakenWithAWarning) {
    // The adjacent literals join into one log line that names the fourteen members in the record's
    // order.
    const std::string warning =
        "[AdmobServer] Warning: the ad-unit document gives no identifier; missing: banner_admob, "
        "inter_admob, "
        "reword_admob, sdk_key, banner_applovin, inter_applovin, reword_applovin, game_id, banner_unity, "
        "inter_unity, reword_unity, banner_fan, inter_fan, reword_fan";
    struct Case {
        const char* text;
        bool warned;
    };
    // Null, a value of another type, an empty string and an unknown member each count as giving no
    // identifier. The last row has one real string, reword_fan, and that is enough to stop the
    // warning.
    const Case cases[] = {
        {"{}", true},
        {R"({"sdk_key": null, "inter_admob": null, "banner_fan": null})", true},
        {R"({"sdk_key": 12, "inter_admob": [], "game_id": {}, "banner_unity": true})", true},
        {R"({"sdk_key": "", "colour": "green"})", true},
        {R"({"sdk_key": null, "reword_fan": "r"})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        resetAds();
        tvx::SceneManager::loadScene(0);
        tvx::log::clear();
        runLoader(document(c.text));
        EXPECT_EQ(scene(), 1);
        EXPECT_TRUE(load_ids::failure.empty());
        EXPECT_TRUE(logged("<color=green>[AdmobServer] Ad units loaded successfully from server.</color>",
                           tvx::log::Level::Info));
        // Compares for equality with warned, so the last row also requires that the line is
        // absent. The warning is logged at level Info.
        EXPECT_EQ(logged(warning, tvx::log::Level::Info), c.warned);
    }
}

// Network errors: the error line, nothing copied, the loader stays and says why.
TEST_F(load_idsTest, ANetworkErrorIsLoggedAndTheLoaderStaysWithRetry) {
    tvxtest::LocalServer local;
    local.silentRoute("/silent");
    // The body is a valid object of 71,680 letters plus 15 characters of JSON around them, so its
    // size is what has to make the download fail.
    local.server.Get("/big", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("{\"sdk_key\": \"" + std::string(70 * 1024, 'k') + "\"}", "application/json");
    });
    // Redirects to itself, so there is no final answer to wait for and the request has to be ended
    // from the loader's side.
    local.server.Get("/loop",
                     [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
    local.start();
    for (const std::string& url :
         {tvxtest::LocalServer::refusedUrl(), local.url("/silent"), local.url("/big"), local.url("/loop")}) {
        SCOPED_TRACE(url);
        resetAds();
        load_ids::requestOptions = shortTimeouts();
        tvx::SceneManager::loadScene(0);
        tvx::Object* canvas = tvx::Object::create("Loader Canvas");
        tvx::Object* retry = tvx::Object::create("Retry", canvas);
        retry->setActive(false);
        auto* status = canvas->addComponent<DownloadStatus>();
        status->message = canvas->addComponent<tvx::Text>();
        status->retry = retry;
        tvx::log::clear();
        runLoader(url);
        // A fatal check, because the expected log line and the message below are built from this
        // text.
        ASSERT_FALSE(load_ids::failure.empty());
        EXPECT_TRUE(logged("[AdmobServer] Error: " + load_ids::failure, tvx::log::Level::Error));
        EXPECT_EQ(scene(), 0);
        EXPECT_TRUE(idsholder::ids.sdk_key.empty());
        EXPECT_TRUE(retry->activeSelf());
        EXPECT_EQ(status->message->text, "Could not load the ad settings:\n" + load_ids::failure);
    }
}

// Two documents are on disk, other.json and the scene's adunits.json with sdk_key "key". Getting
// "other" shows that urlOverride wins over the component's own url.
TEST_F(load_idsTest, TheRunsAddressReplacesTheScenesAndABarePathIsAnAsset) {
    std::ofstream(root_ / "assets/other.json") << R"({"sdk_key": "other"})";
    load_ids::urlOverride = "file://" + (root_ / "assets/other.json").string();
    runLoader(document(kFullDocument));
    EXPECT_EQ(idsholder::ids.sdk_key, "other");

    // address() is worked out from static state and url alone, so a loader without an object or
    // scene will do and nothing is downloaded. The override has to be cleared first, or it would
    // still replace the url.
    load_ids l;
    l.url = "adunits.json";
    load_ids::urlOverride.clear();
    EXPECT_EQ(l.address(), "file://" + (root_ / "assets/adunits.json").string());
    l.url = "https://example.org/ids.json";
    EXPECT_EQ(l.address(), "https://example.org/ids.json");
}

} // namespace

namespace {

// The reader, the holder, the plugin's start and the dump all walk this one
// record, so its names and their order are the document's and the dump's.
TEST(adunitRecord, NamesTheFourteenIdentifiersInTheDocumentsOrder) {
    std::vector<std::string> names;
    adunit record;
    // The walk passes each field as a writable string, because the same function serves to fill
    // the record; here just the names are collected.
    forEachAdUnit(record, [&](const char* name, std::string&) { names.emplace_back(name); });
    EXPECT_EQ(names, (std::vector<std::string>{"banner_admob", "inter_admob", "reword_admob", "sdk_key",
                                               "banner_applovin", "inter_applovin", "reword_applovin",
                                               "game_id", "banner_unity", "inter_unity", "reword_unity",
                                               "banner_fan", "inter_fan", "reword_fan"}));
}

} // namespace
