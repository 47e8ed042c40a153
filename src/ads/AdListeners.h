// The adapter's three listeners: they log the advertising service's reports and hand the ones
// that matter to the ads facade (`MyMetaVelm::Instance`; nothing happens once it is gone).
#pragma once

#include "ads/LocalAdService.h"

namespace prison {

class RewardVideoCallback final : public RewardedVideoListener {
public:
    void onRewardedVideoLoaded(const std::string& placement) override;
    void onRewardedVideoLoadFailed(const std::string& placement, const AdError& error) override;
    void onRewardedVideoShown(const std::string& placement) override;
    // Logged, and the stored offer hears "not completed" (it would otherwise wait for good).
    void onRewardedVideoPlayFailed(const std::string& placement, const AdError& error) override;
    void onRewardedVideoClicked(const std::string& placement) override;
    // Counted as watched whatever `rewarded` says.
    void onRewardedVideoClosed(const std::string& placement, bool rewarded) override;
};

class InterstitalCallback final : public InterstitialListener {
public:
    void onInterstitialLoaded(const std::string& placement) override;
    void onInterstitialLoadFailed(const std::string& placement, const AdError& error) override;
    void onInterstitialShown(const std::string& placement) override;
    void onInterstitialShowFailed(const std::string& placement, const AdError& error) override;
    void onInterstitialClicked(const std::string& placement) override;
    void onInterstitialClosed(const std::string& placement) override;
};

// Closed and load failed: load again and place it at the bottom at the next show; refresh
// failed and close tapped: load again; the rest is logged.
class BannerCallback final : public BannerListener {
public:
    void onBannerLoaded(const std::string& placement) override;
    void onBannerLoadFailed(const std::string& placement, const AdError& error) override;
    void onBannerShown(const std::string& placement) override;
    void onBannerClicked(const std::string& placement) override;
    void onBannerRefreshed(const std::string& placement) override;
    void onBannerRefreshFailed(const std::string& placement, const AdError& error) override;
    void onBannerCloseTapped(const std::string& placement) override;
    void onBannerClosed(const std::string& placement) override;
};

} // namespace prison
