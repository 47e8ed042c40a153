// The text cache keeps every entry of a frame valid and drops the least recently used between frames.
#include "engine/window/TextCache.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

using engine::window::CachedText;
using engine::window::TextCache;

namespace {

struct Offscreen {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ~Offscreen() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
};

// The cache fills in the middle of a two-run text: the first run's entry, taken before the cache
// reached its bound, is still the cache's own (and its texture alive) when the second is drawn.
TEST(TextCacheTest, TheCacheFillingInTheMiddleOfATextKeepsItsFirstRun) {
    Offscreen target;
    TextCache cache(target.renderer);
    for (size_t i = 0; cache.size() < TextCache::kMaxCached - 1; ++i) cache.Get(std::to_string(i), 12, 0xffffffffu);
    cache.EndFrame(); // at the bound, nothing goes
    ASSERT_EQ(cache.size(), TextCache::kMaxCached - 1);

    const CachedText& first = cache.Get("Wallet ", 12, 0xffffffffu);
    const CachedText& second = cache.Get("1,234", 12, 0xff0000ffu);
    EXPECT_EQ(cache.size(), TextCache::kMaxCached + 1);
    EXPECT_EQ(&cache.Get("Wallet ", 12, 0xffffffffu), &first);
    if (first.texture) {
        int w = 0;
        EXPECT_EQ(SDL_QueryTexture(first.texture, nullptr, nullptr, &w, nullptr), 0);
        EXPECT_EQ(w, first.width);
    }
    EXPECT_GE(second.width, 0);

    // Between frames the oldest go; what the last frame drew stays.
    cache.EndFrame();
    EXPECT_LE(cache.size(), TextCache::kMaxCached);
    EXPECT_EQ(&cache.Get("Wallet ", 12, 0xffffffffu), &first);
    EXPECT_EQ(&cache.Get("1,234", 12, 0xff0000ffu), &second);
    EXPECT_EQ(cache.size(), TextCache::kMaxCached * 3 / 4);
}

} // namespace
