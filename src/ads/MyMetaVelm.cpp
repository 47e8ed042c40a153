// The ads facade.
#include "ads/MyMetaVelm.h"

#include <array>
#include <utility>

#include "ads/LocalAdService.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"

namespace prison {

namespace {

// Checks whether an advert is ready, then either shows it or asks for a load, and hands the
// outcome back through one stored callback per advert kind. Requests go down through m_VideoSDK;
// closing and failure reports come back into OnRewardedVideoClosed, OnRewardedVideoPlayFailed and
// InterstitialCallback. A clock advanced in Update limits how often closing panels may try an
// interstitial. Level hooks skip the adapters and are recorded directly with the service.
constexpr const char* kVideoCountKey = "VideoCount";
constexpr const char* kNoCallback = "adCloseCallBack状态是：";

// The closed-video counts (before this one) that send an extra analytics event.
constexpr std::array<std::pair<int, const char*>, 7> kVideoMilestones = {{
    {0, "event_2"},
    {1, "event_3"},
    {4, "event_4"},
    {9, "event_5"},
    {14, "event_6"},
    {19, "event_7"},
    {29, "event_8"},
}};

} // namespace

// The final dereference relies on Awake having set Instance by the time AddComponent returns.
MyMetaVelm& MyMetaVelm::Get() {
    if (!Instance) {
        auto* holder = engine::GameObject::Create("MyMetaVelm");
        engine::GameObject::DontDestroyOnLoad(holder);
        holder->AddComponent<MyMetaVelm>();
    }
    return *Instance;
}

void MyMetaVelm::Awake() {
    // The first component keeps the role; a later one leaves Instance alone, and OnDestroy clears
    // it only for its holder.
    if (!Instance) Instance = engine::Ref<MyMetaVelm>(this);
    engine::GameObject::DontDestroyOnLoad(gameObject());
}

void MyMetaVelm::OnEnable() {
    m_VideoSDK.InitSDK();
    m_AnalyzeSDK.InitSDK();
}

void MyMetaVelm::Update() {
    // The test comes before the addition, so the gate opens on the frame after the clock reaches
    // 90. ADSTime starts at -1, which makes the first wait about 91 seconds.
    if (ADSTime >= kInterstitialGap && !canShowInsad) canShowInsad = true;
    ADSTime += engine::Time::deltaTime();
}

void MyMetaVelm::OnDestroy() {
    if (Instance.get() == this) Instance = nullptr;
}

bool MyMetaVelm::CheckHasVideo(VTYPE /*type*/) {
    if (m_VideoSDK.CheckRewarwVideo()) return true;
    m_VideoSDK.LoadRewardVideo();
    return false;
}

void MyMetaVelm::ShowVideo(VTYPE /*type*/, VideoWatchedCallBack callBack, const std::string& /*param*/) {
    // Stored even when no video is ready: this call then only starts a load, and the callback
    // waits for a later close or failure report.
    videoWatchedCallback = std::move(callBack);
    if (m_VideoSDK.CheckRewarwVideo())
        m_VideoSDK.ShowRewardVideo();
    else
        m_VideoSDK.LoadRewardVideo();
}

void MyMetaVelm::RewardAdLoad() { m_VideoSDK.LoadRewardVideo(); }

void MyMetaVelm::OnRewardedVideoClosed() {
    // n is the count before this close. The fifth close reads 4, stores 5 and sends event_1, then
    // event_4.
    const int n = engine::PlayerPrefs::GetInt(kVideoCountKey, 0);
    engine::PlayerPrefs::SetInt(kVideoCountKey, n + 1);
    m_AnalyzeSDK.SendEvent("event_1");
    for (const auto& [count, event] : kVideoMilestones)
        if (n == count) m_AnalyzeSDK.SendEvent(event);
    AdsCallback("1");
}

void MyMetaVelm::OnRewardedVideoPlayFailed() {
    if (!videoWatchedCallback) return;
    // Runs a copy because the callback may call ShowVideo, which would replace the stored function
    // while it is executing.
    VideoWatchedCallBack callback = videoWatchedCallback;
    callback(false);
}

MyMetaVelm::VideoWatchedCallBack MyMetaVelm::Bound(engine::Component* owner, std::function<void(bool)> fn) {
    return [ref = engine::Ref<engine::Component>(owner), fn = std::move(fn)](bool completed) {
        engine::Component* alive = ref.get();
        // A component already marked for destruction can still be reachable through the Ref, so
        // both it and its object are tested too.
        if (!alive || alive->isDestroyPending() || alive->gameObject()->isDestroyPending()) return;
        fn(completed);
    };
}

void MyMetaVelm::AdsCallback(const std::string& /*type*/) {
    // Comes before the callback check, so the next video is requested even when nobody is waiting
    // for this one.
    RewardAdLoad();
    if (!videoWatchedCallback) {
        engine::Debug::LogError(kNoCallback);
        return;
    }
    // A copy: the callback may start the next video, which replaces the stored one.
    VideoWatchedCallBack callback = videoWatchedCallback;
    callback(true);
}

void MyMetaVelm::ShowInterstitialVideo(VTYPE /*type*/, VideoWatchedCallBackinterstitial callBack,
                                       const std::string& /*param*/) {
    videoWatchedCallbackinterstitial = std::move(callBack);
    if (m_VideoSDK.CheckInterstitialVideo())
        m_VideoSDK.ShowInterstitialVideo();
    else
        m_VideoSDK.LoadInterstitialVideo();
}

void MyMetaVelm::InterstitialAdLoad() { m_VideoSDK.LoadInterstitialVideo(); }

void MyMetaVelm::InterstitialCallback(const std::string& /*type*/) {
    InterstitialAdLoad();
    if (!videoWatchedCallbackinterstitial) {
        engine::Debug::LogError(kNoCallback);
        return;
    }
    VideoWatchedCallBackinterstitial callback = videoWatchedCallbackinterstitial;
    callback(true);
}

void MyMetaVelm::TryInterstitialOnClose() {
    if (!canShowInsad) return;
    // The clock must restart along with the gate closing; left at 90 or more, it would let the
    // next Update reopen the gate. The gate closes even if the call below only asks for a load.
    ADSTime = 0.0f;
    ShowInterstitialVideo(VTYPE::INTERSTITIAL, {}, "");
    canShowInsad = false;
}

void MyMetaVelm::LoadBannerADS() { m_VideoSDK.loadBannerAd(); }

void MyMetaVelm::ShowBannerADS() {
    // Only the first call places the banner. CloseBannerADS leaves isWhatch set, so showing after
    // a hide takes the reshow path.
    if (!isWhatch) {
        isWhatch = true;
        m_VideoSDK.ShowBannerADSUnder();
    } else {
        m_VideoSDK.reshowBannerAd();
    }
}

void MyMetaVelm::CloseBannerADS() { m_VideoSDK.hideBannerAd(); }

void MyMetaVelm::StartLevel(int index) { LocalAdService::Get().Record("StartLevel " + std::to_string(index)); }
void MyMetaVelm::FinishLevel(int index) { LocalAdService::Get().Record("FinishLevel " + std::to_string(index)); }
void MyMetaVelm::CheatePLStartLevel(int lv, int ProductionLineIndex) {
    LocalAdService::Get().Record("CheatePLStartLevel " + std::to_string(lv) + " " +
                                 std::to_string(ProductionLineIndex));
}

} // namespace prison
