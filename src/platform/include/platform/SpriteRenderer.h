#pragma once
// Draws one sprite at its object's transform: position, turn about z and
// scale (a negative scale mirrors, like flipX). The sprite's pivot sits on the
// object's position.
#include <string>

#include <glm/glm.hpp>

#include "platform/Drawable.h"

namespace tvx {

struct SpriteInfo;

class SpriteRenderer : public Drawable {
  public:
    std::string sprite;          // name in the sprite catalogue (Sprites.h)
    glm::vec4 color{1, 1, 1, 1}; // multiplies the sprite
    bool flipX = false;
    bool flipY = false;

    // Null when `sprite` names nothing (and then nothing is drawn).
    const SpriteInfo* spriteInfo() const;

    void onEnable() override;
    void onDisable() override;

    BOOST_DESCRIBE_CLASS(SpriteRenderer, (Drawable), (sprite, color, flipX, flipY), (), ())
};

} // namespace tvx
