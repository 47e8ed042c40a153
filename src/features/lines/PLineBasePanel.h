// What the two line panels share: one line's level, workstations and time level, bought from the wallet.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "framework/events/EventCenter.h"
#include "framework/text/BigInteger.h"
#include "ui/BasePanel.h"

namespace engine {
class Button;
class Image;
class Text;
class TemplateContext;
} // namespace engine

namespace prison {

class ButtonExtension;
class InterFaceClick;
class PLYongJiuPanel;

// Base of `PLinePanel` (normal lines) and `PLinePanelSE` (special lines). The panel never writes
// the line records: it pays from the wallet and broadcasts PLLineLvUp (line, new level),
// PLTimeLvUp (line, new time level) or PLNumAdd (line); the economy applies them. `lineLv`,
// `timeLv` and `lineNum` are the panel's own copies, read at InitPanel and advanced by its
// purchases. Every cached panel, shown or hidden, refreshes its three buttons on
// PlayerDollarsChange.
//
// Widgets by child name (both templates): "txt_plName", "txt_sySudu", "go_ptTab", "go_yjTab";
// level "txt_costlv", "plIcon", "txt_wenan_title", "txt_wenan_detail", the level button "btn_sj"
// (tag "PLinePanelBtnSJ", a ButtonExtension), "go_lv_SJCom"; workstations "txt_cursl",
// "txt_costsl", the add button "btn_jz" (with an InterFaceClick), "go_sl_JZCom", "go_sl_gqmubiao",
// "txt_sl_mubiaoGQ", the slots under "tr_twigs_root" (each with a child "Image"); time
// "txt_st_time", "txt_st_cost", "img_st_circle_filled", the time button "btn_st" (a
// ButtonExtension), "go_st_SJCom"; bottom "go_bot_LeftArrow", "go_bot_RightArrow", "go_txt_qw";
// "btn_close", the tab buttons "btn_ptTab" and "btn_yjTab"; effects "go_lv_sj_circle_light",
// "go_st_sj_circle_light", "go_sl_sj_circle_light", "go_fx_ui_SJ_sz_circle_light",
// "go_fx_ui_SJ_circle_glow". Template properties: the per-language sprite arrays "sprs_btn_en",
// "sprs_btn_dn" (level and time buttons), "sprs_btn_jz_en", "sprs_btn_jz_dn".
//
// Money: a button is enabled while the wallet holds at least its price truncated to a big
// integer. The level price shows as PriceText::Format, the workstation and time prices as
// big-number text; purchases pay the truncated price except the level price below 1000 on the
// panel's rounding path (a tap here, a hold on the special panel), which is rounded in single
// precision to the nearest dollar, halves to even.
class PLineBasePanel : public BasePanel {
public:
    static void ReadTemplateProperties(PLineBasePanel& p, const nlohmann::json& props, const engine::TemplateContext&);

    static constexpr float kEffectThrottleSeconds = 0.1f; // real time between two hold flashes
    static constexpr float kMilestoneHoldSeconds = 3.0f;  // a held level button crosses a segment in this
    static constexpr float kClockRadius = 87.0f;          // the time clocks' effects run on this circle

    int lineNo = 0;
    int lineLv = 0;  // 0-based, 0..1999
    int timeLv = 0;  // 0..99
    int lineNum = 0; // workstations built
    int lineLimitNum = 0;
    double costLv = 0, costSl = 0, costSt = 0;
    float lastTriggerTime = 0; // real seconds of the last throttled hold flash (level and time)

    engine::Ref<engine::Text> txt_plName, txt_sySudu, txt_costlv, txt_wenan_title, txt_wenan_detail;
    engine::Ref<engine::Text> txt_cursl, txt_costsl, txt_sl_mubiaoGQ, txt_st_time, txt_st_cost;
    engine::Ref<engine::Image> plIcon, img_st_circle_filled;
    engine::Ref<engine::GameObject> go_ptTab, go_yjTab;
    engine::Ref<engine::GameObject> go_lv_BtnSJ, go_lv_SJCom, go_sl_BtnJZ, go_sl_JZCom, go_sl_gqmubiao;
    engine::Ref<engine::GameObject> go_st_BtnSJ, go_st_SJCom, tr_twigs_root;
    engine::Ref<engine::GameObject> go_bot_LeftArrow, go_bot_RightArrow, go_txt_qw;
    engine::Ref<engine::GameObject> go_lv_sj_circle_light, go_st_sj_circle_light, go_sl_sj_circle_light;
    engine::Ref<engine::GameObject> go_fx_ui_SJ_sz_circle_light, go_fx_ui_SJ_circle_glow;
    std::vector<engine::Ref<engine::GameObject>> tr_twigs;
    std::vector<std::string> sprs_btn_en, sprs_btn_dn, sprs_btn_jz_en, sprs_btn_jz_dn;

    void Awake() override;
    void OnDestroy() override;

    // Fills a fresh panel for line `no`; `bcurshow` builds the close-up (normal lines only).
    virtual void InitPanel(int no, bool bcurshow);
    int GetLineNo() const { return lineNo; }
    // The permanent-effects tab on `go_yjTab` (nullptr when the template has none).
    PLYongJiuPanel* permanentTab() const;

    // ---- sections ----
    void RefreshIncome();
    virtual void RefreshLvPanel() = 0;
    void RefreshNumPanel();
    virtual void RefreshTimePanel();
    void RefreshBotPanel();
    void RefreshButtons();

    // ---- level ----
    void Btn_Lv_SJ_Invoke();
    void Btn_Lv_SJ_Invoke_Press();
    void Btn_Lv_SJ_PressUp();
    // One level by a tap; refuses a price the wallet does not cover (the tutorial calls it
    // directly, past the button).
    void OnLvUpgradeButtonClicked();
    void OnLvUpgradeButtonLongPressIntervel();
    void OnLvUpgradeButtonLongPress();

    // ---- time, workstations, tabs, arrows, closing ----
    void Btn_St_SJ_Invoke();
    void Btn_St_SJ_Invoke_Press();
    void OnStUpgradeButtonClicked();
    void OnSlAddButtonClicked();
    void OnPLTabButtonClicked();
    void OnYJTabButtonClicked();
    void OnLeftArrowButtonClicked() { SwitchTo(-1); }
    void OnRightArrowButtonClicked() { SwitchTo(+1); }
    virtual void OnCloseButtonClicked() = 0;

    virtual void PlayLvSjCircleEffect() = 0;
    virtual void PlayStSjCircleEffect() = 0;

    // Shows or hides a widget, sets a text (nothing for an empty handle); the tab uses them too.
    static void Show(const engine::Ref<engine::GameObject>& g, bool on);
    static void SetText(const engine::Ref<engine::Text>& t, const std::string& s);

    // What a level purchase takes: `price` below 1000 made whole when `rounded` (single
    // precision, halves to even), else truncated.
    static BigInteger LevelCharge(double price, bool rounded);
    // The wallet holds at least the price truncated to a big integer.
    static bool WalletCovers(double price);

protected:
    // "X" and the big-number text of the milestone multiplier reached at a level (fraction dropped).
    static std::string MultiplierText(int line, int level);

    // The template path named in binding errors.
    virtual const char* templatePath() const = 0;
    // A tap rounds the level price (normal panel) or a hold does (special panel).
    virtual bool roundsOnTap() const = 0;
    // The key of the workstation milestone text.
    virtual const char* workstationTargetKey() const = 0;
    // After a level bought by tap or hold (the close-up of a normal line follows it).
    virtual void AfterLevelBought() {}
    // After a workstation was bought.
    virtual void AfterWorkstationAdded() {}

    // The level section's shared part: price, repeat interval, appearance, then the button.
    void RefreshLvCommon(int next, int last);
    // Places an effect at the end of an arc filled clockwise from the top and restarts it.
    static void PlaceOnCircle(engine::GameObject* effect, float fill, float radius);
    // The milestone fraction of the current level, (lineLv - last) / (next - last).
    float MilestoneFill(int next, int last) const;
    void RefreshLvBtn();
    void RefreshStBtn();
    // The level or time button: hidden for its marker at the top, else enabled while the wallet
    // covers the price.
    void RefreshUpgradeBtn(bool atTop, const engine::Ref<engine::GameObject>& button,
                           const engine::Ref<engine::GameObject>& marker, engine::Button* b, engine::Image* face,
                           double price);
    void RefreshSlBtn();
    // Restarts a button's flash when more than kEffectThrottleSeconds of real time passed since
    // the last one (either button); true then.
    bool ThrottledFlash(engine::GameObject* flash);
    bool LvButtonEnabled() const;
    bool StButtonEnabled() const;
    void SwitchTo(int step);

    engine::Ref<engine::Button> btnLv_, btnSt_, btnSl_;
    engine::Ref<engine::Image> imgLv_, imgSt_, imgSl_;
    engine::Ref<ButtonExtension> holdLv_, holdSt_;
    engine::Ref<InterFaceClick> slClick_;

private:
    void OnPlayerDollarsChange(const BigInteger& dollars);
    EventCenter::Subscriptions subscriptions_;
};

} // namespace prison
