#pragma once
// Sprite-frame animation driven by boolean parameters. Each frame (game time)
// the first transition whose parameter has its value picks the clip, else
// defaultClip; the clip's current frame goes into the SpriteRenderer on the
// same object whenever the frame changes.
//
// spriteSet: a shortcut for scene data. With spriteSet "hero" and no clips,
// the clips are made from the sprites "hero_<clip>_<n>" ("hero_idle_0",
// "hero_walk_3", ...), defaultClip becomes "idle" and, with no transitions,
// "IsWalking" true selects "walk".
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <boost/describe.hpp>

#include "platform/Component.h"

namespace tvx {

class SpriteRenderer;

struct AnimationClip {
    std::string name;
    std::vector<std::string> frames; // sprite names
    float frameRate = 8.0f;          // frames per second
    bool loop = true;                // else holds the last frame
};
BOOST_DESCRIBE_STRUCT(AnimationClip, (), (name, frames, frameRate, loop))

struct AnimatorTransition {
    std::string parameter;
    bool value = true;
    std::string clip;
};
BOOST_DESCRIBE_STRUCT(AnimatorTransition, (), (parameter, value, clip))

class Animator : public Component {
  public:
    std::vector<AnimationClip> clips;
    std::vector<AnimatorTransition> transitions;
    std::string defaultClip;
    std::string spriteSet;
    float speed = 1.0f;

    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const; // false when never set
    const std::string& currentClip() const { return current_; }
    int currentFrame() const { return frame_; }
    const AnimationClip* findClip(std::string_view name) const;
    // Advances by dt seconds (onUpdate passes the frame's game time).
    void advance(float dt);

    void onCreate() override;
    void onUpdate() override;

    BOOST_DESCRIBE_CLASS(Animator, (Component), (clips, transitions, defaultClip, spriteSet, speed), (), ())

  private:
    void buildFromSpriteSet();
    void apply();
    std::vector<std::pair<std::string, bool>> params_;
    std::string current_;
    float time_ = 0.0f;
    int frame_ = -1;
    Ref<SpriteRenderer> renderer_;
};

} // namespace tvx
