/*
 * Keeps the registered drawables in one shared list and sorts those that show into painting order.
 * Each drawable remembers its slot, so leaving the list moves the last item into the gap, and the
 * list's own order carries no meaning. drawOrder sorts by layer index, then sorting order, then
 * sequence number. Layer names are looked up in a fixed table, and each drawable keeps its result
 * until the name changes.
 */
#include "platform/Drawable.h"

#include <algorithm>
#include <array>
#include <set>
#include <tuple>

#include "platform/Log.h"
#include "render/RenderRegistry.h"

namespace tvx {
namespace {

constexpr std::array<std::string_view, 8> kLayers = {"Background", "Ground",     "Walls",   "Default",
                                                     "Objects",    "Characters", "Effects", "UI"};
// Index of "Default" in kLayers; the two must change together.
constexpr int kDefaultLayer = 3;

} // namespace

namespace detail {
RenderRegistry& renderRegistry() {
    static RenderRegistry r;
    return r;
}
} // namespace detail

std::span<const std::string_view> sortingLayerNames() {
    return kLayers;
}

int sortingLayerIndex(std::string_view name) {
    for (size_t i = 0; i < kLayers.size(); ++i)
        if (kLayers[i] == name) return int(i);
    static std::set<std::string, std::less<>> reported;
    // Each unknown name is logged once, since this can run for every drawable in a frame.
    if (reported.find(name) == reported.end()) {
        reported.emplace(name);
        log::info("Unknown sorting layer \"" + std::string(name) + "\": drawn as \"Default\"");
    }
    return kDefaultLayer;
}

int Drawable::sortingLayer() const {
    if (cachedLayer_ < 0 || cachedLayerName_ != sortingLayerName) {
        cachedLayerName_ = sortingLayerName;
        cachedLayer_ = sortingLayerIndex(sortingLayerName);
    }
    return cachedLayer_;
}

void Drawable::registerDrawable() {
    auto& reg = detail::renderRegistry();
    if (registryIndex_ >= 0) return;
    registryIndex_ = int(reg.drawables.size());
    reg.drawables.push_back(this);
    // Taken anew at each registration, so a drawable that left and came back gets a later number.
    sequence_ = reg.nextSequence++;
}

void Drawable::unregisterDrawable() {
    auto& reg = detail::renderRegistry();
    if (registryIndex_ < 0) return;
    const size_t i = size_t(registryIndex_);
    if (i < reg.drawables.size() && reg.drawables[i] == this) {
        reg.drawables[i] = reg.drawables.back();
        // When this drawable is itself the last, this writes its own index, so the reset to -1 has
        // to come afterwards.
        reg.drawables[i]->registryIndex_ = int(i);
        reg.drawables.pop_back();
    }
    registryIndex_ = -1;
}

void drawOrder(std::vector<Drawable*>& out) {
    out.clear();
    for (Drawable* d : detail::renderRegistry().drawables)
        if (d->shows()) out.push_back(d);
    // Layer index and order computed once per item, not per comparison.
    std::vector<std::pair<std::tuple<int, int, uint64_t>, Drawable*>> keyed;
    keyed.reserve(out.size());
    for (Drawable* d : out)
        keyed.push_back({{d->sortingLayer(), d->sortingOrder, d->drawSequence()}, d});
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < keyed.size(); ++i)
        out[i] = keyed[i].second;
}

detail::DrawKind DrawableAccess::kind(const Drawable& d) {
    return detail::DrawKind(d.kind_);
}
void DrawableAccess::setKind(Drawable& d, detail::DrawKind k) {
    d.kind_ = int(k);
}

} // namespace tvx
