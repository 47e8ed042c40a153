// The adapters between the ads facade and the advertising and analytics services.
#pragma once

#include <memory>
#include <string>

#include "ads/LocalAdService.h"

namespace prison {

// The account's values with the advertising and analytics networks. The networks issue them; the
// ones here are placeholders of the right shape (application id and placement ids: 14 lowercase
// hexadecimal characters; application keys: 32 lowercase hexadecimal; analytics channel: 32
// uppercase hexadecimal; scenario: 9 digits). A process setting: a build for an account sets them.
struct AdAccount {
    std::string appId = "a1b2c3d4e5f601";
    std::string appKey = "0123456789abcdef0123456789abcdef";
    std::string rewardedPlacement = "b1c2d3e4f5a601";
    std::string interstitialPlacement = "c1d2e3f4a5b601";
    std::string bannerPlacement = "d1e2f3a4b5c601";
    std::string scenario = "100000001";
    std::string analyticsKey = "fedcba9876543210fedcba9876543210";
    std::string analyticsChannel = "0123456789ABCDEF0123456789ABCDEF";
    // The service's start-up test values (one custom-map entry and a channel name).
    std::string customMapKey = "test_key";
    std::string customMapValue = "test_value";
    std::string channel = "test_channel";

    static AdAccount& Settings();
};

class IVideoSDKAdapter {
public:
    virtual ~IVideoSDKAdapter() = default;
    virtual void InitSDK() = 0;
    virtual bool CheckRewarwVideo() = 0;
    virtual void LoadRewardVideo() = 0;
    virtual void ShowRewardVideo() = 0;
    virtual bool CheckInterstitialVideo() = 0;
    virtual void LoadInterstitialVideo() = 0;
    virtual void ShowInterstitialVideo() = 0;
};

// Talks to the advertising service (here its local stand-in, `LocalAdService`). Each listener
// is made and registered once, on the first load of its kind; the listeners hand the service's
// reports to `MyMetaVelm::Instance` (src/ads/AdListeners.h).
class VideoSDKAdapter : public IVideoSDKAdapter {
public:
    VideoSDKAdapter();

    std::string mPlacementId_rewardvideo_all;
    std::string showingScenario;
    std::string mPlacementId_interstitial_all;
    std::string mPlacementId_native_all; // the banner

    void InitSDK() override;
    bool CheckRewarwVideo() override;
    void LoadRewardVideo() override;
    void ShowRewardVideo() override;
    bool CheckInterstitialVideo() override;
    void LoadInterstitialVideo() override;
    void ShowInterstitialVideo() override;

    void loadBannerAd();
    void ShowBannerADSUnder();
    void reshowBannerAd();
    void hideBannerAd();

private:
    std::shared_ptr<RewardedVideoListener> callbackListener;
    std::shared_ptr<InterstitialListener> callback;
    std::shared_ptr<BannerListener> bannerCallback;
};

class IAnalyzeSDKApadter {
public:
    virtual ~IAnalyzeSDKApadter() = default;
    virtual void InitSDK() = 0;
    virtual void SendEvent(const std::string& param) = 0;
};

// The analytics adapter: the events reach only the stand-in's record.
class AnalyzeSDKAdapter : public IAnalyzeSDKApadter {
public:
    void InitSDK() override {}
    void SendEvent(const std::string& param) override;
};

} // namespace prison
