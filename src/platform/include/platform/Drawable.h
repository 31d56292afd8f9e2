#pragma once
// What every renderer shares: whether it shows, and where it sits in the draw
// order. The order is: sorting layer (fixed list below), then sortingOrder
// within the layer, then the order in which renderers were enabled.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"

namespace tvx {

// Back to front. A name not in this list draws as "Default" (logged once per name).
std::span<const std::string_view> sortingLayerNames();
int sortingLayerIndex(std::string_view name);

class Drawable;
// Every drawable that shows this frame, back to front (what the display draws).
void drawOrder(std::vector<Drawable*>& out);

class Drawable : public Component {
  public:
    bool visible = true;
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    // Index of sortingLayerName in sortingLayerNames().
    int sortingLayer() const;
    // Drawn this frame: visible, enabled and on an object active in the scene.
    bool shows() const { return visible && isActiveAndEnabled(); }

    // Ties in layer and order keep this sequence (the enable order).
    uint64_t drawSequence() const { return sequence_; }

    BOOST_DESCRIBE_CLASS(Drawable, (Component), (visible, sortingLayerName, sortingOrder), (), ())

  protected:
    void registerDrawable();
    void unregisterDrawable();

  private:
    friend struct DrawableAccess;
    uint64_t sequence_ = 0;
    int registryIndex_ = -1;
    int kind_ = 0;
    mutable std::string cachedLayerName_;
    mutable int cachedLayer_ = -1;
};

} // namespace tvx
