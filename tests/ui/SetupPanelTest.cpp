// The settings panel's language choice.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/Application.h"
#include "framework/services/AudioMgr.h"
#include "framework/panels/securityprotocoltPanel.h"
#include "framework/text/LocalizationText.h"
#include "framework/events/EventCenter.h"
#include "framework/storage/GamePlayerPrefs.h"
#include "framework/text/Localization.h"
#include "framework/storage/StaticData.h"
#include "support/EventRecorder.h"
#include "support/GameTest.h"
#include "ui/SetupPanel.h"

using namespace prison;

namespace {

// Holds a panel built by hand, without its template, so the language choice can be tested with no
// widgets present. The driver has not stepped since the panel was made, so a test can still set
// its fields before its first frame.
class SetupPanelTest : public prison::testing::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Tessel::Data::StaticData::OnInit();
        // Recording begins before the panel exists, so the counts in the tests include whatever
        // its creation might send.
        changes.Record<EventDefine::LanguageSettingChange>();
        ui = engine::GameObject::Create("UIRoot")->AddComponent<UIManager>();
        panel = engine::GameObject::Create("Setup")->AddComponent<SetupPanel>();
        // The bare panel gets its UI manager by hand, because Drop_select compares the pick with
        // that manager's language index and updates it.
        panel->uiManager = engine::Ref<UIManager>(ui);
    }
    prison::testing::EventRecorder changes;
    size_t changeCount() const { return changes.Count(EventDefine::LanguageSettingChange); }
    UIManager* ui = nullptr;
    SetupPanel* panel = nullptr;
};

// The broadcast count is cumulative. Picking 2 twice leaves it at 1, since the second pick equals
// the stored index. Index 7 has no language: the texts fall back to "en", but 7 differs from 0, so
// it is stored and broadcast as a change and logged as well.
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
    // The texts are switched even for an unchanged index; just the storing and the broadcast are
    // skipped.
    EXPECT_FALSE(GamePlayerPrefs::HasKey("AppLanguage"));
    EXPECT_EQ(static_cast<int>(changeCount()), 0);
}

TEST_F(SetupPanelTest, WithoutAUiIndexEveryPickCountsAsAChange) {
    engine::GameObject::Destroy(ui->gameObject()); // the panel's handle reads as unset from now on
    // The step completes the destruction. From here on the raw ui pointer dangles and must not be
    // used; the panel's Ref merely reads as empty.
    driver.step();
    panel->Drop_select(1);
    EXPECT_EQ(GamePlayerPrefs::GetInt("AppLanguage", -1), 1);
    EXPECT_EQ(static_cast<int>(changeCount()), 1);
    // One text read by its key shows that the language table itself was switched, not just the
    // index.
    EXPECT_EQ(Localization::Get("ProductLine_publicTips_4"), "淋浴位全部坐满后开始洗澡，结束后需要冷却一段时间");
}

TEST_F(SetupPanelTest, LanguageListIsHiddenAtStart) {
    auto* list = engine::GameObject::Create("Dropdown", panel->gameObject());
    // The list has to be assigned before the step, because the panel hides it when it starts, in
    // that first frame.
    panel->languageDropdown = engine::Ref<engine::GameObject>(list);
    driver.step();
    EXPECT_FALSE(list->activeSelf());
}

// The panel as the HUD opens it, from its template.
class SetupPanelScreenTest : public SetupPanelTest {
protected:
    // The base SetUp must run first, as it prepares the game and its static data; the sound
    // recorder is added on top.
    void SetUp() override {
        SetupPanelTest::SetUp();
        sounds.Record<EventDefine::SoundSwitch>();
    }
    // Returns the root of a second panel, separate from the fixture's bare one, so tests that mean
    // the opened panel go through the returned object. The step runs its start, which sets the
    // faces and texts the tests read.
    engine::GameObject* openPanel() {
        // The template the HUD opens as "Setup", under a screen canvas of its own.
        auto* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        engine::GameObject* g = engine::Resources::Instantiate("UI/Setup", canvas);
        driver.step();
        return g;
    }
    prison::testing::EventRecorder sounds;
};

TEST_F(SetupPanelScreenTest, OpensWithTheFacesOfTheStoredSwitches) {
    // The stored value must be there before init, which takes the switches from the preferences.
    // Only music is stored here, so the sound faces show the default, which is on.
    GamePlayerPrefs::SetInt("isMusicOn", 0);
    AudioMgr::getInstance()->init();
    ASSERT_NE(openPanel()->GetComponent<SetupPanel>(), nullptr);
    EXPECT_FALSE(driver.shown("yinxue_on"));
    EXPECT_TRUE(driver.shown("yinxue_off"));
    EXPECT_TRUE(driver.shown("yinxiao_on"));
    EXPECT_FALSE(driver.shown("yinxiao_off"));
    EXPECT_FALSE(driver.shown("go_Dropdown"));
    EXPECT_TRUE(driver.shown("qqGo"));
    EXPECT_FALSE(driver.shown("copySuccess_tt"));
    EXPECT_EQ(driver.text("music_tt"), Localization::Get("SetupPanel_music"));
    // Without this check, a missing text could pass the comparison above with both sides empty.
    EXPECT_FALSE(driver.text("music_tt").empty());
}

TEST_F(SetupPanelScreenTest, SwitchesReachTheAudioAndThePreferences) {
    AudioMgr::getInstance()->init();
    openPanel();
    // Drops whatever the opening sent, so the list at the end holds the broadcasts of the clicks
    // alone.
    sounds.Clear();
    ASSERT_TRUE(driver.click("yinyue_btn")) << driver.lastError();
    EXPECT_FALSE(AudioMgr::getInstance()->IsMusicOn());
    EXPECT_EQ(GamePlayerPrefs::GetInt("isMusicOn", -1), 0);
    EXPECT_TRUE(driver.shown("yinxue_off"));
    ASSERT_TRUE(driver.click("yinyue_btn"));
    EXPECT_TRUE(AudioMgr::getInstance()->IsMusicOn());
    EXPECT_EQ(GamePlayerPrefs::GetInt("isMusicOn", -1), 1);

    ASSERT_TRUE(driver.click("yinxiao_btn"));
    EXPECT_FALSE(AudioMgr::getInstance()->IsSoundOn());
    EXPECT_EQ(GamePlayerPrefs::GetInt("IsSoundOn", -1), 0);
    EXPECT_TRUE(driver.shown("yinxiao_off"));
    ASSERT_TRUE(driver.click("yinxiao_btn"));
    // The two music clicks also came after the clearing, so exactly {false, true} shows that they
    // send no sound event.
    EXPECT_EQ(sounds.Values<EventDefine::SoundSwitch>(), (std::vector<bool>{false, true}));
    EXPECT_TRUE(driver.shown("yinxiao_on"));
}

TEST_F(SetupPanelScreenTest, PagesOpenAndCloseDestroysThePanel) {
    // A Ref is used because it reads as empty once its object is destroyed, while a raw pointer
    // would dangle after the close button.
    engine::Ref<engine::GameObject> opened(openPanel());
    ASSERT_TRUE(driver.click("privacy_btn"));
    ASSERT_TRUE(driver.click("agreement_btn"));
    // The list keeps the order of the clicks: privacy first, then agreement.
    EXPECT_EQ(engine::Application::openedUrls(),
              (std::vector<std::string>{securityprotocoltPanel::PrivacyUrl(), securityprotocoltPanel::AgreementUrl()}));
    ASSERT_TRUE(driver.click("copy_btn"));
    EXPECT_TRUE(logged("CopyQQ"));
    EXPECT_FALSE(driver.shown("copySuccess_tt"));
    ASSERT_TRUE(driver.click("close_btn"));
    EXPECT_FALSE(opened);
    EXPECT_FALSE(SetupPanel::Instance);
}

TEST_F(SetupPanelScreenTest, LanguageSwitchReTextsOpenPanels) {
    // The language is chosen through the bare panel before the other opens, so the opened one must
    // come up in Chinese by itself.
    panel->Drop_select(1);
    engine::GameObject* g = openPanel();
    const std::string chinese = driver.text("title_tt");
    EXPECT_EQ(chinese, "设置");
    g->GetComponent<SetupPanel>()->Drop_select(0);
    // The panel from the template was given no manager by the test, so this shows that it found
    // the same one on its own.
    EXPECT_EQ(ui->language, 0);
    EXPECT_EQ(driver.text("title_tt"), "Settings");
    g->GetComponent<SetupPanel>()->Drop_select(2);
    EXPECT_EQ(driver.text("title_tt"), "設定");
}

TEST_F(SetupPanelScreenTest, OpenListTurnsTheArrow) {
    openPanel();
    // Both objects carry the same component but differ in name. Removing "Item" must leave the
    // arrow up, and removing "Dropdown List" must turn it down. The steps between let each start
    // and each destruction take effect.
    auto* list = engine::GameObject::Create("Dropdown List", engine::GameObject::Find("go_Dropdown"));
    list->AddComponent<LanguageDropDownList>();
    auto* other = engine::GameObject::Create("Item", engine::GameObject::Find("go_Dropdown"));
    other->AddComponent<LanguageDropDownList>();
    driver.step();
    EXPECT_EQ(driver.sprite("Arrow"), "arrow_up");
    engine::GameObject::Destroy(other);
    driver.step();
    EXPECT_EQ(driver.sprite("Arrow"), "arrow_up");
    engine::GameObject::Destroy(list);
    driver.step();
    EXPECT_EQ(driver.sprite("Arrow"), "arrow_down");
}

} // namespace
