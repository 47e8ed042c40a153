// Art drawn from SVG at the size it is shown, PNG lookup under the resource root, placeholder colours.
#include "engine/window/SpriteCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/window/ArtSet.h"

namespace engine::window {
namespace {

// New drawings a frame before the nearest size already drawn stands in (a pinch would otherwise
// draw every picture again each frame), and the pixels kept before the cache starts afresh.
constexpr int kDrawingsPerFrame = 24;
// Counts pixels, not bytes: 67,108,864 of them, at four bytes each about 256 MB of pictures.
constexpr long long kPixelBudget = 64LL * 1024 * 1024;
// Art limits each side to this, so a single picture takes at most 16,777,216 pixels, a quarter of
// the budget.
constexpr int kMaxSide = 4096;

// Takes over `s`: the caller must go on with the returned surface only, as the old one is freed
// once a turned copy exists.
SDL_Surface* turned(SDL_Surface* s, int quarterTurns) {
    // The second remainder brings negative turns into 0 to 3: -1 becomes 3.
    quarterTurns = ((quarterTurns % 4) + 4) % 4;
    if (quarterTurns == 0) return s;
    const int w = s->w, h = s->h;
    const bool odd = quarterTurns % 2 == 1;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, odd ? h : w, odd ? w : h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return s;
    for (int y = 0; y < h; ++y) {
        // Rows are pitch bytes apart, which may be more than w * 4, so the step is made in bytes
        // before the cast to pixels.
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; ++x) {
            // With w = 3 and h = 2, one turn sends (0, 0) to (1, 0) and (2, 1) to (0, 2).
            int tx = x, ty = y; // clockwise: (x, y) -> (h-1-y, x)
            if (quarterTurns == 1) tx = h - 1 - y, ty = x;
            if (quarterTurns == 2) tx = w - 1 - x, ty = h - 1 - y;
            if (quarterTurns == 3) tx = y, ty = w - 1 - x;
            *reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + ty * out->pitch + tx * 4) = row[x];
        }
    }
    SDL_FreeSurface(s);
    return out;
}

// Reads alpha from the top byte, so the surface must be ARGB8888, as draw and turned deliver it.
// One pixel that isn't fully opaque settles it.
bool opaque(const SDL_Surface* s) {
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if ((row[x] >> 24) != 0xff) return false;
    }
    return true;
}

} // namespace

SpriteCache::SpriteCache(SDL_Renderer* renderer) : renderer_(renderer) {}

// The textures belong to the renderer, so the cache has to go while the renderer still exists.
SpriteCache::~SpriteCache() { clear(); }

// Both texture maps also hold null for what failed, hence the checks. Failures are forgotten as
// well, so files are tried again afterwards, and clearing indexed_ makes the next PNG lookup
// search the disk anew.
void SpriteCache::clear() {
    for (auto& [name, t] : pngs_)
        if (t) SDL_DestroyTexture(t);
    for (auto& [key, t] : textures_)
        if (t) SDL_DestroyTexture(t);
    pngs_.clear();
    textures_.clear();
    svgs_.clear();
    sizes_.clear();
    files_.clear();
    indexed_ = false;
    pixels_ = 0;
}

// Called first by both Get and Art, so neither returns a picture left from an earlier set.
void SpriteCache::checkSet() {
    const unsigned serial = ArtSet::Current().serial();
    if (serial == setSerial_) return;
    clear(); // a new world: its resources may differ
    setSerial_ = serial;
}

void SpriteCache::index() {
    // Set before the walk, so a missing or unreadable root isn't searched again on each lookup.
    indexed_ = true;
    namespace fs = std::filesystem;
    std::error_code ec;
    // The error_code forms are used so that a folder that can't be read ends the walk instead of
    // throwing.
    for (fs::recursive_directory_iterator it(Resources::Root(), ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec) || it->path().extension() != ".png") continue;
        // Files are known by their name without folder or extension, and emplace keeps the first:
        // of a/coin.png and b/coin.png only the one met first is found as "coin".
        files_.emplace(it->path().stem().string(), it->path().string());
    }
}

// Tries the art first and goes on to the PNG when there is no entry or its drawing fails. PNGs are
// kept at their own size, so width and height matter only for art.
SDL_Texture* SpriteCache::Get(const std::string& name, int width, int height, float sliceScale) {
    checkSet();
    if (const ArtEntry* art = ArtSet::Current().Find(name); art && !art->file.empty())
        if (SDL_Texture* t = Art(art->file, width, height, 0, art->slice, sliceScale)) return t;
    auto it = pngs_.find(name);
    if (it != pngs_.end()) return it->second;
    if (!indexed_) index();
    SDL_Texture* texture = nullptr;
    if (auto file = files_.find(name); file != files_.end()) {
        if (SDL_Surface* s = IMG_Load(file->second.c_str())) {
            texture = SDL_CreateTextureFromSurface(renderer_, s);
            SDL_FreeSurface(s);
            if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        }
    }
    // A null is stored too, so a name without a file costs only one search until the next clear.
    pngs_.emplace(name, texture);
    return texture;
}

// Returns a w x h ARGB8888 surface that the caller must free, or nullptr. Both values of `own`
// must be above 0, since they are divided by; Art checks this.
SDL_Surface* SpriteCache::draw(const std::string& text, std::pair<int, int> own, int w, int h, float slice,
                               float sliceScale) {
    auto render = [&](int dw, int dh) -> SDL_Surface* {
        // The stream reads the text in place without copying it, so it is closed again before
        // render returns.
        SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
        SDL_Surface* raw = IMG_LoadSizedSVG_RW(rw, dw, dh);
        SDL_RWclose(rw);
        if (!raw) return nullptr;
        // Converted because turned and opaque read pixels as 32-bit ARGB, whatever layout the
        // loader chose.
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(raw);
        return argb;
    };
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    const float ow = static_cast<float>(own.first), oh = static_cast<float>(own.second);
    if (slice > 0) {
        // A frame: the picture at its own proportions, its border kept, its middle stretched.
        const int dw = std::max(3, static_cast<int>(std::lround(ow * sliceScale)));
        const int dh = std::max(3, static_cast<int>(std::lround(oh * sliceScale)));
        SDL_Surface* src = render(dw, dh);
        if (!src) return SDL_FreeSurface(out), nullptr;
        const int b = std::clamp(static_cast<int>(std::lround(slice * sliceScale)), 1, std::min({dw, dh, w, h}) / 2);
        // Cuts both pictures into three by three cells. With b = 20 and w = 100 the target columns
        // begin at 0, 20 and 80: corners keep their size, edges stretch one way and the middle
        // both ways.
        const int sx[4] = {0, b, src->w - b, src->w}, sy[4] = {0, b, src->h - b, src->h};
        const int tx[4] = {0, b, w - b, w}, ty[4] = {0, b, h - b, h};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                SDL_Rect from{sx[i], sy[j], sx[i + 1] - sx[i], sy[j + 1] - sy[j]};
                SDL_Rect to{tx[i], ty[j], tx[i + 1] - tx[i], ty[j + 1] - ty[j]};
                if (from.w > 0 && from.h > 0 && to.w > 0 && to.h > 0) SDL_SoftStretchLinear(src, &from, out, &to);
            }
        SDL_FreeSurface(src);
        return out;
    }
    // Drawn covering the target at the picture's own proportions, then fitted to it.
    const float scale = std::max(static_cast<float>(w) / ow, static_cast<float>(h) / oh);
    SDL_Surface* drawn = render(std::max(1, static_cast<int>(std::ceil(ow * scale))),
                                std::max(1, static_cast<int>(std::ceil(oh * scale))));
    if (!drawn) return SDL_FreeSurface(out), nullptr;
    // Already the right size: the blank target is freed and the drawing handed over in its place.
    if (drawn->w == w && drawn->h == h) return SDL_FreeSurface(out), drawn;
    SDL_SoftStretchLinear(drawn, nullptr, out, nullptr);
    SDL_FreeSurface(drawn);
    return out;
}

SDL_Texture* SpriteCache::Art(const std::string& file, int width, int height, int quarterTurns, float slice,
                              float sliceScale) {
    checkSet();
    width = std::clamp(width, 1, kMaxSide);
    height = std::clamp(height, 1, kMaxSide);
    quarterTurns = ((quarterTurns % 4) + 4) % 4;
    // Frame sizes are told apart in sixteenths of a pixel: slice 12 at scale 1.5 gives 288. Zero
    // stands for no frame, so a very thin one is raised to 1.
    const int slicePixels = slice > 0 ? std::max(1, static_cast<int>(std::lround(slice * sliceScale * 16))) : 0;
    const auto key = std::make_tuple(file, width, height, quarterTurns, slicePixels);
    // May be a stored null: a file that failed at this size isn't tried again. Hits don't use up
    // the frame's allowance.
    if (auto it = textures_.find(key); it != textures_.end()) return it->second;
    if (drawnThisFrame_ >= kDrawingsPerFrame) {
        SDL_Texture* nearest = nullptr;
        int best = 0;
        // The map sorts by file first, so one file's drawings lie side by side, and sides are at
        // least 1, so this key comes before them.
        for (auto it = textures_.lower_bound(std::make_tuple(file, 0, 0, 0, 0));
             it != textures_.end() && std::get<0>(it->first) == file; ++it) {
            if (std::get<3>(it->first) != quarterTurns || !it->second) continue;
            // Wanted 100 x 50, a 90 x 60 picture is 20 away. Only the turn has to match.
            const int d = std::abs(std::get<1>(it->first) - width) + std::abs(std::get<2>(it->first) - height);
            if (!nearest || d < best) nearest = it->second, best = d;
        }
        // With nothing to stand in, the picture is drawn even beyond the allowance, so a new file
        // shows at once.
        if (nearest) return nearest;
    }
    // Has to happen before the lookups below, because clear also empties svgs_ and sizes_ and
    // would leave their iterators dangling.
    if (pixels_ > kPixelBudget) clear(), setSerial_ = ArtSet::Current().serial();
    ++drawnThisFrame_;

    auto text = svgs_.find(file);
    // An unreadable file is kept as empty text, so the disk is read and the warning logged once
    // until the next clear.
    if (text == svgs_.end()) {
        std::ifstream in(Resources::Root() + "/" + file, std::ios::binary);
        std::stringstream s;
        if (in) s << in.rdbuf();
        text = svgs_.emplace(file, s.str()).first;
        if (text->second.empty()) Debug::LogWarning("art: cannot read " + file);
    }
    SDL_Texture* texture = nullptr;
    if (!text->second.empty()) {
        auto own = sizes_.find(file);
        // A size of 0 x 0 marks text that isn't a drawable SVG; it is remembered too, which keeps
        // that warning to one.
        if (own == sizes_.end()) {
            std::pair<int, int> wh{0, 0};
            SDL_RWops* rw = SDL_RWFromConstMem(text->second.data(), static_cast<int>(text->second.size()));
            if (SDL_Surface* s = IMG_LoadSVG_RW(rw)) {
                wh = {s->w, s->h};
                SDL_FreeSurface(s);
            } else {
                Debug::LogWarning("art: cannot draw " + file + ": " + IMG_GetError());
            }
            SDL_RWclose(rw);
            own = sizes_.emplace(file, wh).first;
        }
        const bool odd = quarterTurns % 2 == 1;
        SDL_Surface* drawn =
            own->second.first > 0 && own->second.second > 0
                ? draw(text->second, own->second, odd ? height : width, odd ? width : height, slice, sliceScale)
                : nullptr;
        if (drawn) {
            drawn = turned(drawn, quarterTurns);
            texture = SDL_CreateTextureFromSurface(renderer_, drawn);
            // Opaque pictures (floors) are copied without blending: whole rows at once.
            if (texture) SDL_SetTextureBlendMode(texture, opaque(drawn) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            pixels_ += static_cast<long long>(drawn->w) * drawn->h;
            SDL_FreeSurface(drawn);
        }
    }
    // Failures are stored as null under the same key, which is what the early return above relies
    // on.
    textures_.emplace(key, texture);
    return texture;
}

Color SpriteCache::PlaceholderColor(const std::string& name) {
    // The same name gives the same colour throughout a run; std::hash promises nothing between
    // runs.
    const size_t h = std::hash<std::string>{}(name);
    // Muted colours: light enough for dark text on them, never pure white.
    auto channel = [&](int shift) { return 0.35f + 0.45f * static_cast<float>((h >> shift) & 0xff) / 255.0f; };
    // Each channel takes its own byte of the hash and ranges from 0.35 (byte 0) to 0.8 (byte 255).
    return {channel(0), channel(8), channel(16), 1.0f};
}

} // namespace engine::window
