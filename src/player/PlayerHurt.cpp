#include "player/PlayerHurt.h"

#include <algorithm>
#include <cmath>

#include "core/GameManager.h"
#include "platform/Image.h"
#include "platform/Maths.h"
#include "platform/Time.h"
#include "player/CameraShake.h"
#include "player/PlayerHealth.h"

namespace {

// The bar's throb: how bright it flares at a beat, and how fast that fades.
constexpr float kThrob = 0.9f;
constexpr float kThrobFade = 7.0f; // per second
// The screen's rim at each beat, as a share of a full hit's glow.
constexpr float kBeatPulse = 0.45f;

// The body lies this much darker than the living player.
constexpr float kBodyShade = 0.75f;
constexpr float kBodyDrop = 3.0f; // world units it sinks as it falls

// Everything the player draws goes, but its shadow, which the body keeps.
void hideDrawings(tvx::Object& o) {
    for (const auto& c : o.components())
        if (auto* d = dynamic_cast<tvx::Drawable*>(c.get())) d->visible = false;
    for (tvx::Object* child : o.children())
        if (child->name() != "Shadow") hideDrawings(*child);
}

// The image the bar's fill sits on, when there is one.
tvx::Image* backOf(const tvx::Image* fill) {
    const tvx::Object* parent = fill ? fill->object().parent() : nullptr;
    return parent ? parent->getComponent<tvx::Image>() : nullptr;
}

} // namespace

void PlayerHurt::onStart() {
    sprite_ = getComponent<tvx::SpriteRenderer>();
}

const PlayerHealth* PlayerHurt::health() const {
    return getComponent<PlayerHealth>();
}

bool PlayerHurt::lowHealth() const {
    const PlayerHealth* h = health();
    return h && h->health < h->startHealth * lowHealthFraction;
}

void PlayerHurt::Hurt(float damage, std::optional<glm::vec2> from) {
    if (fallen_) return;
    hurtFlash = framesToFlash;
    const glm::vec2 here{object().position()};
    // Toward the source: the picture moves that way, so the player seems pushed
    // away from it; and the edge on that side glows.
    const glm::vec2 toward = from ? *from - here : glm::vec2(0.0f);
    const float d = std::max(0.0f, damage);
    kick(toward, std::min(kickMax, kickBase + kickPerDamage * d));
    if (HurtOverlay* o = overlay.get())
        o->Pulse(toward,
                 fullPulseDamage > 0 ? std::clamp(0.65f + 0.35f * d / fullPulseDamage, 0.0f, 1.0f) : 1.0f);
}

void PlayerHurt::kick(glm::vec2 direction, float distance) {
    const Tolvex::GameManager* gm = Tolvex::GameManager::_gameManager.get();
    tvx::Object* camera = gm ? gm->mainCamera.get() : nullptr;
    if (auto* shake = camera ? camera->getComponent<Tolvex::CameraShake>() : nullptr)
        shake->Kick(direction, distance);
}

void PlayerHurt::Died() {
    if (fallen_) return;
    fallen_ = true;
    hurtFlash = 0;
    flash(); // puts the sprite back before the body copies it
    if (const tvx::Object* burst = deathBurst.get())
        tvx::instantiate(*burst, object().position(), burst->rotation());
    kick({0.0f, 0.0f}, deathKick);
    if (HurtOverlay* o = overlay.get()) o->Pulse({0.0f, 0.0f}, 1.0f);
    // The body is a picture of the player: the player itself, its body and
    // shape, stays as it is until the scene reloads, so nothing in play moves.
    const tvx::SpriteRenderer* living = sprite_.get();
    if (!living) return;
    tvx::Object* body = tvx::Object::create("Fallen Player", object().parent());
    body->setPosition(object().position());
    auto* r = body->addComponent<tvx::SpriteRenderer>();
    r->sprite = living->sprite;
    r->flipX = living->flipX;
    r->color = glm::vec4(glm::vec3(living->color) * kBodyShade, living->color.a);
    r->sortingLayerName = living->sortingLayerName;
    r->sortingOrder = living->sortingOrder - 1;
    body_ = body;
    hideDrawings(object());
}

void PlayerHurt::onUpdate() {
    flash();
    heartbeat();
    fall();
}

void PlayerHurt::flash() {
    tvx::SpriteRenderer* s = sprite_.get();
    if (!s) return;
    if (hurtFlash > 0) {
        // The animator may have turned a frame under the flash: that frame is
        // the one to come back to.
        if (!flashing_ || s->sprite != flashSprite) underneath_ = s->sprite;
        s->sprite = flashSprite;
        flashing_ = true;
        --hurtFlash;
        return;
    }
    if (flashing_) {
        if (s->sprite == flashSprite) s->sprite = underneath_;
        flashing_ = false;
    }
}

void PlayerHurt::heartbeat() {
    const PlayerHealth* h = health();
    tvx::Image* bar = h ? h->HealthImage.get() : nullptr;
    if (bar && !barColor_) barColor_ = bar->color;
    const bool low = h && !fallen_ && h->health > 0 && lowHealth();
    if (!low) {
        if (beating_ && bar && barColor_) bar->color = *barColor_;
        if (tvx::Image* back = backOf(bar); beating_ && back && backColor_) back->color = *backColor_;
        beating_ = false;
        return;
    }
    const float dt = tvx::Time::deltaTime();
    // Quicker the nearer death: from heartbeatSlow at the threshold to
    // heartbeatFast at nothing left.
    const float left =
        h->startHealth > 0 ? std::clamp(h->health / (h->startHealth * lowHealthFraction), 0.0f, 1.0f) : 0.0f;
    const float gap = tvx::maths::lerp(heartbeatFast, heartbeatSlow, left);
    if (!beating_ || sinceBeat_ >= gap) {
        sinceBeat_ = 0;
        onHeartbeat.invoke();
        // A faint red all round with each beat: the screen's rim throbs too.
        if (HurtOverlay* o = overlay.get()) o->Pulse({0.0f, 0.0f}, kBeatPulse);
    } else {
        sinceBeat_ += dt;
    }
    beating_ = true;
    const float throb = std::min(1.0f, kThrob * std::exp(-kThrobFade * sinceBeat_));
    if (bar && barColor_) {
        const glm::vec3 base(*barColor_);
        bar->color = glm::vec4(glm::mix(base, glm::vec3(1.0f, 0.85f, 0.8f), throb), barColor_->a);
    }
    // The bar's back glows red with it, so a nearly empty bar throbs whole.
    if (tvx::Image* back = backOf(bar)) {
        if (!backColor_) backColor_ = back->color;
        back->color = glm::vec4(glm::mix(glm::vec3(*backColor_), glm::vec3(1.0f, 0.2f, 0.2f), 0.8f * throb),
                                backColor_->a);
    }
}

void PlayerHurt::fall() {
    tvx::Object* body = body_.get();
    if (!body || fallTime_ >= fallSeconds) return;
    fallTime_ = std::min(fallSeconds, fallTime_ + tvx::Time::deltaTime());
    const float k = fallSeconds > 0 ? fallTime_ / fallSeconds : 1.0f;
    const float eased = k * k; // it topples: slow at first, then down
    const tvx::SpriteRenderer* r = body->getComponent<tvx::SpriteRenderer>();
    // Over backwards, away from where it faced.
    const float side = r && r->flipX ? -1.0f : 1.0f;
    body->setAngle(90.0f * eased * side);
    body->setPosition(glm::vec3(glm::vec2(object().position()) - glm::vec2(0.0f, kBodyDrop * eased), 0.0f));
}
