// Drawing the canvases: after the scene, in hierarchy order, so later siblings
// cover earlier ones exactly as pointers see them.
#include <algorithm>

#include "platform/Camera.h"
#include "platform/Display.h"
#include "platform/Engine.h"
#include "platform/UI.h"
#include "render/Renderer.h"
#include "widgets/UiSystem.h"

namespace tvx::ui {

// World to screen: none for a screen canvas (its world is the screen), the
// main camera's view for a world-space one.
struct View {
    const Camera* camera = nullptr;
    float pixelsPerUnit = 1.0f;

    glm::vec2 toScreen(glm::vec3 world) const {
        return camera ? glm::vec2(camera->worldToScreen(world)) : glm::vec2(world);
    }
};

namespace {

glm::vec4 clamped(glm::vec4 c) {
    return glm::clamp(c, glm::vec4(0.0f), glm::vec4(1.0f));
}

// A widget's box on screen and its turn; rotated boxes keep their own size.
struct Box {
    render::ScreenRect rect;
    float angle = 0.0f;
};

Box boxOf(const UiRect& r, const View& view) {
    const Rect local = r.rect();
    const Object& o = r.object();
    const glm::vec3 scale = o.lossyScale();
    const glm::vec2 size =
        local.size() * glm::vec2(std::abs(scale.x), std::abs(scale.y)) * view.pixelsPerUnit;
    const glm::vec2 centre = view.toScreen(o.transformPoint({local.center(), 0.0f}));
    return {{centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y}, o.angle()};
}

// A sprite over a box: nine-sliced when the sprite has a border, a plain block without a sprite.
void drawSprite(const std::string& sprite, const Box& b, glm::vec4 color, float borderScale) {
    const render::SpriteRegion* region = sprite.empty() ? nullptr : render::sprite(sprite);
    if (!region) {
        render::fillRect(b.rect, color);
    } else if (region->info && region->info->border != glm::ivec4(0) && b.angle == 0.0f) {
        render::drawSpriteSliced(sprite, b.rect, color, borderScale);
    } else {
        render::drawSprite(sprite, b.rect, color, false, b.angle);
    }
}

// The left `fraction` of a box, by clipping, so sliced bars keep their rounded ends.
void drawFilled(const std::string& sprite, const Box& b, glm::vec4 color, float fraction, float borderScale) {
    if (fraction <= 0.0f) return;
    if (fraction >= 1.0f) return drawSprite(sprite, b, color, borderScale);
    const render::ScreenRect part{b.rect.x, b.rect.y, b.rect.w * fraction, b.rect.h};
    render::setClip(&part);
    drawSprite(sprite, b, color, borderScale);
    render::setClip(nullptr);
}

} // namespace

void UiSystem::drawTree(const Object& o, float canvasScale, const View& view) {
    if (!o.activeInScene()) return;
    if (const auto* r = o.getComponent<UiRect>()) {
        const Box b = boxOf(*r, view);
        for (const auto& c : o.components()) {
            if (c->destroyPending() || !c->enabled()) continue;
            if (const auto* image = dynamic_cast<const Image*>(c.get())) {
                const glm::vec4 color = clamped(image->color);
                if (image->imageType == ImageType::Filled)
                    drawFilled(image->sprite, b, color, image->fillAmount(), canvasScale);
                else
                    drawSprite(image->sprite, b, color, canvasScale);
            } else if (const auto* slider = dynamic_cast<const Slider*>(c.get())) {
                drawSprite("ui_bar_bg", b, clamped(slider->backgroundColor), canvasScale);
                drawFilled("ui_bar_fill", b, clamped(slider->fillColor), slider->value(), canvasScale);
            } else if (const auto* text = dynamic_cast<const Text*>(c.get())) {
                const glm::vec3 scale = o.lossyScale();
                text_.draw(*text, {b.rect.x, b.rect.y, b.rect.w, b.rect.h}, clamped(text->color),
                           float(text->fontSize) * scale.y * view.pixelsPerUnit);
            }
        }
    }
    for (const Object* child : o.children())
        drawTree(*child, canvasScale, view);
}

void UiSystem::draw() {
    if (!render::active()) return;
    const Camera* camera = Camera::main();
    for (Canvas* c : canvasesInDrawOrder()) {
        View view;
        if (c->worldSpace()) {
            if (!camera) continue;
            view = {camera, camera->pixelsPerUnit()};
        }
        drawTree(c->object(), c->scaleFactor() * view.pixelsPerUnit, view);
    }
    text_.endFrame();
}

} // namespace tvx::ui

namespace tvx::ui {

void UiSystem::attachToDisplay() {
    if (attached_ || !Display::current()) return;
    attached_ = true;
    // Widgets go over the scene and its lights. The overlay outlives this
    // module only until the engine resets, so it looks the module up each time.
    render::addOverlay(
        [] {
            if (UiSystem* ui = Engine::get().findModule<UiSystem>()) ui->draw();
        },
        kOverlayOrder);
}

} // namespace tvx::ui
