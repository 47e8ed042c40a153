// The offscreen target: needs no video driver, so it works on machines without a display.
#include "engine/window/Offscreen.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/Application.h"
#include "engine/window/SceneRenderer.h"

namespace engine::window {

Offscreen::Offscreen() {
    const int w = Screen::width(), h = Screen::height();
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface_) {
        error_ = SDL_GetError();
        return;
    }
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        error_ = SDL_GetError();
        return;
    }
    scene_ = std::make_unique<SceneRenderer>(renderer_);
}

Offscreen::~Offscreen() {
    scene_.reset(); // its textures belong to the renderer
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

void Offscreen::Render() {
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
    target.Render();
    if (!target.SavePng(path)) return "cannot write " + path + ": " + target.error();
    return {};
}

} // namespace engine::window
