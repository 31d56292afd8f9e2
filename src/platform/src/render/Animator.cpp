/*
 * Chooses an animation clip from boolean parameters and puts the name of its current frame into
 * the object's SpriteRenderer. onCreate builds clips from the sprite set and looks up the
 * renderer; onUpdate then calls advance, which selects the clip, moves its clock and calls apply
 * when the frame number changes.
 */
#include "platform/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/Object.h"
#include "platform/SpriteRenderer.h"
#include "platform/Sprites.h"
#include "platform/Time.h"

namespace tvx {

void Animator::setBool(std::string_view name, bool value) {
    for (auto& [n, v] : params_)
        if (n == name) {
            v = value;
            return;
        }
    params_.emplace_back(std::string(name), value);
}

bool Animator::getBool(std::string_view name) const {
    for (auto& [n, v] : params_)
        if (n == name) return v;
    // A parameter that was never set reads as false, so a transition waiting for false matches it.
    return false;
}

const AnimationClip* Animator::findClip(std::string_view name) const {
    for (const AnimationClip& c : clips)
        if (c.name == name) return &c;
    return nullptr;
}

void Animator::buildFromSpriteSet() {
    // Clips that are already there win; nothing is merged into them.
    if (spriteSet.empty() || !clips.empty()) return;
    // Families named "<set>_<clip>" whose members are the frames.
    const std::string prefix = spriteSet + "_";
    for (const std::string& n : Sprites::names()) {
        if (n.rfind(prefix, 0) != 0) continue;
        // With the set "hero", "hero_walk_2" has its last underscore at 9 and the prefix is 5
        // long, which gives "walk". "hero_walk" has it at 4 and is skipped.
        const size_t us = n.rfind('_');
        if (us < prefix.size()) continue;
        const std::string clipName = n.substr(prefix.size(), us - prefix.size());
        // Later frames of a family find its clip already made.
        if (clipName.empty() || findClip(clipName)) continue;
        AnimationClip clip;
        clip.name = clipName;
        for (const std::string& f : Sprites::family(prefix + clipName))
            clip.frames.push_back(f);
        clip.frameRate = clipName == "walk" ? 10.0f : 4.0f;
        if (!clip.frames.empty()) clips.push_back(std::move(clip));
    }
    if (defaultClip.empty() && findClip("idle")) defaultClip = "idle";
    if (transitions.empty() && findClip("walk")) transitions.push_back({"IsWalking", true, "walk"});
}

void Animator::advance(float dt) {
    std::string wanted = defaultClip;
    // The first matching transition wins, so their order is their priority.
    for (const AnimatorTransition& t : transitions)
        if (getBool(t.parameter) == t.value) {
            wanted = t.clip;
            break;
        }
    if (wanted != current_) {
        current_ = wanted;
        time_ = 0.0f;
        // No real frame is -1, so the new clip's first frame is applied even if the old clip also
        // stood at 0.
        frame_ = -1;
    } else {
        time_ += dt * speed;
    }
    const AnimationClip* clip = findClip(current_);
    if (!clip || clip->frames.empty()) return;
    const int n = int(clip->frames.size());
    // At 10 frames a second, 0.25 s gives frame 2; with two frames a looping clip shows 0 and a
    // non-looping one stays at 1. Clamping to zero keeps the index from going negative when speed
    // is negative.
    int f = int(std::floor(std::max(0.0f, time_) * std::max(0.0f, clip->frameRate)));
    f = clip->loop ? f % n : std::min(f, n - 1);
    if (f != frame_) {
        frame_ = f;
        apply();
    }
}

void Animator::apply() {
    // Looked up again here in case the renderer was added after onCreate.
    if (!renderer_) renderer_ = object().getComponent<SpriteRenderer>();
    const AnimationClip* clip = findClip(current_);
    if (SpriteRenderer* r = renderer_.get(); r && clip && frame_ >= 0 && frame_ < int(clip->frames.size()))
        r->sprite = clip->frames[size_t(frame_)];
}

void Animator::onCreate() {
    buildFromSpriteSet();
    renderer_ = object().getComponent<SpriteRenderer>();
}

void Animator::onUpdate() {
    advance(Time::deltaTime());
}

} // namespace tvx
