#pragma once
// The display's private state: the SDL window and renderer, the atlas
// textures, the quad batcher and the tile-chunk cache.
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Display.h"
#include "platform/TileMap.h"
#include "render/Renderer.h"

namespace tvx {
class TileMapRenderer;
}

namespace tvx::detail {

inline SDL_BlendMode sdlBlendMode(render::Blend b) {
    switch (b) {
    case render::Blend::Additive:
        return SDL_BLENDMODE_ADD;
    case render::Blend::None:
        return SDL_BLENDMODE_NONE;
    default:
        return SDL_BLENDMODE_BLEND;
    }
}

// Collects textured triangles and hands them to SDL_RenderGeometry in as few
// calls as possible: one per run of the same texture and blend mode.
class Batcher {
  public:
    void begin(SDL_Renderer* r, RenderStats* stats) {
        renderer_ = r;
        stats_ = stats;
        vertices_.clear();
        indices_.clear();
        texture_ = nullptr;
    }
    SDL_Texture* texture() const { return texture_; }
    void use(SDL_Texture* texture, render::Blend blend) {
        if (texture != texture_ && stats_) ++stats_->textureSwitches;
        if (texture != texture_ || blend != blend_) {
            flush();
            texture_ = texture;
            blend_ = blend;
        }
    }
    // Corners in SDL pixel space, in order around the quad.
    void quad(const SDL_FPoint p[4], const SDL_FPoint uv[4], SDL_Color c);
    void quadColors(const SDL_FPoint p[4], const SDL_FPoint uv[4], const SDL_Color c[4]);
    void triangles(const SDL_Vertex* v, int n, const int* idx, int ni);
    // Reserves room for n vertices and returns the index of the first.
    int addVertex(SDL_FPoint p, SDL_FPoint uv, SDL_Color c) {
        vertices_.push_back(SDL_Vertex{p, c, uv});
        return int(vertices_.size()) - 1;
    }
    void index(int a, int b, int c) {
        indices_.push_back(a);
        indices_.push_back(b);
        indices_.push_back(c);
    }
    int vertexCount() const { return int(vertices_.size()); }
    void flush();

    // One SDL submission as it went out (Display::recordDrawList).
    struct Recorded {
        SDL_Texture* texture = nullptr;
        render::Blend blend = render::Blend::Alpha;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
    };
    void record(std::vector<Recorded>* into) { record_ = into; }

  private:
    SDL_Renderer* renderer_ = nullptr;
    RenderStats* stats_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    render::Blend blend_ = render::Blend::Alpha;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<Recorded>* record_ = nullptr;
};

// Cached images of tile-map chunks, packed into a few large textures so all
// the chunks in view go out in one or two draw calls. The resolution per cell
// follows the zoom (a power of two up to the art's 16 pixels), so zooming out
// over a huge map costs little memory.
class TileCache {
  public:
    void setRenderer(SDL_Renderer* r) { renderer_ = r; }
    void clear();
    // Brings the images of the chunks in view up to date, and builds one just
    // outside it ahead of time. Call it before anything of the frame is drawn:
    // a software GL waits for pending drawing before it changes a texture.
    void update(const TileMapRenderer& tr, const TileMap& map, glm::vec2 viewMin, glm::vec2 viewMax,
                float pixelsPerUnit, RenderStats& stats, uint64_t frame);
    // Draws the chunks of `map` that lie in the world rectangle [viewMin, viewMax],
    // their colours times `shade` (the ambient brightness). The quads are
    // kept until emit(), so that maps drawn one after another go out together.
    void draw(const TileMapRenderer& tr, const TileMap& map, glm::vec2 viewMin, glm::vec2 viewMax,
              const std::function<SDL_FPoint(glm::vec2)>& toScreen, float pixelsPerUnit, float shade,
              Batcher& batch, RenderStats& stats, uint64_t frame);
    // Hands the kept quads of the maps drawn since the last call to the
    // batch, with as few texture switches as their overlaps allow. Call it
    // before anything else is drawn over them.
    void emit(Batcher& batch);

  private:
    struct Page {
        SDL_Texture* texture = nullptr;
        int cellPx = 0; // pixels per cell in this page's slots
        int slotPx = 0; // slot side including the 1-pixel apron
        int perRow = 0;
        std::vector<int> free; // free slot numbers
        int slots = 0;
    };
    // A rectangle of a chunk's cells with something to show, in cells from
    // the chunk's bottom-left corner; `opaque` when every pixel in it is.
    struct Span {
        uint8_t x0, y0, x1, y1; // x1, y1 one past the last cell
        bool opaque;
    };
    struct Entry {
        int page = -1, slot = -1;
        uint64_t version = 0;
        uint64_t lastUsed = 0;
        // Only these parts of the chunk are drawn: a software rasteriser
        // pays for every blended pixel, the clear ones included.
        std::vector<Span> spans;
    };
    struct Key {
        uint64_t renderer;
        int x, y, z, cellPx;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const noexcept;
    };
    // A chunk's place, whichever map it belongs to.
    struct PlaceKey {
        int x, y, z, cellPx;
        bool operator==(const PlaceKey&) const = default;
    };
    struct PlaceHash {
        size_t operator()(const PlaceKey& k) const noexcept;
    };

    // Both passes: without a batch, images are only brought up to date.
    void visit(const TileMapRenderer& tr, const TileMap& map, glm::vec2 viewMin, glm::vec2 viewMax,
               const std::function<SDL_FPoint(glm::vec2)>* toScreen, float pixelsPerUnit, float shade,
               Batcher* batch, RenderStats& stats, uint64_t frame);
    bool allocate(const Key& key, Entry& e, uint64_t frame);
    void compose(const TileMap& map, const TileMap::Chunk& chunk, TileMap::ChunkKey ck, int cellPx);
    // The spans of the chunk image in scratch_.
    void findSpans(int cellPx, std::vector<Span>& out) const;
    void shadeEdges(const TileMap& map, Cell c, int ox, int oy, int cellPx, int side);
    const std::vector<uint32_t>& tileImage(int spriteIndex, int cellPx);

    // A map's quads this frame, the opaque ones apart.
    struct Quad {
        int page;
        SDL_FPoint p[4], uv[4];
        PlaceKey place;
        int map = 0; // in runMaps_
        bool opaque = false;
    };
    // A map of the run: its grid (maps on one grid overlap only at the same
    // chunk place) and its colour.
    struct RunMap {
        glm::vec2 origin, cell;
        SDL_Color col;
    };
    // The quads of one map at one place, a range of emitOrder_.
    struct Group {
        int place, map, page, begin, end;
    };

    SDL_Renderer* renderer_ = nullptr;
    std::vector<Quad> opaque_, blended_;
    std::vector<Quad> run_;
    std::vector<RunMap> runMaps_;
    std::vector<int> pageOrder_;
    std::unordered_map<PlaceKey, int, PlaceHash> places_; // the page each place's chunks last went to
    // Scratch for emit.
    std::unordered_map<PlaceKey, int, PlaceHash> placeIds_;
    std::vector<int> emitOrder_, placeNext_, placeEnd_, ready_, readyCount_;
    std::vector<Group> groups_;
    std::vector<Page> pages_;
    std::unordered_map<Key, Entry, KeyHash> entries_;
    std::unordered_map<uint64_t, std::vector<uint32_t>> mips_;
    std::vector<uint32_t> scratch_;
};

} // namespace tvx::detail

namespace tvx {

struct Display::Impl {
    DisplayOptions options;
    bool open = false;
    bool headless = true;
    bool videoStarted = false;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::string driver = "headless";
    std::vector<SDL_Texture*> pages;
    std::vector<render::SpriteRegion> regions; // parallel to the catalogue's entries
    uint64_t atlasGeneration = 0;              // the catalogue's generation the pages show
    // The first page's rows under its sprites, lent out in shelves to pictures
    // made at run time (render::placeInPage); a shelf is emptied when its last
    // picture goes back.
    struct Shelf {
        int y, h, x, used;
    };
    SDL_Texture* spare = nullptr;
    int spareTop = 0;
    glm::ivec2 spareSize{0};
    std::vector<Shelf> shelves;
    uint64_t pageGeneration = 0; // moves on with each upload of the pages
    detail::Batcher batch;
    detail::TileCache tiles;
    RenderStats stats;
    bool recording = false;
    // The hit-stop (Display::holdPicture): frames asked for, frames still to
    // draw from `held`, and the texture generation `held` points into.
    int holdAsked = 0;
    uint64_t holdAskedAt = 0; // the frame: a hold not drawn in its own frame is dropped
    int holdLeft = 0;
    std::vector<detail::Batcher::Recorded> held;
    glm::vec4 heldClear{0, 0, 0, 1};
    uint64_t textureRebuilds = 0;
    struct Flash {
        glm::vec2 at;
        float radius;
        glm::vec4 colour;
        int frames;
        uint64_t from; // the game's frame it was asked in: it lasts game frames, drawn or not
    };
    std::vector<Flash> flashes;
    std::vector<detail::Batcher::Recorded> drawList;
    glm::vec4 drawListClear{0, 0, 0, 1};
    glm::ivec2 output{Display::kVirtualWidth, Display::kVirtualHeight};
    bool fullscreen = false;
    bool quit = false;

    struct Hook {
        int id;
        render::EventHook fn;
    };
    struct Overlay {
        int id;
        int order;
        render::OverlayDrawer fn;
    };
    std::vector<Hook> eventHooks;
    std::vector<Overlay> overlays;
    int nextId = 1;

    std::string shotPath;
    uint64_t shotFrame = 0;
    bool shotPending = false;
    bool shotTaken = false;

    bool drawing() const { return open && !headless && renderer; }
    void updateOutputSize();
    void uploadAtlas();
    void destroyAtlas();
    bool place(int w, int h, const void* rgba, int pitch, render::PagePlace& out);
    void release(const render::PagePlace& p);
    // Screen (bottom-left, y up) to SDL pixels.
    float flipY(float y) const { return float(output.y) - y; }
};

} // namespace tvx
