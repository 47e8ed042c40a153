// Whole-surface translucent fills by per-channel tables that SDL's software renderer itself fills in.
#include "engine/window/BlendFill.h"

#include <SDL.h>

#include <cstring>

namespace engine::window {

namespace {
// Byte k is counted from the low end of the word, so k = 3 is the top byte whatever the machine's
// byte order. The table index k means the same byte here, in makeTables and in FillWhole.
uint8_t byteOf(Uint32 word, int k) { return static_cast<uint8_t>(word >> (8 * k)); }
// The pitch counts bytes, padding included, so the offset is added to a byte pointer before the
// cast to pixels.
Uint32* row(SDL_Surface* s, int y) { return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch); }
} // namespace

BlendFill::~BlendFill() {
    // The renderer draws into the strip's pixels, so it goes before the surface; makeTables keeps
    // the same order when it replaces the pair.
    if (stripRenderer_) SDL_DestroyRenderer(stripRenderer_);
    if (strip_) SDL_FreeSurface(strip_);
}

bool BlendFill::makeTables(uint32_t format, uint32_t rgba) {
    // Set before anything can fail, so that a format and colour that gave no tables are remembered
    // as unusable and FillWhole does not try them again on each call. One pair is remembered at a
    // time: a new colour replaces the old tables.
    known_ = true;
    usable_ = false;
    format_ = format;
    rgba_ = rgba;
    if (!strip_ || strip_->format->format != format) {
        if (stripRenderer_) SDL_DestroyRenderer(stripRenderer_);
        if (strip_) SDL_FreeSurface(strip_);
        stripRenderer_ = nullptr;
        strip_ = SDL_CreateRGBSurfaceWithFormat(0, 256, 2, 32, format);
        if (!strip_) return false;
        stripRenderer_ = SDL_CreateSoftwareRenderer(strip_);
        if (!stripRenderer_) return false;
    }
    // Row 0: every value in every channel; row 1: mixed values, to check the channels stay apart.
    Uint32* plain = row(strip_, 0);
    Uint32* mixed = row(strip_, 1);
    // The fill below overwrites both rows in place, so they are written anew on each call, even
    // when the strip is reused.
    for (Uint32 i = 0; i < 256; ++i) {
        // The multiplication copies i into all four bytes: 0x80 becomes 0x80808080, so one pixel
        // yields the result for that value in four channels.
        plain[i] = i * 0x01010101u;
        mixed[i] = i | (((i * 7 + 3) & 0xff) << 8) | (((i * 13 + 5) & 0xff) << 16) | ((255 - i) << 24);
    }
    Uint32 before[256];
    std::memcpy(before, mixed, sizeof before);
    SDL_SetRenderDrawBlendMode(stripRenderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(stripRenderer_, byteOf(rgba, 3), byteOf(rgba, 2), byteOf(rgba, 1), byteOf(rgba, 0));
    // SDL may queue the fill; without the flush the strip could still hold the input values when
    // the tables are read from it.
    if (SDL_RenderFillRect(stripRenderer_, nullptr) != 0 || SDL_RenderFlush(stripRenderer_) != 0) return false;
    for (int k = 0; k < 4; ++k)
        for (int i = 0; i < 256; ++i) table_[k][i] = byteOf(plain[i], k);
    // Predicts each mixed pixel from the tables alone. For i = 1 the bytes from the low end are 1,
    // 10, 18 and 254; had one channel's result depended on another, the prediction would differ
    // and the tables stay unusable.
    for (int i = 0; i < 256; ++i) {
        Uint32 predicted = 0;
        for (int k = 0; k < 4; ++k) predicted |= Uint32{table_[k][byteOf(before[i], k)]} << (8 * k);
        if (predicted != mixed[i]) return false;
    }
    usable_ = true;
    return true;
}

bool BlendFill::FillWhole(SDL_Renderer* renderer, SDL_Surface* target, float x, float y, float w, float h, uint8_t r,
                          uint8_t g, uint8_t b, uint8_t a) {
    if (!renderer || !target || target->format->BytesPerPixel != 4) return false;
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    if (SDL_GetRenderDrawBlendMode(renderer, &mode) != 0 || mode != SDL_BLENDMODE_BLEND) return false;
    // With a render target set, the drawing goes to a texture and not to the surface that is
    // written here.
    if (SDL_RenderIsClipEnabled(renderer) || SDL_GetRenderTarget(renderer)) return false;
    int logicalW = 0, logicalH = 0;
    SDL_RenderGetLogicalSize(renderer, &logicalW, &logicalH);
    if (logicalW != 0 || logicalH != 0) return false;
    SDL_Rect viewport;
    SDL_RenderGetViewport(renderer, &viewport);
    if (viewport.x != 0 || viewport.y != 0) return false;
    // The rectangle in output pixels as the renderer cuts it (truncated): it must reach every edge.
    float sx = 1, sy = 1;
    SDL_RenderGetScale(renderer, &sx, &sy);
    // With a scale of 0.5 a width of 1080 becomes 540, which covers a target 540 wide. A rectangle
    // that starts left of or above the target also passes, as long as its far edges reach the end.
    const int left = static_cast<int>(x * sx), top = static_cast<int>(y * sy);
    const int width = static_cast<int>(w * sx), height = static_cast<int>(h * sy);
    if (left > 0 || top > 0 || left + width < target->w || top + height < target->h) return false;

    const uint32_t rgba = (Uint32{r} << 24) | (Uint32{g} << 16) | (Uint32{b} << 8) | a;
    if (!known_ || format_ != target->format->format || rgba_ != rgba) makeTables(target->format->format, rgba);
    if (!usable_) return false;

    if (SDL_RenderFlush(renderer) != 0) return false; // what was drawn before lies under the fill
    if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return false;
    Uint32 lastIn = 0, lastOut = 0;
    bool haveLast = false;
    for (int yy = 0; yy < target->h; ++yy) {
        Uint32* p = row(target, yy);
        for (int xx = 0; xx < target->w; ++xx) {
            const Uint32 v = p[xx];
            // Neighbouring pixels are often equal, so the last result is kept and a run of one
            // colour costs one set of lookups.
            if (!haveLast || v != lastIn) {
                lastIn = v;
                lastOut = Uint32{table_[0][v & 0xff]} | (Uint32{table_[1][(v >> 8) & 0xff]} << 8) |
                          (Uint32{table_[2][(v >> 16) & 0xff]} << 16) | (Uint32{table_[3][v >> 24]} << 24);
                haveLast = true;
            }
            p[xx] = lastOut;
        }
    }
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
    return true;
}

} // namespace engine::window
