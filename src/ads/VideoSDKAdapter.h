// The adapters between the ads facade and the advertising and analytics services.
#pragma once

#include <string>

namespace prison {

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

// Talks to the advertising service (here its local stand-in, `LocalAdService`). Its listeners
// are registered once, on the first load of their kind.
class VideoSDKAdapter : public IVideoSDKAdapter {
public:
    // Placement and scenario ids are issued by the advertising network for the game's account.
    std::string mPlacementId_rewardvideo_all = "0000000000000a";
    std::string showingScenario = "000000001";
    static inline std::string mPlacementId_interstitial_all = "0000000000000b";
    static inline std::string mPlacementId_native_all = "0000000000000c";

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
    bool rewardedListener_ = false;
    bool interstitialListener_ = false;
    bool bannerListener_ = false;
};

class IAnalyzeSDKApadter {
public:
    virtual ~IAnalyzeSDKApadter() = default;
    virtual void InitSDK() = 0;
    virtual void SendEvent(const std::string& param) = 0;
};

// The analytics adapter does nothing: the events reach only the stand-in's record.
class AnalyzeSDKAdapter : public IAnalyzeSDKApadter {
public:
    void InitSDK() override {}
    void SendEvent(const std::string& param) override;
};

} // namespace prison
