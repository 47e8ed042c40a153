// Text drawn by SDL_ttf: a CJK-capable font with a Latin fallback, textures cached by text, size and colour.
#pragma once

#include <map>
#include <string>
#include <tuple>

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace engine::window {

struct CachedText {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
};

// Fonts are looked up once among the distribution's font folders: WenQuanYi Micro Hei covers the
// Chinese (simplified and traditional) and the Latin texts; DejaVu Sans stands in when it is missing.
class TextCache {
public:
    explicit TextCache(SDL_Renderer* renderer);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The texture of one line of UTF-8 text in a pixel size and an RGBA colour (8 bits a channel);
    // an empty texture when there is no font or nothing to draw. Valid until the cache is cleared.
    // With a wrap width above 0 the text breaks at word (or, for Chinese, character) boundaries to
    // fit that many pixels.
    const CachedText& Get(const std::string& text, int size, unsigned rgba, int wrapWidth = 0);
    // The width of the text on one line in pixels (0 without a font).
    int Measure(const std::string& text, int size);
    bool hasFont() const { return !fontPath_.empty(); }
    const std::string& fontPath() const { return fontPath_; }
    size_t size() const { return cache_.size(); }
    void Clear();

    // The first font file found of the known ones; "" when none is installed.
    static std::string FindFont();

private:
    TTF_Font* font(int size);

    SDL_Renderer* renderer_;
    std::string fontPath_;
    std::map<int, TTF_Font*> fonts_;
    std::map<std::tuple<std::string, int, unsigned, int>, CachedText> cache_;
};

} // namespace engine::window
