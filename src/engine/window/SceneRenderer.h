// Draws the running world into an SDL renderer: the scene through the main camera, then every canvas.
#pragma once

#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/Math.h"
#include "engine/ui/Graphic.h"
#include "engine/window/BlendFill.h"
#include "engine/window/SpriteCache.h"
#include "engine/window/TextCache.h"
#include "engine/window/WorldArt.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace engine {
class Camera;
class Image;
class MeshGraphic;
class Text;
struct Rect;
} // namespace engine

namespace engine::window {

// The renderer's output is Screen::width x Screen::height pixels (the canvas's screen); a window
// scales that to fit. The world is drawn flat on the ground as the main camera sees it: an object
// with art (see ArtSet; WorldArt names it) shows its picture over its footprint (its box
// collider's base, else the table's size), turned as its transform faces; floors first, then
// furniture, characters and effects, each farthest first. Particle effects show only while they
// play. Things without art keep a placeholder: each collider's box or sphere, each visible
// renderer as a small disc, walkers (navigation agents) as discs, coloured by tag. The game's
// 3D labels (line names, money popups) are drawn over the world; station timers (images of a
// template's own canvas node) stand over their stations. Then the canvases in hit order, each in
// hierarchy order, with group alpha, image tint and sprite (its art at the rectangle's size, else
// a PNG, else a placeholder tinted from the sprite name), rich text and the triangles of
// mesh graphics (MeshGraphic) in their colour.
class SceneRenderer {
public:
    explicit SceneRenderer(SDL_Renderer* renderer);

    // Output pixels per screen pixel, when the renderer itself scales (SDL_RenderSetScale): texts
    // are then made at the output's size, so that they stay sharp.
    void setPixelScale(float scale) { pixelScale_ = scale > 0 ? scale : 1.0f; }
    // The surface a software renderer draws on, when the caller owns it: whole-screen translucent
    // fills are then made by table (see BlendFill), with the same pixels.
    void setSurface(SDL_Surface* surface) { surface_ = surface; }
    void Draw();
    void DrawWorld();
    void DrawCanvases();

    static Color TagColor(const std::string& tag);
    // What the last frame drew: the art files, and what went without art as a placeholder (world
    // things by model path, sprites by name).
    std::set<std::string> drawnArt() const;
    const std::set<std::string>& placeholders() const { return placeholders_; }
    TextCache& texts() { return texts_; }

private:
    struct Shape {
        float depth;
        std::vector<Vector2> points; // screen, y down; a convex outline, or an art's four corners
        Color color;
        const ArtEntry* art = nullptr; // points: (-x,-z), (+x,-z), (+x,+z), (-x,+z) of its footprint
        int layer = 1;
        float fill = 1.0f; // the part drawn from the left (a timer's bar)
    };
    struct Label {
        std::string text;
        Vector2 at;
        float shift = 0; // starts this far right of `at` (beside a picture) when above 0; else centred
    };
    void collectWorld(const Camera& camera);
    void drawShape(const Shape& shape);
    void drawArt(const Shape& shape);
    void drawImage(const Image& image, const Rect& rect, float alpha);
    void drawText(const Text& text, const Rect& rect, float alpha, float scale);
    void drawMesh(MeshGraphic& graphic, float alpha);
    void drawLabel(const std::string& text, Vector2 center, int size, Color color, float shift = 0);

    SDL_Renderer* renderer_;
    SDL_Surface* surface_ = nullptr;
    BlendFill blend_;
    SpriteCache sprites_;
    TextCache texts_;
    WorldArt worldArt_;
    std::vector<Shape> shapes_;
    std::vector<Label> labels_;
    std::unordered_set<const ArtEntry*> drawnArt_;
    std::set<std::string> placeholders_;
    float height_ = 0;
    float pixelScale_ = 1.0f;
};

} // namespace engine::window
