// The one ads facade of the game: rewarded videos, interstitials, the bottom banner, analytics
// events and the level hooks. Every panel and offer reaches it through `MyMetaVelm::Get()`.
#pragma once

#include <functional>
#include <string>

#include "ads/VideoSDKAdapter.h"
#include "engine/Component.h"
#include "engine/Object.h"

namespace prison {

// What kind of advert a caller asks for; the facade does not look at it.
enum class VTYPE { BANNER = 0, INTERSTITIAL = 1, VIDEO = 2 };

// Placement names the offers pass; they reach neither service.
struct OmbraAndroidSdkParam {
    static inline const std::string AD_Double = "double_income";
    static inline const std::string D_WELCOMBACK = "offlinex2";
    static inline const std::string AD_ADDPRISONER = "";
    static inline const std::string productionx2 = "productionx2";
    static inline const std::string prisonerx2 = "prisonerx2";
    static inline const std::string enterx2 = "enterx2";
    static inline const std::string prestige_plus = "prestige_plus";
    static inline const std::string offlinex2 = "offlinex2";
    static inline const std::string AD_MADEFASTER = "";
    static inline const std::string D_INSTITUTE = "";
    static inline const std::string AD_SALESMAN = "bonus_sale";
};

// A component on a persistent object. Offers ask `CheckHasVideo`; on true they call `ShowVideo`
// and grant their reward in the callback, which gets true when the video closes (whatever the
// service says of the reward) and false, once, when the video fails to play. Only the newest
// callback is kept and it is never cleared, so it may run after its caller is gone: callers make
// it with `Bound`, which holds them by Ref and does nothing once they are gone.
class MyMetaVelm : public engine::Component {
public:
    using VideoWatchedCallBack = std::function<void(bool completed)>;
    using VideoWatchedCallBackinterstitial = std::function<void(bool completed)>;

    // Seconds after an interstitial attempt before the next one may come.
    static constexpr float kInterstitialGap = 90.0f;

    static inline engine::Ref<MyMetaVelm> Instance;
    // `Instance`; made on a persistent object of its own when no scene carried one.
    static MyMetaVelm& Get();

    VideoWatchedCallBack videoWatchedCallback;
    VideoWatchedCallBackinterstitial videoWatchedCallbackinterstitial;
    VideoSDKAdapter m_VideoSDK;
    AnalyzeSDKAdapter m_AnalyzeSDK;
    float ADSTime = -1.0f; // seconds since the last interstitial attempt
    bool canShowInsad = false;
    bool isWhatch = false; // the banner has been placed at the bottom

    void Awake() override;
    void OnEnable() override;
    void Update() override; // the interstitial gate
    void OnDestroy() override;

    bool CheckHasVideo(VTYPE type);
    void ShowVideo(VTYPE type, VideoWatchedCallBack callBack, const std::string& param = "");
    void RewardAdLoad();
    void AdsCallback(const std::string& type);
    void ShowInterstitialVideo(VTYPE type, VideoWatchedCallBackinterstitial callBack = {},
                               const std::string& param = "");
    void InterstitialAdLoad();
    void InterstitialCallback(const std::string& type);
    // The panels' interstitial attempt when they close: when the gate is open, restart the
    // clock, show one (or ask for a load) and close the gate.
    void TryInterstitialOnClose();

    void LoadBannerADS();
    void ShowBannerADS();
    void CloseBannerADS();

    // Level hooks (they have no effect beyond the stand-in's record).
    void StartLevel(int index);
    void FinishLevel(int index);
    void CheatePLStartLevel(int lv, int ProductionLineIndex);

    // The service's report that a rewarded video closed: counts it, sends the analytics events,
    // then `AdsCallback`.
    void OnRewardedVideoClosed();
    // The service's report that a rewarded video failed to play: the stored callback hears
    // false, so that the offer that paused the sound or froze its buttons gets them back.
    void OnRewardedVideoPlayFailed();

    // A callback that calls `fn` only while `owner` (the offer's component) is alive and not
    // being destroyed.
    static VideoWatchedCallBack Bound(engine::Component* owner, std::function<void(bool completed)> fn);
};

} // namespace prison
