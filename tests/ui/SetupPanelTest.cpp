// The settings panel's language choice.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "framework/events/EventCenter.h"
#include "framework/storage/GamePlayerPrefs.h"
#include "framework/text/Localization.h"
#include "framework/storage/StaticData.h"
#include "support/EventRecorder.h"
#include "support/GameTest.h"
#include "ui/SetupPanel.h"

using namespace prison;

namespace {

class SetupPanelTest : public prison::testing::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Tessel::Data::StaticData::OnInit();
        changes.Record<EventDefine::LanguageSettingChange>();
        ui = engine::GameObject::Create("UIRoot")->AddComponent<UIManager>();
        panel = engine::GameObject::Create("Setup")->AddComponent<SetupPanel>();
        panel->uiManager = engine::Ref<UIManager>(ui);
    }
    prison::testing::EventRecorder changes;
    size_t changeCount() const { return changes.Count(EventDefine::LanguageSettingChange); }
    UIManager* ui = nullptr;
    SetupPanel* panel = nullptr;
};

TEST_F(SetupPanelTest, PickSwitchesTextsAndStoresAChangedIndex) {
    struct Case {
        int pick;
        const char* code; // the keyed texts' language afterwards
        int broadcasts;   // total so far
    } cases[] = {{2, "TW", 1}, {2, "TW", 1}, {1, "ch", 2}, {0, "en", 3}, {7, "en", 4}};
    for (const auto& c : cases) {
        panel->Drop_select(c.pick);
        EXPECT_EQ(Localization::language(), c.code) << c.pick;
        EXPECT_EQ(ui->language, c.pick);
        EXPECT_EQ(GamePlayerPrefs::GetInt("AppLanguage", -1), c.pick);
        EXPECT_EQ(static_cast<int>(changeCount()), c.broadcasts) << c.pick;
    }
    EXPECT_TRUE(logged("select index 7"));
}

TEST_F(SetupPanelTest, SamePickAsTheUiIndexStoresNothing) {
    ui->language = 0; // English, as the picked entry
    panel->Drop_select(0);
    EXPECT_EQ(Localization::language(), "en");
    EXPECT_FALSE(GamePlayerPrefs::HasKey("AppLanguage"));
    EXPECT_EQ(static_cast<int>(changeCount()), 0);
}

TEST_F(SetupPanelTest, WithoutAUiIndexEveryPickCountsAsAChange) {
    engine::GameObject::Destroy(ui->gameObject()); // the panel's handle reads as unset from now on
    driver.step();
    panel->Drop_select(1);
    EXPECT_EQ(GamePlayerPrefs::GetInt("AppLanguage", -1), 1);
    EXPECT_EQ(static_cast<int>(changeCount()), 1);
    EXPECT_EQ(Localization::Get("ProductLine_publicTips_4"), "淋浴位全部坐满后开始洗澡，结束后需要冷却一段时间");
}

TEST_F(SetupPanelTest, LanguageListIsHiddenAtStart) {
    auto* list = engine::GameObject::Create("Dropdown", panel->gameObject());
    panel->languageDropdown = engine::Ref<engine::GameObject>(list);
    driver.step();
    EXPECT_FALSE(list->activeSelf());
}

} // namespace
