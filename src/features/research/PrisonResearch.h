// The research institute "UI/PrisonResearch": diamonds invested for twelve hours come back as 120 %,
// or twice that for a video. The panel lives hidden for the whole scene and keeps its state running.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "framework/text/DateTimeUtil.h"
#include "ui/ResearchPanelPort.h"

namespace engine {
class Button;
class Image;
class Slider;
class Text;
class TemplateContext;
} // namespace engine

namespace prison {

enum class PrisonResearch_Type { start_Type = 0, stay_Type = 1, end_Type = 2 };

// On the root of "UI/PrisonResearch" (tag "PrisonResearchPanel"). Widgets by child name:
// the views "view_choose", "view_running", "view_claim"; the bars "slider_stake" (the stake the
// player drags), "slider_running", "slider_claim"; the stake texts "txt_stake0".."txt_stake2" and
// payout texts "txt_earn0".."txt_earn2" (element 0 in the choose view); "txt_baifenbi",
// "txt_curTime", "txt_jindu0", "txt_jindu1", "txt_canGet", "effect"; the buttons "btn_putin",
// "btn_money", "btn_ads", "btn_close". Template property: "putinImgs" [normal, grey].
class PrisonResearch : public engine::Component, public ResearchPanelPort {
public:
    static void ReadTemplateProperties(PrisonResearch& c, const nlohmann::json& p, const engine::TemplateContext& ctx);

    static constexpr int64_t kResearchSeconds = 43200;
    static constexpr float kSliderMax = 0.999f;
    static constexpr int kMinStake = 5;
    static constexpr int kMaxStake = 100;
    static constexpr float kInterest = 1.2f;

    // The stake for a slider value (× 100 rounded up, within 5..100) and its payout (× 1.2
    // rounded down), both in single precision.
    static int StakeFor(float sliderValue);
    static int PayoutFor(int stake);
    // "2026T5T3T14T7T9" and back; none when the text is not six integers of a calendar date.
    static std::string RealityTimeText(const DateTime& t);
    static std::optional<DateTime> ParseRealityTime(const std::string& text);

    PrisonResearch_Type prisonResearch_Type = PrisonResearch_Type::start_Type;
    int64_t allDateTime = kResearchSeconds;
    int64_t curDateTime = 0;
    DateTime realityTime = DateTime::FromCivil(1970, 1, 1, 0, 0, 0, DateTime::Kind::Local);
    int putintoMoneyBigInteger = kMinStake;
    int earnMoneyBigInteger = 0;
    int myMoney = 0;
    bool noMoney = false;
    engine::RoutineHandle refreshSaleAdsTime;

    std::vector<engine::Ref<engine::Slider>> moneyPlans;
    std::vector<engine::Ref<engine::GameObject>> views;
    std::vector<engine::Ref<engine::Text>> putintoMoney, earnMoneys, jindubis;
    engine::Ref<engine::Text> baifenbi, curTimeText, canGetTxt;
    engine::Ref<engine::Button> btnPutIn;
    std::vector<std::string> putinImgs;
    engine::Ref<engine::GameObject> effect;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void Init() override {}
    void SetEffect(bool act) override;

    // Invests the stake; only while choosing and when the diamonds cover it at the press.
    void OnStartButton();
    void OnMoneyButton();
    void OnAdsButtonClicked();
    void TurnOffButton();
    // Pays the claim (doubled when `yesorno`); only when a claim is ready, which it leaves first.
    void RewardManage(bool yesorno);

private:
    void Refresh();
    void RefreshChoose();
    void ShowView(int index);
    void StartCountdown();
    void SaveState();

    engine::Ref<engine::Image> putinImage_;
};

} // namespace prison
