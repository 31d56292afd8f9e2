#include "ads/load_ids.h"

#include <memory>
#include <utility>
#include <vector>

#include "ads/AdsStart.h"
#include "ads/idsholder.h"
#include "platform/Assets.h"
#include "platform/FlatRecord.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"

void load_ids::onStart() {
    failure.clear();
    startRoutine(download(address()));
}

void load_ids::onDestroy() {
    downloading = false;
}

std::string load_ids::address() const {
    const std::string& u = urlOverride.empty() ? url : urlOverride;
    if (u.find("://") != std::string::npos) return u;
    // A path inside the assets: the document the game ships, so it plays offline.
    std::string absolute, why;
    if (!tvx::Assets::resolve(u, absolute, why)) return u;
    return "file://" + absolute;
}

bool load_ids::readDocument(std::string_view text, adunit& out, std::string& problem) {
    adunit read;
    std::vector<std::string> notStrings;
    if (!tvx::readFlatRecord(text, read, problem, notStrings)) return false;
    for (const std::string& name : notStrings)
        tvx::log::info("[AdmobServer] \"" + name + "\" is not a string; left empty");
    out = std::move(read);
    return true;
}

tvx::Routine load_ids::download(std::string where) {
    downloading = true;
    const std::shared_ptr<tvx::WebRequest> request = tvx::WebRequest::get(where, requestOptions);
    while (!request->done())
        co_await tvx::nextFrame();
    downloading = false;
    if (request->networkError()) {
        tvx::log::error("[AdmobServer] Error: " + request->error());
        failure = request->error();
        co_return;
    }
    // Only a failed transfer stops here: an error page in JSON is read like any document.
    adunit ids;
    std::string problem;
    if (!readDocument(request->body(), ids, problem)) {
        failure = "the ad-unit document is not a JSON object: " + problem;
        tvx::log::info("[AdmobServer] " + where + ": " + failure);
        co_return;
    }
    idsholder::ids = std::move(ids);
    Ads::initializePlugin();
    tvx::log::info(idsholder::ids.inter_admob);
    tvx::log::info("<color=green>[AdmobServer] Ad units loaded successfully from server.</color>");
    tvx::SceneManager::loadScene(1);
}
