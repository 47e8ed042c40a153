// Layout groups, the size fitter, immediate rebuilds and scroll views.
#include <gtest/gtest.h>

#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "UiFixture.h"

namespace engine::testing {
namespace {

using LayoutTest = UiTest;

// Rows of 100, 50 and 100 are stacked with uneven padding, so that a mixed-up edge shows in the
// numbers.
TEST_F(LayoutTest, AVerticalListStacksRowsFromTheTopAndTheFitterSizesIt) {
    RectTransform* list = node("list", nullptr, {0, 0}, {600, 100}, false);
    list->setPivot({0.5f, 1}); // grows downwards
    auto* group = list->gameObject()->AddComponent<VerticalLayoutGroup>();
    // The values are left, right, top and bottom, as the expected places below show.
    group->padding = {10, 10, 20, 30};
    group->spacing = 5;
    auto* fitter = list->gameObject()->AddComponent<ContentSizeFitter>();
    fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    RectTransform* rows[3];
    for (int i = 0; i < 3; ++i)
        rows[i] = node(std::string("row").append(std::to_string(i)), list->gameObject(), {0, 0}, {200, 100});
    rows[1]->setSizeDelta({rows[1]->sizeDelta().x, 50});
    GameObject::Create("no rect", list->gameObject()); // ignored by the layout

    LayoutRebuilder::ForceRebuildLayoutImmediate(list);
    // The sum is 310: top padding, three rows with two gaps, and bottom padding. The rebuild takes
    // effect at once, without a frame.
    EXPECT_FLOAT_EQ(list->sizeDelta().y, 20 + 100 + 5 + 50 + 5 + 100 + 30);
    const Rect l = list->screenRect();
    EXPECT_EQ(rows[0]->screenRect(), (Rect{l.x + 10, l.y + l.height - 20 - 100, 200, 100}));
    // The middle row starts 125 below the top edge: 20 of padding, 100 of the first row and 5 of
    // spacing.
    EXPECT_EQ(rows[1]->screenRect(), (Rect{l.x + 10, l.y + l.height - 125 - 50, 200, 50}));
    EXPECT_EQ(rows[2]->screenRect(), (Rect{l.x + 10, l.y + 30, 200, 100}));

    // A hidden row leaves no gap.
    rows[1]->gameObject()->SetActive(false);
    driver.step();
    EXPECT_FLOAT_EQ(list->sizeDelta().y, 20 + 100 + 5 + 100 + 30);
    // The last row moves up into the place of the hidden one. The old `l` still serves for the top
    // edge, because the pivot keeps that edge fixed while the list shrinks.
    EXPECT_EQ(rows[2]->screenRect().y, l.y + l.height - 125 - 100);
}

TEST_F(LayoutTest, HorizontalAndGridGroups) {
    RectTransform* bar = node("bar", nullptr, {0, 0}, {1000, 100}, false);
    auto* row = bar->gameObject()->AddComponent<HorizontalLayoutGroup>();
    row->spacing = 10;
    // Stretches the children from their own 40 to the full 100 of the bar, as both expected
    // rectangles show.
    row->childForceExpandHeight = true;
    RectTransform* a = node("a", bar->gameObject(), {0, 0}, {100, 40});
    RectTransform* b = node("b", bar->gameObject(), {0, 0}, {200, 40});
    RectTransform* gridRect = node("grid", nullptr, {0, -500}, {330, 400}, false);
    auto* grid = gridRect->gameObject()->AddComponent<GridLayoutGroup>();
    grid->cellSize = {100, 50};
    grid->spacing = {10, 20};
    // The cells are created 1 by 1; the grid gives them `cellSize` instead.
    RectTransform* cells[5];
    for (int i = 0; i < 5; ++i)
        cells[i] = node(std::string("c").append(std::to_string(i)), gridRect->gameObject(), {0, 0}, {1, 1});
    driver.step();

    const Rect r = bar->screenRect();
    EXPECT_EQ(a->screenRect(), (Rect{r.x, r.y, 100, 100}));
    EXPECT_EQ(b->screenRect(), (Rect{r.x + 110, r.y, 200, 100}));
    // 100 + 10 + 200 wide.
    EXPECT_EQ(row->PreferredSize(), (Vector2{310, 100}));

    // 330 wide fits three cells of 100 with 10 between them.
    const Rect g = gridRect->screenRect();
    const float top = g.y + g.height;
    EXPECT_EQ(cells[2]->screenRect(), (Rect{g.x + 220, top - 50, 100, 50}));
    // The fourth cell wraps to the second row. Its lower edge lies 50 + 20 + 50 = 120 below the
    // top.
    EXPECT_EQ(cells[3]->screenRect(), (Rect{g.x, top - 120, 100, 50}));
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 2;
    driver.step();
    // With two columns the third cell is already the first of the second row.
    EXPECT_EQ(cells[2]->screenRect(), (Rect{g.x, top - 120, 100, 50}));
    // Two columns give 100 + 10 + 100 = 210, and five cells fill three rows, 3 * 50 + 2 * 20 =
    // 190.
    EXPECT_EQ(grid->PreferredSize(), (Vector2{210, 190}));
}

// Content of 1200 in a view of 400 leaves 800 to scroll. Normalized position 1 is the top and 0
// the bottom.
TEST_F(LayoutTest, AScrollViewMovesItsContentByNormalizedPositionAndDragClamped) {
    RectTransform* view = node("view", nullptr, {0, 0}, {400, 400}); // the image takes the drags
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    RectTransform* content = node("content", view->gameObject(), {0, 0}, {400, 1200}, false);
    // Anchors and pivot all sit at the top left corner, so the anchored y is the distance scrolled
    // down, from 0 to 800.
    content->setAnchorMin({0, 1});
    content->setAnchorMax({0, 1});
    content->setPivot({0, 1});
    scroll->content = Ref<RectTransform>(content);
    scroll->horizontal = false;
    // Starts outside the range from 0 to 1, so a listener that was never called cannot pass for
    // one that heard 0.
    Vector2 heard{-1, -1};
    scroll->onValueChanged.AddListener([&](Vector2 p) { heard = p; });

    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f); // at the top
    scroll->setVerticalNormalizedPosition(0.0f);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 800.0f);
    EXPECT_FLOAT_EQ(heard.y, 0.0f);
    scroll->setVerticalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 400.0f);

    // Dragging up by 100 pixels scrolls down the list; past the end it stops at the edge.
    driver.drag({540, 960}, {540, 1060}, 0.2f);
    // The full 100 pixels count: 400 + 100. The stretch before the drag is recognised is not lost.
    EXPECT_NEAR(content->anchoredPosition().y, 500.0f, 0.01f);
    driver.drag({540, 960}, {540, 1150}, 0.2f);
    // Each drag asks for 190 more. The first reaches 690, and the second would reach 880 but is
    // held at 800.
    driver.drag({540, 960}, {540, 1150}, 0.2f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 1e-4f);
    EXPECT_NEAR(content->anchoredPosition().y, 800.0f, 0.01f);

    // Dragging switched off leaves the content where it is.
    scroll->setEnabled(false);
    // This drag goes down and would scroll back towards the top if the view still took it.
    driver.drag({540, 960}, {540, 800}, 0.2f);
    EXPECT_NEAR(content->anchoredPosition().y, 800.0f, 0.01f);
}

} // namespace
} // namespace engine::testing
