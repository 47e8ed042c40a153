// Internal: a translucent fill over a whole software-rendered surface, with the renderer's own results
// looked up per channel instead of worked out per pixel.
#pragma once

#include <array>
#include <cstdint>

struct SDL_Renderer;
struct SDL_Surface;

namespace engine::window {

// The software renderer blends a rectangle of one colour pixel by pixel; over a full 1080 x 1920
// screen (a guide's dimming mask) that is most of a frame. Blending one colour is the same
// function of each channel's old value everywhere, so it is asked of the renderer once, for all
// 256 values of every channel, and then applied as a table lookup. The tables come from SDL
// itself (a blend of the colour over a strip of every value) and are checked against a second
// strip, so that the pixels stay exactly what SDL would have made.
class BlendFill {
public:
    BlendFill() = default;
    ~BlendFill();
    BlendFill(const BlendFill&) = delete;
    BlendFill& operator=(const BlendFill&) = delete;

    // Blends (r, g, b, a) over all of `target`, which `renderer` draws on, when the rectangle
    // (x, y, w, h) in the renderer's coordinates covers the whole target and the renderer draws
    // plainly there (blend mode BLEND, no clip, the whole target as viewport). False when it
    // does not apply: then nothing was drawn.
    bool FillWhole(SDL_Renderer* renderer, SDL_Surface* target, float x, float y, float w, float h, uint8_t r,
                   uint8_t g, uint8_t b, uint8_t a);

private:
    bool makeTables(uint32_t format, uint32_t rgba);

    SDL_Surface* strip_ = nullptr;
    SDL_Renderer* stripRenderer_ = nullptr;
    bool known_ = false;
    bool usable_ = false;
    uint32_t format_ = 0, rgba_ = 0;
    std::array<std::array<uint8_t, 256>, 4> table_{}; // by byte of the pixel word
};

} // namespace engine::window
