// Page view: page geometry, jumps, and the snap after a drag.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "support/GameTest.h"
#include "ui/controls/PageView.h"

using namespace prison;

namespace {

// Builds a PageView over a horizontal ScrollRect with one toggle per page and checks where its
// pages lie and how it moves between them. make() assembles the tree, hooks the two callbacks and
// runs one frame, in which the view lays itself out and reports that it is ready. The tests then
// call pageTo or drag with the driver, and read the normalized scroll position, the page index,
// the toggles and the recorded page changes.
class PageViewTest : public prison::testing::GameTest {
protected:
    PageView* make(int pages, float width = 1080) {
        auto* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        auto* view = engine::GameObject::Create("pages", canvas);
        view->AddComponent<engine::RectTransform>()->setSizeDelta({width, 800});
        view->AddComponent<engine::Image>();
        auto* content = engine::GameObject::Create("Content", view);
        auto* cr = content->AddComponent<engine::RectTransform>();
        // Anchors and pivot sit at the left edge, so a wider content grows to the right and its
        // first page stays put.
        cr->setAnchorMin({0, 0.5f});
        cr->setAnchorMax({0, 0.5f});
        cr->setPivot({0, 0.5f});
        toggles = engine::GameObject::Create("toggles", canvas);
        auto* group = toggles->AddComponent<engine::ToggleGroup>();
        for (int i = 0; i < pages; ++i) {
            engine::GameObject::Create("page" + std::to_string(i), content)->AddComponent<engine::RectTransform>();
            auto* t = engine::GameObject::Create("tog" + std::to_string(i), toggles)->AddComponent<engine::Toggle>();
            // Switched off before it joins the group, so that no toggle is on until the page view
            // picks one.
            t->SetIsOnWithoutNotify(false);
            t->setGroup(group);
        }
        auto* scroll = view->AddComponent<engine::ScrollRect>();
        scroll->content = engine::Ref<engine::RectTransform>(cr);
        scroll->vertical = false;
        auto* pv = view->AddComponent<PageView>();
        pv->content = scroll->content;
        pv->toggleList = engine::Ref<engine::GameObject>(toggles);
        // The callbacks and references are set before the first frame, because the view
        // initialises in that frame and reports it through OnPageInited.
        pv->OnPageChanged = [this](int i) { changes.push_back(i); };
        pv->OnPageInited = [this] { ++inits; };
        driver.step();
        return pv;
    }
    // Relies on the toggles being created in page order, so that child i belongs to page i.
    bool toggleOn(int i) const {
        return toggles->transform()->GetChild(i)->gameObject()->GetComponent<engine::Toggle>()->isOn();
    }
    engine::GameObject* toggles = nullptr;
    std::vector<int> changes;
    int inits = 0;
};

TEST_F(PageViewTest, PagesAreLaidOutForTheViewWidth) {
    struct Case {
        int pages;
        float contentWidth;
        std::vector<float> positions;
    } cases[] = {{1, 1080, {0}}, {2, 1920, {0, 860.0f / 920}}, {3, 2760, {0, 860.0f / 1760, 1720.0f / 1760}}};
    for (const auto& c : cases) {
        // Each case builds objects with the same names, so the world is emptied first; the counter
        // outlives the reset and is cleared by hand.
        engine::World::Get().Reset(1);
        inits = 0;
        PageView* pv = make(c.pages);
        EXPECT_FLOAT_EQ(pv->content->size().x, c.contentWidth) << c.pages;
        EXPECT_FLOAT_EQ(pv->content->size().y, 800) << c.pages;
        ASSERT_EQ(pv->posList.size(), c.positions.size());
        for (size_t i = 0; i < c.positions.size(); ++i) EXPECT_NEAR(pv->posList[i], c.positions[i], 1e-5f);
        EXPECT_EQ(inits, 1);
    }
}

TEST_F(PageViewTest, PageToJumpsAndIgnoresIndexesOutOfRange) {
    PageView* pv = make(3);
    pv->pageTo(2);
    EXPECT_NEAR(pv->rect->horizontalNormalizedPosition(), 1720.0f / 1760, 1e-4f);
    EXPECT_EQ(pv->currentPageIndex, 2);
    EXPECT_TRUE(toggleOn(2));
    pv->pageTo(3);
    pv->pageTo(-1);
    pv->pageTo(2); // same page: no change reported
    EXPECT_EQ(pv->currentPageIndex, 2);
    EXPECT_EQ(changes, (std::vector<int>{2}));
}

TEST_F(PageViewTest, DragEndsOnTheNearestPageAndGlidesThere) {
    PageView* pv = make(3);
    const engine::Rect r = *driver.rect("pages");
    // About a third of a page to the left: content moves left, the position rises a little.
    driver.drag(r.center(), r.center() - engine::Vector2{250, 0}, 0.3f);
    EXPECT_EQ(pv->currentPageIndex, 0);
    driver.runFor(0.2f);
    EXPECT_NEAR(pv->rect->horizontalNormalizedPosition(), 0.0f, 1e-4f);
    EXPECT_TRUE(pv->stopMove);
    // Most of a page: the next one.
    driver.drag(r.center(), r.center() - engine::Vector2{700, 0}, 0.3f);
    // The content can travel 2760 - 1080 = 1680, so 700 is about 0.42 of it, past the midpoint of
    // about 0.24 between pages 0 and 1. The earlier 250 was only about 0.15 and fell back to page
    // 0.
    EXPECT_EQ(pv->currentPageIndex, 1);
    EXPECT_TRUE(toggleOn(1));
    driver.runFor(0.2f);
    EXPECT_NEAR(pv->rect->horizontalNormalizedPosition(), pv->posList[1], 1e-4f);
    // Landing on page 0 after the first drag is reported too, although the view was showing that
    // page from the start.
    EXPECT_EQ(changes, (std::vector<int>{0, 1}));
}

} // namespace
