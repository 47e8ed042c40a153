// Font lookup and the text texture cache.
#include "engine/window/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>
#include <vector>

namespace engine::window {

// Turns strings into SDL textures and keeps them, so that a text drawn again with the same size,
// colour and wrap width is rendered only once. Get and Measure share one table of opened fonts,
// keyed by size and filled on demand from the font file picked at construction. Each Get stamps
// its entry with the current frame number, and EndFrame advances that number and uses the stamps
// to choose what to evict. The renderer is borrowed and must outlive the cache, since the textures
// belong to it.
std::string TextCache::FindFont() {
    static const char* const kCandidates[] = {
        "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
        "/usr/share/fonts/wqy-microhei/wqy-microhei.ttc",
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    };
    // With an error code passed in, a path that cannot be examined counts as not found instead of
    // throwing.
    std::error_code ec;
    for (const char* path : kCandidates)
        if (std::filesystem::is_regular_file(path, ec)) return path;
    return {};
}

TextCache::TextCache(SDL_Renderer* renderer) : renderer_(renderer), fontPath_(FindFont()) {
    if (!TTF_WasInit()) TTF_Init();
}

TextCache::~TextCache() {
    Clear();
    for (auto& [size, f] : fonts_) TTF_CloseFont(f);
}

void TextCache::Clear() {
    for (auto& [key, entry] : cache_)
        if (entry.texture) SDL_DestroyTexture(entry.texture);
    cache_.clear();
}

// A changing label (a counter) makes a new texture each time; the old ones go between frames.
void TextCache::EndFrame() {
    ++frame_;
    if (cache_.size() <= kMaxCached) return;
    std::vector<uint64_t> uses;
    uses.reserve(cache_.size());
    for (const auto& [key, entry] : cache_) uses.push_back(entry.usedInFrame);
    // With 4097 entries, 3072 is three quarters of the limit, so drop is 1025. Past the limit drop
    // is never 0, which keeps drop - 1 a valid index.
    const size_t drop = cache_.size() - kMaxCached * 3 / 4;
    // Only the stamp at position drop - 1 has to be in its sorted place, so a full sort is not
    // needed. It becomes the cutoff: older entries go, and those with the same stamp go only while
    // the count is below drop.
    std::nth_element(uses.begin(), uses.begin() + static_cast<std::ptrdiff_t>(drop - 1), uses.end());
    const uint64_t newestDropped = uses[drop - 1];
    size_t dropped = 0;
    for (auto it = cache_.begin(); it != cache_.end();) {
        if (it->second.usedInFrame < newestDropped || (it->second.usedInFrame == newestDropped && dropped < drop)) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = cache_.erase(it);
            ++dropped;
        } else {
            ++it;
        }
    }
}

TTF_Font* TextCache::font(int size) {
    auto it = fonts_.find(size);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = fontPath_.empty() ? nullptr : TTF_OpenFont(fontPath_.c_str(), size);
    // A failed open is stored as null too, so a missing font is not tried again on each call.
    fonts_[size] = f;
    return f;
}

int TextCache::Measure(const std::string& text, int size) {
    int w = 0, h = 0;
    TTF_Font* f = text.empty() || size <= 0 ? nullptr : font(size);
    if (!f || TTF_SizeUTF8(f, text.c_str(), &w, &h) != 0) return 0;
    return w;
}

const CachedText& TextCache::Get(const std::string& text, int size, unsigned rgba, int wrapWidth) {
    // Negative widths become 0 before the key is built, so all unwrapped requests share one entry.
    wrapWidth = std::max(0, wrapWidth);
    auto key = std::make_tuple(text, size, rgba, wrapWidth);
    auto it = cache_.find(key);
    if (it != cache_.end()) {
        it->second.usedInFrame = frame_;
        return it->second;
    }
    CachedText entry;
    entry.usedInFrame = frame_;
    if (TTF_Font* f = text.empty() || size <= 0 ? nullptr : font(size)) {
        // The colour is packed with red in the top byte: 0xFF8000FF gives red 255, green 128, blue
        // 0, alpha 255.
        const SDL_Color c{static_cast<Uint8>(rgba >> 24), static_cast<Uint8>(rgba >> 16), static_cast<Uint8>(rgba >> 8),
                          static_cast<Uint8>(rgba)};
        SDL_Surface* s = wrapWidth > 0
                             ? TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), c, static_cast<Uint32>(wrapWidth))
                             : TTF_RenderUTF8_Blended(f, text.c_str(), c);
        if (s) {
            entry.texture = SDL_CreateTextureFromSurface(renderer_, s);
            entry.width = s->w;
            entry.height = s->h;
            SDL_FreeSurface(s);
            if (entry.texture) SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
        }
    }
    // Empty results are cached as well. Inserting into a std::map moves no other entry, so
    // references handed out earlier stay valid.
    return cache_.emplace(std::move(key), entry).first->second;
}

} // namespace engine::window
