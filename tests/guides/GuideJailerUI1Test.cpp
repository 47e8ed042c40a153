// The incident tutorial's overlay on its own: steps whose panel is missing, and the hole following a widget that
// the layout moves after the step placed it, once.
#include <gtest/gtest.h>

#include "engine/Driver.h"
#include "engine/Log.h"
#include "engine/ui/RectTransform.h"
#include "guides/GuideJailerUI1.h"
#include "incidents/ChildLookup.h"
#include "incidents/IncidentSceneFixture.h"
#include "incidents/ui/AtkPanel.h"
#include "incidents/ui/JailerOrAchievementPanel.h"

namespace prison::testing {
namespace {

class GuideJailerUI1Test : public IncidentSceneTest {
protected:
    void beforeScene() override { engine::SaveStore::Save("NewGameGruide", 0); }
    void SetUp() override {
        IncidentSceneTest::SetUp();
        NewUIManger* ui = NewUIManger::Instance();
        ui->AdcGuiPanel(UITw::GuideJailerUI1);
        ui->LoadGui();
        ASSERT_NE(ui->guideJail.get(), nullptr);
        guide = ui->guideJail->GetComponent<GuideJailerUI1>();
        ASSERT_NE(guide, nullptr);
        driver.step();
    }
    engine::RectTransform* hole() const { return guide->Target.get(); }
    bool fingerShown() const { return guide->Finger->activeSelf(); }

    GuideJailerUI1* guide = nullptr;
};

TEST_F(GuideJailerUI1Test, AStepWithoutItsPanelLeavesTheHoleAndHidesTheFinger) {
    struct Case {
        int step;
        bool fingerStays;
        const char* log;
    } cases[] = {{2, true, "Not Find TwTaskPanel Class!"},
                 {5, false, ""},
                 {7, false, ""},
                 {8, false, ""},
                 {9, false, "空"},
                 {10, false, ""}};
    // The panels the scene prepared are gone (the result and fight panels were never made).
    for (UITw kind : {UITw::TwTaskPanel, UITw::JailerOrAchievementPanel, UITw::AtkPanel})
        NewUIManger::Instance()->CloseUI(kind, true);
    driver.step();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        guide->HollowOutMove_1(); // the hole on the alarm, the finger shown
        ASSERT_TRUE(fingerShown());
        const engine::Vector2 at = hole()->anchoredPosition(), size = hole()->sizeDelta();
        EXPECT_EQ(size.x, 138.0f);
        engine::Debug::ClearCaptured();
        ASSERT_TRUE(guide->RunStep(c.step));
        EXPECT_EQ(hole()->anchoredPosition().x, at.x);
        EXPECT_EQ(hole()->anchoredPosition().y, at.y);
        EXPECT_EQ(hole()->sizeDelta().x, size.x);
        EXPECT_EQ(fingerShown(), c.fingerStays);
        if (*c.log) { EXPECT_TRUE(logged(c.log)); }
    }
    EXPECT_FALSE(guide->RunStep(11));
}

TEST_F(GuideJailerUI1Test, TheHoleFollowsTheGuardCardOnceWhenTheLayoutMovesIt) {
    NewUIManger::Instance()->ShowUI(UITw::AtkPanel);
    auto* atk = dynamic_cast<AtkPanel*>(NewUIManger::Instance()->GetUIBase(UITw::AtkPanel));
    ASSERT_NE(atk, nullptr);
    atk->CreateAtkYuJinInfoPanel(SpecialPGPanelModel::LoadOrCreate().pgModelList[0]);
    NewUIManger::Instance()->LoadGui();
    guide->HollowOutMove_7();
    engine::GameObject* card = atk->GetObjByName("Content_Ct")->children().front();
    auto centre = [](engine::RectTransform* r) { return r->ComputeScreenRect().center(); };
    engine::RectTransform* card_ = engine::RectTransform::Of(card);
    ASSERT_TRUE(guide->isGuide_7);
    EXPECT_NEAR(centre(hole()).x, centre(card_).x, 0.5f) << "placed where the card stands before its layout";
    driver.steps(2); // the grid lays the card out, then the hole goes there
    EXPECT_FALSE(guide->isGuide_7);
    EXPECT_NEAR(centre(hole()).x, centre(card_).x, 0.5f);
    EXPECT_NEAR(centre(hole()).y, centre(card_).y, 0.5f);
    EXPECT_NEAR(hole()->ComputeScreenRect().width, card_->ComputeScreenRect().width, 0.5f);
    // The talk box stands on the dispatch panel's talk point.
    const engine::Rect talk = guide->DialigBox->ComputeScreenRect();
    const engine::Rect point =
        engine::RectTransform::Of(incidents::FindBelow(atk->gameObject(), "GUITalkPos"))->ComputeScreenRect();
    EXPECT_NEAR(talk.y, point.y, 0.5f);

    const engine::Vector2 before = centre(hole());
    card->transform()->setLocalPosition({300, 0, 0});
    driver.steps(2);
    EXPECT_EQ(centre(hole()).x, before.x) << "the re-alignment ran once";
}

} // namespace
} // namespace prison::testing
