// The main HUD of the game scene: wallet, income and diamonds, the red dots, the queue alarm, the
// salesman countdown, the research entry and the buttons that open the management panels.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/anim/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/events/EventCenter.h"
#include "framework/text/BigInteger.h"

namespace engine {
class Text;
}

namespace prison {

// Scene component on the UI root "Canvas" (template "Prefabs/UIRoot/Canvas"); it lives with the
// scene. `Instance` is set by DoInitInstance (the camera controller calls it) and already when
// the HUD is created, so the game state can reach the task icon from the first frame.
//
// Widgets are found by child name under "Canvas" when the HUD is created: "txt_dollars",
// "txt_dollarPerMin", "txt_diamonds", the bars "CanvasTop" = "Panel/top" and "CanvasBot" =
// "Panel/bot" (found by their tags), "SaleIcon", "TaskIcon", "TaskBarGo", "PLBuildIcon",
// "YinXiaoIcon", "RenovateIcon", "ResearchIcon", "yjsNewTxt", "AlarmIcon", "Newjingbao"
// (newJingbao), "newYunjin", "newYinjinTips", "leftBanner". A missing widget is logged; the
// calls that touch it then do nothing.
class MainPanel : public engine::Component {
public:
    static inline engine::Ref<MainPanel> Instance;

    engine::Ref<engine::Text> txt_dollars, txt_dollarPerMin, txt_diamonds;
    engine::Ref<engine::GameObject> CanvasTop, CanvasBot; // "CanvasBot" holds "RightBanner" and "BomIcons"
    engine::Ref<engine::GameObject> SaleIcon;             // hidden while the salesman countdown runs
    engine::Ref<engine::GameObject> TaskIcon;             // with red dot
    engine::Ref<engine::GameObject> TaskBarGo;            // the current-task strip
    engine::Ref<engine::GameObject> PLBuildIcon;          // with red dot, tag "chanxianTag"
    engine::Ref<engine::GameObject> YinXiaoIcon;          // security level and activities
    engine::Ref<engine::GameObject> RenovateIcon;         // with red dot, tag "renovateIconTag"
    engine::Ref<engine::GameObject> ResearchIcon;         // with red dot
    engine::Ref<engine::GameObject> yjsNewTxt;            // pulsing "new" label on the research button
    engine::Ref<engine::GameObject> AlarmIcon;            // queue alarm
    engine::Ref<engine::GameObject> newJingbao;           // incident list of the incident mode
    engine::Ref<engine::GameObject> newYunjin;            // guard roster of the incident mode
    engine::Ref<engine::GameObject> newYinjinTips;        // hint next to newYunjin until the incident tutorial ends
    engine::Ref<engine::GameObject> leftBanner;           // holds the incident mode's line-debuff icons
    // The research panel, preloaded invisible under the UI root and shown through its group.
    engine::Ref<engine::GameObject> prReseachPanel;
    engine::Ref<engine::CanvasGroup> prReseachPanelGr;

    int saleAdsCount = 0;                     // seconds left before the salesman icon returns
    engine::RoutineHandle refreshSaleAdsTime; // the running salesman countdown, or none
    int curCheckRenovateHongDianTag = 0;      // next renovation level whose red dot was not yet raised
    int lineUpReason = 0;                     // 0 no queue, 1 gate queue, 2 cell queue
    bool isFirstOpen = true;                  // the research panel has not been shown yet

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void DoInitInstance() { Instance = engine::Ref<MainPanel>(this); }

    // ---- red dots: the child "hongdian" of an icon ----
    // Activates or hides the "hongdian" child of go; nothing for a missing object or child.
    static void TagHongDian(engine::GameObject* go, bool show);
    static void TagHongDian(const engine::Ref<engine::GameObject>& go, bool show) { TagHongDian(go.get(), show); }
    // Whether the "hongdian" child of go is active (false when there is none).
    static bool IsHondDianTaged(engine::GameObject* go);
    static bool IsHondDianTaged(const engine::Ref<engine::GameObject>& go) { return IsHondDianTaged(go.get()); }

    // Task icon's red dot = a current task is complete; then the task bar, when shown, redraws.
    void CheckTaskIconState();
    // Line-building icon: the next line in build order can be built now (nothing before any line).
    void CheckPLHongDianTag();
    // Renovation icon: raised once per renovation level and scene, cleared when the wallet falls short.
    void CheckRenovateHondDianTag();
    // Restarts the salesman countdown with `count` seconds and hides the salesman icon.
    void ResetSaleAdsTime(int count);
    // Shows the research panel without the button's sound, Init, activation or preference.
    void OpenprReseach();

    // ---- tutorial ----
    void ShowTopIcons();   // both bars shown, their "RightBanner" and "BomIcons" hidden
    void ShowOtherIcons(); // "RightBanner" and "BomIcons" shown; the production boost waits 180 s
    void ShowDownUI();     // "BomIcons" shown; the production boost waits 180 s

    // ---- button handlers ----
    void OnSettingButtonClicked();
    void OnTaskButtonClicked();
    void OnGongChangButtonClicked();
    void OnYinxiaoButtonClicked();
    void OnYinshouButtonClicked();
    void OnGateButtonClicked();
    void OnCeilButtonClicked();
    void OnGaiZaoButtonClicked();
    void OnPRButtonClicked();
    void OnAlarmIconClicked();
    void OnSaleButtonClicked();
    void OnAdtButtonClicked();
    void OnTransportPrisonerButtonClicked();
    void OnJiasushengchanButtonClicked();
    void OnJiasutongdaoButtonClicked();
    // Broadcasts vendFetched (a vending collection for the tasks). No HUD button carries it: a
    // press would count a collection that did not happen.
    void OnVendButtonClicked();
    void NewJingBaoBtn(); // on newJingbao: the incident list
    void YujinPanel();    // on newYunjin: the guard roster, once the incident mode is unlocked

private:
    void bindWidgets();
    void bindButtons();
    void OnPlayerDollarsChange(const BigInteger& dollars);
    void OnPlayerDollarsPerMinChange(double perMin);
    void OnPlayerDiamondsChange(int diamonds);
    void OnOneTaskAwardFetched();
    void OnPrisonerLineUpThanCount(int flag);
    void OnPrisonerLineUpNotThanCount();
    engine::Routine saleCountdown();
    void showResearch(bool delayed);
    void setBarChildren(bool rightBanner, bool bomIcons);
    void stopPulse();

    engine::Tween yjsPulse_;
    EventCenter::Subscriptions subscriptions_;
};

} // namespace prison
