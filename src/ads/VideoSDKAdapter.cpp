// The advertising adapter over the local service stand-in.
#include "ads/VideoSDKAdapter.h"

#include "ads/AdListeners.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/ProcessSettings.h"

namespace prison {

namespace {

// Turns the facade's requests into service calls, adding the account's placement ids and the
// extras. InitSDK configures and starts the service, then requests one advert of each kind; those
// first loads also create and register the listeners. The adapter owns the listeners, so reports
// can arrive only as long as it lives. Readiness is not tracked here but asked of the service each
// time.
LocalAdService& service() { return LocalAdService::Get(); }

// Built once on first use and shared by rewarded and interstitial loads.
const AdExtras& loadExtras() {
    static const AdExtras extras{{"UserId", "test_user_id"}, {"UserExtraData", "test_user_extra_data"}};
    return extras;
}

} // namespace

// Returns a reference to the setting itself, so changes made through it are seen by later readers.
AdAccount& AdAccount::Settings() {
    static engine::ProcessSetting<AdAccount> setting("ad account", AdAccount{});
    return setting.get();
}

// Copies the placement ids and scenario, so an account change after construction does not reach
// this adapter's loads and shows. InitSDK, by contrast, reads the account when it runs.
VideoSDKAdapter::VideoSDKAdapter()
    : mPlacementId_rewardvideo_all(AdAccount::Settings().rewardedPlacement),
      showingScenario(AdAccount::Settings().scenario),
      mPlacementId_interstitial_all(AdAccount::Settings().interstitialPlacement),
      mPlacementId_native_all(AdAccount::Settings().bannerPlacement) {}

void VideoSDKAdapter::InitSDK() {
    const AdAccount& account = AdAccount::Settings();
    service().SetCustomMap({{account.customMapKey, account.customMapValue}});
    service().SetChannel(account.channel);
    service().SetDebugLog(false);
    service().Start(account.appId, account.appKey);
    LoadRewardVideo();
    LoadInterstitialVideo();
    loadBannerAd();
    // Analytics is started here because AnalyzeSDKAdapter::InitSDK is empty; without these calls
    // nothing in the adapters would start it.
    service().AnalyticsSetLog(false);
    service().AnalyticsStart(account.analyticsKey, account.analyticsChannel);
}

// ---- rewarded video ----

bool VideoSDKAdapter::CheckRewarwVideo() { return service().IsRewardedReady(mPlacementId_rewardvideo_all); }

void VideoSDKAdapter::LoadRewardVideo() {
    // The member keeps the listener alive, since the service holds it only weakly. Registration
    // precedes the load, so a report of that load has a listener to reach. Later loads reuse the
    // same one.
    if (!callbackListener) {
        callbackListener = std::make_shared<RewardVideoCallback>();
        engine::Debug::Log("Developer init video....placementId:" + mPlacementId_rewardvideo_all);
        service().SetRewardedListener(callbackListener);
    }
    service().LoadRewarded(mPlacementId_rewardvideo_all, loadExtras());
}

void VideoSDKAdapter::ShowRewardVideo() {
    engine::Debug::Log("Developer show video....");
    service().ShowRewarded(mPlacementId_rewardvideo_all, {{"Scenario", showingScenario}});
}

// ---- interstitial ----

bool VideoSDKAdapter::CheckInterstitialVideo() { return service().IsInterstitialReady(mPlacementId_interstitial_all); }

void VideoSDKAdapter::LoadInterstitialVideo() {
    // Same create-once rule as the rewarded listener, with its own member, so either kind can be
    // loaded first.
    if (!callback) {
        callback = std::make_shared<InterstitalCallback>();
        engine::Debug::Log("Developer init video....placementId:" + mPlacementId_interstitial_all);
        service().SetInterstitialListener(callback);
    }
    service().LoadInterstitial(mPlacementId_interstitial_all, loadExtras());
}

void VideoSDKAdapter::ShowInterstitialVideo() {
    engine::Debug::Log("Developer show video....");
    service().ShowInterstitial(mPlacementId_interstitial_all, {{"Scenario", showingScenario}});
}

// ---- banner ----

void VideoSDKAdapter::loadBannerAd() {
    if (!bannerCallback) {
        bannerCallback = std::make_shared<BannerCallback>();
        service().SetBannerListener(bannerCallback);
    }
    const int width = engine::Screen::width();
    // Measured anew on each load. A 1920 by 1080 screen gives Landscape; equal sides give
    // Portrait, because the comparison is strict. The width serves as both the banner's width and
    // the adaptive width, while the height stays 150.
    const ScreenOrientation orientation =
        width > engine::Screen::height() ? ScreenOrientation::Landscape : ScreenOrientation::Portrait;
    service().LoadBanner(mPlacementId_native_all, {width, 150}, width, orientation);
}

void VideoSDKAdapter::ShowBannerADSUnder() { service().ShowBanner(mPlacementId_native_all, BannerPosition::Bottom); }
void VideoSDKAdapter::reshowBannerAd() { service().ReshowBanner(mPlacementId_native_all); }
void VideoSDKAdapter::hideBannerAd() { service().HideBanner(mPlacementId_native_all); }

void AnalyzeSDKAdapter::SendEvent(const std::string& param) { service().AnalyticsEvent(param); }

} // namespace prison
