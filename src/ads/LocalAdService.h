// The advertising and analytics services as this machine has them: a local stand-in that
// records what the game asks for, reports back through the listeners a real service would call,
// and, with the fill "ready", has adverts ready and plays them on the screen.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/WorldLocal.h"

namespace engine {
class GameObject;
}

namespace prison {

// What the stand-in has to offer. None: nothing is ready until a test says so or reports a load
// (every test starts so). Ready: each load of a video or an interstitial is ready about a second
// later, a shown one plays for three seconds as a full-screen advert and closes (a video with its
// reward), and a loaded banner is drawn as a bar at the bottom while shown.
enum class AdFill { None, Ready };

using AdExtras = std::map<std::string, std::string>;

struct AdError {
    int code = 0;
    std::string message;
};

// One request of the game, in order: `what` is e.g. "load rewarded", "show rewarded",
// "load interstitial", "show interstitial", "load banner", "show banner bottom", "reshow banner",
// "hide banner", "start", "event event_1", "StartLevel 2".
struct AdCall {
    std::string what;
    std::string placement;
    AdExtras extras;
};

struct BannerSize {
    int width = 0;
    int height = 0;
};
enum class BannerPosition { Bottom };
enum class ScreenOrientation { Portrait, Landscape };

// The service's reports, one listener per kind, each registered by the adapter.
class RewardedVideoListener {
public:
    virtual ~RewardedVideoListener() = default;
    virtual void onRewardedVideoLoaded(const std::string& placement) = 0;
    virtual void onRewardedVideoLoadFailed(const std::string& placement, const AdError& error) = 0;
    virtual void onRewardedVideoShown(const std::string& placement) = 0;
    virtual void onRewardedVideoPlayFailed(const std::string& placement, const AdError& error) = 0;
    virtual void onRewardedVideoClicked(const std::string& placement) = 0;
    virtual void onRewardedVideoClosed(const std::string& placement, bool rewarded) = 0;
};

class InterstitialListener {
public:
    virtual ~InterstitialListener() = default;
    virtual void onInterstitialLoaded(const std::string& placement) = 0;
    virtual void onInterstitialLoadFailed(const std::string& placement, const AdError& error) = 0;
    virtual void onInterstitialShown(const std::string& placement) = 0;
    virtual void onInterstitialShowFailed(const std::string& placement, const AdError& error) = 0;
    virtual void onInterstitialClicked(const std::string& placement) = 0;
    virtual void onInterstitialClosed(const std::string& placement) = 0;
};

class BannerListener {
public:
    virtual ~BannerListener() = default;
    virtual void onBannerLoaded(const std::string& placement) = 0;
    virtual void onBannerLoadFailed(const std::string& placement, const AdError& error) = 0;
    virtual void onBannerShown(const std::string& placement) = 0;
    virtual void onBannerClicked(const std::string& placement) = 0;
    virtual void onBannerRefreshed(const std::string& placement) = 0;
    virtual void onBannerRefreshFailed(const std::string& placement, const AdError& error) = 0;
    virtual void onBannerCloseTapped(const std::string& placement) = 0;
    virtual void onBannerClosed(const std::string& placement) = 0;
};

// One per world. Everything runs on the main thread: the reports below are made from the frame
// (the fill's timing) or by a test, and call the listeners at once.
class LocalAdService {
public:
    static LocalAdService& Get() { return instance_.get(); }

    // The fill, a process setting (None unless the command line or a test sets it).
    static void SetFill(AdFill fill);
    static AdFill Fill();
    static constexpr float kFillDelaySeconds = 1.0f; // a load is ready this long after it was asked for
    static constexpr float kAdvertSeconds = 3.0f;    // how long a shown advert plays

    // ---- what the adapter calls ----
    void SetCustomMap(const AdExtras& map);
    void SetChannel(const std::string& channel);
    void SetDebugLog(bool on);
    void Start(const std::string& appId, const std::string& appKey);
    // A listener is held weakly: one that is gone hears nothing.
    void SetRewardedListener(std::weak_ptr<RewardedVideoListener> listener);
    void SetInterstitialListener(std::weak_ptr<InterstitialListener> listener);
    void SetBannerListener(std::weak_ptr<BannerListener> listener);

    bool IsRewardedReady(const std::string& placement) const;
    void LoadRewarded(const std::string& placement, const AdExtras& extras);
    void ShowRewarded(const std::string& placement, const AdExtras& extras);
    bool IsInterstitialReady(const std::string& placement) const;
    void LoadInterstitial(const std::string& placement, const AdExtras& extras);
    void ShowInterstitial(const std::string& placement, const AdExtras& extras);

    void LoadBanner(const std::string& placement, BannerSize size, int adaptiveWidth, ScreenOrientation orientation);
    void ShowBanner(const std::string& placement, BannerPosition position);
    void ReshowBanner(const std::string& placement);
    void HideBanner(const std::string& placement);

    // The analytics service (recorded as "analytics log off", "analytics start", "event NAME").
    void AnalyticsSetLog(bool on);
    void AnalyticsStart(const std::string& appKey, const std::string& channel);
    void AnalyticsEvent(const std::string& name);

    // ---- state a test sets or reads ----
    bool rewardedReady = false;
    bool interstitialReady = false;
    bool bannerLoaded = false;
    bool bannerShown = false; // shown and not hidden since (drawn only when also loaded)
    std::vector<AdCall> calls;

    void Record(std::string what, std::string placement = {}, AdExtras extras = {});
    // How many recorded calls are exactly `what`; the newest of them (nullptr when none).
    int Count(const std::string& what) const;
    const AdCall* Last(const std::string& what) const;
    // True while a shown advert plays on the screen (fill Ready).
    bool advertPlaying() const { return playing_ != Playing::Nothing; }
    bool advertIsVideo() const { return playing_ == Playing::Rewarded; }
    double advertSecondsLeft() const;

    // ---- the service's reports (by hand in tests, from the frame with the fill Ready) ----
    void ReportRewardedLoaded();
    void ReportRewardedLoadFailed(const AdError& error);
    void ReportRewardedShown();
    void ReportRewardedPlayFailed(const AdError& error);
    void ReportRewardedClicked();
    // The video is no longer ready once closed.
    void ReportRewardedClosed(bool rewarded = true);
    void ReportInterstitialLoaded();
    void ReportInterstitialLoadFailed(const AdError& error);
    void ReportInterstitialShown();
    void ReportInterstitialShowFailed(const AdError& error);
    void ReportInterstitialClicked();
    void ReportInterstitialClosed();
    void ReportBannerLoaded();
    void ReportBannerLoadFailed(const AdError& error);
    void ReportBannerShown();
    void ReportBannerClicked();
    void ReportBannerRefreshed();
    void ReportBannerRefreshFailed(const AdError& error);
    void ReportBannerCloseTapped();
    void ReportBannerClosed();

    // The fill's step, once a frame (real time): due loads report loaded, an advert that has
    // played its time closes.
    void Tick();

private:
    enum class Playing { Nothing, Rewarded, Interstitial };
    void scheduleLoad(double& dueAt, bool ready);
    void startAdvert(Playing kind);
    void ensureScreen();

    std::string rewardedPlacement_, interstitialPlacement_, bannerPlacement_;
    std::weak_ptr<RewardedVideoListener> rewardedListener_;
    std::weak_ptr<InterstitialListener> interstitialListener_;
    std::weak_ptr<BannerListener> bannerListener_;
    // Real time at which a pending load is ready; negative when none is pending.
    double rewardedDue_ = -1, interstitialDue_ = -1, bannerDue_ = -1;
    Playing playing_ = Playing::Nothing;
    double advertEnds_ = 0;
    engine::Ref<engine::GameObject> screen_;

    static inline engine::WorldLocal<LocalAdService> instance_;
};

} // namespace prison
