#include "platform/TileMapRenderer.h"

#include "platform/Object.h"
#include "render/RenderRegistry.h"

namespace tvx {
namespace {
// One counter for every renderer: a version is never reused, so a cache entry
// can never mistake a rebuilt chunk of another map for its own.
uint64_t nextVersion() {
    static uint64_t v = 1;
    return ++v;
}
} // namespace

TileMapRenderer::TileMapRenderer() {
    sortingLayerName = "Ground";
}

TileMapRenderer::~TileMapRenderer() {
    if (TileMap* m = watched_.get()) m->removeListener(this);
}

TileMap* TileMapRenderer::tileMap() {
    if (TileMap* m = watched_.get()) return m;
    // The map may have been added after this renderer was enabled.
    TileMap* m = object().getComponent<TileMap>();
    if (m && isActiveAndEnabled()) watch(m);
    return m;
}

void TileMapRenderer::watch(TileMap* map) {
    if (watched_.get() == map) return;
    if (TileMap* old = watched_.get()) old->removeListener(this);
    watched_ = map;
    if (map) map->addListener(this);
    tilesReset();
}

uint64_t TileMapRenderer::chunkVersion(TileMap::ChunkKey key) const {
    auto it = chunkVersions_.find(key);
    return it == chunkVersions_.end() ? resetVersion_ : std::max(it->second, resetVersion_);
}

void TileMapRenderer::onEnable() {
    DrawableAccess::setKind(*this, detail::DrawKind::TileMap);
    cacheKey_ = nextVersion();
    watch(object().getComponent<TileMap>());
    registerDrawable();
}

void TileMapRenderer::onDisable() {
    unregisterDrawable();
    if (TileMap* m = watched_.get()) m->removeListener(this);
    watched_ = nullptr;
}

void TileMapRenderer::tileChanged(Cell cell, TileRef, TileRef) {
    // Solid cells are shaded by their neighbours, so a change at a chunk's
    // border redraws the chunk next to it as well.
    const uint64_t v = nextVersion();
    chunkVersions_[TileMap::chunkOf(cell)] = v;
    for (const Cell d : {Cell{1, 0, 0}, Cell{-1, 0, 0}, Cell{0, 1, 0}, Cell{0, -1, 0}}) {
        const TileMap::ChunkKey k = TileMap::chunkOf(Cell{cell.x + d.x, cell.y + d.y, cell.z});
        if (!(k == TileMap::chunkOf(cell))) chunkVersions_[k] = v;
    }
}

void TileMapRenderer::tilesReset() {
    chunkVersions_.clear();
    resetVersion_ = nextVersion();
}

} // namespace tvx
