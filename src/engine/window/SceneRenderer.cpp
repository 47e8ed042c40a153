// Drawing the canvases with SDL's 2D renderer (the world: SceneWorld.cpp).
#include "engine/window/SceneRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/MeshGraphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/window/ArtSet.h"
#include "engine/window/RichText.h"
#include "engine/window/SdlColor.h"

namespace engine::window {
namespace {

constexpr Color kBackground{0.24f, 0.33f, 0.24f, 1.0f}; // grass beyond the walls

// Screen rectangles are bottom-up; SDL's are top-down.
SDL_FRect flip(const Rect& r, float height) { return {r.x, height - (r.y + r.height), r.width, r.height}; }

} // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer) : renderer_(renderer), sprites_(renderer), texts_(renderer) {}

// The tag's hash picks a hue, so a tag keeps its colour throughout a run of the program without a
// table of tags. The result is opaque.
Color SceneRenderer::TagColor(const std::string& tag) {
    if (tag == "Untagged") return {0.45f, 0.47f, 0.5f, 1.0f};
    const size_t h = std::hash<std::string>{}(tag);
    // Maps the hash to the range from 0 up to but not including 6, one unit for each sixth of the
    // colour wheel.
    const float hue = static_cast<float>(h % 360) / 60.0f;
    // Rises and falls between 0 and 1 within each pair of sixths. A remainder of 90 gives hue 1.5
    // and x = 0.5, so case 1 sets r = 0.5 and g = 1, and the returned colour is (0.525, 0.8,
    // 0.25).
    const float x = 1.0f - std::fabs(std::fmod(hue, 2.0f) - 1.0f);
    float r = 0, g = 0, b = 0;
    switch (static_cast<int>(hue)) {
    case 0: r = 1, g = x; break;
    case 1: r = x, g = 1; break;
    case 2: g = 1, b = x; break;
    case 3: g = x, b = 1; break;
    case 4: r = x, b = 1; break;
    default: r = 1, b = x; break;
    }
    // Mid-saturation so that labels on top stay readable.
    return {0.25f + 0.55f * r, 0.25f + 0.55f * g, 0.25f + 0.55f * b, 1.0f};
}

void SceneRenderer::Draw() {
    // Read before anything is drawn, because the flips from bottom-up to top-down in this frame
    // subtract from it.
    height_ = static_cast<float>(Screen::height());
    // Both records are emptied here, so that they describe one frame and do not add up over
    // several.
    drawnArt_.clear();
    placeholders_.clear();
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    const SDL_Color bg = sdlColor(kBackground);
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
    SDL_RenderClear(renderer_);
    // The drawing below counts on this mode: translucent fills need it, and BlendFill refuses to
    // work in another. Code that changes it has to put it back, as drawMesh does.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    DrawWorld();
    DrawCanvases();
    texts_.EndFrame();
}

void SceneRenderer::DrawCanvases() {
    // The draw lists read below come from this rebuild, so it has to run before the loop.
    if (Canvas::stale()) Canvas::RebuildAll();
    // What comes later in the lists is painted over what came before, so the order of these loops
    // decides what covers what.
    for (Canvas* canvas : Canvas::Ordered()) {
        const float scale = canvas->scaleFactor();
        for (const Canvas::DrawEntry& entry : canvas->drawList()) {
            const GameObject* g = entry.graphic->gameObject();
            const float alpha = CanvasGroup::EffectiveAlpha(g);
            // The group alpha is handed on and multiplied into each graphic's own; at zero nothing
            // could show, so the work is skipped.
            if (alpha <= 0.0f) continue;
            if (auto* image = dynamic_cast<const Image*>(entry.graphic)) {
                drawImage(*image, entry.rect, alpha);
            } else if (auto* mesh = dynamic_cast<MeshGraphic*>(entry.graphic)) {
                drawMesh(*mesh, alpha);
            } else if (auto* text = dynamic_cast<const Text*>(entry.graphic)) {
                // The text follows its own transform's vertical scale; the canvas's factor stands
                // in when there is no transform.
                const RectTransform* rt = RectTransform::Of(g);
                drawText(*text, entry.rect, alpha, rt ? rt->screenScale().y : scale);
            }
        }
    }
}

// Tries three ways in turn: a flat colour from the art table, a texture from the sprite cache, and
// a tinted rectangle recorded as a placeholder. An image without a sprite name draws nothing.
void SceneRenderer::drawImage(const Image& image, const Rect& rect, float alpha) {
    if (image.sprite.empty() || rect.width <= 0 || rect.height <= 0) return;
    Color tint = image.color;
    tint.a *= alpha;
    if (tint.a <= 0.0f) return;
    SDL_FRect dst = flip(rect, height_);
    // Clamped so that a timer past its end cannot draw outside its rectangle or with a negative
    // width.
    const float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
    dst.w *= fill; // filled from the left, as bars and timers are
    if (const ArtEntry* art = ArtSet::Current().Find(image.sprite); art && art->fill.a > 0) {
        // A flat picture (a mask): filled, as fast as the placeholders are.
        const Color f = art->fill;
        const SDL_Color c = sdlColor({f.r * tint.r, f.g * tint.g, f.b * tint.b, f.a * tint.a});
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        // FillWhole draws nothing when it returns false, so the ordinary fill can follow without
        // blending twice. A mask at a fill of 0.5, for example, no longer reaches the right edge
        // and takes that path.
        if (!surface_ || !blend_.FillWhole(renderer_, surface_, dst.x, dst.y, dst.w, dst.h, c.r, c.g, c.b, c.a))
            SDL_RenderFillRectF(renderer_, &dst);
        return;
    }
    // Asks for the size in output pixels: 200 wide at a pixel scale of 0.5 asks for 100. The full
    // rectangle counts here, not the part cut by the fill.
    if (SDL_Texture* texture = sprites_.Get(image.sprite, static_cast<int>(std::lround(rect.width * pixelScale_)),
                                            static_cast<int>(std::lround(rect.height * pixelScale_)), pixelScale_)) {
        int w = 0, h = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
        // The source is cut by the same share as the destination, so a bar is uncovered and not
        // squeezed: a texture 200 wide at a fill of 0.25 gives its left 50 pixels.
        const SDL_Rect src{0, 0, static_cast<int>(static_cast<float>(w) * fill), h};
        const SDL_Color c = sdlColor(tint);
        // SDL keeps both modulations on the texture, so they are set before each copy; otherwise a
        // texture drawn again would still carry the previous tint.
        SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(texture, c.a);
        // A picture scaled by a negative factor is drawn mirrored (a hand turned to point the other way).
        int flip = SDL_FLIP_NONE;
        // The local `flip` hides the function of that name inside this block; the destination was
        // already turned top-down above.
        if (const RectTransform* rt = RectTransform::Of(image.gameObject())) {
            if (rt->screenScale().x < 0) flip |= SDL_FLIP_HORIZONTAL;
            if (rt->screenScale().y < 0) flip |= SDL_FLIP_VERTICAL;
        }
        SDL_RenderCopyExF(renderer_, texture, &src, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
        return;
    }
    placeholders_.insert(image.sprite);
    // No picture: a rectangle tinted from the sprite name. Masks dim what lies under them, and a
    // placeholder as big as most of the screen (a backdrop) lets the scene show through.
    Color p = SpriteCache::PlaceholderColor(image.sprite);
    // Tested before the size rule, so a mask over the whole screen dims at 0.55 and is not treated
    // as a backdrop. On a 1080 x 1920 screen the size rule begins above 1,244,160 square pixels.
    if (image.sprite.find("mask") != std::string::npos)
        p = {0, 0, 0, 0.55f};
    else if (rect.width * rect.height > 0.6f * static_cast<float>(Screen::width()) * height_)
        p.a = 0.5f;
    const SDL_Color c = sdlColor({p.r * tint.r, p.g * tint.g, p.b * tint.b, p.a * tint.a});
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    if (!surface_ || !blend_.FillWhole(renderer_, surface_, dst.x, dst.y, dst.w, dst.h, c.r, c.g, c.b, c.a))
        SDL_RenderFillRectF(renderer_, &dst);
}

// Transforms the mesh's vertices to the screen on each call and draws them as triangles in one
// colour, without a texture.
void SceneRenderer::drawMesh(MeshGraphic& graphic, float alpha) {
    const RectTransform* rt = RectTransform::Of(graphic.gameObject());
    Color tint = graphic.color;
    tint.a *= alpha;
    if (!rt || tint.a <= 0.0f) return;
    const UiMesh& mesh = graphic.mesh();
    const SDL_Color c = sdlColor(tint);
    std::vector<SDL_Vertex> vertices;
    vertices.reserve(mesh.vertices.size());
    // Each mesh vertex gives exactly one SDL vertex in the same order, so the mesh's indices can
    // be used unchanged.
    for (const Vector2& local : mesh.vertices) {
        const Vector2 p = rt->LocalToScreen(local);
        vertices.push_back({{p.x, height_ - p.y}, c, {0, 0}});
    }
    std::vector<int> indices;
    for (int i : mesh.indices)
        if (i >= 0 && i < static_cast<int>(vertices.size())) indices.push_back(i);
    // SDL takes indices in threes, so a rest is cut off: 8 indices become 6.
    indices.resize(indices.size() / 3 * 3);
    if (vertices.empty() || indices.empty()) return;
    SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, nullptr, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
    // Puts back the mode that Draw set, on which the images and texts after this mesh depend.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// Works in passes: split the text into runs, turn transparent runs into leading spaces, fetch a
// texture for each run, measure the lines, then draw. Nothing can be placed before all lines are
// measured, since the block is centred as a whole.
void SceneRenderer::drawText(const Text& text, const Rect& rect, float alpha, float scale) {
    if (text.text().empty()) return;
    Color base = text.color;
    base.a *= alpha;
    if (base.a <= 0.0f) return;
    // Lines of runs, each line centred in the rectangle, the block centred vertically.
    const SDL_FRect box = flip(rect, height_);
    // Holds pointers to what the text cache returned, so those entries must stay where they are
    // until the last loop has drawn them.
    std::vector<std::vector<const CachedText*>> lines(1);
    std::vector<TextRun> runs = ParseRichText(text.text(), base, text.fontSize);
    auto pixelsOf = [&](const TextRun& run) {
        // Size 24 at scale 0.5 and pixel scale 1 gives 12 pixels; size 6 would give 3 and is
        // raised to 4.
        return std::clamp(static_cast<int>(std::lround(static_cast<float>(run.size) * scale * pixelScale_)), 4, 400);
    };
    // A transparent run only holds its place (the labels' indent: "<color=#FFFFFF00>__</color>text"). Before
    // a visible run of its line it becomes that run's leading no-break spaces of about its width, so that a
    // long text after it still wraps inside the rectangle; anywhere else it is left out.
    for (size_t i = 0; i < runs.size(); ++i) {
        if (runs[i].color.a > 0.0f || runs[i].text.empty()) continue;
        if (i + 1 < runs.size() && !runs[i + 1].newLine && runs[i + 1].color.a > 0.0f) {
            // The space is measured at the next run's size, because it is drawn as part of that
            // run. A hidden run 26 pixels wide and a space of 6 give 4 spaces.
            const int nbsp = texts_.Measure("\u00A0", pixelsOf(runs[i + 1]));
            const long count = nbsp > 0 ? std::lround(static_cast<float>(texts_.Measure(runs[i].text, pixelsOf(runs[i]))) /
                                                      static_cast<float>(nbsp))
                                        : 0;
            std::string lead;
            for (long k = 0; k < count; ++k) lead += "\u00A0";
            runs[i + 1].text = lead + runs[i + 1].text;
        }
        // Only the text goes; the run keeps its newLine flag, so the loop below still starts a
        // line for it.
        runs[i].text.clear();
    }
    for (size_t i = 0; i < runs.size(); ++i) {
        const TextRun& run = runs[i];
        // Comes before the test for empty text, so that a run that only carries a break still
        // opens its line.
        if (run.newLine) lines.emplace_back();
        if (run.text.empty()) continue;
        Color c = run.color;
        // The base colour was multiplied by the group alpha before parsing, and fading it again
        // would square that factor. A tag's opaque colour in a group at 0.5 becomes 0.5 here.
        if (!(c == base)) c.a *= alpha; // a tag's own colour fades with its groups too
        const int px = pixelsOf(run);
        // A line of one run wider than the rectangle wraps inside it, as the platform's labels do.
        bool alone = lines.back().empty();
        // Later runs of the same line count against it only if they have text; the hidden runs
        // emptied above do not prevent wrapping.
        for (size_t k = i + 1; alone && k < runs.size() && !runs[k].newLine; ++k) alone = runs[k].text.empty();
        // Texts are measured in output pixels, so the width of the box is brought to the same unit
        // before the comparison.
        const float boxPixels = box.w * pixelScale_;
        const int wrap =
            alone && boxPixels > 0 && texts_.Measure(run.text, px) > boxPixels ? static_cast<int>(boxPixels) : 0;
        const CachedText& t = texts_.Get(run.text, px, packRgba(c), wrap);
        if (t.texture) lines.back().push_back(&t);
    }
    float total = 0;
    std::vector<std::pair<float, float>> sizes; // width, height a line
    for (const auto& line : lines) {
        float w = 0, h = 0;
        for (const CachedText* t : line)
            w += float(t->width) / pixelScale_, h = std::max(h, float(t->height) / pixelScale_);
        // A line without textures still takes the height of the base font size, so blank lines
        // keep their space.
        if (h == 0) h = static_cast<float>(text.fontSize) * scale;
        sizes.push_back({w, h});
        total += h;
    }
    // With a box 100 high and 60 of text, the block starts 20 below the top; with 140 of text it
    // starts 20 above, running over equally at both ends.
    float y = box.y + (box.h - total) * 0.5f;
    for (size_t i = 0; i < lines.size(); ++i) {
        float x = box.x + (box.w - sizes[i].first) * 0.5f;
        for (const CachedText* t : lines[i]) {
            const float w = float(t->width) / pixelScale_, h = float(t->height) / pixelScale_;
            const SDL_FRect dst{x, y + (sizes[i].second - h), w, h};
            SDL_RenderCopyF(renderer_, t->texture, nullptr, &dst);
            x += w;
        }
        y += sizes[i].second;
    }
}

// Takes a centre whose y already points down, so it is not flipped here as the canvas rectangles
// are.
void SceneRenderer::drawLabel(const std::string& text, Vector2 center, int size, Color color, float shift) {
    const CachedText& t = texts_.Get(text, static_cast<int>(std::lround(float(size) * pixelScale_)), packRgba(color));
    if (!t.texture) return;
    const float w = float(t.width) / pixelScale_, h = float(t.height) / pixelScale_;
    // With center.x = 100 and shift = 20 the text starts at 124, and its backing, 4 wider on each
    // side, at 120.
    const SDL_FRect dst{shift > 0 ? center.x + shift + 4 : center.x - w / 2, center.y - h / 2, w, h};
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 110);
    const SDL_FRect back{dst.x - 4, dst.y, dst.w + 8, dst.h};
    // The backing goes first so that the text lies on top; its alpha of 110 works because the
    // blend mode is still BLEND.
    SDL_RenderFillRectF(renderer_, &back);
    SDL_RenderCopyF(renderer_, t.texture, nullptr, &dst);
}

} // namespace engine::window
