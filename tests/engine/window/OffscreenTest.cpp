// Offscreen drawing of a small scene: canvas widgets where their rectangles are, groups fading them,
// the world through the main camera under the canvas.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/physics/Collider.h"
#include "engine/presentation/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/MeshGraphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/window/Offscreen.h"
#include "engine/window/SpriteCache.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

class OffscreenTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Screen::SetResolution(200, 400);
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>()->setScaleFactor(1.0f);
        panel = widget("panel", {0, 0}, {100, 100});
        image = panel->AddComponent<Image>();
        image->sprite = "panel_bg";
    }
    GameObject* widget(const char* name, Vector2 at, Vector2 size) {
        GameObject* g = GameObject::Create(name, canvas);
        auto* rt = g->AddComponent<RectTransform>();
        rt->setAnchorMin({0, 0});
        rt->setAnchorMax({0, 0});
        rt->setPivot({0, 0});
        rt->setAnchoredPosition(at);
        rt->setSizeDelta(size);
        return g;
    }
    // The pixel at a screen point (origin bottom-left), as RGBA bytes.
    static SDL_Color pixel(const window::Offscreen& target, int x, int y) {
        SDL_Surface* s = target.surface();
        const auto* row = static_cast<const Uint8*>(s->pixels) + (s->h - 1 - y) * s->pitch;
        SDL_Color c;
        SDL_GetRGBA(*reinterpret_cast<const Uint32*>(row + x * 4), s->format, &c.r, &c.g, &c.b, &c.a);
        return c;
    }
    static Uint8 byte(float v) { return static_cast<Uint8>(v * 255.0f + 0.5f); }
    GameObject* canvas = nullptr;
    GameObject* panel = nullptr;
    Image* image = nullptr;
};

TEST_F(OffscreenTest, ImagesFillTheirRectanglesAndGroupsFadeThem) {
    window::Offscreen target;
    ASSERT_TRUE(target.ok()) << target.error();
    EXPECT_EQ(target.surface()->w, 200);
    EXPECT_EQ(target.surface()->h, 400);
    driver.step();
    target.Render();
    const Color expected = window::SpriteCache::PlaceholderColor("panel_bg");
    const SDL_Color inside = pixel(target, 50, 50);
    EXPECT_NEAR(inside.r, byte(expected.r), 1);
    EXPECT_NEAR(inside.g, byte(expected.g), 1);
    const SDL_Color outside = pixel(target, 150, 300);
    EXPECT_FALSE(outside.r == inside.r && outside.g == inside.g && outside.b == inside.b);

    panel->AddComponent<CanvasGroup>()->alpha = 0.0f;
    driver.step();
    target.Render();
    const SDL_Color faded = pixel(target, 50, 50);
    EXPECT_EQ(faded.r, outside.r);
    EXPECT_EQ(faded.g, outside.g);
}

TEST_F(OffscreenTest, TextIsDrawnInsideItsRectangle) {
    GameObject* label = widget("label", {0, 200}, {200, 100});
    auto* text = label->AddComponent<Text>();
    text->setText("<color=#ff0000>中文</color> Text 繁體");
    text->fontSize = 40;
    driver.step();
    window::Offscreen target;
    ASSERT_TRUE(target.ok()) << target.error();
    target.Render();
    int red = 0;
    for (int y = 200; y < 300; ++y)
        for (int x = 0; x < 200; ++x) {
            const SDL_Color c = pixel(target, x, y);
            if (c.r > 200 && c.g < 80 && c.b < 80) ++red;
        }
    EXPECT_GT(red, 20); // the red run shows
}

// A label's transparent indent holds its place and a long text after it still wraps inside the rectangle;
// tabs are white space.
TEST_F(OffscreenTest, TextAfterATransparentIndentWrapsInsideItsRectangleAndTabsAreBlank) {
    GameObject* label = widget("label", {40, 150}, {120, 200});
    auto* text = label->AddComponent<Text>();
    text->setText("<color=#FFFFFF00>__</color>Smoke somewhere in the prison: someone is smoking in secret again.");
    text->fontSize = 18;
    driver.step();
    window::Offscreen target;
    ASSERT_TRUE(target.ok()) << target.error();
    target.Render();
    int outside = 0, top = -1, bottom = 400;
    for (int y = 150; y < 350; ++y)
        for (int x = 0; x < 200; ++x) {
            const SDL_Color c = pixel(target, x, y);
            if (c.r < 200 || c.g < 200 || c.b < 200) continue;
            if (x < 36 || x > 164) ++outside;
            top = std::max(top, y);
            bottom = std::min(bottom, y);
        }
    EXPECT_EQ(outside, 0) << "the text stays inside its rectangle";
    EXPECT_GT(top - bottom, 3 * 18) << "over several lines";

    text->setText("\t\t"); // white space, no missing-glyph boxes
    driver.step();
    target.Render();
    int lit = 0;
    for (int y = 150; y < 350; ++y)
        for (int x = 0; x < 200; ++x) lit += pixel(target, x, y).r > 100;
    EXPECT_EQ(lit, 0);
}

TEST_F(OffscreenTest, TheWorldShowsThroughTheMainCamera) {
    image->color.a = 0.0f; // nothing of the canvas over the middle
    GameObject* cam = GameObject::Create("cam");
    cam->setTag("MainCamera");
    cam->AddComponent<Camera>();
    cam->transform()->setPosition({0, 0, -10});
    GameObject* box = GameObject::Create("box");
    box->AddComponent<BoxCollider>()->size = {4, 4, 4};
    driver.step();
    window::Offscreen target;
    ASSERT_TRUE(target.ok()) << target.error();
    target.Render();
    const SDL_Color centre = pixel(target, 100, 200), corner = pixel(target, 5, 395);
    EXPECT_FALSE(centre.r == corner.r && centre.g == corner.g && centre.b == corner.b);
}

// A box with art shows its picture over its footprint, turned as its transform faces: a picture red
// on its left half and blue on its right, seen from above.
TEST_F(OffscreenTest, ArtLiesOnItsFootprintTurnedAsItsObjectFaces) {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / "prison-art-offscreen";
    fs::create_directories(root / "Art");
    std::ofstream(root / "Art/art.json") << R"({"art": [{"file": "Art/halves.svg", "names": ["Crate"]}]})";
    std::ofstream(root / "Art/halves.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 20 20" width="20" height="20">)"
           R"(<rect width="10" height="20" fill="#ff0000"/><rect x="10" width="10" height="20" fill="#0000ff"/></svg>)";
    Resources::SetRoot(root.string());
    image->color.a = 0.0f;
    GameObject* cam = GameObject::Create("cam");
    cam->setTag("MainCamera");
    auto* camera = cam->AddComponent<Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 10;
    cam->transform()->setPosition({0, 10, 0});
    cam->transform()->setEulerAngles({90, 0, 0}); // looking down, +z up the screen
    GameObject* crate = GameObject::Create("crate");
    crate->setTag("Crate");
    crate->AddComponent<BoxCollider>()->size = {8, 1, 8};
    struct {
        float yaw;
        Vector2 redAt, blueAt; // screen points, origin bottom-left, around the centre (100, 200)
    } cases[] = {
        {0, {80, 200}, {120, 200}},
        {180, {120, 200}, {80, 200}},
        {90, {100, 220}, {100, 180}}, // turned clockwise seen from above: its right side faces down
        {270, {100, 180}, {100, 220}},
    };
    for (const auto& c : cases) {
        crate->transform()->setEulerAngles({0, c.yaw, 0});
        driver.step();
        window::Offscreen target;
        ASSERT_TRUE(target.ok()) << target.error();
        target.Render();
        const SDL_Color red = pixel(target, int(c.redAt.x), int(c.redAt.y));
        const SDL_Color blue = pixel(target, int(c.blueAt.x), int(c.blueAt.y));
        EXPECT_TRUE(red.r > 200 && red.b < 60) << "yaw " << c.yaw;
        EXPECT_TRUE(blue.b > 200 && blue.r < 60) << "yaw " << c.yaw;
    }
    // Any other turn is drawn too; and without art the box keeps its placeholder.
    crate->transform()->setEulerAngles({0, 45, 0});
    driver.step();
    window::Offscreen turned;
    turned.Render();
    const SDL_Color centre = pixel(turned, 95, 200);
    EXPECT_TRUE(centre.r > 200 || centre.b > 200);
    crate->setTag("Untagged");
    crate->transform()->setEulerAngles({0, 0, 0});
    driver.step();
    window::Offscreen plain;
    plain.Render();
    const SDL_Color box = pixel(plain, 80, 200);
    EXPECT_FALSE(box.r > 200 && box.b < 60);
    fs::remove_all(root);
}

// A mesh graphic fills its triangles in its colour and nothing else of its rectangle.
TEST_F(OffscreenTest, MeshGraphicsFillTheirTriangles) {
    struct Corner : MeshGraphic {
        // The lower-left half of the rectangle.
        void OnPopulateMesh(UiMesh& m) override {
            const Vector2 lo = localMin(), hi = lo + localSize();
            m.AddVert(lo);
            m.AddVert({hi.x, lo.y});
            m.AddVert({lo.x, hi.y});
            m.AddTriangle(0, 1, 2);
        }
    };
    image->color.a = 0.0f;
    GameObject* shape = widget("shape", {0, 200}, {200, 200});
    auto* mesh = shape->AddComponent<Corner>();
    mesh->color = {1, 0, 0, 1};
    driver.step();
    EXPECT_EQ(mesh->meshBuilds(), 1); // built headless, in the frame
    window::Offscreen target;
    ASSERT_TRUE(target.ok()) << target.error();
    target.Render();
    const SDL_Color in = pixel(target, 30, 230), out = pixel(target, 170, 370);
    EXPECT_EQ(in.r, 255);
    EXPECT_EQ(in.g, 0);
    EXPECT_NE(out.r, 255);
    EXPECT_EQ(mesh->meshBuilds(), 1) << "drawing again builds nothing new";
}

} // namespace
