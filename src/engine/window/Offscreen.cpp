// The offscreen target: needs no video driver, so it works on machines without a display.
#include "engine/window/Offscreen.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/Application.h"
#include "engine/window/SceneRenderer.h"

namespace engine::window {

Offscreen::Offscreen(float scale) {
    // The comparison also turns a NaN scale into 1.
    scale = scale > 0 ? scale : 1.0f;
    // At a scale of 0.25 a width of 1080 gives 270; a tiny scale still leaves one pixel, since SDL
    // needs a surface with an area.
    const int w = std::max(1, static_cast<int>(std::lround(Screen::width() * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(Screen::height() * scale)));
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) {
        error_ = SDL_GetError();
        return;
    }
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        error_ = SDL_GetError();
        return;
    }
    // The renderer scales the coordinates, so the scene goes on drawing in screen units; the scene
    // gets the same factor to make its texts and pictures at output size.
    SDL_RenderSetScale(renderer_, scale, scale);
    scene_ = std::make_unique<SceneRenderer>(renderer_);
    scene_->setPixelScale(scale);
    scene_->setSurface(surface_);
}

Offscreen::~Offscreen() {
    scene_.reset(); // its textures belong to the renderer
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

void Offscreen::Render() {
    // The constructor leaves the scene null when the surface or the renderer could not be made.
    if (!scene_) return;
    scene_->Draw();
    SDL_RenderPresent(renderer_);
}

bool Offscreen::SavePng(const std::string& path) {
    if (!surface_) return false;
    if (IMG_SavePNG(surface_, path.c_str()) != 0) {
        error_ = SDL_GetError();
        return false;
    }
    return true;
}

std::string WriteScreenshot(const std::string& path) {
    Offscreen target;
    if (!target.ok()) return "cannot draw offscreen: " + target.error();
    // Must come before SavePng, which writes whatever the surface holds.
    target.Render();
    if (!target.SavePng(path)) return "cannot write " + path + ": " + target.error();
    return {};
}

} // namespace engine::window
