// The local stand-in of the advertising and analytics services.
#include "ads/LocalAdService.h"

#include <algorithm>

#include "ads/LocalAdScreen.h"
#include "engine/GameObject.h"
#include "engine/ProcessSettings.h"
#include "engine/Time.h"

namespace prison {

namespace {

// A function-local static is built on first use, so the setting can be read during start-up
// whatever the order of initialisation. Unless set, the fill is None and loads and shows are
// merely recorded.
engine::ProcessSetting<AdFill>& fillSetting() {
    static engine::ProcessSetting<AdFill> setting("ads fill", AdFill::None);
    return setting;
}

// Unscaled time, so that a game paused through its time scale does not hold up a load or a running
// advert.
double now() { return engine::Time::unscaledTimeAsDouble(); }

// Calls `fn` on the listener when it is still there.
template <class L, class F>
void tell(const std::weak_ptr<L>& listener, F&& fn) {
    if (auto l = listener.lock()) fn(*l);
}

// Sent both when nothing is loaded and when another advert is still on the screen.
const AdError kNothingReady{1, "no ad ready"};

} // namespace

void LocalAdService::SetFill(AdFill fill) { fillSetting().set(fill); }
AdFill LocalAdService::Fill() { return fillSetting().get(); }

// Appends to the history that `Count` and `Last` search, so the wording of `what` is a key:
// changing it breaks lookups by the old text.
void LocalAdService::Record(std::string what, std::string placement, AdExtras extras) {
    calls.push_back({std::move(what), std::move(placement), std::move(extras)});
}

int LocalAdService::Count(const std::string& what) const {
    return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const AdCall& c) { return c.what == what; }));
}

// Searches backwards for the newest match and gives null if there is none. The pointer leads into
// `calls`, so use it before the next recorded call, which may move the entries.
const AdCall* LocalAdService::Last(const std::string& what) const {
    for (auto it = calls.rbegin(); it != calls.rend(); ++it)
        if (it->what == what) return &*it;
    return nullptr;
}

// ---- start-up ----

void LocalAdService::SetCustomMap(const AdExtras& map) { Record("custom map", {}, map); }
void LocalAdService::SetChannel(const std::string& channel) { Record("channel", {}, {{"channel", channel}}); }
void LocalAdService::SetDebugLog(bool on) { Record(on ? "debug log on" : "debug log off"); }

void LocalAdService::Start(const std::string& appId, const std::string& appKey) {
    Record("start", {}, {{"appId", appId}, {"appKey", appKey}});
    // With another fill no screen is made here; if the fill becomes Ready later, the first load
    // that gets scheduled makes it.
    if (Fill() == AdFill::Ready) ensureScreen();
}

// Listeners are held weakly: the caller must keep its shared pointer, and once that is released
// the reports are dropped without an error.
void LocalAdService::SetRewardedListener(std::weak_ptr<RewardedVideoListener> listener) {
    Record("listener rewarded");
    rewardedListener_ = std::move(listener);
}
void LocalAdService::SetInterstitialListener(std::weak_ptr<InterstitialListener> listener) {
    Record("listener interstitial");
    interstitialListener_ = std::move(listener);
}
void LocalAdService::SetBannerListener(std::weak_ptr<BannerListener> listener) {
    Record("listener banner");
    bannerListener_ = std::move(listener);
}

// ---- rewarded video and interstitial ----

void LocalAdService::scheduleLoad(double& dueAt, bool ready) {
    // A negative `dueAt` means that no load is pending. A second request while one is pending is
    // ignored, so repeated calls cannot keep pushing the due time back.
    if (Fill() != AdFill::Ready || ready || dueAt >= 0) return;
    // The screen's Update is what drives `Tick`, so without a screen the due time set below would
    // pass unnoticed.
    ensureScreen();
    dueAt = now() + kFillDelaySeconds;
}

// One ready flag serves the whole kind, whatever placement is asked about.
bool LocalAdService::IsRewardedReady(const std::string& /*placement*/) const { return rewardedReady; }

void LocalAdService::LoadRewarded(const std::string& placement, const AdExtras& extras) {
    // Reports carry the placement of the latest load, not the one later passed to the show call.
    rewardedPlacement_ = placement;
    Record("load rewarded", placement, extras);
    scheduleLoad(rewardedDue_, rewardedReady);
}

void LocalAdService::ShowRewarded(const std::string& placement, const AdExtras& extras) {
    Record("show rewarded", placement, extras);
    if (Fill() != AdFill::Ready) return; // a test reports what happens
    // `advertPlaying` covers both kinds, so a video is refused while an interstitial runs as well.
    if (!rewardedReady || advertPlaying()) {
        ReportRewardedPlayFailed(kNothingReady);
        return;
    }
    // The loaded video is used up before the listener hears of the show, so a listener that asks
    // for the next load from that report is not turned away as already loaded.
    rewardedReady = false;
    startAdvert(Playing::Rewarded);
    ReportRewardedShown();
}

bool LocalAdService::IsInterstitialReady(const std::string& /*placement*/) const { return interstitialReady; }

void LocalAdService::LoadInterstitial(const std::string& placement, const AdExtras& extras) {
    interstitialPlacement_ = placement;
    Record("load interstitial", placement, extras);
    scheduleLoad(interstitialDue_, interstitialReady);
}

// Takes the same steps as ShowRewarded with its own ready flag, and shares `playing_` with it, so
// the two kinds cannot run together.
void LocalAdService::ShowInterstitial(const std::string& placement, const AdExtras& extras) {
    Record("show interstitial", placement, extras);
    if (Fill() != AdFill::Ready) return;
    if (!interstitialReady || advertPlaying()) {
        ReportInterstitialShowFailed(kNothingReady);
        return;
    }
    interstitialReady = false;
    startAdvert(Playing::Interstitial);
    ReportInterstitialShown();
}

// Only sets the state: LocalAdScreen displays the advert when it next updates, and `Tick` closes
// it once the end time is reached.
void LocalAdService::startAdvert(Playing kind) {
    ensureScreen();
    playing_ = kind;
    advertEnds_ = now() + kAdvertSeconds;
}

// ---- banner ----

void LocalAdService::LoadBanner(const std::string& placement, BannerSize size, int adaptiveWidth,
                                ScreenOrientation orientation) {
    bannerPlacement_ = placement;
    // Size, width and orientation are kept as text in the history and have no effect on the bar
    // that is drawn.
    Record("load banner", placement,
           {{"width", std::to_string(size.width)},
            {"height", std::to_string(size.height)},
            {"adaptiveWidth", std::to_string(adaptiveWidth)},
            {"orientation", orientation == ScreenOrientation::Portrait ? "portrait" : "landscape"}});
    // `bannerLoaded` plays the part of the ready flag, so loading again while a banner is loaded
    // is recorded but schedules nothing.
    scheduleLoad(bannerDue_, bannerLoaded);
}

void LocalAdService::ShowBanner(const std::string& placement, BannerPosition /*position*/) {
    Record("show banner bottom", placement);
    // Records the wish to show even if nothing is loaded yet. The shown report goes out from here
    // only when a banner is already there.
    bannerShown = true;
    if (bannerLoaded) ReportBannerShown();
}

void LocalAdService::ReshowBanner(const std::string& placement) {
    Record("reshow banner", placement);
    bannerShown = true;
    if (bannerLoaded) ReportBannerShown();
}

// The banner stays loaded, so a later show or reshow brings it back without another load.
void LocalAdService::HideBanner(const std::string& placement) {
    Record("hide banner", placement);
    bannerShown = false;
}

// ---- analytics ----

void LocalAdService::AnalyticsSetLog(bool on) { Record(on ? "analytics log on" : "analytics log off"); }
void LocalAdService::AnalyticsStart(const std::string& appKey, const std::string& channel) {
    Record("analytics start", {}, {{"appKey", appKey}, {"channel", channel}});
}
// The name becomes part of the key, so an event "x" is found with `Count("event x")`.
void LocalAdService::AnalyticsEvent(const std::string& name) { Record("event " + name); }

// ---- reports ----

void LocalAdService::ReportRewardedLoaded() {
    // State is settled before the listener is told, here and in the reports below, so a listener
    // that calls back into the service sees the new state.
    rewardedReady = true;
    rewardedDue_ = -1;
    tell(rewardedListener_, [&](RewardedVideoListener& l) { l.onRewardedVideoLoaded(rewardedPlacement_); });
}
void LocalAdService::ReportRewardedLoadFailed(const AdError& error) {
    rewardedReady = false;
    // Clearing the due time lets a listener ask for another load from inside this report; a time
    // left pending would make scheduleLoad ignore it.
    rewardedDue_ = -1;
    tell(rewardedListener_, [&](RewardedVideoListener& l) { l.onRewardedVideoLoadFailed(rewardedPlacement_, error); });
}
void LocalAdService::ReportRewardedShown() {
    tell(rewardedListener_, [&](RewardedVideoListener& l) { l.onRewardedVideoShown(rewardedPlacement_); });
}
void LocalAdService::ReportRewardedPlayFailed(const AdError& error) {
    // Tests the kind first, so a refused video does not take down an interstitial that is on the
    // screen.
    if (playing_ == Playing::Rewarded) playing_ = Playing::Nothing;
    tell(rewardedListener_, [&](RewardedVideoListener& l) { l.onRewardedVideoPlayFailed(rewardedPlacement_, error); });
}
void LocalAdService::ReportRewardedClicked() {
    tell(rewardedListener_, [&](RewardedVideoListener& l) { l.onRewardedVideoClicked(rewardedPlacement_); });
}
void LocalAdService::ReportRewardedClosed(bool rewarded) {
    // Also cleared here because a close can be reported directly, without ShowRewarded having used
    // the video up.
    rewardedReady = false;
    if (playing_ == Playing::Rewarded) playing_ = Playing::Nothing;
    tell(rewardedListener_, [&](RewardedVideoListener& l) { l.onRewardedVideoClosed(rewardedPlacement_, rewarded); });
}

void LocalAdService::ReportInterstitialLoaded() {
    interstitialReady = true;
    interstitialDue_ = -1;
    tell(interstitialListener_, [&](InterstitialListener& l) { l.onInterstitialLoaded(interstitialPlacement_); });
}
void LocalAdService::ReportInterstitialLoadFailed(const AdError& error) {
    interstitialReady = false;
    interstitialDue_ = -1;
    tell(interstitialListener_,
         [&](InterstitialListener& l) { l.onInterstitialLoadFailed(interstitialPlacement_, error); });
}
void LocalAdService::ReportInterstitialShown() {
    tell(interstitialListener_, [&](InterstitialListener& l) { l.onInterstitialShown(interstitialPlacement_); });
}
void LocalAdService::ReportInterstitialShowFailed(const AdError& error) {
    // The mirror of the rewarded case: a video that is playing is left alone.
    if (playing_ == Playing::Interstitial) playing_ = Playing::Nothing;
    tell(interstitialListener_,
         [&](InterstitialListener& l) { l.onInterstitialShowFailed(interstitialPlacement_, error); });
}
void LocalAdService::ReportInterstitialClicked() {
    tell(interstitialListener_, [&](InterstitialListener& l) { l.onInterstitialClicked(interstitialPlacement_); });
}
void LocalAdService::ReportInterstitialClosed() {
    interstitialReady = false;
    if (playing_ == Playing::Interstitial) playing_ = Playing::Nothing;
    tell(interstitialListener_, [&](InterstitialListener& l) { l.onInterstitialClosed(interstitialPlacement_); });
}

void LocalAdService::ReportBannerLoaded() {
    bannerLoaded = true;
    bannerDue_ = -1;
    tell(bannerListener_, [&](BannerListener& l) { l.onBannerLoaded(bannerPlacement_); });
}
void LocalAdService::ReportBannerLoadFailed(const AdError& error) {
    bannerLoaded = false;
    bannerDue_ = -1;
    tell(bannerListener_, [&](BannerListener& l) { l.onBannerLoadFailed(bannerPlacement_, error); });
}
void LocalAdService::ReportBannerShown() {
    tell(bannerListener_, [&](BannerListener& l) { l.onBannerShown(bannerPlacement_); });
}
void LocalAdService::ReportBannerClicked() {
    tell(bannerListener_, [&](BannerListener& l) { l.onBannerClicked(bannerPlacement_); });
}
void LocalAdService::ReportBannerRefreshed() {
    tell(bannerListener_, [&](BannerListener& l) { l.onBannerRefreshed(bannerPlacement_); });
}
void LocalAdService::ReportBannerRefreshFailed(const AdError& error) {
    tell(bannerListener_, [&](BannerListener& l) { l.onBannerRefreshFailed(bannerPlacement_, error); });
}
void LocalAdService::ReportBannerCloseTapped() {
    tell(bannerListener_, [&](BannerListener& l) { l.onBannerCloseTapped(bannerPlacement_); });
}
void LocalAdService::ReportBannerClosed() {
    bannerLoaded = false;
    // A closed banner also loses the wish to be shown, so loading again is not enough to bring the
    // bar back; one of the show calls has to follow.
    bannerShown = false;
    tell(bannerListener_, [&](BannerListener& l) { l.onBannerClosed(bannerPlacement_); });
}

// ---- the fill's timing ----

void LocalAdService::Tick() {
    // Read once, so that every check in this pass compares against the same moment.
    const double t = now();
    if (rewardedDue_ >= 0 && t >= rewardedDue_) ReportRewardedLoaded();
    if (interstitialDue_ >= 0 && t >= interstitialDue_) ReportInterstitialLoaded();
    if (bannerDue_ >= 0 && t >= bannerDue_) ReportBannerLoaded();
    // Checked after the loads, so a load that falls due in the same frame is reported before the
    // advert closes.
    if (playing_ != Playing::Nothing && t >= advertEnds_) {
        // The kind is copied because `playing_` is cleared before the report. A listener may then
        // start the next advert from its closed handler without being refused or having it wiped
        // afterwards.
        const Playing kind = playing_;
        playing_ = Playing::Nothing;
        if (kind == Playing::Rewarded)
            ReportRewardedClosed(true);
        else
            ReportInterstitialClosed();
    }
}

// Held at zero for the time between the planned end and the `Tick` that notices it.
double LocalAdService::advertSecondsLeft() const { return advertPlaying() ? std::max(0.0, advertEnds_ - now()) : 0.0; }

void LocalAdService::ensureScreen() {
    // Loads, shows and Start all come through here, so one screen is kept and `Tick` is not driven
    // by several at once.
    if (screen_) return;
    screen_ = engine::Ref<engine::GameObject>(LocalAdScreen::Create());
}

} // namespace prison
