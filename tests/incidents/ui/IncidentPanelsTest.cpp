// The incident mode's panels that the line economy reads: the roster's bonus and the panel lookup.
#include "engine/GameObject.h"
#include "incidents/ui/AtkPanel.h"
#include "incidents/ui/JailerOrAchievementPanel.h"
#include "incidents/ui/NewUIManger.h"
#include "support/GameTest.h"

namespace prison::testing {
namespace {

// Checks what the line economy asks of the incident panels: the bonus the roster gives a line from
// its loaded achievements, and a lookup by panel kind that yields null for a panel never made or
// already destroyed.
class IncidentPanelsTest : public GameTest {};

TEST_F(IncidentPanelsTest, RosterBonusComesFromTheLinesAchievement) {
    JailerOrAchievementPanel panel;
    EXPECT_EQ(panel.GetChanXianJiaCheng(3), 0.0f) << "no achievements loaded";
    panel.completeList[2] = AchievementMode{2, 3, 3, 3.0f, 0.03f};
    panel.completeList[8] = AchievementMode{8, 1, 1, 1.0f, 0.01f};
    struct Case {
        int id;
        float bonus;
    } cases[] = {{1, 0}, {2, 0}, {3, 0.03f * 100.0f}, {9, 0.01f * 100.0f}, {10, 0}, {13, 0}};
    for (const Case& c : cases) EXPECT_EQ(panel.GetChanXianJiaCheng(c.id), c.bonus) << c.id;
}

TEST_F(IncidentPanelsTest, PanelLookupFindsOnlyLivePanels) {
    NewUIManger* ui = NewUIManger::Instance();
    EXPECT_EQ(ui->GetUIBase(UITw::AtkPanel), nullptr);
    EXPECT_TRUE(logged("不存在该页面"));
    engine::GameObject* obj = engine::GameObject::Create("AtkPanel");
    auto* atk = obj->AddComponent<AtkPanel>();
    ui->UIObjDic[UITw::AtkPanel] = engine::Ref<engine::GameObject>(obj);
    EXPECT_EQ(ui->GetUIBase(UITw::AtkPanel), atk);
    engine::GameObject::Destroy(obj);
    // The table entry is left in place, so the null has to come from the lookup noticing that its
    // object is gone.
    driver.step();
    EXPECT_EQ(ui->GetUIBase(UITw::AtkPanel), nullptr);
}

} // namespace
} // namespace prison::testing
