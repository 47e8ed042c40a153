// Line penalties: stacking, their icons on the HUD, ending, saving and restoring, the cash refund and the video offer.
#include <gtest/gtest.h>

#include "ads/LocalAdService.h"
#include "data/state/GameDataMgr.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/services/TimeNetSev.h"
#include "incidents/IncidentSceneFixture.h"
#include "incidents/model/DebuffMgr.h"
#include "incidents/ui/DebuffAdsPanel.h"
#include "incidents/ui/DebuffCell.h"
#include "ui/MainPanel.h"

namespace prison::testing {
namespace {

// Drives the penalty slots through their whole life and checks the three places where a slot
// shows: its flag and value in the manager, its countdown, and its icon on the main panel. Setting
// a slot adds to what is already running, and expiry, removal or a watched video ends it. Icons
// are a separate, shorter list, so a slot can keep running without one. The fixture initialises
// the manager after the scene is set up, and tests that call Init again use it to reset or to
// restore saved records.
class DebuffMgrTest : public IncidentSceneTest {
protected:
    void SetUp() override {
        IncidentSceneTest::SetUp();
        d = DebuffMgr::Inse();
        d->Init();
    }
    // Keeps the order of the manager's list, oldest icon first, and skips references whose icon is
    // gone.
    std::vector<int> icons() const {
        std::vector<int> out;
        for (const auto& c : d->iconCellLst)
            if (c.get()) out.push_back(c->DeBuffId());
        return out;
    }
    // Null when the slot has no icon, which does not mean that the slot has ended.
    DebuffCell* icon(int id) const {
        for (const auto& c : d->iconCellLst)
            if (c.get() && c->DeBuffId() == id) return c.get();
        return nullptr;
    }
    // A closed panel is kept for reuse and still found here, so tests look at isOpen to tell
    // whether it shows.
    DebuffAdsPanel* panel() const {
        engine::GameObject* go = NewUIManger::Instance()->Live(UITw::DebuffAdsPanel);
        return go ? go->GetComponent<DebuffAdsPanel>() : nullptr;
    }
    DebuffMgr* d = nullptr;
};

TEST_F(DebuffMgrTest, StackingAddsValueAndTimeUnderOneIcon) {
    d->SetBoolLine(5, true, 120, -10);
    driver.step();
    // The duration is in seconds and the timer in milliseconds: 120 + 300 gives 420000, and -10
    // twice gives -20.
    d->SetBoolLine(5, true, 300, -10);
    driver.step();
    EXPECT_TRUE(d->GetBoolIsDeBuff(5));
    EXPECT_EQ(d->GetDebuffValByID(5), -20.0f);
    EXPECT_NEAR(d->linTimer[5]->leftTime, 420000, 100);
    EXPECT_EQ(icons(), std::vector<int>{5});
    EXPECT_TRUE(logged("有相同的debuff"));
    DebuffCell* c = icon(5);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->debuff_tt->text(), "-20%");
    // A frame has passed, so slightly less than 420 seconds are left; whole seconds are cut to
    // 419, which is 6:59.
    EXPECT_EQ(c->time_tt->text(), "06:59");
    EXPECT_EQ(c->transform()->parent(), MainPanel::Instance->leftBanner->transform());
    EXPECT_EQ(c->icon->sprite, "LineIcon/5") << "the slot's picture of its atlas";
    EXPECT_EQ(c->iconBg->sprite, "DebuffIconBg/1");
    EXPECT_FALSE(logged("atlas not shipped"));
    // Ids next to the range 2 to 13 are ignored: no flag, no value and no icon.
    for (int ignored : {1, 14}) {
        d->SetBoolLine(ignored, true, 10, -10);
        EXPECT_FALSE(d->GetBoolIsDeBuff(ignored));
        EXPECT_EQ(d->GetDebuffValByID(ignored), 0.0f);
    }
    EXPECT_EQ(icons(), std::vector<int>{5});
}

TEST_F(DebuffMgrTest, TimeTextShowsMinutesAndSecondsOnly) {
    struct Case {
        int64_t t;
        const char* text;
    } cases[] = {{0, "00:00"}, {59, "00:59"}, {300, "05:00"}, {3599, "59:59"}, {3700, "01:40"}};
    // Hours are dropped, not carried into the minutes: 3700 seconds is 1:01:40 and shows as 01:40.
    for (const Case& c : cases) EXPECT_EQ(DebuffCell::TimeText(c.t), c.text) << c.t;
}

TEST_F(DebuffMgrTest, AFiredSlotEndsAndLosesItsIcon) {
    d->SetBoolLine(7, true, 2, -10);
    d->SetBoolLine(4, true, 60, -10);
    // Long enough for the 2 second slot to run out while the 60 second one goes on.
    driver.runFor(2.5f);
    EXPECT_FALSE(d->GetBoolIsDeBuff(7));
    EXPECT_EQ(d->GetDebuffValByID(7), 0.0f);
    EXPECT_EQ(d->linTimer[7], nullptr);
    EXPECT_EQ(icons(), std::vector<int>{4});
    // The icon leaves the manager's list at once, but its object is counted under the banner only
    // after a further frame.
    driver.step();
    EXPECT_EQ(MainPanel::Instance->leftBanner->children().size(), 1u);
    // Switching a slot off ends it at once, with most of its minute still to go.
    d->SetBoolLine(4, false, 0, 0);
    EXPECT_FALSE(d->GetBoolIsDeBuff(4));
    EXPECT_EQ(d->GetDebuffValByID(4), 0.0f);
    EXPECT_TRUE(icons().empty());
}

TEST_F(DebuffMgrTest, AFourthSlotPushesTheOldestIconOutAndBackgroundsCycle) {
    // There is room for three icons, so the fourth takes the place of slot 2's.
    for (int id : {2, 3, 4, 5}) d->SetBoolLine(id, true, 100, -10);
    EXPECT_EQ(icons(), (std::vector<int>{3, 4, 5}));
    EXPECT_TRUE(d->GetBoolIsDeBuff(2)) << "the oldest keeps running without its icon";
    EXPECT_EQ(d->GetDebuffValByID(2), -10.0f);
    std::vector<int> bgs;
    for (int id : {3, 4, 5}) bgs.push_back(icon(id)->bgId);
    // Slot 2 took background 1 before its icon was pushed out; 3 and 4 got 2 and 3, and 5 starts
    // the cycle again at 1.
    EXPECT_EQ(bgs, (std::vector<int>{2, 3, 1}));
    d->Init();
    EXPECT_EQ(d->NextBgId(), 1) << "from the start again";
    EXPECT_TRUE(icons().empty());
    EXPECT_FALSE(d->GetBoolIsDeBuff(3));
    EXPECT_TRUE(logged("初始化debuff"));
}

TEST_F(DebuffMgrTest, RestoreKeepsARecordUntilItsTimeHasPassedTwice) {
    const int64_t now = TimeNetSev::Instance()->GetTimeFrom1971();
    auto saved = [now](int id, int64_t secondsAgo, float leftMs) {
        DeBuffData r{id, leftMs, 0, -10};
        // The record holds the moment the penalty would end: the time of saving plus the seconds
        // left. Saved 100 seconds ago with 200 left, that is now + 100. The field is a float,
        // which near 1.7 billion moves in steps of 128, so the cases stay far from the limit.
        r.CurDataTime = static_cast<float>(now - secondsAgo + static_cast<int64_t>(leftMs * 0.001f));
        return r;
    };
    // With 200 seconds left the limit is 400 after saving: 100 is within it, 900 is past it. The
    // third record has a fraction of a millisecond left and is dropped whatever its age.
    engine::SaveStore::SaveList(
        "DebuffSave", std::vector<DeBuffData>{saved(4, 100, 200000), saved(5, 900, 200000), saved(6, 0, 0.05f)});
    d->Init();
    EXPECT_TRUE(d->GetBoolIsDeBuff(4)) << "well within twice its time";
    // The 100 seconds spent away are not taken off the countdown.
    EXPECT_NEAR(d->linTimer[4]->leftTime, 200000, 1) << "with its full saved time";
    EXPECT_FALSE(d->GetBoolIsDeBuff(5)) << "well after";
    EXPECT_FALSE(d->GetBoolIsDeBuff(6)) << "nothing left";
    EXPECT_EQ(icons(), std::vector<int>{4});
}

TEST_F(DebuffMgrTest, ResetMoneyRefundsOnce) {
    GameDataMgr::Instance->SetMoney(BigInteger(100));
    d->ResetMoney();
    EXPECT_EQ(GameDataMgr::Instance->GetPlayerDollars(), BigInteger(100)) << "nothing recorded";
    d->playerDollars = BigInteger(-1234);
    // The first call pays back 1234 and zeroes the record, so the second has nothing to pay: 100 +
    // 1234 = 1334, logged once.
    d->ResetMoney();
    d->ResetMoney();
    EXPECT_EQ(GameDataMgr::Instance->GetPlayerDollars(), BigInteger(1334));
    EXPECT_EQ(d->playerDollars, BigInteger(0));
    EXPECT_EQ(loggedCount("钱钱钱钱钱钱钱钱钱钱钱钱钱钱钱钱钱钱-1234"), 1);
}

TEST_F(DebuffMgrTest, TheVideoPanelClearsTheSlotOnlyForAWatchedVideo) {
    d->SetBoolLine(5, true, 300, -10);
    driver.step();
    icon(5)->OpenAdsPanel();
    DebuffAdsPanel* p = panel();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->isOpen);
    EXPECT_EQ(p->DeBuffId(), 5);
    EXPECT_EQ(p->GetSubCom<engine::Text>("des_tt")->text(), "Line 4 income -10%");
    EXPECT_EQ(p->GetSubCom<engine::Image>("Image_img")->sprite, "LineIcon/5");
    d->SetBoolLine(5, true, 10, -5);
    EXPECT_EQ(p->GetSubCom<engine::Text>("des_tt")->text(), "Line 4 income -15%") << "refreshed while open";

    p->WatchVideo();
    EXPECT_TRUE(d->GetBoolIsDeBuff(5)) << "no video: a tip, the penalty stays";
    LocalAdService& service = LocalAdService::Get();
    service.rewardedReady = true;
    p->WatchVideo();
    // The countdown stands still during the video, so the penalty cannot run out behind it.
    EXPECT_TRUE(d->linTimer[5]->isPaused);
    service.ReportRewardedPlayFailed({3, "network"});
    EXPECT_FALSE(d->linTimer[5]->isPaused) << "a video that failed to play: the countdown resumes";
    EXPECT_TRUE(d->GetBoolIsDeBuff(5));
    EXPECT_TRUE(p->isOpen);
    // Made ready again so that the retry does not depend on what the failed attempt left.
    service.rewardedReady = true;
    p->WatchVideo();
    // A close report without a failure before it counts as watched, and only then is the slot
    // cleared.
    service.ReportRewardedClosed();
    EXPECT_FALSE(d->GetBoolIsDeBuff(5));
    EXPECT_EQ(d->GetDebuffValByID(5), 0.0f);
    EXPECT_TRUE(icons().empty());
    EXPECT_FALSE(p->isOpen) << "closed, kept for reuse";
    EXPECT_NE(panel(), nullptr);
}

TEST_F(DebuffMgrTest, RemovingAnIconClosesTheVideoPanelShowingIt) {
    d->SetBoolLine(4, true, 300, -10);
    d->SetBoolLine(5, true, 300, -10);
    icon(5)->OpenAdsPanel();
    // Slot 4 is not the one on show, so taking its icon away must leave the panel alone.
    d->RemoveDebuffCell(4);
    EXPECT_TRUE(panel()->isOpen) << "another slot's panel stays";
    d->ReMoveDebuff(5);
    EXPECT_FALSE(panel()->isOpen);
    EXPECT_TRUE(icons().empty());
    EXPECT_TRUE(d->GetBoolIsDeBuff(4)) << "its icon only";
}

} // namespace
} // namespace prison::testing
