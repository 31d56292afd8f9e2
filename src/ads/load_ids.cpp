/*
 * Fetches the ad-unit document without blocking the frame loop and moves the game on once it has
 * been read. onStart starts the download routine, which checks the request once a frame, parses
 * the body, stores the record in idsholder, starts the plugin and opens scene 1. failure and
 * downloading are static, so they outlast the component and can be read without finding it.
 */
#include "ads/load_ids.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <boost/mp11/algorithm.hpp>

#include "ads/AdsStart.h"
#include "ads/idsholder.h"
#include "platform/Assets.h"
#include "platform/FlatRecord.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"

void load_ids::onStart() {
    // The text survives a reload of the loader scene, so a new attempt must clear the old reason.
    failure.clear();
    startRoutine(download(address()));
}

void load_ids::onDestroy() {
    // A loader destroyed in mid-download would otherwise leave the shared flag true.
    downloading = false;
}

std::string load_ids::address() const {
    const std::string& u = urlOverride.empty() ? url : urlOverride;
    if (u.find("://") != std::string::npos) return u;
    // A path inside the assets: the document the game ships, so it plays offline.
    std::string absolute, why;
    if (!tvx::Assets::resolve(u, absolute, why)) return u;
    // In the app's package (Android) an asset has no path on disk, only its own.
    if (!absolute.starts_with('/')) return "asset:" + absolute;
    return "file://" + absolute;
}

bool load_ids::readDocument(std::string_view text, adunit& out, std::string& problem) {
    // Parsed into a local first, so a failure partway leaves out as it was.
    adunit read;
    std::vector<std::string> notStrings;
    if (!tvx::readFlatRecord(text, read, problem, notStrings)) return false;
    for (const std::string& name : notStrings)
        tvx::log::info("[AdmobServer] \"" + name + "\" is not a string; left empty");
    out = std::move(read);
    return true;
}

std::string load_ids::missingIdentifiers(const adunit& ids) {
    std::string names;
    bool any = false;
    boost::mp11::mp_for_each<boost::describe::describe_members<adunit, boost::describe::mod_public>>(
        [&](auto m) {
            if (!(ids.*m.pointer).empty()) any = true;
            names += (names.empty() ? "" : ", ") + std::string(m.name);
        });
    // One filled identifier is enough: with only inter_admob set the result is empty, with none it
    // is all the names joined by commas.
    return any ? "" : names;
}

// The address is taken by value because the routine runs on after the call that started it and
// still needs the text after suspending.
tvx::Routine load_ids::download(std::string where) {
    downloading = true;
    const std::shared_ptr<tvx::WebRequest> request = tvx::WebRequest::get(where, requestOptions);
    while (!request->done())
        co_await tvx::nextFrame();
    downloading = false;
    // An error status is a failed download too: its body is the server's error
    // page, not the document, whatever JSON it holds.
    const long status = request->status();
    if (request->networkError() || status >= 400) {
        failure = request->networkError() ? request->error()
                                          : "the server answered with HTTP status " + std::to_string(status);
        tvx::log::error("[AdmobServer] Error: " + failure);
        co_return;
    }
    adunit ids;
    std::string problem;
    if (!readDocument(request->body(), ids, problem)) {
        failure = "the ad-unit document is not a JSON object: " + problem;
        tvx::log::info("[AdmobServer] " + where + ": " + failure);
        co_return;
    }
    // Must come before initializePlugin, which reads the identifiers from idsholder. From here on
    // the local is moved from, so the lines below read idsholder.
    idsholder::ids = std::move(ids);
    Ads::initializePlugin();
    tvx::log::info(idsholder::ids.inter_admob);
    tvx::log::info("<color=green>[AdmobServer] Ad units loaded successfully from server.</color>");
    if (const std::string missing = missingIdentifiers(idsholder::ids); !missing.empty())
        tvx::log::info("[AdmobServer] Warning: the ad-unit document gives no identifier; missing: " +
                       missing);
    tvx::SceneManager::loadScene(1);
}
