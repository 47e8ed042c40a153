// After a relocation: the unlock effect of a keep-lines move, the offer of a start-over move, the transition.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/LocalAdService.h"
#include "data/economy/PLData.h"
#include "engine/Driver.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/presentation/SkeletonGraphic.h"
#include "engine/ui/Text.h"
#include "features/renovation/RelocationEndPanel.h"
#include "features/renovation/TwEffectForJz.h"
#include "features/renovation/Zhuangchang_GZ.h"
#include "framework/events/EventCenter.h"
#include "framework/text/Localization.h"
#include "incidents/ui/NewUIManger.h"
#include "incidents/ui/UITw.h"
#include "support/EventRecorder.h"
#include "ui/effects/UIEffect.h"
#include "ui/panels/PanelTest.h"
#include "world/characters/SqpathManager.h"

namespace prison {
namespace {

using engine::Driver;

class RelocationAftermathTest : public testing::PanelTest {
protected:
    RelocationEndPanel* ShowOffer() {
        NewUIManger::Instance()->ShowUI(UITw::RelocationEndPanel);
        driver.step();
        return dynamic_cast<RelocationEndPanel*>(NewUIManger::Instance()->GetUIBase(UITw::RelocationEndPanel));
    }
    static bool OfferOpen() {
        engine::GameObject* o = Driver::Find("RelocationEndPanel");
        return o && o->activeInHierarchy() && !o->isDestroyPending();
    }
};

// The items of the level's text in order, without empty or blank pieces, each 1 s of shake and
// 1000 ms more, touch locked meanwhile; then the kept lines go, touch is freed, the effect goes.
TEST_F(RelocationAftermathTest, TheUnlockItemsOneAfterTheOther) {
    Localization::AddOneLanguageData(Localization::language(), "Tw_TwEffect_level0", "a||b| |c");
    SqpathManager& sq = *SqpathManager::Instance();
    sq.isOnAdsPlayJz = true;
    sq.adsjzPlData = PLData{};
    testing::EventRecorder events;
    events.Record<EventDefine::TouchClose>();
    auto* fx = Driver::Find("UpJzEffect")->GetComponent<TwEffectForJz>();
    ASSERT_NE(fx, nullptr);
    engine::GameObject* tip = engine::GameObject::Create("tip", ui->mid.get());
    engine::Text* text = engine::GameObject::Create("Effect_tt", tip)->AddComponent<engine::Text>();
    tip->SetActive(false);
    fx->Init(text, tip);
    EXPECT_EQ(events.Values<EventDefine::TouchClose>(), std::vector<bool>{true});
    std::vector<std::string> shown;
    std::vector<double> at;
    // The effect destroys its object at its end: everything is read through weak handles.
    engine::Ref<TwEffectForJz> effect(fx);
    engine::Ref<engine::GameObject> tipHeld(tip);
    engine::Ref<engine::Text> textHeld(text);
    driver.runUntil(
        [&] {
            if (tipHeld && textHeld && tipHeld->activeSelf() && (shown.empty() || shown.back() != textHeld->text())) {
                shown.push_back(textHeld->text());
                at.push_back(engine::Time::timeAsDouble());
            }
            return !effect || !effect->isInit;
        },
        10.0f);
    EXPECT_EQ(shown, (std::vector<std::string>{"已解锁a", "已解锁b", "已解锁c"}));
    ASSERT_EQ(at.size(), 3u);
    for (size_t i = 1; i < at.size(); ++i) EXPECT_NEAR(at[i] - at[i - 1], 2.0, 0.1) << "1 s of shake and 1000 ms";
    EXPECT_EQ(events.Values<EventDefine::TouchClose>(), (std::vector<bool>{true, false}));
    EXPECT_FALSE(sq.adsjzPlData.has_value());
    driver.step();
    EXPECT_EQ(Driver::Find("UpJzEffect"), nullptr);
}

TEST_F(RelocationAftermathTest, TheUnlockEffectRunsOnlyAfterAKeepLinesMove) {
    SqpathManager::Instance()->isOnAdsPlayJz = false;
    auto* fx = Driver::Find("UpJzEffect")->GetComponent<TwEffectForJz>();
    fx->Init(nullptr, nullptr);
    EXPECT_FALSE(fx->isInit);
    driver.runFor(3.0f);
    EXPECT_NE(Driver::Find("UpJzEffect"), nullptr);
}

// The offer: its texts, no video (tip, stays open), a failed video (nothing), a completed one
// (the old wallet once, closed); declining grants nothing. Either way the manager's flag is back.
TEST_F(RelocationAftermathTest, TheRelocationOffer) {
    SqpathManager& sq = *SqpathManager::Instance();
    sq.playerMoney = BigInteger(5000);
    struct Case {
        bool watch;
        long wallet;
    } cases[] = {{false, 800}, {true, 5800}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.watch);
        sq.isOnAdsPlayJz = false;
        data->SetMoney(BigInteger(800));
        ASSERT_NE(ShowOffer(), nullptr);
        EXPECT_EQ(Driver::text("RelocationEndPanel/T1_tt"), Localization::Get("Tw_RelocationEndPanel_t1"));
        if (c.watch) {
            ASSERT_TRUE(Click("RelocationEndPanel/Button_btn"));
            EXPECT_EQ(UIEffect::Instance->txt_tip->text(), RelocationEndPanel::adsTips[1]);
            LocalAdService::Get().rewardedReady = true;
            ASSERT_TRUE(Click("RelocationEndPanel/Button_btn"));
            LocalAdService::Get().ReportRewardedPlayFailed({3, "network"});
            driver.step();
            EXPECT_TRUE(OfferOpen());
            LocalAdService::Get().rewardedReady = true;
            ASSERT_TRUE(Click("RelocationEndPanel/Button_btn"));
            LocalAdService::Get().ReportRewardedClosed();
        } else {
            ASSERT_TRUE(Click("RelocationEndPanel/NO_btn"));
        }
        driver.step();
        EXPECT_FALSE(OfferOpen());
        EXPECT_EQ(data->GetPlayerDollars(), BigInteger(c.wallet));
        EXPECT_TRUE(sq.isOnAdsPlayJz);
    }
}

// The transition plays "add" for the Chinese UI index and "add2" for any other, once on track 0.
TEST_F(RelocationAftermathTest, TheTransitionByLanguage) {
    for (int language : {1, 0, 2}) {
        SCOPED_TRACE(language);
        ui->language = language;
        engine::GameObject* go = ui->ShowPanelSync("FX/Prefab/UI/fx_ui_zhuanchang_GZ", E_UI_Layer::System, true);
        ASSERT_NE(go, nullptr);
        driver.step();
        auto* sg = go->GetComponentInChildren<engine::SkeletonGraphic>(true);
        ASSERT_NE(sg, nullptr);
        const engine::TrackEntry* entry = sg->AnimationState().GetCurrent(0);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->animation, language == 1 ? "add" : "add2");
        EXPECT_FALSE(entry->loop);
        engine::GameObject::Destroy(go);
    }
}

} // namespace
} // namespace prison
