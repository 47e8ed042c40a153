// Guide-styled help screens outside the tutorial: the queue offers, the allowance offer and the idle talk.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "guides/GuideStep.h"

namespace engine {
class Image;
class Text;
class TemplateContext;
} // namespace engine

namespace prison {

// The queue offers "Guide/GuidePrisonQueuedCeil" and "Guide/GuidePrisonQueuedGate" (Mid), opened
// by the HUD's queue alarm: the camera glides to the prison's middle (bInNonForceGuideStage
// raised for the glide) and a video buys the production or the gate boost. Widgets by child name:
// "txt_Warden", "txt_jishao", "txt_tip", "img_ads", "goBtnOk" (the video button), "btn_close";
// the cell offer also "content" and "mask". Template property: the per-language "sprs_ads".
class GuidePrisonQueued : public GuideStep {
public:
    static void ReadTemplateProperties(GuidePrisonQueued& c, const nlohmann::json& p, const engine::TemplateContext& ctx);
    static constexpr float kGlideSeconds = 1.0f;
    static constexpr float kCloseAfterReward = 2.0f;
    static inline const engine::Vector3 kOpeningPoint{163.6f, 122.4f, 94.8f};

    engine::Ref<engine::Text> txt_Warden, txt_jishao, txt_tip;
    engine::Ref<engine::Image> img_ads;
    engine::Ref<engine::GameObject> goBtnOk;
    std::vector<std::string> sprs_ads;

    void Awake() override;
    void Start() override;

    void OnAdsButtonClicked();
    // False (a video that failed to play) does nothing.
    virtual void OnAdsWatchedCallback(bool completed) = 0;
    void OnCloseButtonClicked();

protected:
    struct Texts {
        const char* jishao;
        const char* tip;
        const char* noVideo;
        const char* boostCountdown; // the boost button's countdown text: shown while its boost runs
    };
    explicit GuidePrisonQueued(Texts texts) : texts_(texts) {}
    // The panel switched off now and destroyed `kCloseAfterReward` seconds later, with `lastTip`.
    void CloseAfterReward(const char* lastTip);
    static void Tip(const char* key);
    Texts texts_;
};

class GuidePrisonQueuedCeil : public GuidePrisonQueued {
public:
    GuidePrisonQueuedCeil()
        : GuidePrisonQueued({"GuidePanel1_tips17", "GuidePanel1_tips18", "SalePanel_name2",
                             "Canvas/Panel/bot/RightBanner/jiasushengchan/daojishi"}) {}
    void Start() override;
    void OnDestroy() override;
    // The production boost: the camera glides to the production point, and at its end the boost.
    void OnAdsWatchedCallback(bool completed) override;
};

class GuidePrisonQueuedGate : public GuidePrisonQueued {
public:
    GuidePrisonQueuedGate()
        : GuidePrisonQueued({"GuidePanel1_tips21", "GuidePanel1_tips22", "GuidePanel1_tips23",
                             "Canvas/Panel/bot/RightBanner/jiasutongdao/daojishi"}) {}
    // The gate boost at once.
    void OnAdsWatchedCallback(bool completed) override;
};

// "Guide/GuideJailAllowance" (Mid), opened by a tap on a greyed-out purchase button: ten minutes
// of income for a video. Widgets: "txt_Allowance", "txt_jishao", "txt_money", "txt_leftTimes",
// "img_ads", "btn_ads", "btn_close". Template properties "sprs_ads_en", "sprs_ads_dn".
class GuideJailAllowance : public GuideStep {
public:
    static void ReadTemplateProperties(GuideJailAllowance& c, const nlohmann::json& p, const engine::TemplateContext& ctx);
    static constexpr float kIncomeSeconds = 600.0f;
    static constexpr int kDailyTimes = 5;

    engine::Ref<engine::Text> txt_Allowance, txt_jishao, txt_money, txt_leftTimes;
    engine::Ref<engine::Image> img_ads;
    std::vector<std::string> sprs_ads_en, sprs_ads_dn;
    double awardDollar = 0;
    int allowTimes = 0;

    void Awake() override;
    void Start() override;
    void OnAdsButtonClicked();
    void OnAdsWatchedCallback(bool completed);
    void OnCloseButtonClicked();
    // The daily limit (five a day by the day of the month); nothing calls it: the offer has no limit.
    void initLeftTimes();
};

// "Guide/GuidePrisonIdle" (Mid): the warden's word on an idle prisoner. Widgets "txt_Warden",
// "txt_jishao", "btn_close".
class GuidePrisonIdle : public GuideStep {
public:
    engine::Ref<engine::Text> txt_Warden, txt_jishao;
    void Awake() override;
    void Start() override;
    void onCloseBtnClicked();
    void OnPannelClose();
};

} // namespace prison
