/*
 * Gathers ad answers in a mutex-guarded queue and hands them out once per beforeUpdate. Posting
 * may happen on another thread, while callbacks and slots are touched only during delivery and so
 * take no lock here. An event's channel decides its path: Sdk events update the ready sets and
 * invoke listeners, while the others drive the plugin's slots, which reload after a failure or a
 * close.
 */
#include "AdsModule.h"

#include "platform/Engine.h"
#include "platform/Time.h"

namespace tvx::ads {

namespace {
std::mutex queueMutex;
std::deque<AdEvent> queue;
} // namespace

void post(AdEvent event) {
    std::lock_guard lock(queueMutex);
    queue.push_back(std::move(event));
}

std::deque<AdEvent> takePosted() {
    std::lock_guard lock(queueMutex);
    std::deque<AdEvent> out;
    // Swapping the whole queue out keeps the lock short, and lets a callback post again during
    // delivery without meeting a mutex its own thread holds.
    out.swap(queue);
    return out;
}

AdsModule::AdsModule() {
    takePosted();
    if (AdPresenter* p = presenter()) p->clear();
}

AdsModule& AdsModule::get() {
    return Engine::get().module<AdsModule>();
}

void AdsModule::beforeUpdate() {
    // Answers posted while this batch is delivered (a reload after a close) wait
    // for the next frame, as a network's would.
    for (const AdEvent& e : takePosted())
        deliver(e);
    if (AdPresenter* p = presenter()) p->frame(Time::unscaledDeltaTime());
}

void AdsModule::deliver(const AdEvent& e) {
    if (e.channel == AdChannel::Sdk)
        deliverSdk(e);
    else
        deliverPlugin(e);
}

void AdsModule::deliverSdk(const AdEvent& e) {
    AdCallbacks& cb = e.kind == AdKind::Interstitial ? interstitial : rewarded;
    std::set<std::string>& ready = e.kind == AdKind::Interstitial ? readyInterstitials : readyRewarded;
    const AdInfo info{e.adUnitId, e.network, e.revenue};
    switch (e.type) {
    case AdEventType::Loaded:
        // Marked ready before the listeners run, so one that checks readiness or shows the ad
        // straight from onLoaded finds it there.
        ready.insert(e.adUnitId);
        cb.onLoaded.invoke(e.adUnitId, info);
        break;
    case AdEventType::LoadFailed:
        // The ready set is left alone: an ad loaded earlier under the same identifier still counts
        // as ready.
        cb.onLoadFailed.invoke(e.adUnitId, ErrorInfo{e.error});
        break;
    case AdEventType::Displayed:
        cb.onDisplayed.invoke(e.adUnitId, info);
        break;
    case AdEventType::DisplayFailed:
        cb.onDisplayFailed.invoke(e.adUnitId, ErrorInfo{e.error}, info);
        break;
    case AdEventType::Clicked:
        cb.onClicked.invoke(e.adUnitId, info);
        break;
    case AdEventType::Hidden:
        cb.onHidden.invoke(e.adUnitId, info);
        break;
    case AdEventType::RevenuePaid:
        cb.onRevenuePaid.invoke(e.adUnitId, info);
        break;
    case AdEventType::RewardReceived:
        if (e.kind == AdKind::Rewarded) cb.onRewardReceived.invoke(e.adUnitId, info);
        break;
    }
}

void AdsModule::deliverPlugin(const AdEvent& e) {
    PluginSlot& slot = e.kind == AdKind::Interstitial ? pluginInter : pluginReward;
    if (e.adUnitId != slot.adUnitId) return; // an answer for identifiers since replaced
    switch (e.type) {
    case AdEventType::Loaded:
        slot.loading = false;
        slot.ready = true;
        break;
    case AdEventType::LoadFailed:
        slot.loading = false;
        pluginLoad(e.kind, true); // the next adapter's turn; after the last, the next show asks again
        break;
    case AdEventType::DisplayFailed:
    case AdEventType::Hidden: {
        // Read before pluginLoad moves the slot. If adapter 1 filled, the reload below starts
        // again from the front, and the name would then be another adapter's.
        const std::string advertiser =
            slot.adapter < config.adapters.size() ? config.adapters[slot.adapter].network : "";
        if (e.kind == AdKind::Interstitial) {
            auto closed = std::move(interClosed);
            // A moved-from std::function has no guaranteed value, so it is emptied explicitly; a
            // second close event then finds nothing to run.
            interClosed = nullptr;
            pluginLoad(e.kind, false);
            if (closed) closed();
        } else {
            auto done = std::move(rewardDone);
            rewardDone = nullptr;
            // The reload comes before the callback, so a callback that asks for another video
            // finds the slot loading and does not start a second load.
            pluginLoad(e.kind, false);
            // A display failure also ends here, always with false, so the caller hears back
            // without granting a reward.
            if (done) done(e.type == AdEventType::Hidden && e.completed, advertiser);
        }
        break;
    }
    // RewardReceived needs nothing here, because the plugin's reward is judged from the completed
    // flag on Hidden.
    default:
        break;
    }
}

} // namespace tvx::ads
