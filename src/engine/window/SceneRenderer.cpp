// Flat drawing of the world and the canvases with SDL's 2D renderer.
#include "engine/window/SceneRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <limits>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/NavMeshAgent.h"
#include "engine/Transform.h"
#include "engine/WalkableArea.h"
#include "engine/World.h"
#include "engine/physics/Collider.h"
#include "engine/presentation/Camera.h"
#include "engine/presentation/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/MeshGraphic.h"
#include "engine/ui/Text.h"
#include "engine/window/RichText.h"

namespace engine::window {
namespace {

constexpr Color kBackground{0.16f, 0.18f, 0.2f, 1.0f};
constexpr Color kFloor{0.36f, 0.38f, 0.34f, 1.0f};
constexpr float kTriggerAlpha = 0.45f;
constexpr float kSolidAlpha = 1.0f;
constexpr int kDiscSides = 16;

Uint8 byte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

unsigned packRgba(Color c) {
    return (unsigned{byte(c.r)} << 24) | (unsigned{byte(c.g)} << 16) | (unsigned{byte(c.b)} << 8) | byte(c.a);
}

SDL_Color sdlColor(Color c) { return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)}; }

// Screen rectangles are bottom-up; SDL's are top-down.
SDL_FRect flip(const Rect& r, float height) { return {r.x, height - (r.y + r.height), r.width, r.height}; }

// Andrew's monotone chain; the points come back counter-clockwise without the repeated first one.
std::vector<Vector2> convexHull(std::vector<Vector2> p) {
    std::sort(p.begin(), p.end(), [](Vector2 a, Vector2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    if (p.size() < 3) return p;
    auto cross = [](Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); };
    std::vector<Vector2> hull(2 * p.size());
    size_t k = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], p[i]) <= 0) --k;
        hull[k++] = p[i];
    }
    for (size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && cross(hull[k - 2], hull[k - 1], p[i - 1]) <= 0) --k;
        hull[k++] = p[i - 1];
    }
    hull.resize(k - 1);
    return hull;
}

// True when every point lies inside the convex polygon (either winding).
bool covers(const std::vector<Vector2>& polygon, std::initializer_list<Vector2> points) {
    for (const Vector2& p : points) {
        int sign = 0;
        for (size_t i = 0; i < polygon.size(); ++i) {
            const Vector2 a = polygon[i], b = polygon[(i + 1) % polygon.size()];
            const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
            const int s = cross > 0 ? 1 : cross < 0 ? -1 : 0;
            if (s == 0) continue;
            if (sign == 0)
                sign = s;
            else if (s != sign)
                return false;
        }
    }
    return true;
}

} // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer) : renderer_(renderer), sprites_(renderer), texts_(renderer) {}

Color SceneRenderer::TagColor(const std::string& tag) {
    if (tag == "Untagged") return {0.45f, 0.47f, 0.5f, 1.0f};
    const size_t h = std::hash<std::string>{}(tag);
    const float hue = static_cast<float>(h % 360) / 60.0f;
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
    height_ = static_cast<float>(Screen::height());
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    const SDL_Color bg = sdlColor(kBackground);
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    DrawWorld();
    DrawCanvases();
}

void SceneRenderer::collectWorld(const Camera& camera) {
    shapes_.clear();
    auto project = [&](Vector3 p, Vector2& out, float& depth) {
        const Vector3 s = camera.WorldToScreenPoint(p);
        if (s.z <= camera.nearClipPlane) return false;
        out = {s.x, height_ - s.y};
        depth = s.z;
        return true;
    };
    auto disc = [&](Vector3 center, float radius, Color color, std::string label) {
        Vector2 c, edge;
        float depth = 0, edgeDepth = 0;
        if (!project(center, c, depth)) return;
        const Vector3 right = camera.transform()->right();
        if (!project(center + right * radius, edge, edgeDepth)) return;
        const float r = std::max(2.0f, std::hypot(edge.x - c.x, edge.y - c.y));
        Shape shape{depth, {}, color, std::move(label)};
        for (int i = 0; i < kDiscSides; ++i) {
            const float a = 6.2831853f * static_cast<float>(i) / kDiscSides;
            shape.points.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
        }
        shapes_.push_back(std::move(shape));
    };
    // The walkable floor under everything (farthest first would not hold for a floor that reaches
    // under the camera): its rectangles on the ground plane, cut at the near plane by clamping.
    if (const WalkableArea* area = WalkableArea::Current()) {
        for (const WalkableArea::Rect& r : area->rects) {
            Shape floor{std::numeric_limits<float>::max(), {}, kFloor, {}};
            const Vector3 corners[4] = {
                {r.minX, 0, r.minZ}, {r.maxX, 0, r.minZ}, {r.maxX, 0, r.maxZ}, {r.minX, 0, r.maxZ}};
            bool visible = true;
            for (const Vector3& c : corners) {
                Vector2 p;
                float depth = 0;
                visible = visible && project(c, p, depth);
                floor.points.push_back(p);
            }
            if (visible) shapes_.push_back(std::move(floor));
        }
    }
    for (const auto& object : World::Get().objects()) {
        GameObject* g = object.get();
        if (!g->activeInHierarchy() || g->isDestroyPending()) continue;
        if (g->GetComponent<RectTransform>()) continue; // UI nodes are the canvases' part
        const std::string label = g->tag() == "Untagged" || g->tag() == "MainCamera" ? std::string() : g->tag();
        Color color = TagColor(g->tag());
        bool drawn = false;
        for (Collider* collider : g->GetComponents<Collider>()) {
            if (!collider->participates()) continue;
            drawn = true;
            const detail::WorldShape& ws = collider->worldShape();
            color.a = collider->isTrigger ? kTriggerAlpha : kSolidAlpha;
            if (ws.shape == detail::ShapeKind::Sphere) {
                disc(ws.center, ws.half.x, color, label);
                continue;
            }
            // The box's outline on screen: the hull of its eight corners, whatever the view.
            Shape shape{0, {}, color, label};
            bool visible = true;
            float depthSum = 0;
            for (int k = 0; k < 8 && visible; ++k) {
                const Vector3 local{(k & 1 ? 1 : -1) * ws.half.x, (k & 2 ? 1 : -1) * ws.half.y,
                                    (k & 4 ? 1 : -1) * ws.half.z};
                Vector2 p;
                float depth = 0;
                visible = project(ws.center + ws.rotation * local, p, depth);
                depthSum += depth;
                shape.points.push_back(p);
            }
            if (!visible) continue;
            shape.depth = depthSum / 8.0f;
            shape.points = convexHull(std::move(shape.points));
            shapes_.push_back(std::move(shape));
        }
        if (drawn) continue;
        const Vector3 scale = g->transform()->lossyScale();
        const float size = std::max({0.3f, std::fabs(scale.x), std::fabs(scale.z)}) * 0.5f;
        if (g->GetComponent<NavMeshAgent>()) {
            color.a = 1.0f;
            disc(g->transform()->position(), 0.4f, color, {});
        } else if (auto* r = g->GetComponent<Renderer>(); r && r->visible()) {
            color.a = kSolidAlpha;
            disc(g->transform()->position(), size, color, {});
        }
    }
    std::stable_sort(shapes_.begin(), shapes_.end(), [](const Shape& a, const Shape& b) { return a.depth > b.depth; });
}

void SceneRenderer::DrawWorld() {
    const Camera* camera = Camera::main();
    if (!camera) return;
    collectWorld(*camera);
    for (const Shape& s : shapes_) drawShape(s);
    // Labels last, so that no area covers another's name.
    for (const Shape& s : shapes_) {
        if (s.label.empty()) continue;
        Vector2 c{0, 0};
        for (const Vector2& p : s.points) c = c + p;
        c = c * (1.0f / static_cast<float>(s.points.size()));
        drawLabel(s.label, c, 22, {1, 1, 1, 1});
    }
}

void SceneRenderer::drawShape(const Shape& shape) {
    if (shape.points.size() < 3) return;
    const SDL_Color c = sdlColor(shape.color);
    // An opaque shape that covers the whole screen (the floor seen from above) is a plain fill,
    // many times faster than its triangles in the software renderer.
    const float w = static_cast<float>(Screen::width());
    if (c.a == 255 && covers(shape.points, {{0, 0}, {w, 0}, {w, height_}, {0, height_}})) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
        SDL_RenderFillRect(renderer_, nullptr);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        return;
    }
    std::vector<SDL_Vertex> vertices;
    vertices.reserve(shape.points.size());
    for (const Vector2& p : shape.points) vertices.push_back({{p.x, p.y}, c, {0, 0}});
    std::vector<int> indices;
    for (size_t i = 1; i + 1 < shape.points.size(); ++i) indices.insert(indices.end(), {0, int(i), int(i + 1)});
    // Opaque shapes skip blending: the software renderer then fills whole rows at once.
    SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, nullptr, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
    std::vector<SDL_FPoint> outline;
    for (const Vector2& p : shape.points) outline.push_back({p.x, p.y});
    outline.push_back(outline.front());
    SDL_SetRenderDrawColor(renderer_, c.r / 2, c.g / 2, c.b / 2, 255);
    SDL_RenderDrawLinesF(renderer_, outline.data(), static_cast<int>(outline.size()));
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SceneRenderer::DrawCanvases() {
    if (Canvas::stale()) Canvas::RebuildAll();
    for (Canvas* canvas : Canvas::Ordered()) {
        const float scale = canvas->scaleFactor();
        for (const Canvas::DrawEntry& entry : canvas->drawList()) {
            const GameObject* g = entry.graphic->gameObject();
            const float alpha = CanvasGroup::EffectiveAlpha(g);
            if (alpha <= 0.0f) continue;
            if (auto* image = dynamic_cast<const Image*>(entry.graphic)) {
                drawImage(*image, entry.rect, alpha);
            } else if (auto* mesh = dynamic_cast<MeshGraphic*>(entry.graphic)) {
                drawMesh(*mesh, alpha);
            } else if (auto* text = dynamic_cast<const Text*>(entry.graphic)) {
                const RectTransform* rt = RectTransform::Of(g);
                drawText(*text, entry.rect, alpha, rt ? rt->screenScale().y : scale);
            }
        }
    }
}

void SceneRenderer::drawImage(const Image& image, const Rect& rect, float alpha) {
    if (image.sprite.empty() || rect.width <= 0 || rect.height <= 0) return;
    Color tint = image.color;
    tint.a *= alpha;
    if (tint.a <= 0.0f) return;
    SDL_FRect dst = flip(rect, height_);
    const float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
    dst.w *= fill; // filled from the left, as bars and timers are
    if (SDL_Texture* texture = sprites_.Get(image.sprite)) {
        int w = 0, h = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
        const SDL_Rect src{0, 0, static_cast<int>(static_cast<float>(w) * fill), h};
        const SDL_Color c = sdlColor(tint);
        SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(texture, c.a);
        SDL_RenderCopyF(renderer_, texture, &src, &dst);
        return;
    }
    // No picture: a rectangle tinted from the sprite name. Masks dim what lies under them, and a
    // placeholder as big as most of the screen (a backdrop) lets the scene show through.
    Color p = SpriteCache::PlaceholderColor(image.sprite);
    if (image.sprite.find("mask") != std::string::npos)
        p = {0, 0, 0, 0.55f};
    else if (rect.width * rect.height > 0.6f * static_cast<float>(Screen::width()) * height_)
        p.a = 0.5f;
    const SDL_Color c = sdlColor({p.r * tint.r, p.g * tint.g, p.b * tint.b, p.a * tint.a});
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    if (!surface_ || !blend_.FillWhole(renderer_, surface_, dst.x, dst.y, dst.w, dst.h, c.r, c.g, c.b, c.a))
        SDL_RenderFillRectF(renderer_, &dst);
}

void SceneRenderer::drawMesh(MeshGraphic& graphic, float alpha) {
    const RectTransform* rt = RectTransform::Of(graphic.gameObject());
    Color tint = graphic.color;
    tint.a *= alpha;
    if (!rt || tint.a <= 0.0f) return;
    const UiMesh& mesh = graphic.mesh();
    const SDL_Color c = sdlColor(tint);
    std::vector<SDL_Vertex> vertices;
    vertices.reserve(mesh.vertices.size());
    for (const Vector2& local : mesh.vertices) {
        const Vector2 p = rt->LocalToScreen(local);
        vertices.push_back({{p.x, height_ - p.y}, c, {0, 0}});
    }
    std::vector<int> indices;
    for (int i : mesh.indices)
        if (i >= 0 && i < static_cast<int>(vertices.size())) indices.push_back(i);
    indices.resize(indices.size() / 3 * 3);
    if (vertices.empty() || indices.empty()) return;
    SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, nullptr, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SceneRenderer::drawText(const Text& text, const Rect& rect, float alpha, float scale) {
    if (text.text().empty()) return;
    Color base = text.color;
    base.a *= alpha;
    if (base.a <= 0.0f) return;
    // Lines of runs, each line centred in the rectangle, the block centred vertically.
    const SDL_FRect box = flip(rect, height_);
    std::vector<std::vector<const CachedText*>> lines(1);
    std::vector<TextRun> runs = ParseRichText(text.text(), base, text.fontSize);
    for (size_t i = 0; i < runs.size(); ++i) {
        const TextRun& run = runs[i];
        if (run.newLine) lines.emplace_back();
        if (run.text.empty()) continue;
        Color c = run.color;
        if (!(c == base)) c.a *= alpha; // a tag's own colour fades with its groups too
        const int px =
            std::clamp(static_cast<int>(std::lround(static_cast<float>(run.size) * scale * pixelScale_)), 4, 400);
        // A line of one run wider than the rectangle wraps inside it, as the platform's labels do.
        const bool alone = lines.back().empty() && (i + 1 == runs.size() || runs[i + 1].newLine);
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
        if (h == 0) h = static_cast<float>(text.fontSize) * scale;
        sizes.push_back({w, h});
        total += h;
    }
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

void SceneRenderer::drawLabel(const std::string& text, Vector2 center, int size, Color color) {
    const CachedText& t = texts_.Get(text, static_cast<int>(std::lround(float(size) * pixelScale_)), packRgba(color));
    if (!t.texture) return;
    const float w = float(t.width) / pixelScale_, h = float(t.height) / pixelScale_;
    const SDL_FRect dst{center.x - w / 2, center.y - h / 2, w, h};
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 110);
    const SDL_FRect back{dst.x - 4, dst.y, dst.w + 8, dst.h};
    SDL_RenderFillRectF(renderer_, &back);
    SDL_RenderCopyF(renderer_, t.texture, nullptr, &dst);
}

} // namespace engine::window
