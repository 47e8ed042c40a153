// PNG lookup under the resource root and the placeholder colours.
#include "engine/window/SpriteCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <functional>

#include "engine/Resources.h"

namespace engine::window {

SpriteCache::SpriteCache(SDL_Renderer* renderer) : renderer_(renderer) {}

SpriteCache::~SpriteCache() {
    for (auto& [name, t] : textures_)
        if (t) SDL_DestroyTexture(t);
}

void SpriteCache::index() {
    indexed_ = true;
    namespace fs = std::filesystem;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(Resources::Root(), ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec) || it->path().extension() != ".png") continue;
        files_.emplace(it->path().stem().string(), it->path().string());
    }
}

SDL_Texture* SpriteCache::Get(const std::string& name) {
    auto it = textures_.find(name);
    if (it != textures_.end()) return it->second;
    if (!indexed_) index();
    SDL_Texture* texture = nullptr;
    if (auto file = files_.find(name); file != files_.end()) {
        if (SDL_Surface* s = IMG_Load(file->second.c_str())) {
            texture = SDL_CreateTextureFromSurface(renderer_, s);
            SDL_FreeSurface(s);
            if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        }
    }
    textures_.emplace(name, texture);
    return texture;
}

Color SpriteCache::PlaceholderColor(const std::string& name) {
    const size_t h = std::hash<std::string>{}(name);
    // Muted colours: light enough for dark text on them, never pure white.
    auto channel = [&](int shift) { return 0.35f + 0.45f * static_cast<float>((h >> shift) & 0xff) / 255.0f; };
    return {channel(0), channel(8), channel(16), 1.0f};
}

} // namespace engine::window
