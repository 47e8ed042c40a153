// Tutorial steps 6 and 7 from the end of step 5, pressed through the real hit test.
#include <gtest/gtest.h>

#include <string>

#include "data/economy/PLDataMgr.h"
#include "data/state/GameDataMgr.h"
#include "engine/Driver.h"
#include "engine/GameObject.h"
#include "engine/ui/Binder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/events/EventCenter.h"
#include "framework/storage/GameGamePlayerPrefsKey.h"
#include "framework/storage/GamePlayerPrefs.h"
#include "framework/text/Localization.h"
#include "guides/GuidePLineSteps.h"
#include "guides/TutorialTest.h"
#include "lines/ProLine1Mgr.h"
#include "ui/UIManager.h"
#include "world/facilities/VendingMachine.h"
#include "world/prisoners/Prisoner.h"

namespace prison {
namespace {

using Key = GameGamePlayerPrefsKey;
using testing::Driver;
using testing::kBuild;
using testing::kUp;

class PLineStepsTest : public testing::TutorialTest {};

// Step 6 and 7 by touch: the first line built through the copies, the step-7 hand-over within
// 0.2 s of the first cycle, nine level presses, the close, the vending machine's one-off money.
TEST_F(PLineStepsTest, StepsSixAndSevenByTouch) {
    ToLineStep();
    EXPECT_TRUE(Driver::shown("tag:CanvasTop")) << "the HUD's top again";
    ToBuildCopy();
    const auto buildCopy = Driver::rect(kBuild + "/go_jianzao/hi_btn_jz");
    ASSERT_TRUE(buildCopy && build()->lo_btn_jz);
    EXPECT_EQ(buildCopy->center(), engine::RectTransform::Of(build()->lo_btn_jz.get())->screenRect().center())
        << "over the first row's build button";
    ASSERT_TRUE(Click(kBuild + "/go_jianzao/hi_btn_jz"));
    EXPECT_FALSE(Driver::shown(kBuild + "/go_jianzao/hi_btn_close")) << "not before line 0 is built";
    ASSERT_TRUE(WaitFor([] { return Driver::shown(kBuild + "/go_jianzao/hi_btn_close"); }, 1, "the close copy"));
    const auto built = PLDataMgr::Instance->GetLinesAlreadyBuild();
    ASSERT_TRUE(built && built->size() == 1u && built->front() == 0);
    ASSERT_EQ(GamePlayerPrefs::GetInt(Key::FirstFinishWork), 0) << "the close comes before the first cycle";
    ASSERT_TRUE(Click(kBuild + "/go_jianzao/hi_btn_close"));
    driver.step();
    EXPECT_FALSE(open("JailCenter"));
    ASSERT_TRUE(WaitFor([] { return GamePlayerPrefs::GetInt(Key::FirstFinishWork) == 1; }, 60, "the first cycle"));
    const auto handOver = TimeUntil([&] { return upgrade() != nullptr; }, 1);
    ASSERT_TRUE(handOver);
    EXPECT_LE(*handOver, 0.2f + 2 * driver.frameSeconds()) << "within 0.2 s of the first cycle";
    driver.step();
    ASSERT_TRUE(WaitFor([] { return continueShown(kUp); }, 3, "tips13's continue"));
    EXPECT_EQ(line(kUp), Localization::Get("GuidePanel1_tips13"));
    ASSERT_TRUE(Click(kUp + "/content/go_btn_continue"));
    EXPECT_FALSE(data->bInGuideUIStage) << "line 0 can be tapped";
    TapHole("GuidePLineUpgrade", "go_clickArea/Target");
    ASSERT_TRUE(WaitFor([&] { return upgrade()->wenanstage == 1; }, 1, "line 0's panel"));
    ASSERT_TRUE(WaitFor([] { return continueShown(kUp); }, 3, "tips14's continue"));
    ASSERT_TRUE(Click(kUp + "/content/go_btn_continue"));
    driver.step();
    data->SetMoney(BigInteger::FromDouble(1e9));
    const int lv = PLDataMgr::Instance->GetLvOfLine(0);
    const std::string copy = kUp + "/go_shenji/hi_btn_jz";
    for (int i = 0; i < GuidePLineUpgrade::kPresses; ++i) ASSERT_TRUE(Click(copy)) << i;
    EXPECT_EQ(PLDataMgr::Instance->GetLvOfLine(0), lv + GuidePLineUpgrade::kPresses);
    EXPECT_FALSE(Driver::shown(copy));
    engine::GameObject* cost = engine::Binder::FindChild(engine::GameObject::FindWithTag("PLinePanel"), "txt_costlv");
    ASSERT_NE(cost, nullptr);
    EXPECT_EQ(Driver::text(kUp + "/go_shenji/hi_btn_jz/txt_forCost"), cost->GetComponent<engine::Text>()->text());
    ASSERT_TRUE(Click(kUp + "/go_shenji/hi_btn_close"));
    driver.step();
    EXPECT_FALSE(open("PLinePanel"));
    EXPECT_FALSE(open("GuidePLineUpgrade"));
    EXPECT_TRUE(data->bInGuideUIStage);
    bool bonus = false;
    for (const auto& o : engine::World::Get().objects())
        if (auto* vm = o->GetComponent<VendingMachine>()) bonus = bonus || vm->isEffect;
    EXPECT_TRUE(bonus) << "one-off money at the vending machine";
    bool next = logged("panel template missing: UI/Guide/GuideVendingMachine1");
    for (engine::GameObject* c : ui->system->children()) next = next || c->name() == "Guide/GuideVendingMachine1";
    EXPECT_TRUE(next);
}

// Nobody touches: "GuidePanel1_tips8" goes after 10 s; "GuidePanel1_tips9" waits for a touch.
TEST_F(PLineStepsTest, UntouchedTips8GoesTips9Waits) {
    ToLineStep();
    ASSERT_TRUE(WaitFor([] { return continueShown(kBuild); }, 3, "tips8's continue"));
    EXPECT_EQ(line(kBuild), Localization::Get("GuidePanel1_tips8"));
    const auto hidden = TimeUntil([&] { return !Driver::shown(kBuild + "/content") || build()->inPosition; }, 11);
    ASSERT_TRUE(hidden);
    if (!build()->inPosition) { EXPECT_NEAR(*hidden, 10.0f, 0.2f); }
    ASSERT_TRUE(WaitFor([&] { return build()->wenanstage == 1; }, 60, "tips9"));
    driver.runFor(30);
    EXPECT_TRUE(continueShown(kBuild)) << "tips9 has no automatic continue";
    EXPECT_EQ(line(kBuild), Localization::Get("GuidePanel1_tips9"));
}

// With no line built yet the first prisoner is sent to line 0's queue, not to the canteen, the shop or
// his cell (from where he might leave without one work cycle); line 0's first workstation takes him.
TEST_F(PLineStepsTest, TheFirstPrisonerQueuesAtLineZeroUntilItIsBuilt) {
    ToLineStep();
    ASSERT_TRUE(WaitFor([] { return continueShown(kBuild); }, 3, "tips8's continue"));
    auto* first = dynamic_cast<Prisoner*>(ui->prisoner.get());
    ASSERT_NE(first, nullptr);
    const auto& queue = ProLine1Mgr::Instance->waitPrisoners;
    ASSERT_EQ(queue.size(), 1u);
    EXPECT_EQ(queue.front().get(), first);
    ToBuildCopy();
    ASSERT_TRUE(Click(kBuild + "/go_jianzao/hi_btn_jz"));
    ASSERT_TRUE(WaitFor([] { return GamePlayerPrefs::GetInt(Key::FirstFinishWork) == 1; }, 60, "the first cycle"));
    EXPECT_EQ(first->lastActionType, "ProLine1Mgr") << "his first activity is work at line 0";
}

// The first prisoner in position within tips8's 10 s: tips8's automatic continue is cancelled, so
// it does not hide tips9's box (which has no automatic continue of its own).
TEST_F(PLineStepsTest, AnEarlyArrivalKeepsTips9) {
    ToLineStep();
    ASSERT_TRUE(WaitFor([] { return continueShown(kBuild); }, 3, "tips8's continue"));
    driver.runFor(2);
    EventCenter::Send<EventDefine::FirstPrisonerArrivePosition>();
    driver.runFor(10);
    EXPECT_TRUE(Driver::shown(kBuild + "/content"));
    EXPECT_EQ(line(kBuild), Localization::Get("GuidePanel1_tips9"));
    EXPECT_TRUE(continueShown(kBuild));
}

// A first cycle finished before the close opens step 7 at once; another line's panel does not move
// step 7 on.
TEST_F(PLineStepsTest, FirstCycleBeforeTheCloseAndAnotherLinesPanel) {
    ToLineStep();
    ToBuildCopy();
    ASSERT_TRUE(Click(kBuild + "/go_jianzao/hi_btn_jz"));
    ASSERT_TRUE(WaitFor([] { return GamePlayerPrefs::GetInt(Key::FirstFinishWork) == 1; }, 60, "the first cycle"));
    ASSERT_TRUE(Click(kBuild + "/go_jianzao/hi_btn_close"));
    EXPECT_NE(upgrade(), nullptr) << "at once";
    data->SetMoney(BigInteger::FromDouble(1e12));
    ASSERT_TRUE(PLDataMgr::Instance->BuildAProductLine(1));
    ui->ShowProductLineDetailPanel(1);
    driver.runFor(1);
    EXPECT_TRUE(open("PLinePanel"));
    EXPECT_EQ(upgrade()->wenanstage, 0);
}

// A long press on the level copy counts every repeat; presses the wallet does not cover count but
// buy nothing; a line other than line 0 does not move the step on.
TEST_F(PLineStepsTest, LongPressAndRefusedPresses) {
    ToLineStep();
    ToLevelCopy();
    GuidePLineUpgrade* step = upgrade();
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->wenanstage, 1);
    const int lv = PLDataMgr::Instance->GetLvOfLine(0);
    data->SetMoney(BigInteger(0));
    const std::string copy = kUp + "/go_shenji/hi_btn_jz";
    ASSERT_TRUE(Click(copy));
    ASSERT_TRUE(Click(copy));
    EXPECT_EQ(step->clickTims, 2);
    EXPECT_EQ(PLDataMgr::Instance->GetLvOfLine(0), lv) << "refused: the wallet is empty";
    data->SetMoney(BigInteger::FromDouble(1e9));
    ASSERT_TRUE(driver.hold(copy, 8)) << driver.lastError();
    EXPECT_EQ(step->clickTims, GuidePLineUpgrade::kPresses);
    EXPECT_EQ(PLDataMgr::Instance->GetLvOfLine(0), lv + GuidePLineUpgrade::kPresses - 2);
    EXPECT_TRUE(Driver::shown(kUp + "/go_shenji/hi_btn_close"));
}

} // namespace
} // namespace prison
