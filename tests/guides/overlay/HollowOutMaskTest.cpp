// The guide overlay: the hole's bounds and mesh, rebuilds only on change, presses through the hole, passing a press on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "guides/overlay/EventPermeate.h"
#include "guides/overlay/HollowOutMask.h"
#include "support/GameTest.h"

namespace prison {
namespace {

using engine::Vector2;
using engine::Vector3;

class HollowOutMaskTest : public testing::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::Screen::SetResolution(400, 800);
        canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>()->setScaleFactor(1.0f);
        // The mask fills the screen; its pivot at the centre, so local (0, 0) is screen (200, 400).
        maskGo = widget("mask", canvas, {0, 0}, {0, 0});
        auto* rt = engine::RectTransform::Of(maskGo);
        rt->Stretch();
        mask = maskGo->AddComponent<HollowOutMask>();
        driver.step();
    }
    engine::GameObject* widget(const char* name, engine::GameObject* parent, Vector2 at, Vector2 size) {
        engine::GameObject* g = engine::GameObject::Create(name, parent);
        auto* rt = g->AddComponent<engine::RectTransform>();
        rt->setAnchoredPosition(at);
        rt->setSizeDelta(size);
        return g;
    }
    engine::RectTransform* target(Vector2 at, Vector2 size) {
        return engine::RectTransform::Of(widget("Target", canvas, at, size));
    }
    engine::GameObject* button(const char* name, Vector2 at, Vector2 size, int& clicks) {
        engine::GameObject* g = widget(name, canvas, at, size);
        g->AddComponent<engine::Image>();
        g->AddComponent<engine::Button>()->AddListener([&clicks] { ++clicks; });
        return g;
    }

    engine::GameObject* canvas = nullptr;
    engine::GameObject* maskGo = nullptr;
    HollowOutMask* mask = nullptr;
};

// The bounds and the mesh for the Part's cases; the vertex order and the eight triangles.
TEST_F(HollowOutMaskTest, BoundsAndMesh) {
    const std::vector<Vector2> outer{{-200, 400}, {200, 400}, {200, -400}, {-200, -400}};
    struct Case {
        const char* name;
        bool hasTarget;
        Vector2 at, size;
        Vector3 min, max;
        int vertices;
    } cases[] = {
        {"no target", false, {}, {}, {}, {}, 4},
        {"a zero target at the origin", true, {0, 0}, {0, 0}, {}, {}, 4},
        {"a zero target elsewhere: no opening", true, {50, -100}, {0, 0}, {50, -100, 0}, {50, -100, 0}, 4},
        {"a target inside", true, {50, -100}, {100, 60}, {0, -130, 0}, {100, -70, 0}, 8},
        {"partly outside", true, {200, 0}, {100, 100}, {150, -50, 0}, {250, 50, 0}, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::RectTransform* t = c.hasTarget ? target(c.at, c.size) : nullptr;
        mask->SetTarget(t);
        EXPECT_EQ(mask->_targetMin, c.min);
        EXPECT_EQ(mask->_targetMax, c.max);
        const engine::UiMesh& m = mask->mesh();
        ASSERT_EQ(static_cast<int>(m.vertices.size()), c.vertices);
        for (size_t i = 0; i < 4; ++i) EXPECT_EQ(m.vertices[i], outer[i]) << i;
        if (c.vertices == 4) {
            EXPECT_EQ(m.triangleCount(), 2);
        } else {
            EXPECT_EQ(m.vertices[4], (Vector2{c.min.x, c.max.y}));
            EXPECT_EQ(m.vertices[5], (Vector2{c.max.x, c.max.y}));
            EXPECT_EQ(m.vertices[6], (Vector2{c.max.x, c.min.y}));
            EXPECT_EQ(m.vertices[7], (Vector2{c.min.x, c.min.y}));
            EXPECT_EQ(m.indices,
                      (std::vector<int>{4, 0, 1, 4, 1, 5, 5, 1, 2, 5, 2, 6, 6, 2, 3, 6, 3, 7, 7, 3, 0, 7, 0, 4}));
        }
        if (t) engine::GameObject::Destroy(t->gameObject());
        driver.step();
    }
    // A destroyed target is no target.
    engine::RectTransform* gone = target({10, 10}, {20, 20});
    mask->SetTarget(gone);
    EXPECT_NE(mask->_targetMax, Vector3{});
    engine::GameObject::Destroy(gone->gameObject());
    driver.steps(2);
    EXPECT_EQ(mask->_targetMax, Vector3{});
    EXPECT_EQ(mask->mesh().vertices.size(), 4u);
}

// A still target marks and builds nothing; a moving one every frame.
TEST_F(HollowOutMaskTest, RebuildsOnlyWhenTheBoundsChange) {
    engine::RectTransform* t = target({0, 0}, {100, 100});
    mask->SetTarget(t);
    driver.steps(2);
    const int marks = mask->dirtyCount(), builds = mask->meshBuilds();
    driver.steps(5);
    EXPECT_EQ(mask->dirtyCount(), marks);
    EXPECT_EQ(mask->meshBuilds(), builds);
    for (int i = 1; i <= 5; ++i) {
        t->setAnchoredPosition({static_cast<float>(i * 10), 0});
        driver.step();
    }
    EXPECT_EQ(mask->dirtyCount(), marks + 5);
    EXPECT_EQ(mask->meshBuilds(), builds + 5);
    EXPECT_EQ(mask->_targetMin, (Vector3{0, -50, 0}));
}

// Without a target the shade is one quad over its own rectangle: built again for a new pivot or
// size, never for a frame that changed neither.
TEST_F(HollowOutMaskTest, APlainShadeIsBuiltAgainOnlyForANewRectangle) {
    driver.steps(2);
    const int builds = mask->meshBuilds();
    driver.steps(5);
    EXPECT_EQ(mask->meshBuilds(), builds);
    auto* rt = engine::RectTransform::Of(maskGo);
    rt->setPivot({0, 0});
    driver.step();
    EXPECT_EQ(mask->meshBuilds(), builds + 1);
    ASSERT_EQ(mask->mesh().vertices.size(), 4u);
    EXPECT_EQ(mask->mesh().vertices[3], (Vector2{0, 0}));
    EXPECT_EQ(mask->mesh().vertices[1], (Vector2{400, 800}));
    driver.steps(3);
    EXPECT_EQ(mask->meshBuilds(), builds + 1);
    rt->setSizeDelta({-100, 0}); // stretched: 100 narrower, once the frame's layout has placed it
    driver.steps(2);
    EXPECT_EQ(mask->meshBuilds(), builds + 2);
    EXPECT_EQ(mask->mesh().vertices[1], (Vector2{300, 800}));
}

// Without a target the mask takes every press; with one, presses in the hole reach what is under it.
TEST_F(HollowOutMaskTest, PressesPassOnlyThroughTheHole) {
    int inside = 0, outside = 0;
    button("inside", {0, 0}, {100, 100}, inside);
    button("outside", {0, 300}, {100, 100}, outside);
    maskGo->transform()->SetAsLastSibling(); // the mask above both
    driver.step();
    driver.tap({200, 400});
    driver.tap({200, 700});
    EXPECT_EQ(inside + outside, 0) << "no target: every press stops at the mask";
    mask->SetTarget(target({0, 0}, {120, 120}));
    driver.step();
    driver.tap({200, 400});
    driver.tap({200, 700});
    EXPECT_EQ(inside, 1);
    EXPECT_EQ(outside, 0);
}

// The overlay passes its presses to its target only, also when another widget lies above the target.
TEST_F(HollowOutMaskTest, EventPermeateDeliversToItsTargetOnly) {
    int below = 0, above = 0;
    engine::GameObject* wanted = button("wanted", {0, 0}, {200, 200}, below);
    button("other", {0, 0}, {200, 200}, above); // above the wanted one, under the overlay
    engine::GameObject* overlay = widget("overlay", canvas, {0, 0}, {400, 800});
    overlay->AddComponent<engine::Image>();
    overlay->AddComponent<EventPermeate>()->target = engine::Ref<engine::GameObject>(wanted);
    driver.step();
    driver.tap({200, 400});
    EXPECT_EQ(below, 1);
    EXPECT_EQ(above, 0);
    driver.tap({20, 20}); // the overlay, but not over the target
    EXPECT_EQ(below, 1);
    EXPECT_EQ(above, 0);
}

} // namespace
} // namespace prison
