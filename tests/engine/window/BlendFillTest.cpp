// Whole-surface translucent fills by table give exactly the pixels of SDL's own fill.
#include "engine/window/BlendFill.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

using engine::window::BlendFill;

namespace {

// A surface and the software renderer that draws into it. The renderer only borrows the surface,
// so the destructor has to destroy the renderer first.
struct Target {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    Target(int w, int h, float scale) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        SDL_RenderSetScale(renderer, scale, scale);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    }
    ~Target() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    // Copies whole rows by pitch, including any padding after the last pixel.
    std::vector<Uint8> pixels() const {
        const auto* p = static_cast<const Uint8*>(surface->pixels);
        return {p, p + static_cast<size_t>(surface->pitch) * surface->h};
    }
    // The bytes must not exceed pitch times height; the caller sizes them from a surface of the
    // same shape.
    void fillWith(const std::vector<Uint8>& bytes) const { std::memcpy(surface->pixels, bytes.data(), bytes.size()); }
};

TEST(BlendFillTest, MatchesTheRendererOnEveryPixel) {
    struct Case {
        int w, h;
        float scale;
        SDL_FRect rect; // in renderer coordinates
        SDL_Color color;
    };
    // Each rectangle covers its surface once scaled: at 0.37 the third runs from -3 * 0.37 = -1.11
    // to 117 * 0.37 = 43.29, past the width of 40. Alphas 1 and 255 test the ends of the blend.
    const Case cases[] = {
        {108, 192, 1.0f, {0, 0, 108, 192}, {0, 0, 0, 140}},
        {54, 96, 0.5f, {0, 0, 108, 192}, {30, 200, 90, 77}},
        {40, 71, 0.37f, {-3, -2, 120, 200}, {255, 255, 255, 1}},
        {64, 64, 1.0f, {-10, -10, 100, 100}, {12, 34, 56, 255}},
    };
    std::mt19937 random(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        Target bySdl(c.w, c.h, c.scale), byTable(c.w, c.h, c.scale);
        std::vector<Uint8> start(static_cast<size_t>(bySdl.surface->pitch) * c.h);
        // Of every 97 bytes 50 are random and 47 are 0x40, which mixes noise with runs of equal
        // pixels. The fixed seed repeats the same bytes on each run.
        for (size_t i = 0; i < start.size(); ++i) start[i] = static_cast<Uint8>(i % 97 < 50 ? random() : 0x40);
        bySdl.fillWith(start);
        byTable.fillWith(start);
        SDL_SetRenderDrawColor(bySdl.renderer, c.color.r, c.color.g, c.color.b, c.color.a);
        SDL_RenderFillRectF(bySdl.renderer, &c.rect);
        // SDL queues draw commands, so without the flush the pixels could be compared before the
        // fill has happened.
        SDL_RenderFlush(bySdl.renderer);
        BlendFill fill;
        ASSERT_TRUE(fill.FillWhole(byTable.renderer, byTable.surface, c.rect.x, c.rect.y, c.rect.w, c.rect.h, c.color.r,
                                   c.color.g, c.color.b, c.color.a));
        EXPECT_EQ(byTable.pixels(), bySdl.pixels());
    }
}

TEST(BlendFillTest, LeavesPartialFillsAndOtherBlendModesToTheRenderer) {
    Target t(50, 50, 1.0f);
    const std::vector<Uint8> before = t.pixels();
    BlendFill fill;
    EXPECT_FALSE(fill.FillWhole(t.renderer, t.surface, 1, 0, 50, 50, 0, 0, 0, 128));    // misses the left column
    EXPECT_FALSE(fill.FillWhole(t.renderer, t.surface, 0, 0, 50, 49.5f, 0, 0, 0, 128)); // and the last row
    SDL_SetRenderDrawBlendMode(t.renderer, SDL_BLENDMODE_ADD);
    EXPECT_FALSE(fill.FillWhole(t.renderer, t.surface, 0, 0, 50, 50, 0, 0, 0, 128));
    // Back to the accepted blend mode, so that the clip rectangle is the only reason left to
    // refuse.
    SDL_SetRenderDrawBlendMode(t.renderer, SDL_BLENDMODE_BLEND);
    const SDL_Rect clip{0, 0, 10, 10};
    SDL_RenderSetClipRect(t.renderer, &clip);
    EXPECT_FALSE(fill.FillWhole(t.renderer, t.surface, 0, 0, 50, 50, 0, 0, 0, 128));
    // A refused fill must leave the surface untouched, or the renderer's own fill would blend over
    // it twice.
    EXPECT_EQ(t.pixels(), before);
}

} // namespace
