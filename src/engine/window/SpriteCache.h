// Sprite and model textures by name: the art set's SVG drawn at the size asked, else a PNG of that
// name under the resources, else nothing (the caller draws a placeholder tint).
#pragma once

#include <map>
#include <string>
#include <tuple>

#include "engine/ui/Graphic.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine::window {

class ArtSet;

class SpriteCache {
public:
    explicit SpriteCache(SDL_Renderer* renderer);
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    // The sprite's texture for a rectangle of width x height output pixels: its art drawn at that
    // size, else its PNG; nullptr when it has neither (draw a placeholder).
    // sliceScale: output pixels per picture unit for frames (see ArtEntry::slice).
    SDL_Texture* Get(const std::string& name, int width, int height, float sliceScale = 1);
    // An art file (a path under the resources root) drawn at width x height pixels, turned
    // quarterTurns x 90 degrees clockwise (the texture is then height x width for odd turns);
    // nullptr when the file cannot be drawn (logged once). Drawn textures are kept until the
    // world's art set changes or the cache grows past its budget; a frame draws at most a
    // handful of new ones and otherwise hands back the nearest size already drawn.
    // With a slice above 0 the picture is a frame: drawn at its own size times sliceScale, its
    // border of `slice` own units kept and its middle stretched to the size.
    SDL_Texture* Art(const std::string& file, int width, int height, int quarterTurns = 0, float slice = 0,
                     float sliceScale = 1);
    // Call once a frame: renews the budget of new drawings.
    void NewFrame() { drawnThisFrame_ = 0; }
    // A placeholder colour made from the name, so that different sprites look different.
    static Color PlaceholderColor(const std::string& name);

    // Pictures drawn so far (for tests and the benchmark's notes).
    size_t drawings() const { return textures_.size(); }

private:
    void index();
    void checkSet();
    void clear();
    SDL_Surface* draw(const std::string& text, std::pair<int, int> own, int w, int h, float slice, float sliceScale);

    SDL_Renderer* renderer_;
    bool indexed_ = false;
    unsigned setSerial_ = 0;
    std::map<std::string, std::string> files_;         // sprite name -> PNG path
    std::map<std::string, SDL_Texture*> pngs_;         // sprite name -> PNG texture
    std::map<std::string, std::string> svgs_;          // art file -> its text ("" when unreadable)
    std::map<std::string, std::pair<int, int>> sizes_; // art file -> its own size in pixels
    std::map<std::tuple<std::string, int, int, int, int>, SDL_Texture*> textures_; // file, w, h, turns, slice px
    long long pixels_ = 0;
    int drawnThisFrame_ = 0;
};

} // namespace engine::window
