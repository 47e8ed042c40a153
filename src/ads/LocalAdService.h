// The advertising and analytics services as this machine has them: a local stand-in that
// records what the game asks for and lets a test (or the window) report what a real service
// would report back.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/WorldLocal.h"

namespace prison {

// Placements are the three kinds the game uses; the ids the real network issues are settings
// of the adapter, not of this stand-in.
enum class AdPlacement { Rewarded, Interstitial, Banner };

class LocalAdService {
public:
    static LocalAdService& Get() { return instance_.get(); }

    // What a real service would have ready; nothing is ready until a test says so.
    bool rewardedReady = false;
    bool interstitialReady = false;

    // Every request in order, e.g. "load rewarded", "show rewarded", "show banner bottom",
    // "reshow banner", "hide banner", "event event_1", "StartLevel 2".
    std::vector<std::string> calls;

    bool IsReady(AdPlacement p) const;
    void Record(std::string call) { calls.push_back(std::move(call)); }
    // How many recorded calls are exactly `call`.
    int Count(const std::string& call) const;

    // The listeners the adapter registers; called by the report functions below.
    std::function<void()> onRewardedClosed;
    std::function<void()> onInterstitialClosed;
    std::function<void()> onBannerClosed;

    // Reports of the service: a shown video or interstitial closed (it is then no longer
    // ready), the banner was closed by the service.
    void ReportRewardedClosed();
    void ReportInterstitialClosed();
    void ReportBannerClosed();

private:
    static inline engine::WorldLocal<LocalAdService> instance_;
};

} // namespace prison
