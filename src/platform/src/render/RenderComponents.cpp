/*
 * Pairs seven drawing component types with the text names that scene files use for them.
 */
#include "render/RenderComponents.h"

#include "platform/Animator.h"
#include "platform/Camera.h"
#include "platform/LineRenderer.h"
#include "platform/ParticleSystem.h"
#include "platform/PointLight.h"
#include "platform/Reflection.h"
#include "platform/SpriteRenderer.h"
#include "platform/TileMapRenderer.h"

namespace tvx::render {

void registerRenderComponents() {
    // The string is separate from the C++ type name: renaming a class leaves scenes readable,
    // while changing the string breaks scenes that hold the old one.
    registerComponent<Camera>("Camera");
    registerComponent<SpriteRenderer>("SpriteRenderer");
    registerComponent<TileMapRenderer>("TileMapRenderer");
    registerComponent<LineRenderer>("LineRenderer");
    registerComponent<PointLight>("PointLight");
    registerComponent<ParticleSystem>("ParticleSystem");
    registerComponent<Animator>("Animator");
}

} // namespace tvx::render
