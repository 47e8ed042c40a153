// Colours for SDL: the engine's float colours as bytes, packed and as SDL_Color.
#pragma once

#include <SDL.h>

#include <algorithm>

#include "engine/ui/Graphic.h"

namespace engine::window {

inline Uint8 byte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// RGBA, 8 bits a channel, red in the top byte.
inline unsigned packRgba(Color c) {
    return (unsigned{byte(c.r)} << 24) | (unsigned{byte(c.g)} << 16) | (unsigned{byte(c.b)} << 8) | byte(c.a);
}

inline SDL_Color sdlColor(Color c) { return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)}; }

} // namespace engine::window
