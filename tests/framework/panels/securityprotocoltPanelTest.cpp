// The consent panel's four buttons.
#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "framework/services/AudioMgr.h"
#include "framework/text/ProjectTools.h"
#include "framework/panels/securityprotocoltPanel.h"
#include "support/GameTest.h"

namespace prison {
namespace {

// Builds a scene whose content is the consent panel and presses its buttons by node name, checking
// what each press stores, opens, plays or reloads. The scene's builder both creates the panel and
// counts its own runs, so a reload caused by a button shows up as a new count. A reload takes
// effect on the next driver step, which is why tests step before reading the count.
class securityprotocoltPanelTest : public testing::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::SceneManager::Register("KRVAN", [this] {
            ++loads;
            auto* g =
                engine::Resources::Instantiate("UI/securityprotocoltPanel", engine::GameObject::Create("LoadingScene"));
            panel = g ? g->GetComponent<securityprotocoltPanel>() : nullptr;
        });
        engine::SceneManager::LoadScene("KRVAN");
        driver.step();
        // The first load has already run the builder; zeroing here makes a later 1 mean exactly
        // one reload.
        loads = 0;
        ASSERT_NE(panel, nullptr);
    }
    // Gives false both when the node is missing and when the click is not accepted, so callers
    // assert on it. The Button must sit on the named node itself, otherwise the call through the
    // null component fails.
    bool press(const char* button) {
        engine::Transform* t = ProjectTools::FindChildByName(panel->transform(), button);
        return t && t->gameObject()->GetComponent<engine::Button>()->Click();
    }
    securityprotocoltPanel* panel = nullptr;
    int loads = 0;
};

TEST_F(securityprotocoltPanelTest, FirstContinueStoresConsentAndReloadsTheLoadingScene) {
    ASSERT_TRUE(press("goon_btn"));
    EXPECT_EQ(engine::PlayerPrefs::GetString("YESgoon"), "1");
    driver.step();
    EXPECT_EQ(loads, 1);
}

TEST_F(securityprotocoltPanelTest, ContinueWithConsentStoredOnlyClicksAndCloses) {
    engine::PlayerPrefs::SetString("YESgoon", "1");
    engine::GameObject* object = panel->gameObject();
    // The panel may be destroyed by the press, so a Ref is kept: it turns false once the object is
    // gone, which the raw pointer cannot show.
    engine::Ref<engine::GameObject> held(object);
    ASSERT_TRUE(press("goon_btn"));
    ASSERT_EQ(AudioMgr::getInstance()->soundList.size(), 1u);
    EXPECT_EQ(AudioMgr::getInstance()->soundList[0]->clip->name(), "btnClicked");
    driver.step();
    EXPECT_FALSE(held);
    EXPECT_EQ(loads, 0);
}

TEST_F(securityprotocoltPanelTest, RefusingQuitsAndStoresNothing) {
    ASSERT_TRUE(press("close_btn"));
    EXPECT_TRUE(engine::Application::quitRequested());
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("YESgoon"));
}

TEST_F(securityprotocoltPanelTest, PageButtonsOpenTheConfiguredAddresses) {
    const std::string privacy = securityprotocoltPanel::PrivacyUrl();
    const std::string agreement = securityprotocoltPanel::AgreementUrl();
    EXPECT_NE(privacy.find("privacy.html"), std::string::npos);
    EXPECT_NE(agreement.find("agreement.html"), std::string::npos);
    ASSERT_TRUE(press("privacy_btn"));
    // Changed after the panel was built, yet the new address is the one expected below: the button
    // reads it when pressed.
    securityprotocoltPanel::SetAgreementUrl("https://pages.example.org/agreement.html");
    ASSERT_TRUE(press("agreement_btn"));
    // The setter is static, so the old address is put back before the checks and does not leak
    // into later tests.
    securityprotocoltPanel::SetAgreementUrl(agreement);
    EXPECT_EQ(engine::Application::openedUrls(),
              (std::vector<std::string>{privacy, "https://pages.example.org/agreement.html"}));
}

} // namespace
} // namespace prison
