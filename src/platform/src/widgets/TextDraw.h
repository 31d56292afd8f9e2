#pragma once
// Text on screen through SDL_ttf: fonts found by name at run time, each line
// kept while it is being drawn, in the sprite atlas's page where it has room
// (no texture switch between a panel and its text), else in a texture of its own.
#include <cstdint>
#include <map>
#include <string>
#include <tuple>

#include <glm/glm.hpp>

#include "platform/Rect.h"
#include "platform/Text.h"
#include "render/Renderer.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace tvx::ui {

class TextDraw {
  public:
    TextDraw() = default;
    TextDraw(const TextDraw&) = delete;
    TextDraw& operator=(const TextDraw&) = delete;
    ~TextDraw();

    // Draws `text` into `box` (screen pixels) with lines `pixelSize` high.
    void draw(const Text& text, const Rect& box, glm::vec4 color, float pixelSize);
    // Frees the lines not drawn for a while; once per frame.
    void endFrame();

  private:
    TTF_Font* font(const std::string& name, int pixelSize);
    struct Line {
        SDL_Texture* texture = nullptr;
        bool own = false;        // a texture of its own, not a place in the page
        render::PagePlace place; // where it sits in the page when not own
        int width = 0, height = 0;
        unsigned lastUsed = 0;
    };
    const Line* line(TTF_Font* f, const std::string& fontName, int pixelSize, const std::string& text);
    void forgetAll();

    SDL_Renderer* renderer_ = nullptr; // the renderer the textures belong to
    uint64_t pageGeneration_ = 0;      // the page upload the lines' places are in
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
    std::map<std::tuple<std::string, int, std::string>, Line> lines_;
    unsigned frame_ = 0;
};

} // namespace tvx::ui
