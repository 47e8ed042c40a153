// Rect math: anchors, pivots, offsets, scale and the canvas scale factor.
#include <gtest/gtest.h>

#include "engine/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "UiFixture.h"

namespace engine::testing {
namespace {

using RectTransformTest = UiTest;

TEST_F(RectTransformTest, AnchorsPivotsAndOffsetsPlaceTheRectangleInItsParent) {
    // The parent is 400 x 200 with its lower-left corner at (100, 300) on screen.
    struct {
        const char* what;
        Vector2 anchorMin, anchorMax, pivot, pos, size;
        Rect expected;
    } cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {250, 375, 100, 50}},
        {"centred, moved", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, -20}, {100, 50}, {260, 355, 100, 50}},
        {"top-left anchor, top-left pivot", {0, 1}, {0, 1}, {0, 1}, {5, -5}, {100, 50}, {105, 445, 100, 50}},
        {"bottom-right anchor, centre pivot", {1, 0}, {1, 0}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {450, 275, 100, 50}},
        {"stretched, zero offsets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 300, 400, 200}},
        {"stretched, inset 10", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {110, 310, 380, 180}},
        {"stretched across the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 40}, {100, 460, 400, 40}},
        {"pivot at a corner", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 50}, {300, 400, 100, 50}},
    };
    RectTransform* parent = node("parent", nullptr, {0, 0}, {400, 200}, false);
    parent->setAnchorMin({0, 0});
    parent->setAnchorMax({0, 0});
    parent->setPivot({0, 0});
    parent->setAnchoredPosition({100, 300});
    for (const auto& c : cases) {
        RectTransform* r = node(c.what, parent->gameObject(), c.pos, c.size, false);
        r->setAnchorMin(c.anchorMin);
        r->setAnchorMax(c.anchorMax);
        r->setPivot(c.pivot);
        r->setAnchoredPosition(c.pos);
        Canvas::RebuildAll();
        EXPECT_EQ(r->screenRect(), c.expected) << c.what;
        EXPECT_EQ(r->ComputeScreenRect(), c.expected) << c.what; // the same without a layout pass
    }
}

TEST_F(RectTransformTest, OffsetsAreAnotherViewOfPositionAndSize) {
    RectTransform* r = node("r", nullptr, {0, 0}, {0, 0}, false);
    r->setAnchorMin({0, 0});
    r->setAnchorMax({1, 1});
    r->setOffsetMin({10, 20});
    r->setOffsetMax({-30, -40});
    EXPECT_EQ(r->offsetMin(), (Vector2{10, 20}));
    EXPECT_EQ(r->offsetMax(), (Vector2{-30, -40}));
    EXPECT_EQ(r->ComputeScreenRect(), (Rect{10, 20, 1040, 1860}));
}

TEST_F(RectTransformTest, LocalScaleScalesAroundThePivotAndLocalPositionOffsetsTheNode) {
    RectTransform* parent = node("parent", nullptr, {0, 0}, {200, 200}, false);
    RectTransform* child = node("child", parent->gameObject(), {50, 0}, {100, 100}, false);
    parent->transform()->setLocalScale({2, 2, 1});
    Canvas::RebuildAll();
    // The parent grows around the screen centre; the child's offset of 50 doubles with it.
    EXPECT_EQ(parent->screenRect(), (Rect{340, 760, 400, 400}));
    EXPECT_EQ(child->screenRect(), (Rect{540, 860, 200, 200}));
    child->transform()->setLocalPosition({0, 10, 0}); // moves and animations go through it
    Canvas::RebuildAll();
    EXPECT_EQ(child->screenRect(), (Rect{540, 880, 200, 200}));

    // Laid over a point on screen, whatever its anchors and scale.
    RectTransform* hand = node("hand", parent->gameObject(), {0, 0}, {10, 10}, false);
    hand->setAnchorMin({1, 0});
    hand->setAnchorMax({1, 0});
    hand->SetScreenPosition(child->ScreenPosition());
    EXPECT_EQ(hand->ScreenPosition(), (Vector2{640, 980}));

    // Laid over a widget: the same move, with the frame shared by siblings or not.
    RectTransform* elsewhere = node("elsewhere", nullptr, {30, -70}, {300, 300}, false);
    elsewhere->transform()->setLocalScale({0.75f, 1.5f, 1});
    for (GameObject* under : {parent->gameObject(), elsewhere->gameObject()}) {
        RectTransform* twin = node("twin", under, {3, 4}, {10, 10}, false);
        RectTransform* over = node("over", under, {3, 4}, {10, 10}, false);
        twin->transform()->setLocalPosition({0.1f, 0.3f, 0});
        over->transform()->setLocalPosition({0.1f, 0.3f, 0});
        twin->SetScreenPosition(child->ScreenPosition());
        over->SetScreenPositionOf(*child);
        EXPECT_EQ(over->transform()->localPosition(), twin->transform()->localPosition()) << under->name();
        EXPECT_NEAR(over->ScreenPosition().x, child->ScreenPosition().x, 1e-3f) << under->name();
        EXPECT_NEAR(over->ScreenPosition().y, child->ScreenPosition().y, 1e-3f) << under->name();
    }
}

TEST_F(RectTransformTest, TheCanvasScalesReferencePixelsToTheScreen) {
    Screen::SetResolution(540, 960); // half the reference size: scale factor 0.5
    RectTransform* r = node("r", nullptr, {100, 0}, {200, 100}, false);
    Canvas::RebuildAll();
    EXPECT_FLOAT_EQ(canvas->GetComponent<Canvas>()->scaleFactor(), 0.5f);
    EXPECT_EQ(r->screenRect(), (Rect{270, 455, 100, 50}));
    r->setAnchorMin({0, 0});
    r->setAnchorMax({1, 1});
    r->setSizeDelta({0, 0});
    r->setAnchoredPosition({0, 0});
    EXPECT_EQ(r->size(), (Vector2{1080, 1920})); // in reference pixels
    EXPECT_EQ(r->ComputeScreenRect(), (Rect{0, 0, 540, 960}));
}

TEST_F(RectTransformTest, ANodeWithoutARectanglePassesItsParentsOn) {
    GameObject* plain = GameObject::Create("plain", canvas); // like a layer container
    RectTransform* r = node("r", plain, {0, 0}, {0, 0}, false);
    r->Stretch();
    Canvas::RebuildAll();
    EXPECT_EQ(r->screenRect(), (Rect{0, 0, 1080, 1920}));
}

// The object keeps the answer while its components stay the same: a rectangle added, marked for
// destruction, gone or added again is seen at the next question.
TEST_F(RectTransformTest, TheRectangleOfAnObjectFollowsItsComponents) {
    GameObject* g = GameObject::Create("g", canvas);
    EXPECT_EQ(RectTransform::Of(g), nullptr);
    auto* first = g->AddComponent<RectTransform>();
    EXPECT_EQ(RectTransform::Of(g), first);
    GameObject::Destroy(first);
    EXPECT_EQ(RectTransform::Of(g), nullptr);
    World::Get().Step(0.1f); // gone
    EXPECT_EQ(RectTransform::Of(g), nullptr);
    auto* second = g->AddComponent<RectTransform>();
    EXPECT_EQ(RectTransform::Of(g), second);
    EXPECT_EQ(RectTransform::Of(g), second);
}

} // namespace
} // namespace engine::testing
