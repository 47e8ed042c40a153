// The frame's layout places only what changed; it must leave exactly what a full pass leaves.
#include <gtest/gtest.h>

#include <functional>

#include "engine/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "support/LayoutSnapshot.h"
#include "UiFixture.h"

namespace engine::testing {
namespace {

// Checks the incremental layout against the full one. `SetUp` builds a scene in which parents,
// groups, a list and a size fitter depend on each other. Each case then makes a change, runs
// `Canvas::Refresh()`, takes a snapshot, and compares it with the snapshot after
// `Canvas::RebuildAll()`. The refresh has to run first, since a full pass would cover up anything
// it missed. A second test fixes when a move becomes visible.
class LayoutRefreshTest : public UiTest {
protected:
    // A panel with a grouped card (a label and a badge under it) and a fitted list of rows.
    void SetUp() override {
        // The base fixture comes first, because the nodes below are built on what it sets up.
        UiTest::SetUp();
        panel = node("panel", nullptr, {0, 100}, {800, 1200});
        card = node("card", panel->gameObject(), {-100, 200}, {300, 200});
        group = card->gameObject()->AddComponent<CanvasGroup>();
        label = node("label", card->gameObject(), {0, 40}, {200, 50});
        GameObject* plain = GameObject::Create("plain", label->gameObject()); // no rectangle: its image fills the label
        plain->AddComponent<Image>();
        badge = node("badge", label->gameObject(), {90, 20}, {40, 40});
        list = node("list", panel->gameObject(), {0, -300}, {500, 100}, false);
        // With the pivot on the top edge, the list grows downwards when the fitter changes its
        // height.
        list->setPivot({0.5f, 1});
        list->gameObject()->AddComponent<VerticalLayoutGroup>()->spacing = 10;
        list->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
        // All rows are created at the same place; the layout group stacks them.
        for (int i = 0; i < 3; ++i) rows[i] = node("row" + std::to_string(i), list->gameObject(), {0, 0}, {400, 60});
        // Settles the whole scene once, so that the first refresh has just the first change to
        // deal with.
        Canvas::RebuildAll();
    }

    RectTransform *panel = nullptr, *card = nullptr, *label = nullptr, *badge = nullptr, *list = nullptr;
    RectTransform* rows[3] = {};
    CanvasGroup* group = nullptr;
};

// The changes add up: nothing is undone between cases, so each one works on the scene the earlier
// ones left. Keep this in mind when adding or moving a case, since a hidden row or a new screen
// size stays for all that follow.
TEST_F(LayoutRefreshTest, EveryKindOfChangeLeavesWhatAFullPassLeaves) {
    const struct {
        const char* name;
        std::function<void()> change;
    } cases[] = {
        {"a leaf moves",
         [this] {
             badge->transform()->setLocalPosition({5, -7, 0});
         }},
        {"a parent is scaled",
         [this] {
             card->transform()->setLocalScale({1.5f, 0.5f, 1});
         }},
        {"a parent's anchored position",
         [this] {
             label->setAnchoredPosition({30, -10});
         }},
        {"a parent's pivot",
         [this] {
             card->setPivot({0, 1});
         }},
        {"a parent and its child both",
         [this] {
             // Both ends of a parent and child pair change in one frame, so the badge needs its
             // new size and also the new place of the card above it.
             badge->setSizeDelta({10, 90});
             card->setAnchorMin({0.2f, 0.5f});
         }},
        {"the child first, then its parent moves",
         [this] {
             // The reverse order: the badge is changed before the panel, which sits three levels
             // above it. A refresh that worked in order of change would place the badge from an
             // outdated parent.
             badge->transform()->setLocalPosition({1, 1, 0});
             panel->transform()->setLocalPosition({0, 50, 0});
         }},
        {"a row of a fitted list grows",
         [this] {
             // The row grows by 90. That moves the row below it and, through the fitter, changes
             // the height of the list itself, so the effect travels both down and up the tree.
             rows[1]->setSizeDelta({400, 150});
         }},
        {"the list's own width",
         [this] {
             // The height is passed back as it is, so the width is the one value that changes.
             list->setSizeDelta({700, list->sizeDelta().y});
         }},
        {"a row is hidden", [this] { rows[0]->gameObject()->SetActive(false); }},
        {"a node is added",
         [this] {
             node("new", card->gameObject(), {3, 3}, {30, 30});
         }},
        {"a graphic is switched off", [this] { label->gameObject()->GetComponent<Image>()->setEnabled(false); }},
        {"the group lets hits through", [this] { group->setBlocksRaycasts(false); }},
        {"the group is switched off", [this] { group->setEnabled(false); }},
        {"the spacing of the list", [this] { list->gameObject()->GetComponent<VerticalLayoutGroup>()->spacing = 25; }},
        {"siblings swap", [this] { rows[2]->transform()->SetAsFirstSibling(); }},
        {"the screen", [] { Screen::SetResolution(720, 1280); }},
        {"the canvas scale", [this] { canvas->GetComponent<Canvas>()->setScaleFactor(0.75f); }},
        {"a value set to what it is", [this] { label->setAnchoredPosition(label->anchoredPosition()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        Canvas::Refresh();
        const auto refreshed = LayoutSnapshot();
        Canvas::RebuildAll();
        EXPECT_EQ(refreshed, LayoutSnapshot());
        // Once more with nothing changed: the layout stays.
        Canvas::Refresh();
        // A refresh with nothing to do must not disturb the result, for example by adding an
        // offset a second time.
        EXPECT_EQ(refreshed, LayoutSnapshot());
    }
}

// A change in the frame after the pass is laid out in the next frame, as before.
TEST_F(LayoutRefreshTest, AMoveShowsInTheNextFramesLayout) {
    driver.step();
    const Rect before = badge->screenRect();
    badge->transform()->setLocalPosition({0, 100, 0});
    // `screenRect()` gives the result of the last layout pass, so code that reads it in the frame
    // of the change still sees the old place.
    EXPECT_EQ(badge->screenRect(), before);
    driver.step();
    // The local position acts as an offset from the anchored place. The badge is anchored at 90,
    // 20, and an offset of 0, 100 leaves x alone and adds 100 to y.
    EXPECT_EQ(badge->screenRect(), (Rect{before.x, before.y + 100, before.width, before.height}));
}

} // namespace
} // namespace engine::testing
