// Drawing without a display: SDL's software renderer on a surface of the screen's size, saved as PNG.
#pragma once

#include <memory>
#include <string>

struct SDL_Renderer;
struct SDL_Surface;

namespace engine::window {

class SceneRenderer;

class Offscreen {
public:
    // A target of Screen::width x Screen::height pixels times `scale` (the screen scaled down, as a
    // window smaller than the screen shows it); ok() is false (and error() says why) when SDL could
    // not make it.
    explicit Offscreen(float scale = 1.0f);
    ~Offscreen();
    Offscreen(const Offscreen&) = delete;
    Offscreen& operator=(const Offscreen&) = delete;

    bool ok() const { return renderer_ != nullptr; }
    const std::string& error() const { return error_; }

    void Render();
    // Writes the last rendered frame; false (and error()) when the file cannot be written.
    bool SavePng(const std::string& path);
    SDL_Surface* surface() const { return surface_; }
    // The drawing of the last frame (what it drew with art and without); null when !ok().
    const SceneRenderer* scene() const { return scene_.get(); }

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SceneRenderer> scene_;
    std::string error_;
};

// Renders the world as it is now into a PNG at `path`; "" on success, else why not.
std::string WriteScreenshot(const std::string& path);

} // namespace engine::window
