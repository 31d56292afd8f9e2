/*
 * Draws the house network's ads from canvases, images and texts built in code, and runs their
 * clock. present and showBanner record what should be on screen and draw it at once; frame
 * advances the clock, redraws whatever a scene change took away and ends a rewarded video that has
 * run out. That timer and the close button both end in finish, which reports the outcome through
 * the callback given to present. A banner and a full-screen ad can be up together.
 */
#include "ads/HouseAds.h"

#include <cmath>
#include <vector>

#include "platform/Audio.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "platform/UiRect.h"

namespace {

struct Creative {
    const char* icon;
    const char* headline;
    const char* line;
};

// The order matters: the banner is drawn from entry 0, while full-screen ads step through the
// whole list by index. The list must not be empty, since present takes a remainder by its size.
const std::vector<Creative>& creatives() {
    static const std::vector<Creative> list = {
        {"icon_machinegun", "MACHINE GUN", "Hold the trigger. The cave will not hold you."},
        {"icon_laser", "LASER", "One beam, straight through the tunnels."},
        {"icon_grenade", "GRENADE LAUNCHER", "Walls are only a suggestion."},
        {"icon_lightning", "LIGHTNING", "Chain the swarm before it reaches you."},
    };
    return list;
}

constexpr glm::vec4 kInk{0.95f, 0.7f, 0.3f, 1.0f};
constexpr glm::vec4 kPaper{0.85f, 0.83f, 0.78f, 1.0f};

tvx::UiRect* rectOn(tvx::Object* o, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 size, glm::vec2 at) {
    auto* r = o->addComponent<tvx::UiRect>();
    r->anchorMin = anchorMin;
    r->anchorMax = anchorMax;
    r->sizeDelta = size;
    r->anchoredPosition = at;
    return r;
}

tvx::Object* image(tvx::Object* parent, const char* name, const std::string& sprite, glm::vec4 color,
                   glm::vec2 size, glm::vec2 at, glm::vec2 anchor = {0.5f, 0.5f}) {
    tvx::Object* o = tvx::Object::create(name, parent);
    rectOn(o, anchor, anchor, size, at);
    auto* img = o->addComponent<tvx::Image>();
    img->sprite = sprite;
    img->color = color;
    img->raycastTarget = false;
    return o;
}

tvx::Object* text(tvx::Object* parent, const char* name, const std::string& s, int fontSize, glm::vec4 color,
                  glm::vec2 size, glm::vec2 at, tvx::TextAnchor align = tvx::TextAnchor::MiddleCenter,
                  glm::vec2 anchor = {0.5f, 0.5f}) {
    tvx::Object* o = tvx::Object::create(name, parent);
    rectOn(o, anchor, anchor, size, at);
    auto* t = o->addComponent<tvx::Text>();
    t->text = s;
    t->fontSize = fontSize;
    t->color = color;
    t->alignment = align;
    t->raycastTarget = false;
    return o;
}

// Ads keep to the safe area like the game's own screens, so their buttons are
// never under a notch or the gesture bar.
tvx::Canvas* canvasRoot(const char* name, int order) {
    tvx::Object* root = tvx::Object::create(name);
    auto* canvas = root->addComponent<tvx::Canvas>();
    canvas->sortingOrder = order;
    canvas->keepToSafeArea = true;
    return canvas;
}

} // namespace

HouseAds& HouseAds::instance() {
    static HouseAds ads;
    return ads;
}

// A refusal leaves the running ad untouched and drops the new callback uncalled; the false result
// is the caller's only answer.
bool HouseAds::present(tvx::ads::AdKind kind, std::function<void(bool)> closed) {
    if (showing_) return false; // one full-screen ad at a time
    showing_ = true;
    kind_ = kind;
    elapsed_ = 0.0f;
    closed_ = std::move(closed);
    // Advanced before drawing, so from 0 the four creatives come as 1, 2, 3, 0: the first
    // full-screen ad is the laser and the machine gun comes fourth.
    creative_ = (creative_ + 1) % int(creatives().size());
    drawFullScreen();
    tvx::Audio::play("ad_open");
    return true;
}

// A call while a banner is up replaces the strip, so a new position takes effect at once. The type
// is ignored: the strip has one size.
void HouseAds::showBanner(tvx::ads::BannerPosition position, tvx::ads::BannerType) {
    banner_ = true;
    bannerPosition_ = position;
    if (tvx::Object* v = bannerView_.get()) tvx::destroy(v);
    drawBanner();
}

std::optional<tvx::Rect> HouseAds::bannerRect() const {
    if (!banner_) return std::nullopt;
    // A scene change empties bannerStrip_ while banner_ stays true, so until the next frame there
    // is a banner but no rectangle.
    const tvx::UiRect* strip = bannerStrip_.get();
    if (!strip || !strip->object().activeInScene()) return std::nullopt;
    return strip->screenRect();
}

void HouseAds::hideBanner() {
    // Must go together with the view, or frame would see a wanted banner without a view and draw
    // it again.
    banner_ = false;
    if (tvx::Object* v = bannerView_.get()) tvx::destroy(v);
    bannerView_ = nullptr;
}

std::string HouseAds::onScreen() const {
    if (!showing_) return "";
    return kind_ == tvx::ads::AdKind::Interstitial ? "interstitial" : "rewarded";
}

void HouseAds::frame(float realSeconds) {
    if (banner_ && !bannerView_) drawBanner();
    if (!showing_) return;
    elapsed_ += realSeconds;
    if (!fullView_) drawFullScreen();
    if (kind_ == tvx::ads::AdKind::Rewarded) {
        if (elapsed_ >= kRewardedSeconds) {
            finish(true);
            // finish has run the callback, which may already have presented another ad, so nothing
            // below may act on this one.
            return;
        }
        // Rounded up, so the text runs from 10 down to 1 and does not reach 0: at 9.2 seconds, 0.8
        // is left and it reads 1.
        if (tvx::Object* c = countdown_.get())
            if (auto* t = c->getComponent<tvx::Text>())
                t->text = "Reward in " + std::to_string(int(std::ceil(kRewardedSeconds - elapsed_))) + " s";
    } else if (tvx::Object* b = closeButton_.get()) {
        b->setActive(elapsed_ >= kCloseAfterSeconds);
    }
}

void HouseAds::close() {
    if (!showing_) return;
    // A rewarded video skipped at 4 seconds reports false; an interstitial reports false whenever
    // it is closed.
    finish(kind_ == tvx::ads::AdKind::Rewarded && elapsed_ >= kRewardedSeconds);
}

// showing_ is dropped and the callback moved out before it is called, so the callback may present
// the next ad without being refused and without its new callback being wiped afterwards.
void HouseAds::finish(bool completed) {
    showing_ = false;
    if (tvx::Object* v = fullView_.get()) tvx::destroy(v);
    fullView_ = nullptr;
    tvx::Audio::play(completed && kind_ == tvx::ads::AdKind::Rewarded ? "ad_reward" : "ad_close");
    auto closed = std::move(closed_);
    closed_ = nullptr;
    if (closed) closed(completed);
}

// closed_ is dropped without being called, and the drawn objects are let go of, not destroyed.
void HouseAds::clear() {
    banner_ = false;
    showing_ = false;
    elapsed_ = 0.0f;
    closed_ = nullptr;
    creative_ = 0;
    fullView_ = bannerView_ = closeButton_ = countdown_ = nullptr;
    bannerStrip_ = nullptr;
}

void HouseAds::drawFullScreen() {
    const Creative& c = creatives()[size_t(creative_)];
    const bool rewarded = kind_ == tvx::ads::AdKind::Rewarded;
    tvx::Canvas* canvas = canvasRoot("House Ad", 1000);
    // The panel, and on a phone a close button a finger can find.
    canvas->contentMin = {-380.0f, -210.0f};
    canvas->contentMax = {380.0f, 210.0f};
    canvas->touchTarget = 80.0f;
    tvx::Object* root = &canvas->object();
    fullView_ = root;
    // The backdrop takes every press, so nothing under the ad is played.
    tvx::Object* back = tvx::Object::create("Backdrop", root);
    rectOn(back, {0, 0}, {1, 1}, {0, 0}, {0, 0})->fullScreen = true;
    back->addComponent<tvx::Image>()->color = {0.02f, 0.02f, 0.04f, 0.92f};
    tvx::Object* panel = image(root, "Panel", "ui_panel", {1, 1, 1, 1}, {760, 420}, {0, 0});
    text(panel, "Tag", rewarded ? "REWARDED VIDEO" : "SPONSORED", 18, kPaper, {700, 30}, {0, 180});
    image(panel, "Icon", c.icon, {1, 1, 1, 1}, {160, 160}, {0, 70});
    text(panel, "Headline", c.headline, 48, kInk, {700, 60}, {0, -50});
    text(panel, "Line", c.line, 24, kPaper, {700, 40}, {0, -100});
    text(panel, "Call", "Now playing in the Cave and the Tunnels", 20, kPaper, {700, 30}, {0, -145});
    if (rewarded) {
        countdown_ = text(panel, "Countdown", "", 26, kInk, {400, 40}, {0, -180});
    } else {
        countdown_ = nullptr;
    }
    // Close: top right of the panel; an interstitial's shows after kCloseAfterSeconds.
    tvx::Object* button = tvx::Object::create("Close", panel);
    // A centre of 300, 170 and half sizes of 80 and 40 reach 380, 210, exactly the panel's top
    // right corner.
    rectOn(button, {0.5f, 0.5f}, {0.5f, 0.5f}, {160, 80}, {300, 170});
    auto* face = button->addComponent<tvx::Image>();
    face->sprite = "ui_button";
    face->color = {0.35f, 0.38f, 0.45f, 1.0f};
    auto* b = button->addComponent<tvx::Button>();
    b->onClick.add([] { HouseAds::instance().close(); });
    text(button, "Label", rewarded ? "Skip" : "Close", 24, {1, 1, 1, 1}, {160, 80}, {0, 0});
    closeButton_ = button;
    // A redraw after a scene change can come later than the three seconds, so the state is taken
    // from the clock. A rewarded video's Skip shows from the beginning.
    if (!rewarded) button->setActive(elapsed_ >= kCloseAfterSeconds);
}

void HouseAds::drawBanner() {
    const bool top = bannerPosition_ == tvx::ads::BannerPosition::Top;
    tvx::Canvas* canvas = canvasRoot("House Banner", 900);
    // The strip is a display, not a control: the screens under it lay out clear of it.
    canvas->holdsEdge = top ? tvx::CanvasEdge::Top : tvx::CanvasEdge::Bottom;
    tvx::Object* root = &canvas->object();
    bannerView_ = root;
    tvx::Object* strip = tvx::Object::create("Strip", root);
    // One number serves as anchor and pivot: 1 puts the strip's top edge on the canvas's top, 0
    // its bottom edge on the bottom, so the whole strip lies inside.
    const float y = top ? 1.0f : 0.0f;
    auto* r = rectOn(strip, {0.5f, y}, {0.5f, y}, {728, 90}, {0, 0});
    r->pivot = {0.5f, y};
    bannerStrip_ = r;
    strip->addComponent<tvx::Image>()->sprite = "ui_panel";
    const Creative& c = creatives()[0];
    image(strip, "Icon", c.icon, {1, 1, 1, 1}, {64, 64}, {-310, 0});
    text(strip, "Headline", c.headline, 28, kInk, {560, 36}, {20, 14}, tvx::TextAnchor::MiddleLeft);
    text(strip, "Line", c.line, 18, kPaper, {560, 28}, {20, -18}, tvx::TextAnchor::MiddleLeft);
    text(strip, "Tag", "AD", 14, kPaper, {40, 20}, {340, 28});
}
