// The advertising service's reports, as the game hears them.
#include "ads/AdListeners.h"

#include "ads/MyMetaVelm.h"
#include "engine/Log.h"

namespace prison {

namespace {

// May be null, before the facade exists or after it is gone, so each caller tests the result
// before using it.
MyMetaVelm* facade() { return MyMetaVelm::Instance.get(); }

void logReport(const char* what, const std::string& placement) {
    engine::Debug::Log(std::string(what) + " placementId:" + placement);
}

// Goes to the error log, unlike `logReport`, and adds the service's code and message.
void logFailure(const char* what, const std::string& placement, const AdError& error) {
    engine::Debug::LogError(std::string(what) + " placementId:" + placement + " code:" + std::to_string(error.code) +
                            " message:" + error.message);
}

// Closed and load failed pass true, which clears `isWatch` before the load is asked for. Refresh
// failed and close tapped pass false and leave that flag as it stands.
void reloadBanner(bool placeAtBottomAgain) {
    MyMetaVelm* ads = facade();
    if (!ads) return;
    if (placeAtBottomAgain) ads->isWhatch = false;
    ads->LoadBannerADS();
}

} // namespace

// ---- rewarded video ----

void RewardVideoCallback::onRewardedVideoLoaded(const std::string& p) { logReport("onRewardedVideoLoaded", p); }
void RewardVideoCallback::onRewardedVideoLoadFailed(const std::string& p, const AdError& e) {
    logFailure("onRewardedVideoLoadFailed", p, e);
}
void RewardVideoCallback::onRewardedVideoShown(const std::string& p) { logReport("onRewardedVideoShown", p); }
// This can arrive while the show call is still running: LocalAdService::ShowRewarded reports the
// failure directly when no video is ready or an advert is already playing. The facade's handler
// must therefore cope with being entered from inside its own request.
void RewardVideoCallback::onRewardedVideoPlayFailed(const std::string& p, const AdError& e) {
    logFailure("onRewardedVideoPlayFailed", p, e);
    if (MyMetaVelm* ads = facade()) ads->OnRewardedVideoPlayFailed();
}
void RewardVideoCallback::onRewardedVideoClicked(const std::string& p) { logReport("onRewardedVideoClicked", p); }
// `rewarded` goes no further than the log line, since the facade's method takes no argument. The
// local service passes true when an advert runs to its end.
void RewardVideoCallback::onRewardedVideoClosed(const std::string& p, bool rewarded) {
    engine::Debug::Log("onRewardedVideoClosed placementId:" + p + " rewarded:" + (rewarded ? "true" : "false"));
    if (MyMetaVelm* ads = facade()) ads->OnRewardedVideoClosed();
}

// ---- interstitial ----

void InterstitalCallback::onInterstitialLoaded(const std::string& p) { logReport("onInterstitialLoaded", p); }
void InterstitalCallback::onInterstitialLoadFailed(const std::string& p, const AdError& e) {
    logFailure("onInterstitialLoadFailed", p, e);
}
void InterstitalCallback::onInterstitialShown(const std::string& p) { logReport("onInterstitialShown", p); }
// Only logged: through this listener the facade hears of an interstitial when it closes.
void InterstitalCallback::onInterstitialShowFailed(const std::string& p, const AdError& e) {
    logFailure("onInterstitialShowFailed", p, e);
}
void InterstitalCallback::onInterstitialClicked(const std::string& p) { logReport("onInterstitialClicked", p); }
void InterstitalCallback::onInterstitialClosed(const std::string& p) {
    logReport("onInterstitialClosed", p);
    if (MyMetaVelm* ads = facade()) ads->InterstitialCallback("1");
}

// ---- banner ----

void BannerCallback::onBannerLoaded(const std::string& p) { logReport("onBannerLoaded", p); }
// The local service has already dropped its pending load when it sends this report, so a load
// requested from here can be scheduled at once.
void BannerCallback::onBannerLoadFailed(const std::string& p, const AdError& e) {
    logFailure("onBannerLoadFailed", p, e);
    reloadBanner(true);
}
void BannerCallback::onBannerShown(const std::string& p) { logReport("onBannerShown", p); }
void BannerCallback::onBannerClicked(const std::string& p) { logReport("onBannerClicked", p); }
void BannerCallback::onBannerRefreshed(const std::string& p) { logReport("onBannerRefreshed", p); }
void BannerCallback::onBannerRefreshFailed(const std::string& p, const AdError& e) {
    logFailure("onBannerRefreshFailed", p, e);
    reloadBanner(false);
}
// A tap alone changes neither banner flag in the local service, so the bar stays up while this
// reload is asked for.
void BannerCallback::onBannerCloseTapped(const std::string& p) {
    logReport("onBannerCloseTapped", p);
    reloadBanner(false);
}
// By now the local service has cleared both its loaded and its shown flag, so the bar needs a new
// load and a new show before it is drawn again.
void BannerCallback::onBannerClosed(const std::string& p) {
    logReport("onBannerClosed", p);
    reloadBanner(true);
}

} // namespace prison
