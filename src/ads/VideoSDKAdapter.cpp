// The advertising adapter over the local service stand-in.
#include "ads/VideoSDKAdapter.h"

#include "ads/LocalAdService.h"
#include "ads/MyMetaVelm.h"
#include "engine/Log.h"

namespace prison {

namespace {
LocalAdService& service() { return LocalAdService::Get(); }
} // namespace

void VideoSDKAdapter::InitSDK() {
    service().Record("init");
    LoadRewardVideo();
    LoadInterstitialVideo();
    loadBannerAd();
}

bool VideoSDKAdapter::CheckRewarwVideo() { return service().IsReady(AdPlacement::Rewarded); }

void VideoSDKAdapter::LoadRewardVideo() {
    if (!rewardedListener_) {
        rewardedListener_ = true;
        engine::Debug::Log("Developer init video....placementId:" + mPlacementId_rewardvideo_all);
        service().onRewardedClosed = [] {
            if (MyMetaVelm::Instance) MyMetaVelm::Instance->OnRewardedVideoClosed();
        };
    }
    service().Record("load rewarded");
}

void VideoSDKAdapter::ShowRewardVideo() {
    engine::Debug::Log("Developer show video....");
    service().Record("show rewarded");
}

bool VideoSDKAdapter::CheckInterstitialVideo() { return service().IsReady(AdPlacement::Interstitial); }

void VideoSDKAdapter::LoadInterstitialVideo() {
    if (!interstitialListener_) {
        interstitialListener_ = true;
        service().onInterstitialClosed = [] {
            if (MyMetaVelm::Instance) MyMetaVelm::Instance->InterstitialCallback("1");
        };
    }
    service().Record("load interstitial");
}

void VideoSDKAdapter::ShowInterstitialVideo() {
    engine::Debug::Log("Developer show video....");
    service().Record("show interstitial");
}

void VideoSDKAdapter::loadBannerAd() {
    if (!bannerListener_) {
        bannerListener_ = true;
        // Closed by the service: load again and place it at the bottom at the next show.
        service().onBannerClosed = [] {
            if (!MyMetaVelm::Instance) return;
            MyMetaVelm::Instance->isWhatch = false;
            MyMetaVelm::Instance->LoadBannerADS();
        };
    }
    service().Record("load banner");
}

void VideoSDKAdapter::ShowBannerADSUnder() { service().Record("show banner bottom"); }
void VideoSDKAdapter::reshowBannerAd() { service().Record("reshow banner"); }
void VideoSDKAdapter::hideBannerAd() { service().Record("hide banner"); }

void AnalyzeSDKAdapter::SendEvent(const std::string& param) { service().Record("event " + param); }

} // namespace prison
