// Text drawn by SDL_ttf: a CJK-capable font with a Latin fallback, textures cached by text, size and colour.
#pragma once

#include <cstddef>
#include <cstdint>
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
    uint64_t usedInFrame = 0; // the cache's frame of the last Get
};

// Fonts are looked up once among the distribution's font folders: WenQuanYi Micro Hei covers the
// Chinese (simplified and traditional) and the Latin texts; DejaVu Sans stands in when it is missing.
class TextCache {
public:
    explicit TextCache(SDL_Renderer* renderer);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // Past this many entries EndFrame drops the least recently used ones.
    static constexpr size_t kMaxCached = 4096;

    // The texture of one line of UTF-8 text in a pixel size and an RGBA colour (8 bits a channel);
    // an empty texture when there is no font or nothing to draw. Valid until the frame ends
    // (EndFrame) or the cache is cleared: Get itself never drops an entry, so the runs of one
    // text, and every text of a frame, stay valid together.
    // With a wrap width above 0 the text breaks at word (or, for Chinese, character) boundaries to
    // fit that many pixels.
    const CachedText& Get(const std::string& text, int size, unsigned rgba, int wrapWidth = 0);
    // The width of the text on one line in pixels (0 without a font).
    int Measure(const std::string& text, int size);
    bool hasFont() const { return !fontPath_.empty(); }
    const std::string& fontPath() const { return fontPath_; }
    size_t size() const { return cache_.size(); }
    void Clear();
    // Between frames: past kMaxCached entries, the least recently used go (down to three quarters,
    // so that a stream of new texts does not evict every frame).
    void EndFrame();

    // The first font file found of the known ones; "" when none is installed.
    static std::string FindFont();

private:
    TTF_Font* font(int size);

    SDL_Renderer* renderer_;
    std::string fontPath_;
    std::map<int, TTF_Font*> fonts_;
    std::map<std::tuple<std::string, int, unsigned, int>, CachedText> cache_;
    uint64_t frame_ = 1;
};

} // namespace engine::window
