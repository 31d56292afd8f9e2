/*
 * Fetches documents with tvx::WebRequest from a local HTTP server, from file addresses and from
 * the asset folder, and checks how each attempt ends. An HTTP transfer runs beside the caller, who
 * polls done() and reads the result once it is true; a file or asset address is done by the time
 * get() returns. A transfer that brings no whole response ends as a network error with a text,
 * while an HTTP status such as 404 counts as an answer. The server belongs to the fixture, which
 * sets up its routes and starts it anew for each test that uses it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/Assets.h"
#include "platform/WebRequest.h"
#include "support/LocalServer.h"

namespace {

namespace fs = std::filesystem;

// Waits for the transfer the way a routine would, a frame at a time.
void waitFor(const tvx::WebRequest& req) {
    // The loop has no limit of its own; it relies on the request to finish by an answer, an error
    // or its timeout.
    while (!req.done())
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

// Half a second for connecting and for the whole transfer lets the silent route run into its
// timeout long before the server would answer by itself.
tvx::WebRequestOptions shortTimeouts() {
    return {.connectTimeoutSeconds = 0.5f, .totalTimeoutSeconds = 0.5f};
}

class WebRequestTest : public ::testing::Test {
  protected:
    void SetUp() override {
        local.server.Get("/doc", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"sdk_key": "k"})", "application/json");
        });
        local.server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content(R"({"error": "no such document"})", "application/json");
        });
        // One byte over the cap, 65537, to pair with /exact, which returns 65536 and has to pass.
        local.server.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(64 * 1024 + 1, 'x'), "text/plain");
        });
        local.server.Get("/exact", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(64 * 1024, 'x'), "text/plain");
        });
        // Redirects to itself without end, so the request has to give up by itself.
        local.server.Get("/loop",
                         [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
        local.server.Get("/hop",
                         [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/doc"); });
        local.silentRoute("/silent");
        // Started after the routes are set, so no request can meet a server that lacks them.
        local.start();
    }

    tvxtest::LocalServer local;
};

TEST_F(WebRequestTest, ServedDocumentArrivesWithItsStatus) {
    auto req = tvx::WebRequest::get(local.url("/doc"));
    waitFor(*req);
    EXPECT_FALSE(req->networkError()) << req->error();
    EXPECT_EQ(req->status(), 200);
    EXPECT_EQ(req->body(), R"({"sdk_key": "k"})");
}

TEST_F(WebRequestTest, AnHttpErrorStatusIsNotANetworkErrorAndKeepsItsBody) {
    auto req = tvx::WebRequest::get(local.url("/missing"));
    waitFor(*req);
    // The transfer itself was whole, so a caller has to look at status() as well as networkError()
    // before using the body.
    EXPECT_FALSE(req->networkError());
    EXPECT_EQ(req->status(), 404);
    EXPECT_EQ(req->body(), R"({"error": "no such document"})");
}

TEST_F(WebRequestTest, ARedirectIsFollowed) {
    auto req = tvx::WebRequest::get(local.url("/hop"));
    waitFor(*req);
    EXPECT_FALSE(req->networkError()) << req->error();
    EXPECT_EQ(req->body(), R"({"sdk_key": "k"})");
}

// Each way a whole response fails to arrive is a network error with a reason.
TEST_F(WebRequestTest, FailedTransfersAreNetworkErrorsWithTheirText) {
    struct Case {
        std::string url;
        // A part of the expected text. Some leave out the first letter, so that "Connect" and
        // "connect" both match.
        std::string errorHolds;
    };
    const Case cases[] = {
        {tvxtest::LocalServer::refusedUrl(), "onnect"},
        {local.url("/silent"), "timed out"},
        {local.url("/big"), "larger than 65536 bytes"},
        {local.url("/loop"), "edirect"},
        {"gopher://127.0.0.1/", "rotocol"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        auto req = tvx::WebRequest::get(c.url, shortTimeouts());
        waitFor(*req);
        EXPECT_TRUE(req->networkError());
        EXPECT_NE(req->error().find(c.errorHolds), std::string::npos) << req->error();
        // No partial body is handed out, even for /big, where some of the bytes may have come in
        // before the cap was passed.
        EXPECT_TRUE(req->body().empty());
    }
}

TEST_F(WebRequestTest, ABodyOfExactlyTheCapArrives) {
    auto req = tvx::WebRequest::get(local.url("/exact"));
    waitFor(*req);
    EXPECT_FALSE(req->networkError()) << req->error();
    EXPECT_EQ(req->body().size(), 64u * 1024u);
}

TEST_F(WebRequestTest, TheGameThreadIsNotHeldWhileTheServerIsSilent) {
    auto req = tvx::WebRequest::get(local.url("/silent"));
    // get() returned with the server still holding its answer back.
    EXPECT_FALSE(req->done());
    // The silent route answers only after this call, so the done() check above cannot be upset by
    // a quick reply.
    local.release();
    waitFor(*req);
    EXPECT_FALSE(req->networkError()) << req->error();
    EXPECT_EQ(req->body(), "{}");
}

TEST_F(WebRequestTest, DroppingARequestStillRunningDoesNotWaitForIt) {
    auto req = tvx::WebRequest::get(local.url("/silent"));
    // Drops the test's only handle while the transfer is still waiting. A destructor that waited
    // for the transfer would hold the test here.
    req.reset(); // the server holds its answer for 30 seconds
    SUCCEED();
}

TEST(WebRequestFile, AFileAddressIsReadAtOnce) {
    const fs::path file =
        fs::temp_directory_path() / ("tolvex-webrequest-" + std::to_string(::getpid()) + ".json");
    std::ofstream(file) << R"({"inter_admob": "i"})";
    auto req = tvx::WebRequest::get("file://" + file.string());
    // There is no waitFor() here on purpose: the request must already be done when get() returns.
    ASSERT_TRUE(req->done());
    EXPECT_FALSE(req->networkError()) << req->error();
    EXPECT_EQ(req->body(), R"({"inter_admob": "i"})");
    // With the file gone, the same address now names nothing and has to end as a network error.
    fs::remove(file);

    auto gone = tvx::WebRequest::get("file://" + file.string());
    ASSERT_TRUE(gone->done());
    EXPECT_TRUE(gone->networkError());
    EXPECT_FALSE(gone->error().empty());
}

// A file address names a regular file, read at once up to the body cap: a FIFO
// (which would wait for a writer on the game thread), a device or a folder is a
// network error at once, with the reason.
TEST(WebRequestFile, AFileAddressThatIsNotARegularFileFailsAtOnce) {
    const fs::path dir = fs::temp_directory_path() / ("tolvex-webrequest-dir-" + std::to_string(::getpid()));
    // Process ids come round again, and mkfifo() fails on a path that exists, so anything left by
    // an earlier run is cleared first.
    fs::remove_all(dir);
    fs::create_directories(dir / "a folder");
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0666), 0);
    std::ofstream(dir / "big.json") << std::string(64 * 1024 + 1, 'x');
    std::ofstream(dir / "with space.json") << "{}";
    struct Case {
        std::string url;
        std::string errorHolds; // "" when it reads
    };
    // The last address writes the space as %20 and must reach the file whose name has a real
    // space, so the path is decoded before it is opened. The folder's address carries its space as
    // it is.
    const Case cases[] = {
        {"file://" + (dir / "fifo").string(), "fifo: is a FIFO, not a file"},
        {"file:///dev/zero", "/dev/zero: is a character device, not a file"},
        {"file://" + (dir / "a folder").string(), "is a folder, not a file"},
        {"file://" + (dir / "big.json").string(),
         "big.json: is 65537 bytes, more than a response holds (at most 64 KiB)"},
        {"file://" + (dir / "with%20space.json").string(), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        auto req = tvx::WebRequest::get(c.url);
        ASSERT_TRUE(req->done());
        EXPECT_EQ(req->networkError(), !c.errorHolds.empty()) << req->error();
        EXPECT_NE(req->error().find(c.errorHolds), std::string::npos) << req->error();
        EXPECT_EQ(req->body(), c.errorHolds.empty() ? "{}" : "");
    }
    fs::remove_all(dir);
}

// An asset address reads a file of the asset folder at once (on Android the
// APK's, where there is no file address), with the asset paths' checks and
// the body cap.
TEST(WebRequestFile, AnAssetAddressReadsTheAssetFolder) {
    const fs::path dir =
        fs::temp_directory_path() / ("tolvex-webrequest-assets-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "assets/ads");
    std::ofstream(dir / "assets/ads/units.json") << "{}";
    std::ofstream(dir / "assets/ads/big.json") << std::string(64 * 1024 + 1, 'x');
    // This file really exists next to the asset folder, so refusing ../outside.json proves the
    // path check and not just a missing file.
    std::ofstream(dir / "outside.json") << "{}";
    tvx::Assets::setRoot((dir / "assets").string());
    struct Case {
        std::string url;
        std::string errorHolds; // "" when it reads
    };
    // The second address has a dot part and a doubled slash and must still lead to ads/units.json.
    const Case cases[] = {
        {"asset:ads/units.json", ""},
        {"asset:./ads//units.json", ""},
        {"asset:ads/missing.json", "asset:ads/missing.json: no file \"ads/missing.json\""},
        {"asset:../outside.json", "leaves assets/"},
        {"asset:ads", "is a folder, not a file"},
        {"asset:ads/big.json", "is 65537 bytes, more than a response holds (at most 64 KiB)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        auto req = tvx::WebRequest::get(c.url);
        ASSERT_TRUE(req->done());
        EXPECT_EQ(req->networkError(), !c.errorHolds.empty()) << req->error();
        EXPECT_NE(req->error().find(c.errorHolds), std::string::npos) << req->error();
        EXPECT_EQ(req->body(), c.errorHolds.empty() ? "{}" : "");
    }
    // The asset root is not tied to this test, so it is turned away from the folder before the
    // folder is deleted.
    tvx::Assets::setRoot("");
    fs::remove_all(dir);
}

} // namespace
