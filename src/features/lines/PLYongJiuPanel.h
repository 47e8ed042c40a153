// The line panels' permanent-effects tab: an income bonus in ten steps and a one-time time cut, bought with diamonds.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "framework/events/EventCenter.h"
#include "ui/BasePanel.h"

namespace engine {
class Button;
class Image;
class Text;
class TemplateContext;
} // namespace engine

namespace prison {

class PLineBasePanel;
class PLinePanel;
class PLinePanelSE;

// On `go_yjTab` of "UI/PLinePanel" and "UI/PLinePanelSE" (tag "PLingYongjiuTab"). Template
// properties (node paths from the panel's root): "plPanel" or "plPanelEx" (the owner, ""),
// "txt_sySudu", "go_ptTab", "go_yjTab", the owner's tab buttons "btn_ptTab" and "btn_yjTab"
// (which this tab serves), and the sprite array "sprs_btn_en". Widgets by child name under the
// tab: the bonus "btn_zy_sj" (its buy button), "go_zy_sjCom", "txt_zy_ts" (its parent is the tip
// row), "txt_e1_cost", "txt_zy_sj_miaoshu"; the time cut "btn_zj_sj", "go_zj_sjCom", "txt_zj_ts",
// "txt_e2_cost", "txt_zj_sj_miaoshu"; the effects "go_fx_ui_YJ_sj1_saoguang",
// "go_fx_ui_sj_anniu_ZS1_circleLight", "go_fx_ui_YJ_sj2_saoguang",
// "go_fx_ui_sj_anniu_ZS2_circleLight"; the tutorial's hand "tr_hand".
//
// Purchases pay with GameDataMgr.AddPlayerDiamonds and broadcast PLPermanentEffect (line, 0 for
// the bonus or 1 for the cut, new level); the economy applies them. Short of diamonds, a buy
// button opens the watch-for-diamonds offer "GuideLookAd" instead: the template makes both buttons
// interactable, and the refresh only ever sets them interactable. PlayerDiamondsChange is heard
// from the tab's first activation to its destruction.
class PLYongJiuPanel : public BasePanel {
public:
    static void ReadTemplateProperties(PLYongJiuPanel& p, const nlohmann::json& props, const engine::TemplateContext&);

    static constexpr float kGuideSeconds = 3.5f;     // the tutorial stage ends by itself after this
    static constexpr float kBonusGuideDelay = 0.3f;  // after a bonus purchase
    static constexpr float kBonusStepPercent = 2.0f; // each bonus level adds this

    int lineNo = 0;
    std::string lineName;
    int effect1Lv = -1; // income bonus, -1 before the first purchase, 0..9 after
    int effect2Lv = -1; // time cut, -1 before, 0 once bought
    int costzy = 0, costzj = 0;
    float utime = 0; // seconds the tutorial stage has run on this tab

    engine::Ref<PLinePanel> plPanel;
    engine::Ref<PLinePanelSE> plPanelEx;
    engine::Ref<engine::Text> txt_sySudu;
    engine::Ref<engine::GameObject> go_ptTab, go_yjTab;
    engine::Ref<engine::Button> btn_ptTab, btn_yjTab;
    engine::Ref<engine::GameObject> go_zy_sjBtn, go_zy_sjCom, go_zj_sjBtn, go_zj_sjCom, tr_hand;
    engine::Ref<engine::Text> txt_zy_ts, txt_e1_cost, txt_zy_sj_miaoshu, txt_zj_ts, txt_e2_cost, txt_zj_sj_miaoshu;
    engine::Ref<engine::GameObject> go_fx_ui_YJ_sj1_saoguang, go_fx_ui_sj_anniu_ZS1_circleLight;
    engine::Ref<engine::GameObject> go_fx_ui_YJ_sj2_saoguang, go_fx_ui_sj_anniu_ZS2_circleLight;
    std::vector<std::string> sprs_btn_en;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Fills the tab for line `tabId` (the owner's InitPanel calls it, the tab still hidden).
    void OnShowMe(int tabId) override;
    void RefreshZyPanel();
    void RefreshZjPanel();
    void OnEffect1SJButtonClicked();
    void OnEffect2SJButtonClicked();
    // Back to the normal tab: the owner's time section is refreshed and the tutorial stage ends.
    void OnPLTabButtonClicked();
    void OnYJTabButtonClicked();
    // The permanent-effect tutorial's last stage (only on a normal line's panel).
    void DoStartYJGuide();
    // Ends the stage and closes every line panel; nothing outside the stage.
    void DoEndYJGuide();
    // The tutorial's hand stops and hides (the owner's close during the stage).
    void StopHand();

private:
    void bind();
    PLineBasePanel* owner() const;
    void OnPlayerDiamondsChange(int diamonds);
    // Shows an effect's buy button with the enabled picture, interactable once affordable.
    void ShowBuyButton(const engine::Ref<engine::Button>& button, const engine::Ref<engine::Image>& face, int price);
    void ShowTop(const engine::Ref<engine::GameObject>& button, const engine::Ref<engine::GameObject>& marker,
                 const engine::Ref<engine::Text>& tip);
    // Short of diamonds: the offer opens and true comes back.
    bool OfferWhenShort(int price);

    bool bound_ = false;
    engine::Ref<engine::Button> zyBtn_, zjBtn_;
    engine::Ref<engine::Image> zyImg_, zjImg_;
    EventCenter::Subscriptions subscriptions_;
};

} // namespace prison
