// The incident panels' show, park and close on the game scene's UI root; dead panels are made anew.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "incidents/ui/NewUIManger.h"
#include "support/GameTest.h"
#include "support/UIRoot.h"
#include "ui/UIManager.h"

using namespace prison;

namespace {

class NewUIMangerTest : public prison::testing::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        ui = prison::testing::MakeUIRoot();
        mgr = NewUIManger::Instance();
        mgr->Init();
    }
    UIManager* ui = nullptr;
    NewUIManger* mgr = nullptr;
};

TEST_F(NewUIMangerTest, ShownUnderMidParkedUnderRecoverWithItsState) {
    mgr->ShowUI(UITw::CamMove);
    engine::GameObject* panel = mgr->Live(UITw::CamMove);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->name(), "CamMovePanel");
    EXPECT_EQ(panel->parent(), ui->mid.get());
    EXPECT_TRUE(panel->activeSelf());
    mgr->CloseUI(UITw::CamMove);
    EXPECT_EQ(panel->parent(), mgr->recover.get());
    EXPECT_FALSE(panel->activeSelf());
    mgr->ShowUI(UITw::CamMove);
    EXPECT_EQ(mgr->Live(UITw::CamMove), panel) << "the same object comes back";
    mgr->CloseUI(UITw::CamMove, true);
    driver.step();
    EXPECT_EQ(mgr->Live(UITw::CamMove), nullptr);
    mgr->CloseUI(UITw::CamMove);
    EXPECT_TRUE(logged("此页面没有开启过"));
}

// Clearing "mid" (the incident tutorial's start) used to leave dead panels in the table.
TEST_F(NewUIMangerTest, PanelDestroyedByOthersIsMadeAnewOnTheNextOpen) {
    mgr->ShowUI(UITw::CamMove);
    engine::GameObject* old = mgr->Live(UITw::CamMove);
    for (engine::GameObject* c : ui->mid->children()) engine::GameObject::Destroy(c);
    mgr->ShowUI(UITw::CamMove); // in the same frame: the old one is already on its way out
    engine::GameObject* fresh = mgr->Live(UITw::CamMove);
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, old);
    driver.step();
    EXPECT_EQ(mgr->Live(UITw::CamMove), fresh);
    EXPECT_EQ(fresh->parent(), ui->mid.get());
    EXPECT_TRUE(fresh->activeInHierarchy());
}

TEST_F(NewUIMangerTest, KindWithoutItsTemplateShowsNothing) {
    mgr->ShowUI(UITw::TwFightingPanel);
    mgr->AdcPanel(UITw::AtkPanel);
    EXPECT_EQ(mgr->Live(UITw::TwFightingPanel), nullptr);
    EXPECT_TRUE(logged("panel template missing: Prefabs/MoveUI/TwFightingPanel"));
    EXPECT_TRUE(logged("panel template missing: Prefabs/MoveUI/AtkPanel"));
    EXPECT_TRUE(ui->mid->children().empty());
}

} // namespace
