#pragma once
// The game's own ad creatives, drawn for the house ad network: a banner strip,
// a full-screen interstitial whose close button appears after a few seconds,
// and a rewarded video played as a countdown that can be watched to the end
// or closed early. They advertise the game's weapons and levels.
//
// What is on screen lives here, not in scene objects: a scene change (the
// reload after a death) tears the drawn objects down, and the next frame draws
// them again in the new scene, so an ad outlasts the scene under it.
#include <functional>
#include <optional>
#include <string>

#include "platform/AdNetwork.h"
#include "platform/Handle.h"
#include "platform/Object.h"
#include "platform/Rect.h"
#include "platform/UiRect.h"

class HouseAds : public tvx::ads::AdPresenter {
  public:
    static constexpr float kCloseAfterSeconds = 3.0f; // before an interstitial can be closed
    static constexpr float kRewardedSeconds = 10.0f;  // a rewarded video's length

    static HouseAds& instance();

    bool present(tvx::ads::AdKind kind, std::function<void(bool completed)> closed) override;
    void showBanner(tvx::ads::BannerPosition position, tvx::ads::BannerType type) override;
    void hideBanner() override;
    void frame(float realSeconds) override;

    bool bannerShown() const { return banner_; }
    // The banner's strip on screen, in pixels from the bottom-left; none while
    // no banner is shown (or before its first frame has drawn it).
    std::optional<tvx::Rect> bannerRect() const;
    // "interstitial", "rewarded" or "" (the dump's words).
    std::string onScreen() const;
    float secondsShown() const { return elapsed_; }
    // Closes the full-screen ad as its button does (completed only if the video ran out).
    void close();
    // Forgets everything on screen.
    void clear() override;

  private:
    void drawFullScreen();
    void drawBanner();
    void finish(bool completed);

    bool banner_ = false;
    tvx::ads::BannerPosition bannerPosition_ = tvx::ads::BannerPosition::Bottom;
    bool showing_ = false;
    tvx::ads::AdKind kind_ = tvx::ads::AdKind::Interstitial;
    float elapsed_ = 0.0f;
    std::function<void(bool)> closed_;
    int creative_ = 0; // which of the creatives: each showing takes the next
    tvx::Ref<tvx::Object> fullView_, bannerView_, closeButton_;
    tvx::Ref<tvx::Object> countdown_;
    tvx::Ref<tvx::UiRect> bannerStrip_;
};
