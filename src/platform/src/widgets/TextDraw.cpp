#include "widgets/TextDraw.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <vector>

#include <SDL_ttf.h>

#include "platform/Assets.h"
#include "platform/Log.h"
#include "platform/Utf8.h"
#include "render/Renderer.h"

namespace tvx {

namespace {

constexpr const char* kDefaultFont = "DejaVuSans";
// Lines not drawn for this many frames give their textures back.
constexpr unsigned kLineKeepFrames = 120;

// Fonts are assets: the game's own folder first, then the build's copy of the
// fonts it ships. The system's font folders are left alone, so a desktop run
// draws with the very file a phone does.
std::vector<std::string> fontFolders() {
    std::vector<std::string> dirs;
    if (const char* env = std::getenv("TOLVEX_FONT_DIR"); env && *env) dirs.emplace_back(env);
    dirs.emplace_back(Assets::root() + "/fonts");
#ifdef TOLVEX_BUILT_ASSET_DIR
    dirs.emplace_back(std::string(TOLVEX_BUILT_ASSET_DIR) + "/fonts");
#endif
    return dirs;
}

void reportOnce(const std::string& key, const std::string& message) {
    static std::set<std::string> said;
    if (said.insert(key).second) log::info(message);
}

} // namespace

std::string findFontFile(const std::string& name) {
    namespace fs = std::filesystem;
    std::error_code ec;
    for (const std::string& dir : fontFolders()) {
        const fs::path p = fs::path(dir) / (name + ".ttf");
        if (fs::is_regular_file(p, ec)) return p.string();
    }
#ifdef __ANDROID__
    // The APK's assets are no folder on disk; SDL's file functions read a
    // relative path from them, and TTF_OpenFont opens through those.
    const std::string packaged = "fonts/" + name + ".ttf";
    if (SDL_RWops* rw = SDL_RWFromFile(packaged.c_str(), "rb")) {
        SDL_RWclose(rw);
        return packaged;
    }
#endif
    return {};
}

namespace ui {

TextDraw::~TextDraw() {
    // Textures die with their renderer; only the fonts are ours to close.
    for (auto& [key, f] : fonts_)
        if (f) TTF_CloseFont(f);
}

TTF_Font* TextDraw::font(const std::string& name, int pixelSize) {
    const auto key = std::make_pair(name, pixelSize);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    TTF_Font* f = nullptr;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        reportOnce("ttf",
                   std::string("Text: cannot start SDL_ttf (") + TTF_GetError() + "); texts are not drawn");
    } else {
        std::string file = findFontFile(name);
        if (file.empty() && name != kDefaultFont) {
            reportOnce("font:" + name,
                       "Text: no font file \"" + name + ".ttf\"; drawing it in " + kDefaultFont);
            file = findFontFile(kDefaultFont);
        }
        if (file.empty()) {
            std::string where;
            for (const std::string& d : fontFolders())
                where += (where.empty() ? "" : ", ") + d;
            reportOnce(
                "font:" + std::string(kDefaultFont),
                std::string("Text: no font file \"") + kDefaultFont + ".ttf\" in " + where +
                    "; texts are not drawn (the build copies it from the fonts-dejavu-core package "
                    "into its assets/fonts: rebuild, or point TOLVEX_FONT_DIR at a folder holding it)");
        } else if (!(f = TTF_OpenFont(file.c_str(), pixelSize))) {
            reportOnce("open:" + file, "Text: cannot open " + file + ": " + TTF_GetError());
        }
    }
    fonts_[key] = f;
    return f;
}

void TextDraw::forgetAll() {
    lines_.clear();
    renderer_ = render::sdlRenderer();
    pageGeneration_ = render::pageGeneration();
}

const TextDraw::Line* TextDraw::line(TTF_Font* f, const std::string& fontName, int pixelSize,
                                     const std::string& text) {
    auto key = std::make_tuple(fontName, pixelSize, text);
    auto it = lines_.find(key);
    if (it == lines_.end()) {
        Line l;
        // White, so the widget's colour can tint it at draw time.
        if (SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255})) {
            if (SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0)) {
                if (render::placeInPage(rgba->w, rgba->h, rgba->pixels, rgba->pitch, l.place))
                    l.texture = l.place.texture;
                SDL_FreeSurface(rgba);
            }
            if (!l.texture) {
                l.texture = SDL_CreateTextureFromSurface(renderer_, s);
                l.own = l.texture != nullptr;
            }
            l.width = s->w;
            l.height = s->h;
            SDL_FreeSurface(s);
        }
        it = lines_.emplace(std::move(key), l).first;
    }
    it->second.lastUsed = frame_;
    return it->second.texture ? &it->second : nullptr;
}

void TextDraw::draw(const Text& text, const Rect& box, glm::vec4 color, float pixelSize) {
    if (!render::active() || text.text.empty()) return;
    // A new window (or a reopened one) has a new renderer; the old textures went with the old one.
    if (render::sdlRenderer() != renderer_) forgetAll();
    // The page was uploaded again (a lost context, late sprites): every line
    // is made again, those in textures of their own too, which a lost
    // context emptied as well.
    if (render::pageGeneration() != pageGeneration_) {
        for (auto& [key, l] : lines_)
            if (l.own) SDL_DestroyTexture(l.texture);
        forgetAll();
    }
    const int px = std::max(1, int(std::lround(pixelSize)));
    TTF_Font* f = font(text.font, px);
    if (!f) return;

    std::vector<std::string> lines;
    for (size_t start = 0;;) {
        const size_t nl = text.text.find('\n', start);
        lines.push_back(text.text.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
        // SDL_ttf stops at a byte that is not UTF-8; the reader sees U+FFFD there instead.
        utf8::makeValid(lines.back());
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    const float skip = float(TTF_FontLineSkip(f));
    const float blockHeight = skip * float(lines.size());

    const int a = int(text.alignment);
    const int column = a % 3, row = a / 3; // left/centre/right, upper/middle/lower
    float top = box.y + box.height;
    if (row == 1) top = box.y + (box.height + blockHeight) * 0.5f;
    if (row == 2) top = box.y + blockHeight;

    for (const std::string& s : lines) {
        if (!s.empty()) {
            if (const Line* l = line(f, text.font, px, s)) {
                float x = box.x;
                if (column == 1) x = box.x + (box.width - float(l->width)) * 0.5f;
                if (column == 2) x = box.x + box.width - float(l->width);
                render::drawTexture(
                    l->texture,
                    {std::round(x), std::round(top - float(l->height)), float(l->width), float(l->height)},
                    color, l->own ? nullptr : &l->place.uv);
            }
        }
        top -= skip;
    }
}

void TextDraw::endFrame() {
    ++frame_;
    if (render::sdlRenderer() != renderer_) return;
    for (auto it = lines_.begin(); it != lines_.end();) {
        if (frame_ - it->second.lastUsed > kLineKeepFrames) {
            if (it->second.own)
                SDL_DestroyTexture(it->second.texture);
            else if (it->second.texture)
                render::releaseFromPage(it->second.place);
            it = lines_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace ui

} // namespace tvx
