// The permanent-effects tab: prices, tips, purchases with diamonds and the tutorial's last stage.
#include "features/lines/PLYongJiuPanel.h"

#include <nlohmann/json.hpp>

#include "data/economy/PLDataMgr.h"
#include "data/state/GameDataMgr.h"
#include "data/tables/ProductLineConfig.h"
#include "engine/Time.h"
#include "engine/TemplateProperties.h"
#include "engine/Transform.h"
#include "engine/anim/Animate.h"
#include "engine/anim/Tween.h"
#include "engine/ui/Binder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiAnimation.h"
#include "features/lines/PLineBasePanel.h"
#include "features/lines/PLinePanel.h"
#include "features/lines/PLinePanelSE.h"
#include "framework/services/AudioMgr.h"
#include "framework/text/Localization.h"
#include "ui/PriceText.h"
#include "ui/UIManager.h"
#include "ui/panels/PanelParts.h"

namespace prison {
namespace {

// Runs the tab that sells a line's two diamond upgrades, a stepped income bonus and a one-time
// time cut. OnShowMe copies the line's levels from PLDataMgr, and the two refreshes derive prices,
// texts and buttons from those copies. A purchase checks the diamonds, raises the copied level,
// pays, broadcasts the new level and then has the owning panel refresh its income, while the tab's
// own sections are redrawn when PlayerDiamondsChange arrives. The tutorial stage lives in the
// normal panel's isInYJGuide flag; a purchase, the return to the normal tab or a timeout ends it
// and closes the panel.
constexpr auto Show = &PLineBasePanel::Show;
constexpr auto SetText = &PLineBasePanel::SetText;
// Without a GameDataMgr the balance counts as 0, so any positive price is treated as not
// affordable.
int Diamonds() {
    const GameDataMgr* data = GameDataMgr::Instance.get();
    return data ? data->GetPlayerDiamonds() : 0;
}

void Pay(int diamonds) {
    if (GameDataMgr* data = GameDataMgr::Instance.get()) data->AddPlayerDiamonds(-diamonds);
}

// A purchase's flash: the two particle effects and the buy button's animation.
void PlayBought(engine::GameObject* sweep, engine::GameObject* ring, engine::GameObject* button) {
    panels::RestartParticles(sweep);
    panels::RestartParticles(ring);
    if (auto* animation = button ? button->GetComponent<engine::UiAnimation>() : nullptr) animation->Play();
}

} // namespace

// Fills the node handles that lie outside the tab's own widgets. It has to run before bind(),
// which attaches listeners to btn_ptTab and btn_yjTab and skips a button whose handle is empty.
void PLYongJiuPanel::ReadTemplateProperties(PLYongJiuPanel& p, const nlohmann::json& props,
                                            const engine::TemplateContext& ctx) {
    engine::ReadNodeRef(props, "plPanel", ctx, p.plPanel);
    engine::ReadNodeRef(props, "plPanelEx", ctx, p.plPanelEx);
    engine::ReadNodeRef(props, "txt_sySudu", ctx, p.txt_sySudu);
    engine::ReadNodeRef(props, "go_ptTab", ctx, p.go_ptTab);
    engine::ReadNodeRef(props, "go_yjTab", ctx, p.go_yjTab);
    engine::ReadNodeRef(props, "btn_ptTab", ctx, p.btn_ptTab);
    engine::ReadNodeRef(props, "btn_yjTab", ctx, p.btn_yjTab);
    engine::ReadProperty(props, "sprs_btn_en", p.sprs_btn_en);
}

void PLYongJiuPanel::bind() {
    // Both Awake and OnShowMe call bind(), because the owner fills the tab while it is still
    // hidden. The flag keeps the listeners single; a second set would make one tap buy twice.
    if (bound_) return;
    bound_ = true;
    engine::Binder bind(this, "UI/PLinePanel go_yjTab");
    bind.Required("go_zy_sjBtn", "btn_zy_sj", go_zy_sjBtn)
        .Required("btn_zy_sj", "btn_zy_sj", zyBtn_)
        .Optional("btn_zy_sj image", "btn_zy_sj", zyImg_)
        .Required("go_zy_sjCom", "go_zy_sjCom", go_zy_sjCom)
        .Required("txt_zy_ts", "txt_zy_ts", txt_zy_ts)
        .Required("txt_e1_cost", "txt_e1_cost", txt_e1_cost)
        .Required("txt_zy_sj_miaoshu", "txt_zy_sj_miaoshu", txt_zy_sj_miaoshu)
        .Required("go_zj_sjBtn", "btn_zj_sj", go_zj_sjBtn)
        .Required("btn_zj_sj", "btn_zj_sj", zjBtn_)
        .Optional("btn_zj_sj image", "btn_zj_sj", zjImg_)
        .Required("go_zj_sjCom", "go_zj_sjCom", go_zj_sjCom)
        .Required("txt_zj_ts", "txt_zj_ts", txt_zj_ts)
        .Required("txt_e2_cost", "txt_e2_cost", txt_e2_cost)
        .Required("txt_zj_sj_miaoshu", "txt_zj_sj_miaoshu", txt_zj_sj_miaoshu)
        .Required("tr_hand", "tr_hand", tr_hand)
        .Optional("go_fx_ui_YJ_sj1_saoguang", "go_fx_ui_YJ_sj1_saoguang", go_fx_ui_YJ_sj1_saoguang)
        .Optional("go_fx_ui_sj_anniu_ZS1_circleLight", "go_fx_ui_sj_anniu_ZS1_circleLight",
                  go_fx_ui_sj_anniu_ZS1_circleLight)
        .Optional("go_fx_ui_YJ_sj2_saoguang", "go_fx_ui_YJ_sj2_saoguang", go_fx_ui_YJ_sj2_saoguang)
        .Optional("go_fx_ui_sj_anniu_ZS2_circleLight", "go_fx_ui_sj_anniu_ZS2_circleLight",
                  go_fx_ui_sj_anniu_ZS2_circleLight);
    // The listeners hold a weak handle instead of `this`, so a tap that arrives after the tab is
    // destroyed does nothing.
    const engine::Ref<PLYongJiuPanel> self(this);
    const std::pair<engine::Ref<engine::Button>*, void (PLYongJiuPanel::*)()> buttons[] = {
        {&zyBtn_, &PLYongJiuPanel::OnEffect1SJButtonClicked},
        {&zjBtn_, &PLYongJiuPanel::OnEffect2SJButtonClicked},
        {&btn_ptTab, &PLYongJiuPanel::OnPLTabButtonClicked},
        {&btn_yjTab, &PLYongJiuPanel::OnYJTabButtonClicked}};
    for (const auto& [button, action] : buttons)
        if (engine::Button* b = button->get())
            b->AddListener([self, action = action] {
                if (PLYongJiuPanel* tab = self.get()) (tab->*action)();
            });
}

void PLYongJiuPanel::Awake() {
    bind();
    subscriptions_.Listen<EventDefine::PlayerDiamondsChange>(this, &PLYongJiuPanel::OnPlayerDiamondsChange);
}

void PLYongJiuPanel::OnDestroy() { subscriptions_.Clear(); }

// A normal panel is looked up first, then a special one; the result is nullptr when neither handle
// is live, so callers test it.
PLineBasePanel* PLYongJiuPanel::owner() const {
    if (PLinePanel* p = plPanel.get()) return p;
    return plPanelEx.get();
}

void PLYongJiuPanel::OnShowMe(int tabId) {
    BasePanel::OnShowMe(tabId);
    bind();
    lineNo = tabId;
    lineName = ProductLineConfig::GetProductLineName(tabId);
    // The copies keep their earlier values when there is no PLDataMgr. The refreshes below read
    // lineNo, lineName and both levels, so all of them are set first.
    if (const PLDataMgr* lines = PLDataMgr::Instance.get()) {
        effect1Lv = lines->GetLvOfEffect(tabId, 0);
        effect2Lv = lines->GetLvOfEffect(tabId, 1);
    }
    RefreshZyPanel();
    RefreshZjPanel();
}

void PLYongJiuPanel::ShowBuyButton(const engine::Ref<engine::Button>& button, const engine::Ref<engine::Image>& face,
                                   int price) {
    if (engine::Image* f = face.get()) f->sprite = panels::LanguageSprite(sprs_btn_en);
    // The button is only ever switched on here. When diamonds are short it is left as it is, since
    // a tap must still get through to OfferWhenShort.
    if (engine::Button* b = button.get(); b && Diamonds() >= price) b->interactable = true;
}

void PLYongJiuPanel::ShowTop(const engine::Ref<engine::GameObject>& button,
                             const engine::Ref<engine::GameObject>& marker, const engine::Ref<engine::Text>& tip) {
    Show(button, false);
    Show(marker, true);
    // Hides the whole row around the tip, not just the text, so the tip has to keep its parent row
    // in the template.
    if (engine::Text* t = tip.get())
        if (engine::GameObject* row = t->gameObject()->parent()) row->SetActive(false);
}

// The price belongs to the next level: with effect1Lv at -1 the cost of level 0 is shown, and with
// 3 that of level 4. The result stays in costzy, which the buy button later charges, so the price
// shown and the price paid are the same value.
void PLYongJiuPanel::RefreshZyPanel() {
    costzy = ProductLineConfig::GetCostForPermernentEffect(lineNo, 0, effect1Lv + 1);
    const int top = ProductLineConfig::GetMaxLvOfPermernentEffect(lineNo, 0);
    if (effect1Lv < top)
        ShowBuyButton(zyBtn_, zyImg_, costzy);
    else
        ShowTop(go_zy_sjBtn, go_zy_sjCom, txt_zy_ts);
    SetText(txt_e1_cost, std::to_string(costzy));
    const float now = ProductLineConfig::GetPermernentEffect1Promt(lineNo, effect1Lv);
    // The preview adds one fixed step of 2 percent, so a current bonus of 4 reads as 4%>>6%. At
    // the top both sides are equal, though ShowTop has already hidden the row.
    const float next = effect1Lv < top ? now + kBonusStepPercent : now;
    SetText(txt_zy_ts, PriceText::General(now) + "%>>" + PriceText::General(next) + "%");
    SetText(txt_zy_sj_miaoshu, Localization::Format(Localization::Get("ProductLine_ItempublicTips_4"), lineName));
}

// This effect has a single level, so the price is always that of level 0 and any effect2Lv of 0 or
// more counts as bought.
void PLYongJiuPanel::RefreshZjPanel() {
    costzj = ProductLineConfig::GetCostForPermernentEffect(lineNo, 1, 0);
    if (effect2Lv < 0)
        ShowBuyButton(zjBtn_, zjImg_, costzj);
    else
        ShowTop(go_zj_sjBtn, go_zj_sjCom, txt_zj_ts);
    SetText(txt_e2_cost, std::to_string(costzj));
    SetText(txt_zj_ts, "0%>>50%");
    SetText(txt_zj_sj_miaoshu, Localization::Format(Localization::Get("ProductLine_ItempublicTips_5"), lineName));
}

// Runs for every change of diamonds, whatever caused it. It is also what redraws a section after a
// purchase, as the click handlers do not call the refreshes themselves.
void PLYongJiuPanel::OnPlayerDiamondsChange(int) {
    RefreshZyPanel();
    RefreshZjPanel();
}

bool PLYongJiuPanel::OfferWhenShort(int price) {
    // A balance equal to the price is enough: 50 diamonds buy an upgrade costing 50, while 49 open
    // the offer.
    if (Diamonds() >= price) return false;
    if (UIManager* ui = UIManager::Instance.get()) ui->ShowPanel("GuideLookAd", E_UI_Layer::Mid);
    return true;
}

void PLYongJiuPanel::OnEffect1SJButtonClicked() {
    if (OfferWhenShort(costzy)) return;
    AudioMgr::getInstance()->PlaySound("btnClicked");
    // The level rises before the payment, so a refresh triggered by the diamonds change already
    // shows the new level and its next price. Pay takes the price by value, so a refresh that
    // overwrites costzy does not alter the amount being charged.
    ++effect1Lv;
    Pay(costzy);
    // Sent before RefreshIncome, because the income text is computed from PLDataMgr and not from
    // this tab's copy of the level.
    EventCenter::Send<EventDefine::PLPermanentEffect>(lineNo, 0, effect1Lv);
    if (PLineBasePanel* panel = owner()) panel->RefreshIncome(); // the header's income text
    PlayBought(go_fx_ui_YJ_sj1_saoguang.get(), go_fx_ui_sj_anniu_ZS1_circleLight.get(), go_zy_sjBtn.get());
    // Ending the stage closes the panel, so the delay leaves the flash 0.3 seconds on screen.
    // Outside the stage the delayed call returns at once.
    Invoke([this] { DoEndYJGuide(); }, kBonusGuideDelay);
}

void PLYongJiuPanel::OnEffect2SJButtonClicked() {
    if (OfferWhenShort(costzj)) return;
    AudioMgr::getInstance()->PlaySound("btnClicked");
    ++effect2Lv;
    Pay(costzj);
    EventCenter::Send<EventDefine::PLPermanentEffect>(lineNo, 1, effect2Lv);
    if (PLineBasePanel* panel = owner()) panel->RefreshIncome();
    PlayBought(go_fx_ui_YJ_sj2_saoguang.get(), go_fx_ui_sj_anniu_ZS2_circleLight.get(), go_zj_sjBtn.get());
    // Ends the stage immediately, without the delay used after a bonus purchase.
    DoEndYJGuide();
}

void PLYongJiuPanel::OnPLTabButtonClicked() {
    AudioMgr::getInstance()->PlaySound("btnClicked");
    Show(go_ptTab, true);
    Show(go_yjTab, false);
    // A time cut bought on this tab changes the seconds shown on the normal tab, so that section
    // is recomputed on the way back.
    if (PLineBasePanel* panel = owner()) panel->RefreshTimePanel();
    DoEndYJGuide();
}

void PLYongJiuPanel::OnYJTabButtonClicked() {
    AudioMgr::getInstance()->PlaySound("btnClicked");
    Show(go_ptTab, false);
    Show(go_yjTab, true);
}

// Does nothing on a special line, where plPanel is empty. The stage still starts when the hand is
// missing, since the flag is set outside that check.
void PLYongJiuPanel::DoStartYJGuide() {
    PLinePanel* panel = plPanel.get();
    if (!panel) return;
    if (engine::GameObject* hand = tr_hand.get()) {
        hand->SetActive(true);
        // Loops without end, so the hand keeps moving until StopHand kills the tween.
        engine::Animate::PunchPosition(hand->transform(), {20, 20, 0}, 0.4f, 1, 0.0f)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
    panel->isInYJGuide = true;
}

void PLYongJiuPanel::Update() {
    PLinePanel* panel = plPanel.get();
    if (!panel || !panel->isInYJGuide) return;
    // Time is counted only during the stage. Once the sum reaches 3.5 seconds the stage ends as if
    // the player had acted.
    utime += engine::Time::deltaTime();
    if (utime >= kGuideSeconds) DoEndYJGuide();
}

void PLYongJiuPanel::StopHand() {
    if (engine::GameObject* hand = tr_hand.get()) {
        engine::Tweens::Kill(hand->transform());
        hand->SetActive(false);
    }
}

void PLYongJiuPanel::DoEndYJGuide() {
    PLinePanel* panel = plPanel.get();
    if (!panel || !panel->isInYJGuide) return;
    // The flag is cleared before the panel closes, so a repeated call, such as the delayed one
    // after a bonus purchase, stops at the check above and does not close twice.
    panel->isInYJGuide = false;
    StopHand();
    panel->ClosePanel();
}

} // namespace prison
