// The renovation panel on the compact layout: its pages, the video path, one relocation per scene, the banner.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/LocalAdService.h"
#include "ads/MyMetaVelm.h"
#include "data/economy/PLDataMgr.h"
#include "data/tables/JailConfig.h"
#include "engine/Driver.h"
#include "engine/GameObject.h"
#include "engine/Audio.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "features/renovation/RebuildItemGrid.h"
#include "features/renovation/RebuildPanel.h"
#include "framework/text/Localization.h"
#include "ui/controls/PageView.h"
#include "ui/effects/UIEffect.h"
#include "ui/panels/PanelTest.h"
#include "world/characters/SqpathManager.h"

namespace prison {
namespace {

using engine::Driver;

class RebuildPanelTest : public testing::PanelTest {
protected:
    RebuildPanel* OpenPanel() {
        driver.click("RenovateIcon");
        driver.runUntil([] { return Driver::Find("RebuildPanel") != nullptr; }, 2.0f);
        driver.steps(2);
        engine::GameObject* go = Driver::Find("RebuildPanel");
        return go ? go->GetComponent<RebuildPanel>() : nullptr;
    }
    static std::vector<RebuildItemGrid*> Pages(RebuildPanel* p) {
        std::vector<RebuildItemGrid*> out;
        for (engine::GameObject* c : p->scorllContent->children())
            if (auto* page = c->GetComponent<RebuildItemGrid>()) out.push_back(page);
        return out;
    }
    static bool Shown(const engine::Ref<engine::Button>& b) { return b && b->gameObject()->activeInHierarchy(); }
    static double Cost(int level) {
        return JailConfig::reConstructConfig()[static_cast<size_t>(level)].reConstructCost;
    }
    // The listener the sound pause switches: on the main camera's child "Cube".
    engine::AudioListener* Listener() {
        engine::GameObject* camera = engine::GameObject::FindWithTag("MainCamera");
        if (!camera) return nullptr;
        if (auto* l = camera->GetComponentInChildren<engine::AudioListener>(true)) return l;
        return engine::GameObject::Create("Cube", camera)->AddComponent<engine::AudioListener>();
    }
};

// Level L: L + 3 pages below 5, 7 at 5, opening on the next level's page (page 5 at the top);
// reached pages, the next page with its two buttons, pages beyond with level 6's texts and sprite.
TEST_F(RebuildPanelTest, ThePagesOfEachLevel) {
    struct Case {
        int level, count, opening;
    } cases[] = {{0, 3, 1}, {4, 7, 5}, {5, 7, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        data->data.jailItem.jailConstructLv = c.level;
        RebuildPanel* panel = OpenPanel();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->count, c.count);
        EXPECT_EQ(panel->pageView->currentPageIndex, c.opening);
        EXPECT_EQ(panel->curIndex, c.opening);
        EXPECT_EQ(panel->toggleList->children().size(), static_cast<size_t>(c.count - 1));
        const std::vector<RebuildItemGrid*> pages = Pages(panel);
        ASSERT_EQ(pages.size(), static_cast<size_t>(c.count));
        for (RebuildItemGrid* page : pages) {
            SCOPED_TRACE(page->index);
            const bool reached = page->index <= c.level, next = page->index == c.level + 1 && page->index < 6;
            EXPECT_EQ(page->go_complete->activeSelf(), reached);
            EXPECT_EQ(Shown(page->seeAds), next);
            EXPECT_EQ(Shown(page->normalsj), next);
            const bool beyond = page->index > c.level + 1;
            const int texts = beyond ? 6 : page->index;
            EXPECT_EQ(page->txt_title->text(), Localization::Get(JailConfig::reConstructConfig()[texts].title));
            EXPECT_EQ(page->jailImage->sprite, "jail_" + std::to_string(texts));
        }
        panel->OnCloseButtonClicked();
        driver.step();
    }
    EXPECT_EQ(loggedCount("template '"), 0);
}

// Keep lines with no video: the tip, and both buttons stay usable. A video that fails to play
// gives the sound back and leaves the page inert and the panel open.
TEST_F(RebuildPanelTest, TheVideoPath) {
    data->SetMoney(BigInteger::FromDouble(Cost(1)));
    RebuildPanel* panel = OpenPanel();
    ASSERT_NE(panel, nullptr);
    RebuildItemGrid* page = Pages(panel).at(1);
    EXPECT_TRUE(page->seeAds->interactable && page->normalsj->interactable);
    page->OnAdsButtonClicked();
    EXPECT_EQ(UIEffect::Instance->txt_tip->text(), RebuildItemGrid::adsTips[1]);
    EXPECT_FALSE(page->frozen);
    EXPECT_TRUE(page->seeAds->interactable && page->normalsj->interactable);

    ASSERT_NE(Listener(), nullptr);
    LocalAdService::Get().rewardedReady = true;
    page->OnAdsButtonClicked();
    EXPECT_FALSE(Listener()->enabled());
    LocalAdService::Get().ReportRewardedPlayFailed({3, "network"});
    driver.step();
    EXPECT_TRUE(Listener()->enabled()) << "the sound comes back";
    EXPECT_TRUE(page->frozen);
    page->OnJzButtonClicked();
    driver.runFor(1.0f);
    EXPECT_EQ(data->GetJailConstructLv(), 0);
    EXPECT_NE(Driver::Find("RebuildPanel"), nullptr);
}

// A start-over renovation from the panel, with the guide's free path pressed meanwhile: one
// payment and one relocation; the panel goes with the banner.
TEST_F(RebuildPanelTest, OneRelocationPerScene) {
    data->SetMoney(BigInteger::FromDouble(Cost(1) * 2));
    RebuildPanel* panel = OpenPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(LocalAdService::Get().Count("show banner bottom") + LocalAdService::Get().Count("reshow banner"), 1);
    RebuildItemGrid* page = Pages(panel).at(1);
    page->OnJzButtonClicked();
    page->OnJzButtonClicked(); // during the delay: ignored
    page->OnAdsWatchedCallback();
    driver.runFor(0.5f);
    EXPECT_TRUE(panel->mask->activeSelf());
    driver.runFor(1.0f);
    EXPECT_EQ(data->GetJailConstructLv(), 1);
    EXPECT_EQ(LocalAdService::Get().Count("FinishLevel 0"), 1);
    EXPECT_EQ(LocalAdService::Get().Count("FinishLevel 1"), 0);
    EXPECT_TRUE(logged("no longer due"));
    EXPECT_EQ(SqpathManager::Instance()->playerMoney, BigInteger::FromDouble(Cost(1))) << "paid once";
    EXPECT_EQ(Driver::Find("RebuildPanel"), nullptr);
    EXPECT_EQ(LocalAdService::Get().Count("hide banner"), 1) << "the banner goes with the panel";
}

// At the top renovation level a start-over reached anyway refuses as a whole.
TEST_F(RebuildPanelTest, AStartOverAtTheTopLevelIsRefused) {
    data->data.jailItem.jailConstructLv = 5;
    data->SetMoney(BigInteger(12345));
    ASSERT_TRUE(PLDataMgr::Instance->BuildAProductLine(0));
    const BigInteger wallet = data->GetPlayerDollars();
    data->JailConstructUpgrade();
    EXPECT_TRUE(logged("the relocation is refused"));
    EXPECT_EQ(data->GetJailConstructLv(), 5);
    EXPECT_EQ(data->GetPlayerDollars(), wallet);
    EXPECT_FALSE(data->isinUpgrade);
    EXPECT_EQ(LocalAdService::Get().Count("FinishLevel 5"), 0);
}

} // namespace
} // namespace prison
