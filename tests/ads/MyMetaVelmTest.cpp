// The ads facade over the local service stand-in: the rewarded contract, the interstitial gate,
// the banner and the closed-video count.
#include <gtest/gtest.h>

#include "ads/LocalAdService.h"
#include "ads/MyMetaVelm.h"
#include "engine/PlayerPrefs.h"
#include "support/GameTest.h"

namespace prison {
namespace {

class MyMetaVelmTest : public testing::GameTest {
protected:
    MyMetaVelm& ads() { return MyMetaVelm::Get(); }
    LocalAdService& service() { return LocalAdService::Get(); }
};

TEST_F(MyMetaVelmTest, OnlyTheNewestCallerIsCalledBackWhenTheVideoCloses) {
    int first = 0, second = 0;
    EXPECT_FALSE(ads().CheckHasVideo(VTYPE::VIDEO));
    EXPECT_EQ(service().Count("load rewarded"), 2); // at start and by the check
    // Nothing ready: the callback is stored, nothing is shown or called.
    ads().ShowVideo(VTYPE::VIDEO, [&](bool) { ++first; });
    EXPECT_EQ(service().Count("show rewarded"), 0);

    service().rewardedReady = true;
    EXPECT_TRUE(ads().CheckHasVideo(VTYPE::VIDEO));
    ads().ShowVideo(VTYPE::VIDEO, [&](bool completed) { second += completed ? 1 : 100; });
    EXPECT_EQ(service().Count("show rewarded"), 1);
    service().ReportRewardedClosed();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(service().rewardedReady);
}

TEST_F(MyMetaVelmTest, ClosedVideosAreCountedWithMilestoneEvents) {
    engine::PlayerPrefs::SetInt("VideoCount", 29);
    ads().ShowVideo(VTYPE::VIDEO, [](bool) {});
    service().ReportRewardedClosed(); // the 30th
    service().ReportRewardedClosed(); // the 31st
    EXPECT_EQ(engine::PlayerPrefs::GetInt("VideoCount"), 31);
    EXPECT_EQ(service().Count("event event_1"), 2);
    EXPECT_EQ(service().Count("event event_8"), 1);
    EXPECT_EQ(service().Count("event event_2"), 0);
}

TEST_F(MyMetaVelmTest, AnInterstitialCloseWithoutCallbackOnlyLogs) {
    ads();
    service().ReportInterstitialClosed();
    EXPECT_TRUE(logged("adCloseCallBack"));
}

TEST_F(MyMetaVelmTest, TheInterstitialGateOpensNinetySecondsAfterTheLastAttempt) {
    MyMetaVelm& facade = ads();
    service().interstitialReady = true;
    driver.runFor(91.5);
    EXPECT_TRUE(facade.canShowInsad); // the clock started at -1: 91 s
    facade.TryInterstitialOnClose();
    EXPECT_EQ(service().Count("show interstitial"), 1);
    EXPECT_FALSE(facade.canShowInsad);

    service().interstitialReady = true;
    driver.runFor(89.0);
    facade.TryInterstitialOnClose();
    EXPECT_EQ(service().Count("show interstitial"), 1);
    driver.runFor(1.5);
    facade.TryInterstitialOnClose();
    EXPECT_EQ(service().Count("show interstitial"), 2);
}

TEST_F(MyMetaVelmTest, TheBannerIsPlacedAtTheBottomAgainOnlyAfterTheServiceClosedIt) {
    MyMetaVelm& facade = ads();
    facade.ShowBannerADS();
    facade.CloseBannerADS();
    facade.ShowBannerADS();
    EXPECT_EQ(service().Count("show banner bottom"), 1);
    EXPECT_EQ(service().Count("reshow banner"), 1);
    service().ReportBannerClosed();
    facade.ShowBannerADS();
    EXPECT_EQ(service().Count("show banner bottom"), 2);
}

} // namespace
} // namespace prison
