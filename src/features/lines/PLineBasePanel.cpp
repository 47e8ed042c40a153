// The line panels' shared binding, sections and buttons.
#include "features/lines/PLineBasePanel.h"

#include <cmath>
#include <numbers>

#include <nlohmann/json.hpp>

#include "data/economy/PLDataMgr.h"
#include "data/state/GameDataMgr.h"
#include "data/tables/ProductLineConfig.h"
#include "engine/TemplateProperties.h"
#include "engine/Transform.h"
#include "engine/ui/Binder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "features/lines/PLPanelMgr.h"
#include "features/lines/PLYongJiuPanel.h"
#include "framework/text/BigData.h"
#include "framework/text/Localization.h"
#include "ui/InterFaceClick.h"
#include "ui/PriceText.h"
#include "ui/UIResMgr.h"
#include "ui/controls/ButtonExtension.h"
#include "ui/panels/PanelParts.h"

namespace prison {
namespace {

// Implements what normal and special line panels have in common: binding widgets, wiring buttons,
// and drawing the level, workstation, time and arrow sections. Awake binds and subscribes, then
// InitPanel copies the line's level, workstation count and time level from PLDataMgr; the section
// refreshes work from those copies, so they have to follow it. Prices come from ProductLineConfig,
// and a button's state from comparing them with the wallet. A change of dollars redraws just the
// three purchase buttons, and OnDestroy ends the subscription and removes the panel from
// PLPanelMgr's cache.
std::string BigText(double amount) { return BigData::FormatBigInteger(BigInteger::FromDouble(amount), true); }

} // namespace

void PLineBasePanel::ReadTemplateProperties(PLineBasePanel& p, const nlohmann::json& props,
                                            const engine::TemplateContext&) {
    engine::ReadProperty(props, "sprs_btn_en", p.sprs_btn_en);
    engine::ReadProperty(props, "sprs_btn_dn", p.sprs_btn_dn);
    engine::ReadProperty(props, "sprs_btn_jz_en", p.sprs_btn_jz_en);
    engine::ReadProperty(props, "sprs_btn_jz_dn", p.sprs_btn_jz_dn);
}

void PLineBasePanel::Show(const engine::Ref<engine::GameObject>& g, bool on) {
    if (engine::GameObject* o = g.get()) o->SetActive(on);
}

void PLineBasePanel::SetText(const engine::Ref<engine::Text>& t, const std::string& s) {
    if (engine::Text* text = t.get()) text->setText(s);
}

std::string PLineBasePanel::MultiplierText(int line, int level) {
    return "X" + BigText(ProductLineConfig::GetRewardAdditionRatioForLineLv(line, level));
}

BigInteger PLineBasePanel::LevelCharge(double price, bool rounded) {
    // std::nearbyint rounds to nearest with ties to even in the default rounding mode.
    if (rounded && price < 1000.0) return PriceText::Amount(std::nearbyint(static_cast<float>(price)));
    return PriceText::Amount(price);
}

// Compares whole dollars: a price of 12.9 is covered by a wallet of 12. Without a GameDataMgr
// nothing is covered, so the purchase buttons show as disabled.
bool PLineBasePanel::WalletCovers(double price) {
    const GameDataMgr* data = GameDataMgr::Instance.get();
    return data && data->GetPlayerDollars() >= PriceText::Amount(price);
}

void PLineBasePanel::Awake() {
    engine::Ref<engine::Button> close, ptTab, yjTab, left, right;
    // Several widgets share one child name because the same node is bound once per component:
    // "btn_sj" gives the object to hide, its Button, its ButtonExtension and its Image. Renaming
    // such a child in a template breaks all of these bindings together.
    engine::Binder bind(this, templatePath());
    bind.Required("txt_plName", "txt_plName", txt_plName)
        .Required("txt_sySudu", "txt_sySudu", txt_sySudu)
        .Required("go_ptTab", "go_ptTab", go_ptTab)
        .Required("go_yjTab", "go_yjTab", go_yjTab)
        .Required("txt_costlv", "txt_costlv", txt_costlv)
        .Required("plIcon", "plIcon", plIcon)
        .Required("txt_wenan_title", "txt_wenan_title", txt_wenan_title)
        .Required("txt_wenan_detail", "txt_wenan_detail", txt_wenan_detail)
        .Required("go_lv_BtnSJ", "btn_sj", go_lv_BtnSJ)
        .Required("btn_sj", "btn_sj", btnLv_)
        .Required("btn_sj hold", "btn_sj", holdLv_)
        .Optional("btn_sj image", "btn_sj", imgLv_)
        .Required("go_lv_SJCom", "go_lv_SJCom", go_lv_SJCom)
        .Required("txt_cursl", "txt_cursl", txt_cursl)
        .Required("txt_costsl", "txt_costsl", txt_costsl)
        .Required("go_sl_BtnJZ", "btn_jz", go_sl_BtnJZ)
        .Required("btn_jz", "btn_jz", btnSl_)
        .Required("btn_jz click", "btn_jz", slClick_)
        .Optional("btn_jz image", "btn_jz", imgSl_)
        .Required("go_sl_JZCom", "go_sl_JZCom", go_sl_JZCom)
        .Required("go_sl_gqmubiao", "go_sl_gqmubiao", go_sl_gqmubiao)
        .Required("txt_sl_mubiaoGQ", "txt_sl_mubiaoGQ", txt_sl_mubiaoGQ)
        .Required("tr_twigs_root", "tr_twigs_root", tr_twigs_root)
        .Required("txt_st_time", "txt_st_time", txt_st_time)
        .Required("txt_st_cost", "txt_st_cost", txt_st_cost)
        .Required("img_st_circle_filled", "img_st_circle_filled", img_st_circle_filled)
        .Required("go_st_BtnSJ", "btn_st", go_st_BtnSJ)
        .Required("btn_st", "btn_st", btnSt_)
        .Required("btn_st hold", "btn_st", holdSt_)
        .Optional("btn_st image", "btn_st", imgSt_)
        .Required("go_st_SJCom", "go_st_SJCom", go_st_SJCom)
        .Required("go_bot_LeftArrow", "go_bot_LeftArrow", go_bot_LeftArrow)
        .Required("go_bot_RightArrow", "go_bot_RightArrow", go_bot_RightArrow)
        .Required("left arrow", "go_bot_LeftArrow", left)
        .Required("right arrow", "go_bot_RightArrow", right)
        .Required("go_txt_qw", "go_txt_qw", go_txt_qw)
        .Required("btn_close", "btn_close", close)
        .Required("btn_ptTab", "btn_ptTab", ptTab)
        .Required("btn_yjTab", "btn_yjTab", yjTab)
        .Optional("go_lv_sj_circle_light", "go_lv_sj_circle_light", go_lv_sj_circle_light)
        .Optional("go_st_sj_circle_light", "go_st_sj_circle_light", go_st_sj_circle_light)
        .Optional("go_sl_sj_circle_light", "go_sl_sj_circle_light", go_sl_sj_circle_light)
        .Optional("go_fx_ui_SJ_sz_circle_light", "go_fx_ui_SJ_sz_circle_light", go_fx_ui_SJ_sz_circle_light)
        .Optional("go_fx_ui_SJ_circle_glow", "go_fx_ui_SJ_circle_glow", go_fx_ui_SJ_circle_glow);
    // Listeners keep a weak handle, so a callback that outlives the panel does nothing.
    const engine::Ref<PLineBasePanel> self(this);
    // Wraps a member function as a listener. Virtual actions such as OnCloseButtonClicked still
    // reach the derived panel through the member pointer.
    auto call = [self](void (PLineBasePanel::*action)()) {
        return [self, action] {
            if (PLineBasePanel* panel = self.get()) (panel->*action)();
        };
    };
    // With the permanent-effects tab in place the template's tab buttons are the tab's; the
    // panel's own pair stays for the tutorial.
    if (permanentTab()) {
        // An emptied handle is skipped by the loop below. Were it kept, one tap would run both
        // this panel's handler and the tab's.
        ptTab.reset();
        yjTab.reset();
    }
    const std::pair<engine::Ref<engine::Button>*, void (PLineBasePanel::*)()> buttons[] = {
        {&btnSl_, &PLineBasePanel::OnSlAddButtonClicked},   {&close, &PLineBasePanel::OnCloseButtonClicked},
        {&ptTab, &PLineBasePanel::OnPLTabButtonClicked},    {&yjTab, &PLineBasePanel::OnYJTabButtonClicked},
        {&left, &PLineBasePanel::OnLeftArrowButtonClicked}, {&right, &PLineBasePanel::OnRightArrowButtonClicked}};
    for (const auto& [button, action] : buttons)
        if (engine::Button* b = button->get()) b->AddListener(call(action));
    // The level and time buttons are missing from the table above because ButtonExtension reports
    // their taps and holds as separate events. Adding a plain click listener as well would handle
    // a tap twice.
    if (ButtonExtension* hold = holdLv_.get()) {
        hold->onClick.AddListener(call(&PLineBasePanel::Btn_Lv_SJ_Invoke));
        hold->onPress.AddListener(call(&PLineBasePanel::Btn_Lv_SJ_Invoke_Press));
        hold->onPressUp.AddListener(call(&PLineBasePanel::Btn_Lv_SJ_PressUp));
    }
    if (ButtonExtension* hold = holdSt_.get()) {
        hold->onClick.AddListener(call(&PLineBasePanel::Btn_St_SJ_Invoke));
        hold->onPress.AddListener(call(&PLineBasePanel::Btn_St_SJ_Invoke_Press));
    }
    // Subscribed last, once the handles that the button refresh uses are bound.
    subscriptions_.Listen<EventDefine::PlayerDollarsChange>(this, &PLineBasePanel::OnPlayerDollarsChange);
}

void PLineBasePanel::OnDestroy() {
    subscriptions_.Clear();
    // Existing() never creates a manager, which matters when the panel is torn down together with
    // the world. Passing the own object lets Forget spare an entry that by now belongs to another
    // panel of the same line.
    if (PLPanelMgr* mgr = PLPanelMgr::Existing()) mgr->Forget(lineNo, gameObject());
}

// Depends on go_yjTab, so it gives nullptr until Awake has bound the widgets.
PLYongJiuPanel* PLineBasePanel::permanentTab() const {
    const engine::GameObject* tab = go_yjTab.get();
    return tab ? tab->GetComponent<PLYongJiuPanel>() : nullptr;
}

// The base ignores the second argument. It loads the state and the name but draws no section, so
// the refreshes still have to be called afterwards. Without a PLDataMgr the three copies keep
// their earlier values.
void PLineBasePanel::InitPanel(int no, bool /*bcurshow*/) {
    lineNo = no;
    if (PLYongJiuPanel* tab = permanentTab()) tab->OnShowMe(no);
    if (const PLDataMgr* lines = PLDataMgr::Instance.get()) {
        lineLv = lines->GetLvOfLine(no);
        lineNum = lines->GetNumOfLine(no);
        timeLv = lines->GetTimeLvOfLine(no);
    }
    lineLimitNum = ProductLineConfig::GetLimitNumOfLine(no);
    // Cleared first so that a second call does not collect the slots twice.
    tr_twigs.clear();
    if (engine::GameObject* root = tr_twigs_root.get())
        for (engine::GameObject* slot : root->children()) {
            // Keeps only as many slots as the line can ever have: with a limit of 5 and 8
            // children, the first 5 are collected and the others are left untouched. lineLimitNum
            // must therefore be set before this loop.
            if (static_cast<int>(tr_twigs.size()) >= lineLimitNum) break;
            tr_twigs.emplace_back(slot);
        }
    SetText(txt_plName, ProductLineConfig::GetProductLineName(no));
}

void PLineBasePanel::RefreshIncome() {
    const PLDataMgr* lines = PLDataMgr::Instance.get();
    // Asks the economy for the profit over 60 seconds, so an upgrade shows here only after its
    // broadcast has been applied. Without a PLDataMgr the text shows zero.
    const double perMinute = lines ? lines->GetOneLineProfitForAWhile(60, lineNo, true) : 0.0;
    SetText(txt_sySudu, BigText(perMinute) + Localization::Get("Pline_NewTips1"));
}

void PLineBasePanel::PlaceOnCircle(engine::GameObject* effect, float fill, float radius) {
    if (!effect) return;
    // Sine goes to x and cosine to y, so the angle starts at the top and runs clockwise. With
    // radius 87, a fill of 0 gives (0, 87), 0.25 gives (87, 0) and 0.5 gives (0, -87).
    const float angle = 2.0f * std::numbers::pi_v<float> * fill;
    effect->transform()->setLocalPosition(engine::Vector3{std::sin(angle) * radius, std::cos(angle) * radius, 0});
    panels::RestartParticles(effect);
}

float PLineBasePanel::MilestoneFill(int next, int last) const {
    // Equal milestones would also make the division below 0 by 0 or worse, so this case has to be
    // caught first.
    if (next == last) return 1.0f; // the top: the last segment is complete
    // At level 30 between milestones 25 and 50 the result is 5 / 25 = 0.2. The casts prevent an
    // integer division, which would give 0 until the segment is complete.
    return static_cast<float>(lineLv - last) / static_cast<float>(next - last);
}

void PLineBasePanel::RefreshLvCommon(int next, int last) {
    // Levels are bought one at a time, so the price is that of lineLv + 1.
    costLv = ProductLineConfig::GetCostForUpgradeLineLvOfLine(lineNo, lineLv + 1);
    SetText(txt_costlv, PriceText::Format(costLv));
    // The repeat interval shrinks as the segment grows, so holding the button crosses any segment
    // in about 3 seconds: 25 levels give 0.12 seconds each. At the top next equals last, and the
    // check avoids dividing by zero.
    if (ButtonExtension* hold = holdLv_.get())
        if (next > last) hold->pressDurationTime = kMilestoneHoldSeconds / static_cast<float>(next - last);
    SetText(txt_wenan_title, ProductLineConfig::GetSkinName(lineNo, lineLv));
    SetText(txt_wenan_detail, ProductLineConfig::GetSkinDetail(lineNo, lineLv));
    if (engine::Image* icon = plIcon.get()) {
        const PLDataMgr* lines = PLDataMgr::Instance.get();
        const UIResMgr* res = UIResMgr::Instance.get();
        // The picture follows the level stored in the economy, while the title and detail above
        // follow the panel's own copy. After a purchase the two agree only once the broadcast has
        // been applied. The copy stands in when there is no PLDataMgr.
        const int stored = lines ? lines->GetLvOfLine(lineNo) : lineLv;
        if (res) icon->sprite = res->GetSkinSprite(lineNo, ProductLineConfig::GetSkinSpriteIndex(lineNo, stored));
    }
    RefreshLvBtn();
}

void PLineBasePanel::RefreshNumPanel() {
    costSl = ProductLineConfig::GetCostForAddNumOfLine(lineNo, lineNum + 1);
    const int target = ProductLineConfig::GetNextTargetLvForAddNumOfLine(lineNo, lineNum);
    SetText(txt_cursl, std::to_string(lineNum));
    SetText(txt_costsl, BigText(costSl));
    // Slots fill from the first one on: with lineNum at 3, the images of slots 0 to 2 are shown
    // and the rest hidden. A slot without an "Image" child is skipped.
    for (size_t i = 0; i < tr_twigs.size(); ++i)
        if (engine::GameObject* slot = tr_twigs[i].get())
            if (engine::GameObject* image = engine::Binder::FindChild(slot, "Image"))
                image->SetActive(static_cast<int>(i) < lineNum);
    // The hint appears only while the line is still below the level that the next workstation
    // needs, and that level is below maxLineLv.
    Show(go_sl_gqmubiao, target < PLDataMgr::maxLineLv && lineLv < target);
    // Levels are 0-based inside and 1-based on screen, so a target of 24 is shown as 25.
    SetText(txt_sl_mubiaoGQ, Localization::Format(Localization::Get(workstationTargetKey()), target + 1));
    RefreshSlBtn();
}

void PLineBasePanel::RefreshTimePanel() {
    costSt = ProductLineConfig::GetCostForUpgradeTimeLvOfLine(lineNo, timeLv + 1);
    const PLDataMgr* lines = PLDataMgr::Instance.get();
    // The ratio multiplies the base time, so 10 seconds with a ratio of 0.5 show as 5. Without a
    // PLDataMgr the ratio is 1 and the base time is shown.
    const float cut = lines ? lines->GetPLProduceTimeCutRatio(lineNo) : 1.0f;
    const float seconds = ProductLineConfig::GetBaseTimeAccordingTimeLv(lineNo, timeLv) * cut;
    SetText(txt_st_time, PriceText::General(seconds) + Localization::Get("BuildPanel_item2tips1"));
    // The clock shows progress through the time levels, not running time: empty at level 0 and
    // full at maxTimeLv. The cast keeps the division from being done in integers.
    if (engine::Image* clock = img_st_circle_filled.get())
        clock->fillAmount = static_cast<float>(timeLv) / PLDataMgr::maxTimeLv;
    SetText(txt_st_cost, BigText(costSt));
    RefreshStBtn();
}

void PLineBasePanel::RefreshBotPanel() {
    bool any = false;
    if (lineNo - 1 >= 0 && PLPanelMgr::IsBuilt(lineNo - 1)) {
        Show(go_bot_LeftArrow, true);
        any = true;
    }
    if (lineNo + 1 <= PLDataMgr::maxLineNo && PLPanelMgr::IsBuilt(lineNo + 1)) {
        Show(go_bot_RightArrow, true);
        any = true;
    }
    Show(go_txt_qw, any);
}

void PLineBasePanel::RefreshUpgradeBtn(bool atTop, const engine::Ref<engine::GameObject>& button,
                                       const engine::Ref<engine::GameObject>& marker, engine::Button* b,
                                       engine::Image* face, double price) {
    Show(button, !atTop);
    Show(marker, atTop);
    // At the top the button is hidden and `price` is not used, so the value callers compute for
    // the level beyond the last has no effect.
    if (!atTop) panels::SetPurchaseButton(b, face, sprs_btn_en, sprs_btn_dn, WalletCovers(price));
}

void PLineBasePanel::RefreshLvBtn() {
    // Reads the price from the table again instead of using costLv, so the button is right even
    // when the section's texts have not been refreshed since the level changed.
    RefreshUpgradeBtn(lineLv >= PLDataMgr::maxLineLv, go_lv_BtnSJ, go_lv_SJCom, btnLv_.get(), imgLv_.get(),
                      ProductLineConfig::GetCostForUpgradeLineLvOfLine(lineNo, lineLv + 1));
}

void PLineBasePanel::RefreshStBtn() {
    RefreshUpgradeBtn(timeLv >= PLDataMgr::maxTimeLv, go_st_BtnSJ, go_st_SJCom, btnSt_.get(), imgSt_.get(),
                      ProductLineConfig::GetCostForUpgradeTimeLvOfLine(lineNo, timeLv + 1));
}

// Two limits apply. lineLimitNum is the line's final count, and reaching it swaps the button for
// the marker. GetLimitNumOfCurLineLv is the count allowed at the current level, and reaching it
// only disables the button, even when the wallet covers the price.
void PLineBasePanel::RefreshSlBtn() {
    const double price = ProductLineConfig::GetCostForAddNumOfLine(lineNo, lineNum + 1);
    const bool covered = WalletCovers(price);
    if (lineNum < lineLimitNum) {
        Show(go_sl_BtnJZ, true);
        Show(go_sl_JZCom, false);
        const bool allowed = lineNum < ProductLineConfig::GetLimitNumOfCurLineLv(lineNo, lineLv);
        panels::SetPurchaseButton(btnSl_.get(), imgSl_.get(), sprs_btn_jz_en, sprs_btn_jz_dn, covered && allowed);
    } else {
        Show(go_sl_BtnJZ, false);
        Show(go_sl_JZCom, true);
    }
    // A tap on the disabled button offers the allowance only when money is what is missing.
    if (InterFaceClick* click = slClick_.get()) click->setEnabled(!covered);
}

// Touches only the buttons and leaves prices and texts alone, because a change of dollars alters
// what is affordable and not what things cost.
void PLineBasePanel::RefreshButtons() {
    RefreshLvBtn();
    RefreshSlBtn();
    RefreshStBtn();
}

void PLineBasePanel::OnPlayerDollarsChange(const BigInteger&) { RefreshButtons(); }

} // namespace prison
