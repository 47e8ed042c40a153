// Sprite textures by name: a PNG of that name anywhere under the resources, else a placeholder tint.
#pragma once

#include <map>
#include <string>

#include "engine/ui/Graphic.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine::window {

class SpriteCache {
public:
    explicit SpriteCache(SDL_Renderer* renderer);
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    // The sprite's texture; nullptr when no PNG of that name exists (draw a placeholder).
    SDL_Texture* Get(const std::string& name);
    // A placeholder colour made from the name, so that different sprites look different.
    static Color PlaceholderColor(const std::string& name);

private:
    void index();

    SDL_Renderer* renderer_;
    bool indexed_ = false;
    std::map<std::string, std::string> files_; // sprite name -> PNG path
    std::map<std::string, SDL_Texture*> textures_;
};

} // namespace engine::window
