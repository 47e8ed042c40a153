// Opening panels: from their templates under "UI/", or as a bare object when there is none.
#include <gtest/gtest.h>

#include "ads/WecPanel.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "support/GameTest.h"
#include "ui/UIManager.h"

using namespace prison;

namespace {

class UIManagerTest : public prison::testing::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        ui = engine::GameObject::Create("UIManager")->AddComponent<UIManager>();
    }
    UIManager* ui = nullptr;
};

TEST_F(UIManagerTest, TemplatePanelOpensOnItsLayerNamedByItsPath) {
    engine::GameObject* panel = ui->ShowPanelSync("WecPanel", E_UI_Layer::Mid, false);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->name(), "WecPanel");
    EXPECT_EQ(panel->parent(), ui->canvas(E_UI_Layer::Mid));
    EXPECT_NE(panel->GetComponent<WecPanel>(), nullptr);
    EXPECT_NE(panel->GetComponent<engine::Text>(), nullptr); // from the template
    EXPECT_FALSE(logged("no resource at"));

    engine::GameObject* absolute = ui->ShowPanelSync("UI/WecPanel", E_UI_Layer::Bot, true);
    ASSERT_NE(absolute, nullptr);
    EXPECT_NE(absolute->GetComponent<WecPanel>(), nullptr);
    EXPECT_EQ(absolute->parent(), ui->canvas(E_UI_Layer::Bot));
}

TEST_F(UIManagerTest, PanelWithoutTemplateIsLoggedAndOpensBare) {
    engine::GameObject* panel = ui->ShowPanelSync("NoSuchPanel", E_UI_Layer::Top, false);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->name(), "NoSuchPanel");
    EXPECT_EQ(panel->parent(), ui->canvas(E_UI_Layer::Top));
    EXPECT_EQ(loggedCount("no resource at UI/NoSuchPanel"), 1);
}

} // namespace
