// The pointing hand: shown over its target, following it, hidden by its timer or by a press.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiAnimation.h"
#include "support/GameTest.h"
#include "ui/effects/TaskShouzhi.h"

using namespace prison;

namespace {

// Points the hand from the TaskShouzhi prefab at two buttons and checks when it shows, where it
// stands and what it leaves on the buttons. SetTar shows the hand, starts a 2 s timer and adds a
// click listener to the target's button; the timer, a press or CloseForUI hides it again. The
// tests read the hand's alpha, its screen position and the listener counts.
class TaskShouzhiTest : public prison::testing::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        a = button("btnA", {-300, 0});
        b = button("btnB", {300, 200});
        engine::GameObject* g = engine::Resources::Instantiate("Prefabs/MoveUI/TaskShouzhi", canvas);
        EXPECT_NE(g, nullptr);
        // An EXPECT does not stop the set-up, so a prefab that failed to load leaves hand null,
        // and each test asserts on it before use.
        hand = g ? g->GetComponent<TaskShouzhi>() : nullptr;
        driver.step();
    }
    engine::Button* button(const char* name, engine::Vector2 at) {
        auto* g = engine::GameObject::Create(name, canvas);
        auto* r = g->AddComponent<engine::RectTransform>();
        r->setAnchoredPosition(at);
        r->setSizeDelta({200, 100});
        g->AddComponent<engine::Image>();
        return g->AddComponent<engine::Button>();
    }
    // Only full alpha counts as visible; a half-faded hand would read as hidden.
    bool visible() const { return hand->cg->alpha == 1.0f; }
    // Compared in screen space, so the check does not depend on the anchors or parents of the hand
    // and the button.
    engine::Vector2 handAt() const { return hand->curRectTran->ScreenPosition(); }
    static engine::Vector2 at(engine::Button* btn) {
        return engine::RectTransform::Of(btn->gameObject())->ScreenPosition();
    }

    engine::GameObject* canvas = nullptr;
    engine::Button *a = nullptr, *b = nullptr;
    TaskShouzhi* hand = nullptr;
};

TEST_F(TaskShouzhiTest, HiddenAtCreationShownOverItsTargetAndFollowsIt) {
    ASSERT_NE(hand, nullptr);
    EXPECT_FALSE(visible());
    hand->SetTar(a->transform());
    EXPECT_TRUE(visible());
    EXPECT_TRUE(hand->ani->isPlaying());
    EXPECT_EQ(handAt(), at(a));
    engine::RectTransform::Of(a->gameObject())->setAnchoredPosition({-300, -400}); // the list scrolls
    // Following happens in the frame update, so the hand catches up with a moved target one step
    // later.
    driver.step();
    EXPECT_EQ(handAt(), at(a));
    driver.runFor(2.1f);
    EXPECT_FALSE(visible());
    EXPECT_FALSE(hand->ani->isPlaying());
    EXPECT_FALSE(hand->target);
}

TEST_F(TaskShouzhiTest, RetargetedTwiceKeepsTheEarlierTimerAndClickAction) {
    ASSERT_NE(hand, nullptr);
    hand->SetTar(a->transform());
    driver.runFor(1.0f);
    hand->SetTar(b->transform());
    EXPECT_EQ(handAt(), at(b));
    // Pointings begin at 0, 1.0 and 1.5 s. Their own timers would end at 2.0, 3.0 and 3.5 s, so a
    // hand hidden at 2.1 s can only be the work of the first.
    driver.runFor(0.5f);
    hand->SetTar(b->transform(), {10, 20, 0}); // a fixed place: no following
    EXPECT_EQ(hand->transform()->localPosition(), (engine::Vector3{10, 20, 0}));
    EXPECT_FALSE(hand->isShow);
    // The first pointing's timer hides the hand 2 s after it began, early for the later ones.
    driver.runFor(0.6f);
    EXPECT_FALSE(visible());
    EXPECT_EQ(a->listenerCount(), 1u);
    // Each SetTar adds a listener, also when the button is already the target, and hiding by the
    // timer removes none.
    EXPECT_EQ(b->listenerCount(), 2u);

    hand->SetTar(b->transform());
    EXPECT_TRUE(visible());
    // Pressing the earlier button hides the hand and takes the current button's latest action.
    ASSERT_TRUE(driver.click("btnA")) << driver.lastError();
    EXPECT_FALSE(visible());
    // The third SetTar on b had raised its count to 3; the press on a takes one off b, the current
    // button, and leaves a's own listener in place.
    EXPECT_EQ(b->listenerCount(), 2u);
    EXPECT_FALSE(hand->curBtn);
    EXPECT_EQ(a->listenerCount(), 1u);
}

TEST_F(TaskShouzhiTest, CloseForUiHidesAndForgetsTheButton) {
    ASSERT_NE(hand, nullptr);
    hand->SetTar(b->transform());
    hand->CloseForUI();
    EXPECT_FALSE(visible());
    EXPECT_EQ(b->listenerCount(), 0u);
    EXPECT_FALSE(hand->curBtn);
    ASSERT_TRUE(driver.click("btnB")); // the hand is not in the way
}

} // namespace
