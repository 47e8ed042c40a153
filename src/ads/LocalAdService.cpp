// The local stand-in of the advertising and analytics services.
#include "ads/LocalAdService.h"

#include <algorithm>

namespace prison {

bool LocalAdService::IsReady(AdPlacement p) const {
    switch (p) {
    case AdPlacement::Rewarded: return rewardedReady;
    case AdPlacement::Interstitial: return interstitialReady;
    case AdPlacement::Banner: return true;
    }
    return false;
}

int LocalAdService::Count(const std::string& call) const {
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

void LocalAdService::ReportRewardedClosed() {
    rewardedReady = false;
    if (onRewardedClosed) onRewardedClosed();
}

void LocalAdService::ReportInterstitialClosed() {
    interstitialReady = false;
    if (onInterstitialClosed) onInterstitialClosed();
}

void LocalAdService::ReportBannerClosed() {
    if (onBannerClosed) onBannerClosed();
}

} // namespace prison
