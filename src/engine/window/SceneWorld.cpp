// Drawing the world through the main camera: art over footprints, placeholders, the game's labels.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/NavMeshAgent.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/WalkableArea.h"
#include "engine/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Ray.h"
#include "engine/presentation/Camera.h"
#include "engine/presentation/ParticleSystem.h"
#include "engine/presentation/Renderer.h"
#include "engine/presentation/TextMesh.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/window/ArtSet.h"
#include "engine/window/SceneRenderer.h"
#include "engine/window/SdlColor.h"

namespace engine::window {
namespace {

// Turns the live objects of the world into flat screen shapes and paints them back to front.
// DrawWorld finds the main camera, has collectWorld fill shapes_ and labels_, then hands each
// shape to drawArt when it has a picture and to drawShape when it has not. collectWorld does the
// projecting and sorting, so the drawing methods work purely in screen coordinates with y pointing
// down. Both lists are rebuilt on each call, while drawnArt_ and placeholders_ gather what was
// shown with art and what was shown without.
constexpr Color kFloor{0.64f, 0.62f, 0.56f, 1.0f}; // the yard
constexpr Color kRoad{0.3f, 0.32f, 0.35f, 1.0f};
// Becomes byte 115 in sdlColor (0.45 * 255 + 0.5, cut down), so drawShape blends triggers. Solids
// reach 255 and take the unblended path.
constexpr float kTriggerAlpha = 0.45f;
constexpr float kSolidAlpha = 1.0f;
constexpr int kDiscSides = 16;

// Andrew's monotone chain; the points come back counter-clockwise without the repeated first one.
std::vector<Vector2> convexHull(std::vector<Vector2> p) {
    // The chain needs the points ordered by x, then by y; the two passes below walk this order
    // forwards and backwards.
    std::sort(p.begin(), p.end(), [](Vector2 a, Vector2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    if (p.size() < 3) return p;
    // Positive when o, a, b turn left. Both passes drop the middle point at zero or below, so
    // points lying along a straight edge vanish from the hull too.
    auto cross = [](Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); };
    // Room for both passes before the cut at the end; k counts the entries in use.
    std::vector<Vector2> hull(2 * p.size());
    size_t k = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], p[i]) <= 0) --k;
        hull[k++] = p[i];
    }
    // The way back starts at the point before the last, which is already on the hull. t keeps this
    // pass from popping anything of the first chain.
    for (size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && cross(hull[k - 2], hull[k - 1], p[i - 1]) <= 0) --k;
        hull[k++] = p[i - 1];
    }
    // The way back ends on p[0], which also opened the hull, so the last entry is cut off.
    hull.resize(k - 1);
    return hull;
}

// True when every point lies inside the convex polygon (either winding).
bool covers(const std::vector<Vector2>& polygon, std::initializer_list<Vector2> points) {
    // Walks the edges for each point and compares the sides it falls on. The first nonzero side
    // sets the expected sign, which is why the winding doesn't matter; one edge with the other
    // sign ends the test.
    for (const Vector2& p : points) {
        int sign = 0;
        for (size_t i = 0; i < polygon.size(); ++i) {
            const Vector2 a = polygon[i], b = polygon[(i + 1) % polygon.size()];
            const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
            const int s = cross > 0 ? 1 : cross < 0 ? -1 : 0;
            // A point exactly on an edge's line favours neither side, so a screen corner touching
            // the floor's edge still counts as covered.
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

// Turns the entries noted by drawArt into file names; entries that share a file come out once.
std::set<std::string> SceneRenderer::drawnArt() const {
    std::set<std::string> files;
    for (const ArtEntry* art : drawnArt_) files.insert(art->file);
    return files;
}

// Order matters here: floors first, then the objects, then one sort over everything. An object
// yields UI-style art, a picture over its footprint, collider outlines or a plain disc, and may
// add a label besides.
void SceneRenderer::collectWorld(const Camera& camera) {
    shapes_.clear();
    labels_.clear();
    // Gives the screen point and the distance from the camera, or false for a point at or before
    // the near plane, where the projection is no use. The camera's y runs upwards and SDL's
    // downwards: with height_ 720, a y of 700 becomes 20.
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
        // At least two pixels, so that far objects remain visible.
        const float r = std::max(2.0f, std::hypot(edge.x - c.x, edge.y - c.y));
        Shape shape{depth, {}, color};
        for (int i = 0; i < kDiscSides; ++i) {
            // Steps of 22.5 degrees; the full turn is left out because drawShape closes the
            // outline itself.
            const float a = 6.2831853f * static_cast<float>(i) / kDiscSides;
            shape.points.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
        }
        shapes_.push_back(std::move(shape));
    };
    // A picture over a footprint on the plane through `base`: half extents along the rotation's x and z.
    auto footprint = [&](const ArtEntry* art, Vector3 base, const Quaternion& rotation, float hx, float hz) {
        Shape shape{0, {}, {1, 1, 1, 1}, art, static_cast<int>(art->layer)};
        // This order is a contract with drawArt, which takes point 0 to point 1 as the picture's x
        // edge and point 0 to point 3 as its z edge.
        const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (const auto& c : corners) {
            Vector2 p;
            float depth = 0;
            // One corner that can't be projected drops the whole picture, since drawArt needs four
            // points.
            if (!project(base + rotation * Vector3{c[0] * hx, 0, c[1] * hz}, p, depth)) return;
            shape.points.push_back(p);
            // The mean of the four corner depths is what the sort compares.
            shape.depth += depth / 4.0f;
        }
        shapes_.push_back(std::move(shape));
    };
    // The walkable floor under everything (farthest first would not hold for a floor that reaches
    // under the camera): its rectangles on the ground plane, cut to the ground the screen shows
    // (the software renderer fills far-off corners badly). The first is the prison's ground, the
    // others (the van road) are paved.
    if (const WalkableArea* area = WalkableArea::Current()) {
        // Starts inside out, so the first corner hit sets both ends of each range.
        float seenMinX = std::numeric_limits<float>::max(), seenMinZ = seenMinX;
        float seenMaxX = std::numeric_limits<float>::lowest(), seenMaxZ = seenMaxX;
        const float w = static_cast<float>(Screen::width());
        bool seen = true;
        for (Vector2 corner : {Vector2{0, 0}, Vector2{w, 0}, Vector2{0, height_}, Vector2{w, height_}}) {
            const Ray ray = camera.ScreenPointToRay(corner);
            // A ray almost level with the ground has no useful hit. `seen` then turns false and
            // the rectangles are used uncut.
            if (std::fabs(ray.direction.y) < 1e-4f) {
                seen = false;
                break;
            }
            // The distance at which the ray reaches y = 0: from a height of 10 with direction.y of
            // -0.5 it is 20.
            const Vector3 p = ray.GetPoint(-ray.origin.y / ray.direction.y);
            seenMinX = std::min(seenMinX, p.x), seenMaxX = std::max(seenMaxX, p.x);
            seenMinZ = std::min(seenMinZ, p.z), seenMaxZ = std::max(seenMaxZ, p.z);
        }
        for (size_t i = 0; i < area->rects().size(); ++i) {
            WalkableArea::Rect r = area->rects()[i];
            if (seen) {
                // One unit of margin keeps the cut edges, and the outline drawShape puts on them,
                // outside the view.
                r.minX = std::max(r.minX, seenMinX - 1), r.maxX = std::min(r.maxX, seenMaxX + 1);
                r.minZ = std::max(r.minZ, seenMinZ - 1), r.maxZ = std::min(r.maxZ, seenMaxZ + 1);
                // Nothing is left after the cut, so this rectangle lies outside the view.
                if (r.minX >= r.maxX || r.minZ >= r.maxZ) continue;
            }
            // Floors share one depth and layer -1, so the stable sort leaves them in the order of
            // rects(): where they overlap, a road is painted over the first rectangle.
            Shape floor{std::numeric_limits<float>::max(), {}, i == 0 ? kFloor : kRoad};
            floor.layer = -1;
            const Vector3 corners[4] = {
                {r.minX, 0, r.minZ}, {r.maxX, 0, r.minZ}, {r.maxX, 0, r.maxZ}, {r.minX, 0, r.maxZ}};
            bool visible = true;
            for (const Vector3& c : corners) {
                Vector2 p;
                float depth = 0;
                // After the first failure the remaining corners are no longer projected; the
                // points pushed then are meaningless, but the shape is dropped as well.
                visible = visible && project(c, p, depth);
                floor.points.push_back(p);
            }
            if (visible) shapes_.push_back(std::move(floor));
        }
    }
    const ArtSet& set = ArtSet::Current();
    for (const auto& object : World::Get().objects()) {
        GameObject* g = object.get();
        // Objects waiting to be destroyed are still in the list, but must not be shown.
        if (!g->activeInHierarchy() || g->isDestroyPending()) continue;
        if (g->GetComponent<RectTransform>()) {
            // A template's own canvas node (a station's timer) stands over the world; the
            // canvases draw the rest of the UI.
            const Image* image = g->GetComponent<Image>();
            // Nodes under a Canvas are skipped here, or they would be drawn a second time with the
            // UI.
            if (!image || image->sprite.empty() || g->GetComponentInParent<Canvas>()) continue;
            const ArtEntry* art = set.Find(image->sprite);
            const RectTransform* rt = RectTransform::Of(g);
            Vector2 c, edge;
            float depth = 0, edgeDepth = 0;
            if (!art || art->file.empty() || !rt || !project(g->transform()->position(), c, depth)) continue;
            if (!project(g->transform()->position() + camera.transform()->right(), edge, edgeDepth)) continue;
            // The pixel distance between the position and a point one unit to the camera's right
            // gives the scale at this depth. At 100 pixels a metre, a sizeDelta.x of 120 makes hw
            // 60.
            const float perMetre = std::hypot(edge.x - c.x, edge.y - c.y), unit = 0.01f; // a canvas unit is 1 cm
            const float hw = rt->sizeDelta.x * unit * perMetre / 2, hh = rt->sizeDelta.y * unit * perMetre / 2;
            // Starts at the bottom left, as a footprint seen from above does, so drawArt finds an
            // unturned picture. The bar always faces the screen, whatever its object's rotation.
            Shape bar{depth,
                      {{c.x - hw, c.y + hh}, {c.x + hw, c.y + hh}, {c.x + hw, c.y - hh}, {c.x - hw, c.y - hh}},
                      image->color,
                      art,
                      static_cast<int>(ArtLayer::Effect)};
            // Kept within 0 to 1 because drawArt multiplies the source and target widths by it.
            bar.fill = std::clamp(image->fillAmount, 0.0f, 1.0f);
            shapes_.push_back(std::move(bar));
            continue;
        }
        // Null means no entry, which leads to a placeholder; an entry with an empty file means
        // that nothing is drawn. The branches below depend on this difference.
        const ArtEntry* art = worldArt_.Find(*g);
        if (auto* label = g->GetComponent<TextMesh>(); label && !label->text.empty()) {
            // The game's own label; beside the picture of its object (a money popup's coin).
            Vector2 at, edge;
            float depth = 0, edgeDepth = 0;
            const Vector3 p = g->transform()->position();
            if (project(p, at, depth)) {
                // Half the picture's width in pixels: at 80 pixels a metre and a size.x of 0.5 the
                // text moves by 20. It stays 0 without a picture.
                float shift = 0;
                if (art && !art->file.empty() && project(p + camera.transform()->right(), edge, edgeDepth))
                    shift = std::hypot(edge.x - at.x, edge.y - at.y) * art->size.x / 2;
                labels_.push_back({label->text, at, shift});
            }
        }
        // Comes after the label, so an object without a picture of its own can still show its
        // text.
        if (art && art->file.empty()) continue; // drawn by another object, or not at all
        if (auto* effect = g->GetComponent<ParticleSystem>()) {
            // Effects show while they play; a one-shot only for its while after the play.
            if (!effect->isPlaying() || !art) continue;
            // Zero seconds sets no limit: such an effect shows for as long as it plays.
            if (art->seconds > 0 && Time::time() - effect->playedAt() > art->seconds) continue;
        }
        Color color = TagColor(g->tag());
        bool drawn = false;
        for (Collider* collider : g->GetComponents<Collider>()) {
            if (!collider->participates()) continue;
            // Set before the shape is projected, so an object whose collider is out of view
            // doesn't fall through to the disc below.
            drawn = true;
            const detail::WorldShape& ws = collider->worldShape();
            if (art) {
                // Half the height down along the shape's own up axis: the picture lies on the
                // bottom face, also when the object is tilted.
                const Vector3 base = ws.center - ws.rotation * Vector3{0, ws.half.y, 0};
                footprint(art, base, ws.rotation, ws.half.x, ws.half.z);
                // One picture an object, on its first participating collider. Without art, each
                // participating collider gets its own shape.
                break;
            }
            // Set anew each time, as one object may mix triggers and solid colliders.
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
                // The three bits of k choose the signs: k = 5 is +x, -y, +z. Counting 0 to 7
                // reaches each corner once.
                const Vector3 local{(k & 1 ? 1 : -1) * ws.half.x, (k & 2 ? 1 : -1) * ws.half.y,
                                    (k & 4 ? 1 : -1) * ws.half.z};
                Vector2 p;
                float depth = 0;
                visible = project(ws.center + ws.rotation * local, p, depth);
                depthSum += depth;
                shape.points.push_back(p);
            }
            // With a corner at or before the near plane the hull would be wrong, so the box is
            // left out.
            if (!visible) continue;
            shape.depth = depthSum / 8.0f;
            shape.points = convexHull(std::move(shape.points));
            shapes_.push_back(std::move(shape));
        }
        // Noted by model path, so that models still without art can be listed.
        if (drawn && !art) placeholders_.insert(WorldArt::ModelPath(*g));
        if (drawn) continue;
        const Vector3 scale = g->transform()->lossyScale();
        if (art) {
            // Without a collider the size comes from the art entry, 1 where it gives none, times
            // the object's scale: a size.x of 2 at scale 1.5 gives a half extent of 1.5.
            const Vector2 size{art->size.x > 0 ? art->size.x : 1.0f, art->size.y > 0 ? art->size.y : 1.0f};
            footprint(art, g->transform()->position(), g->transform()->rotation(), size.x * std::fabs(scale.x) / 2,
                      size.y * std::fabs(scale.z) / 2);
            continue;
        }
        // Used as a radius: never below 0.15, however small the scale. Height plays no part.
        const float size = std::max({0.3f, std::fabs(scale.x), std::fabs(scale.z)}) * 0.5f;
        // Agents get a disc of fixed radius even without a Renderer; other objects need a visible
        // one.
        const bool agent = g->GetComponent<NavMeshAgent>() != nullptr;
        const Renderer* body = agent ? nullptr : g->GetComponent<Renderer>();
        if (agent || (body && body->visible())) placeholders_.insert(WorldArt::ModelPath(*g));
        if (agent) {
            color.a = 1.0f;
            disc(g->transform()->position(), 0.4f, color);
        } else if (auto* r = g->GetComponent<Renderer>(); r && r->visible()) {
            color.a = kSolidAlpha;
            disc(g->transform()->position(), size, color);
        }
    }
    // Painter's order: lower layers first and, within a layer, the farthest first, so nearer
    // shapes cover those behind. Equal shapes keep the order they were collected in.
    std::stable_sort(shapes_.begin(), shapes_.end(), [](const Shape& a, const Shape& b) {
        return a.layer != b.layer ? a.layer < b.layer : a.depth > b.depth;
    });
}

void SceneRenderer::DrawWorld() {
    const Camera* camera = Camera::main();
    if (!camera) return;
    // Must come before the first drawArt, which spends the cache's allowance of new drawings;
    // without the reset, changed sizes would keep getting the nearest old picture.
    sprites_.NewFrame();
    collectWorld(*camera);
    for (const Shape& s : shapes_) s.art ? drawArt(s) : drawShape(s);
    // Labels last, so that nothing covers them.
    for (const Label& l : labels_) drawLabel(l.text, l.at, 24, {1, 1, 1, 1}, l.shift);
}

void SceneRenderer::drawArt(const Shape& shape) {
    // Relies on the corner order set in collectWorld: ex runs along the picture's width, ez from
    // its bottom to its top.
    const Vector2 o = shape.points[0], ex = shape.points[1] - o, ez = shape.points[3] - o;
    const float lx = std::hypot(ex.x, ex.y), lz = std::hypot(ez.x, ez.y);
    // Less than a pixel on either side shows nothing and would only cost a texture.
    if (lx < 1 || lz < 1) return;
    // A footprint along the screen's axes is a plain copy of the picture drawn turned.
    int turns = -1;
    // One percent of the edge counts as straight: an edge 200 pixels long may lean by less than 2.
    // Mirrored footprints match no case, keep -1 and go to the triangles.
    const float tx = 0.01f * lx, tz = 0.01f * lz;
    if (std::fabs(ex.y) < tx && std::fabs(ez.x) < tz)
        turns = ex.x > 0 && ez.y < 0 ? 0 : ex.x < 0 && ez.y > 0 ? 2 : -1;
    else if (std::fabs(ex.x) < tx && std::fabs(ez.y) < tz)
        turns = ex.y > 0 && ez.x > 0 ? 1 : ex.y < 0 && ez.x < 0 ? 3 : -1;
    const int w = static_cast<int>(std::lround(lx * pixelScale_)), h = static_cast<int>(std::lround(lz * pixelScale_));
    SDL_Texture* texture = sprites_.Art(shape.art->file, w, h, std::max(turns, 0));
    // Noted before the texture is checked, so art that can't be drawn is listed too.
    drawnArt_.insert(shape.art);
    // The temporary shape carries no art, only the same outline in a colour made from the file
    // name.
    if (!texture) return drawShape({shape.depth, shape.points, SpriteCache::PlaceholderColor(shape.art->file)});
    const SDL_Color c = sdlColor(shape.color);
    // The tint stays on the cached texture, which other shapes may share, so it is set before each
    // use.
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    if (turns >= 0) {
        // The corner that comes first depends on the turn, so the target is the box around all
        // four.
        float minX = o.x, minY = o.y, maxX = o.x, maxY = o.y;
        for (const Vector2& p : shape.points)
            minX = std::min(minX, p.x), minY = std::min(minY, p.y), maxX = std::max(maxX, p.x),
            maxY = std::max(maxY, p.y);
        SDL_FRect dst{minX, minY, maxX - minX, maxY - minY};
        if (shape.fill < 1.0f) {
            int tw = 0, th = 0;
            SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
            // The same share is cut from source and target, so a partly filled bar is cropped and
            // not squeezed: a texture 200 wide at fill 0.25 gives its left 50 columns.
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
    // Texture rows count downwards, so v = 1 puts the picture's bottom on the -z corners, just as
    // in the unturned copy.
    const float uv[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = {{shape.points[i].x, shape.points[i].y}, white, {uv[i][0], uv[i][1]}};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, texture, v, 4, indices, 6);
}

void SceneRenderer::drawShape(const Shape& shape) {
    // Fewer than three points enclose no area; a hull seen edge-on can shrink to that.
    if (shape.points.size() < 3) return;
    const SDL_Color c = sdlColor(shape.color);
    // An opaque shape that covers the whole screen (the floor seen from above) is a plain fill,
    // many times faster than its triangles in the software renderer.
    const float w = static_cast<float>(Screen::width());
    // For a convex shape the four screen corners are enough: if they are inside, so is everything
    // between them.
    if (c.a == 255 && covers(shape.points, {{0, 0}, {w, 0}, {w, height_}, {0, height_}})) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
        SDL_RenderFillRect(renderer_, nullptr);
        // Blending is the state left behind on both ways out, whatever this shape needed.
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        return;
    }
    std::vector<SDL_Vertex> vertices;
    vertices.reserve(shape.points.size());
    for (const Vector2& p : shape.points) vertices.push_back({{p.x, p.y}, c, {0, 0}});
    std::vector<int> indices;
    // A fan from point 0: five points give (0,1,2), (0,2,3), (0,3,4). It fills the shape correctly
    // only because the outlines passed in are convex.
    for (size_t i = 1; i + 1 < shape.points.size(); ++i) indices.insert(indices.end(), {0, int(i), int(i + 1)});
    // Opaque shapes skip blending: the software renderer then fills whole rows at once.
    SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, nullptr, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
    std::vector<SDL_FPoint> outline;
    for (const Vector2& p : shape.points) outline.push_back({p.x, p.y});
    // SDL joins neighbouring points only, so the first is repeated to close the line.
    outline.push_back(outline.front());
    // Half as bright as the fill and opaque, so even a translucent trigger has a clear edge.
    SDL_SetRenderDrawColor(renderer_, c.r / 2, c.g / 2, c.b / 2, 255);
    SDL_RenderDrawLinesF(renderer_, outline.data(), static_cast<int>(outline.size()));
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

} // namespace engine::window
