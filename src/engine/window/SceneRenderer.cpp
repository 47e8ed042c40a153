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
#include "engine/presentation/ParticleSystem.h"
#include "engine/presentation/Renderer.h"
#include "engine/presentation/TextMesh.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/MeshGraphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/window/ArtSet.h"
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
    texts_.EndFrame();
}

void SceneRenderer::collectWorld(const Camera& camera) {
    shapes_.clear();
    labels_.clear();
    auto project = [&](Vector3 p, Vector2& out, float& depth) {
        const Vector3 s = camera.WorldToScreenPoint(p);
        if (s.z <= camera.nearClipPlane) return false;
        out = {s.x, height_ - s.y};
        depth = s.z;
        return true;
    };
    auto disc = [&](Vector3 center, float radius, Color color) {
        Vector2 c, edge;
        float depth = 0, edgeDepth = 0;
        if (!project(center, c, depth)) return;
        const Vector3 right = camera.transform()->right();
        if (!project(center + right * radius, edge, edgeDepth)) return;
        const float r = std::max(2.0f, std::hypot(edge.x - c.x, edge.y - c.y));
        Shape shape{depth, {}, color};
        for (int i = 0; i < kDiscSides; ++i) {
            const float a = 6.2831853f * static_cast<float>(i) / kDiscSides;
            shape.points.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
        }
        shapes_.push_back(std::move(shape));
    };
    // A picture over a footprint on the plane through `base`: half extents along the rotation's x and z.
    auto footprint = [&](const ArtEntry* art, Vector3 base, const Quaternion& rotation, float hx, float hz) {
        Shape shape{0, {}, {1, 1, 1, 1}, art, static_cast<int>(art->layer)};
        const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (const auto& c : corners) {
            Vector2 p;
            float depth = 0;
            if (!project(base + rotation * Vector3{c[0] * hx, 0, c[1] * hz}, p, depth)) return;
            shape.points.push_back(p);
            shape.depth += depth / 4.0f;
        }
        shapes_.push_back(std::move(shape));
    };
    // The walkable floor under everything (farthest first would not hold for a floor that reaches
    // under the camera): its rectangles on the ground plane, cut at the near plane by clamping.
    if (const WalkableArea* area = WalkableArea::Current()) {
        for (const WalkableArea::Rect& r : area->rects) {
            Shape floor{std::numeric_limits<float>::max(), {}, kFloor};
            floor.layer = -1;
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
    const ArtSet& set = ArtSet::Current();
    for (const auto& object : World::Get().objects()) {
        GameObject* g = object.get();
        if (!g->activeInHierarchy() || g->isDestroyPending()) continue;
        if (auto* label = g->GetComponent<TextMesh>(); label && !label->text.empty()) {
            Vector2 at;
            float depth = 0;
            if (project(g->transform()->position(), at, depth)) labels_.push_back({label->text, at});
        }
        if (g->GetComponent<RectTransform>()) {
            // A template's own canvas node (a station's timer) stands over the world; the
            // canvases draw the rest of the UI.
            const Image* image = g->GetComponent<Image>();
            if (!image || image->sprite.empty() || g->GetComponentInParent<Canvas>()) continue;
            const ArtEntry* art = set.Find(image->sprite);
            const RectTransform* rt = RectTransform::Of(g);
            Vector2 c, edge;
            float depth = 0, edgeDepth = 0;
            if (!art || art->file.empty() || !rt || !project(g->transform()->position(), c, depth)) continue;
            if (!project(g->transform()->position() + camera.transform()->right(), edge, edgeDepth)) continue;
            const float perMetre = std::hypot(edge.x - c.x, edge.y - c.y), unit = 0.01f; // a canvas unit is 1 cm
            const float hw = rt->sizeDelta.x * unit * perMetre / 2, hh = rt->sizeDelta.y * unit * perMetre / 2;
            Shape bar{depth,
                      {{c.x - hw, c.y + hh}, {c.x + hw, c.y + hh}, {c.x + hw, c.y - hh}, {c.x - hw, c.y - hh}},
                      image->color,
                      art,
                      static_cast<int>(ArtLayer::Effect)};
            bar.fill = std::clamp(image->fillAmount, 0.0f, 1.0f);
            shapes_.push_back(std::move(bar));
            continue;
        }
        if (auto* effect = g->GetComponent<ParticleSystem>(); effect && !effect->isPlaying()) continue;
        const ArtEntry* art = worldArt_.Find(*g);
        if (art && art->file.empty()) continue; // drawn by another object, or not at all
        Color color = TagColor(g->tag());
        bool drawn = false;
        for (Collider* collider : g->GetComponents<Collider>()) {
            if (!collider->participates()) continue;
            drawn = true;
            const detail::WorldShape& ws = collider->worldShape();
            if (art) {
                const Vector3 base = ws.center - ws.rotation * Vector3{0, ws.half.y, 0};
                footprint(art, base, ws.rotation, ws.half.x, ws.half.z);
                break;
            }
            color.a = collider->isTrigger ? kTriggerAlpha : kSolidAlpha;
            if (ws.shape == detail::ShapeKind::Sphere) {
                disc(ws.center, ws.half.x, color);
                continue;
            }
            // The box's outline on screen: the hull of its eight corners, whatever the view.
            Shape shape{0, {}, color};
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
        if (art) {
            const Vector2 size{art->size.x > 0 ? art->size.x : 1.0f, art->size.y > 0 ? art->size.y : 1.0f};
            footprint(art, g->transform()->position(), g->transform()->rotation(), size.x * std::fabs(scale.x) / 2,
                      size.y * std::fabs(scale.z) / 2);
            continue;
        }
        const float size = std::max({0.3f, std::fabs(scale.x), std::fabs(scale.z)}) * 0.5f;
        if (g->GetComponent<NavMeshAgent>()) {
            color.a = 1.0f;
            disc(g->transform()->position(), 0.4f, color);
        } else if (auto* r = g->GetComponent<Renderer>(); r && r->visible()) {
            color.a = kSolidAlpha;
            disc(g->transform()->position(), size, color);
        }
    }
    std::stable_sort(shapes_.begin(), shapes_.end(), [](const Shape& a, const Shape& b) {
        return a.layer != b.layer ? a.layer < b.layer : a.depth > b.depth;
    });
}

void SceneRenderer::DrawWorld() {
    const Camera* camera = Camera::main();
    if (!camera) return;
    sprites_.NewFrame();
    collectWorld(*camera);
    for (const Shape& s : shapes_) s.art ? drawArt(s) : drawShape(s);
    // Labels last, so that nothing covers them.
    for (const Label& l : labels_) drawLabel(l.text, l.at, 24, {1, 1, 1, 1});
}

void SceneRenderer::drawArt(const Shape& shape) {
    const Vector2 o = shape.points[0], ex = shape.points[1] - o, ez = shape.points[3] - o;
    const float lx = std::hypot(ex.x, ex.y), lz = std::hypot(ez.x, ez.y);
    if (lx < 1 || lz < 1) return;
    // A footprint along the screen's axes is a plain copy of the picture drawn turned.
    int turns = -1;
    const float tx = 0.01f * lx, tz = 0.01f * lz;
    if (std::fabs(ex.y) < tx && std::fabs(ez.x) < tz)
        turns = ex.x > 0 && ez.y < 0 ? 0 : ex.x < 0 && ez.y > 0 ? 2 : -1;
    else if (std::fabs(ex.x) < tx && std::fabs(ez.y) < tz)
        turns = ex.y > 0 && ez.x > 0 ? 1 : ex.y < 0 && ez.x < 0 ? 3 : -1;
    const int w = static_cast<int>(std::lround(lx * pixelScale_)), h = static_cast<int>(std::lround(lz * pixelScale_));
    SDL_Texture* texture = sprites_.Art(shape.art->file, w, h, std::max(turns, 0));
    if (!texture) return drawShape({shape.depth, shape.points, SpriteCache::PlaceholderColor(shape.art->file)});
    const SDL_Color c = sdlColor(shape.color);
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    if (turns >= 0) {
        float minX = o.x, minY = o.y, maxX = o.x, maxY = o.y;
        for (const Vector2& p : shape.points)
            minX = std::min(minX, p.x), minY = std::min(minY, p.y), maxX = std::max(maxX, p.x),
            maxY = std::max(maxY, p.y);
        SDL_FRect dst{minX, minY, maxX - minX, maxY - minY};
        if (shape.fill < 1.0f) {
            int tw = 0, th = 0;
            SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
            const SDL_Rect src{0, 0, static_cast<int>(static_cast<float>(tw) * shape.fill), th};
            dst.w *= shape.fill;
            SDL_RenderCopyF(renderer_, texture, &src, &dst);
        } else {
            SDL_RenderCopyF(renderer_, texture, nullptr, &dst);
        }
        return;
    }
    // Any other turn: the picture's corners on the footprint's, as two triangles.
    const SDL_Color white{255, 255, 255, 255};
    const float uv[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = {{shape.points[i].x, shape.points[i].y}, white, {uv[i][0], uv[i][1]}};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, texture, v, 4, indices, 6);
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
    if (SDL_Texture* texture = sprites_.Get(image.sprite, static_cast<int>(std::lround(rect.width * pixelScale_)),
                                            static_cast<int>(std::lround(rect.height * pixelScale_)))) {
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
