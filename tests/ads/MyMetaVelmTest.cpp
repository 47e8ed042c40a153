// The ads facade over the local service stand-in, reported by hand: the rewarded contract, the
// play-failure mend, the interstitial gate, the banner, the closed-video count and the start-up.
#include <gtest/gtest.h>

#include "ads/LocalAdService.h"
#include "ads/MyMetaVelm.h"
#include "engine/Application.h"
#include "engine/Audio.h"
#include "engine/PlayerPrefs.h"
#include "framework/services/AudioMgr.h"
#include "support/GameTest.h"

namespace prison {
namespace {

// An offer as the game writes them: it pauses all sound before the video and gets it back in its
// callback, and grants only a completed video.
class TestOffer : public engine::Component {
public:
    int granted = 0;
    int notCompleted = 0;
    void Watch() {
        AudioMgr::getInstance()->PauseAllSound();
        MyMetaVelm::Get().ShowVideo(VTYPE::VIDEO, MyMetaVelm::Bound(this, [this](bool completed) {
                                        AudioMgr::getInstance()->ResumeAllSound();
                                        if (completed)
                                            ++granted;
                                        else
                                            ++notCompleted;
                                    }));
    }
};

class MyMetaVelmTest : public testing::GameTest {
protected:
    MyMetaVelm& ads() { return MyMetaVelm::Get(); }
    LocalAdService& service() { return LocalAdService::Get(); }
    TestOffer* offer() { return engine::GameObject::Create("offer")->AddComponent<TestOffer>(); }
    // The main camera with the listener that the sound pause switches.
    engine::AudioListener* listener() {
        if (!listener_) {
            auto* camera = engine::GameObject::Create("Main Camera");
            camera->setTag("MainCamera");
            listener_ = engine::GameObject::Create("Cube", camera)->AddComponent<engine::AudioListener>();
        }
        return listener_;
    }
    engine::AudioListener* listener_ = nullptr;
};

TEST_F(MyMetaVelmTest, NothingReadyAsksForALoadAndCallsNothingBack) {
    TestOffer* o = offer();
    EXPECT_FALSE(ads().CheckHasVideo(VTYPE::VIDEO));
    EXPECT_EQ(service().Count("load rewarded"), 2); // at start and by the check
    o->Watch();
    EXPECT_EQ(service().Count("show rewarded"), 0);
    EXPECT_EQ(service().Count("load rewarded"), 3);
    EXPECT_EQ(o->granted + o->notCompleted, 0);
}

// A closed video counts as watched whatever the service says of the reward.
TEST_F(MyMetaVelmTest, AClosedVideoIsWatchedCountedAndTheNextOneLoaded) {
    ads();
    for (bool rewarded : {true, false}) {
        TestOffer* o = offer();
        const int count = engine::PlayerPrefs::GetInt("VideoCount", 0);
        const int loads = service().Count("load rewarded");
        service().rewardedReady = true;
        ASSERT_TRUE(ads().CheckHasVideo(VTYPE::VIDEO));
        o->Watch();
        ASSERT_EQ(service().Count("show rewarded"), count + 1);
        EXPECT_EQ(service().Last("show rewarded")->extras, (AdExtras{{"Scenario", ads().m_VideoSDK.showingScenario}}));
        service().ReportRewardedClosed(rewarded);
        EXPECT_EQ(o->granted, 1) << rewarded;
        EXPECT_EQ(engine::PlayerPrefs::GetInt("VideoCount"), count + 1);
        EXPECT_EQ(service().Count("event event_1"), count + 1);
        EXPECT_EQ(service().Count(count == 0 ? "event event_2" : "event event_3"), 1);
        EXPECT_EQ(service().Count("load rewarded"), loads + 1);
        EXPECT_FALSE(service().rewardedReady);
        engine::GameObject::Destroy(o->gameObject());
        driver.step();
    }
}

// The mend: a video that fails to play tells its offer "not completed" once; the offer gets its
// sound back and grants nothing.
TEST_F(MyMetaVelmTest, APlayFailureTellsTheOfferNotCompleted) {
    engine::AudioListener* sound = listener();
    TestOffer* o = offer();
    service().rewardedReady = true;
    o->Watch();
    EXPECT_FALSE(sound->enabled());
    service().ReportRewardedPlayFailed({3, "network"});
    EXPECT_EQ(o->notCompleted, 1);
    EXPECT_EQ(o->granted, 0);
    EXPECT_TRUE(sound->enabled());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("VideoCount", 0), 0);
    EXPECT_TRUE(logged("onRewardedVideoPlayFailed placementId:" + ads().m_VideoSDK.mPlacementId_rewardvideo_all +
                       " code:3 message:network"));
}

TEST_F(MyMetaVelmTest, OnlyTheNewestCallerIsCalledBack) {
    TestOffer* first = offer();
    TestOffer* second = offer();
    service().rewardedReady = true;
    first->Watch();
    second->Watch();
    service().ReportRewardedClosed();
    EXPECT_EQ(first->granted, 0);
    EXPECT_EQ(second->granted, 1);
}

TEST_F(MyMetaVelmTest, ACloseAfterTheOfferIsGoneRunsNothing) {
    int ran = 0;
    auto* panel = engine::GameObject::Create("panel")->AddComponent<TestOffer>();
    service().rewardedReady = true;
    ads().ShowVideo(VTYPE::VIDEO, MyMetaVelm::Bound(panel, [&](bool) { ++ran; }));
    engine::GameObject::Destroy(panel->gameObject());
    service().ReportRewardedClosed(); // the same frame: being destroyed
    driver.step();
    service().ReportRewardedClosed(); // gone
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("VideoCount"), 2);
}

TEST_F(MyMetaVelmTest, ClosedVideosAreCountedWithMilestoneEventsAcrossARestart) {
    ads().ShowVideo(VTYPE::VIDEO, [](bool) {});
    for (int i = 0; i < 30; ++i) service().ReportRewardedClosed();
    for (const char* e : {"event_2", "event_3", "event_4", "event_5", "event_6", "event_7", "event_8"})
        EXPECT_EQ(service().Count(std::string("event ") + e), 1) << e;
    EXPECT_EQ(service().Count("event event_1"), 30);
    driver.step(); // the preferences are written

    testing::ResetProcessState();
    engine::Application::SetPersistentDataPath(dataDir().string());
    ads().ShowVideo(VTYPE::VIDEO, [](bool) {});
    service().ReportRewardedClosed(); // the 31st
    EXPECT_EQ(engine::PlayerPrefs::GetInt("VideoCount"), 31);
    EXPECT_EQ(service().Count("event event_1"), 1);
    EXPECT_EQ(service().Count("event event_8"), 0);
}

TEST_F(MyMetaVelmTest, AnInterstitialCloseWithoutCallbackOnlyLogs) {
    ads();
    service().ReportInterstitialClosed();
    EXPECT_TRUE(logged("adCloseCallBack"));
    EXPECT_EQ(service().Count("load interstitial"), 2); // at start and after the close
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

TEST_F(MyMetaVelmTest, TheBannerIsPlacedAtTheBottomAgainAfterTheServiceClosedIt) {
    MyMetaVelm& facade = ads();
    const AdCall* load = service().Last("load banner");
    ASSERT_NE(load, nullptr);
    const std::string width = std::to_string(engine::Screen::width());
    EXPECT_EQ(load->extras,
              (AdExtras{{"width", width}, {"height", "150"}, {"adaptiveWidth", width}, {"orientation", "portrait"}}));
    facade.ShowBannerADS();
    facade.CloseBannerADS();
    facade.ShowBannerADS();
    EXPECT_EQ(service().Count("show banner bottom"), 1);
    EXPECT_EQ(service().Count("reshow banner"), 1);

    service().ReportBannerClosed();
    EXPECT_EQ(service().Count("load banner"), 2);
    facade.ShowBannerADS();
    EXPECT_EQ(service().Count("show banner bottom"), 2);

    // A failed load loads again and also places it at the bottom again; the other reports only log.
    service().ReportBannerLoadFailed({7, "no fill"});
    EXPECT_EQ(service().Count("load banner"), 3);
    EXPECT_FALSE(facade.isWhatch);
    EXPECT_TRUE(logged("onBannerLoadFailed placementId:" + facade.m_VideoSDK.mPlacementId_native_all +
                       " code:7 message:no fill"));
    service().ReportBannerRefreshFailed({8, "timeout"});
    service().ReportBannerCloseTapped();
    EXPECT_EQ(service().Count("load banner"), 5);
    for (auto report : {&LocalAdService::ReportBannerLoaded, &LocalAdService::ReportBannerShown,
                        &LocalAdService::ReportBannerClicked, &LocalAdService::ReportBannerRefreshed})
        (service().*report)();
    EXPECT_EQ(service().Count("load banner"), 5);
}

// The start-up: the service's settings, its start with the account's id and key, the three first
// loads with the user extras, the analytics start; each listener registered once however often
// its kind is loaded.
TEST_F(MyMetaVelmTest, StartUpAndListenersRegisteredOnce) {
    MyMetaVelm& facade = ads();
    facade.RewardAdLoad();
    facade.InterstitialAdLoad();
    facade.LoadBannerADS();
    std::vector<std::string> order;
    for (const AdCall& c : service().calls) order.push_back(c.what);
    EXPECT_EQ(order, (std::vector<std::string>{"custom map", "channel", "debug log off", "start", "listener rewarded",
                                               "load rewarded", "listener interstitial", "load interstitial",
                                               "listener banner", "load banner", "analytics log off", "analytics start",
                                               "load rewarded", "load interstitial", "load banner"}));
    const AdExtras user{{"UserId", "test_user_id"}, {"UserExtraData", "test_user_extra_data"}};
    EXPECT_EQ(service().Last("load rewarded")->extras, user);
    EXPECT_EQ(service().Last("load interstitial")->extras, user);
    EXPECT_EQ(service().Last("start")->extras.at("appId").size(), 14u);
    EXPECT_EQ(service().Last("load rewarded")->placement.size(), 14u);
    EXPECT_TRUE(logged("Developer init video....placementId:" + facade.m_VideoSDK.mPlacementId_rewardvideo_all));
}

} // namespace
} // namespace prison
