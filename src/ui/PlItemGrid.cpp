// A line-building row: its display per build state, the delayed build and payment, the go-to buttons.
#include "ui/PlItemGrid.h"

#include "data/tables/ProductLineConfig.h"
#include "engine/TemplateProperties.h"
#include "engine/Transform.h"
#include "engine/anim/Animate.h"
#include "engine/anim/Tween.h"
#include "engine/ui/Binder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/events/EventCenter.h"
#include "framework/services/AudioMgr.h"
#include "incidents/model/TwSceneTimeSev.h"
#include "ui/CameraCtrl.h"
#include "ui/FaCenter.h"
#include "ui/InterFaceClick.h"
#include "ui/JailCenter.h"
#include "ui/MainPanel.h"
#include "ui/PriceText.h"
#include "ui/UIManager.h"
#include "ui/UIResMgr.h"
#include "ui/panels/PanelParts.h"
#include "world/characters/SqpathManager.h"

namespace prison {

namespace {

void setActive(const engine::Ref<engine::GameObject>& g, bool on) {
    if (engine::GameObject* o = g.get()) o->SetActive(on);
}

// Switches the button's whole object, so a hidden button also leaves the picture; an empty
// reference is skipped.
void setActive(const engine::Ref<engine::Button>& b, bool on) {
    if (engine::Button* o = b.get()) o->gameObject()->SetActive(on);
}

} // namespace

void PlItemGrid::ReadTemplateProperties(PlItemGrid& r, const nlohmann::json& p, const engine::TemplateContext&) {
    engine::ReadProperty(p, "sprs_btn_en", r.sprs_btn_en);
    engine::ReadProperty(p, "sprs_btn_dn", r.sprs_btn_dn);
    engine::ReadProperty(p, "sprs_btn_go", r.sprs_btn_go);
}

// bound_ lets InitPlItemGrid call this ahead of the engine. A second pass would add the click
// listeners again, and one press would then run its action twice.
void PlItemGrid::Awake() {
    if (bound_) return;
    bound_ = true;
    engine::Binder bind(this, "UI/PlItemGrid");
    bind.Optional("txt_plname", "txt_plname", txt_plname)
        .Optional("txt_cost", "txt_cost", txt_cost)
        .Optional("plIcon", "plIcon", plIcon)
        .Optional("img_btnGo", "img_btnGo", img_btnGo)
        .Optional("btn_jz", "btn_jz", btn_jz)
        .Optional("jzClick", "btn_jz", jzClick)
        .Optional("btn_go", "btn_go", btn_go)
        .Optional("img_complete", "img_complete", img_complete)
        .Optional("tipConstruct", "tipConstruct", tipConstruct)
        .Optional("tipBuild", "tipBuild", tipBuild)
        .Optional("hand", "hand", hand)
        .Optional("go_lv_sj_circle_light", "go_lv_sj_circle_light", go_lv_sj_circle_light)
        .Optional("go_pline_circle_light", "go_pline_circle_light", go_pline_circle_light);
    rowButton = engine::Ref<engine::Button>(GetComponent<engine::Button>());
    // The listeners hold a Ref instead of the bare pointer, so a press that arrives after the row
    // is gone finds null and does nothing.
    const engine::Ref<PlItemGrid> self(this);
    const std::pair<engine::Ref<engine::Button>*, void (PlItemGrid::*)()> actions[] = {
        {&btn_jz, &PlItemGrid::OnBuildPLButtonClicked},
        {&btn_go, &PlItemGrid::OnBtnGoClicked},
        {&rowButton, &PlItemGrid::OnPLItemClicked}};
    for (const auto& [button, action] : actions)
        if (engine::Button* b = button->get())
            b->AddListener([self, action = action] {
                if (PlItemGrid* row = self.get()) (row->*action)();
            });
}

void PlItemGrid::InitPlItemGrid(int line, E_PL_STATE sta) {
    Awake(); // rows made by FaCenter.Init may not have woken yet
    if (engine::Image* i = img_btnGo.get()) i->sprite = panels::LanguageSprite(sprs_btn_go);
    lineNo = line;
    PlItemGridStateChange(sta);
    if (engine::Text* t = txt_plname.get()) t->setText(ProductLineConfig::GetProductLineName(line));
    // A line outside the table costs 0, and the row then shows "0".
    buildCost = line >= 0 && line < ProductLineConfig::kLineCount
                    ? ProductLineConfig::lines()[static_cast<size_t>(line)].unlockCoin
                    : 0.0;
    if (engine::Text* t = txt_cost.get()) t->setText(PriceText::Format(buildCost));
    UIResMgr* res = UIResMgr::Instance.get();
    // The icon list is checked against its own length, which need not match the table's line
    // count; without a matching icon the template's picture stays.
    if (engine::Image* i = plIcon.get(); i && res && line >= 0 && static_cast<size_t>(line) < res->linesIcons.size())
        i->sprite = res->linesIcons[static_cast<size_t>(line)];
}

void PlItemGrid::PlItemGridStateChange(E_PL_STATE sta) {
    // Switched off before the state is looked at, so that only E_MONEY_SHORT, which turns it back
    // on below, leaves it enabled.
    if (InterFaceClick* c = jzClick.get()) c->setEnabled(false);
    engine::Button* jz = btn_jz.get();
    // Keeps the button's ability to be pressed and its picture in step: both follow the same flag.
    auto buildButton = [&](bool enabled) {
        setActive(btn_jz, true);
        if (!jz) return;
        jz->interactable = enabled;
        if (auto* img = jz->GetComponent<engine::Image>())
            img->sprite = panels::LanguageSprite(enabled ? sprs_btn_en : sprs_btn_dn);
    };
    switch (sta) {
    // Returns early because the lines after the switch serve unbuilt lines; both tips are already
    // hidden here.
    case E_PL_STATE::E_ALREADY_BUILD:
        setActive(btn_jz, false);
        setActive(tipConstruct, false);
        setActive(tipBuild, false);
        setActive(btn_go, true);
        if (engine::Button* row = rowButton.get()) row->interactable = true;
        return;
    case E_PL_STATE::E_CAN_BE_BUILD: buildButton(true); break;
    case E_PL_STATE::E_MONEY_SHORT:
        buildButton(false);
        if (InterFaceClick* c = jzClick.get()) c->setEnabled(true);
        break;
    case E_PL_STATE::E_NEED_CONSTRUCT:
    case E_PL_STATE::E_LAPL_NOT_BUILD: buildButton(false); break;
    }
    setActive(img_complete, false);
    // Each tip is tied to one state, so at most one shows; E_CAN_BE_BUILD and E_MONEY_SHORT hide
    // both.
    setActive(tipConstruct, sta == E_PL_STATE::E_NEED_CONSTRUCT);
    setActive(tipBuild, sta == E_PL_STATE::E_LAPL_NOT_BUILD);
}

// frozen holds from the press until OnPlBuild is through, so a second press within the 0.34 s
// delay cannot queue a second build and payment.
void PlItemGrid::OnBuildPLButtonClicked() {
    if (frozen) return;
    frozen = true;
    AudioMgr::getInstance()->PlaySound("btnClicked");
    panels::RestartButtonEffect(go_lv_sj_circle_light.get());
    Invoke([this] { OnPlBuild(); }, kBuildDelay);
}

void PlItemGrid::OnPlBuild() {
    PLDataMgr* lines = PLDataMgr::Instance.get();
    // The answer counts now, not at the press, since the state may have changed during the delay.
    // A refusal leaves before Pay, so it costs nothing.
    if (!lines || !lines->BuildAProductLine(lineNo)) {
        // This value stands when there is no PLDataMgr; otherwise IsProductLineCanBeBuilt may
        // replace it. The owner's record and the row are then given the same state.
        E_PL_STATE now = E_PL_STATE::E_CAN_BE_BUILD;
        if (lines) lines->IsProductLineCanBeBuilt(lineNo, now);
        if (FaCenter* fa = owner.get()) fa->SetLineState(lineNo, now);
        PlItemGridStateChange(now);
        frozen = false;
        return;
    }
    PlItemGridStateChange(E_PL_STATE::E_ALREADY_BUILD);
    // The incident mode's start may clear the Mid layer, this centre included: what follows reads
    // only values kept here and objects it finds again.
    const double cost = buildCost;
    unlockGuard(lineNo);
    PriceText::Pay(cost);
    frozen = false;
    if (JailCenter* centre = JailCenter::Instance.get())
        if (FaCenter* fa = centre->faCenter()) fa->DoEndBuildLine2Guide();
    if (MainPanel* hud = MainPanel::Instance.get()) hud->CheckPLHongDianTag();
    // No language changed here; the event makes its listeners, UIManager among them, run their
    // language refresh once more.
    EventCenter::Send<EventDefine::LanguageSettingChange>();
}

void PlItemGrid::unlockGuard(int line) {
    SqpathManager* sq = SqpathManager::Instance();
    const int guard = line == 3 ? 1 : line == 4 ? 2 : line == 5 ? 3 : line == 6 ? 4 : line == 7 ? 5 : line == 8 ? 6 : 0;
    if (guard == 0 || sq->CanHeroBron(guard)) return;
    switch (guard) {
    case 1: sq->SetCanBronHero1(); break;
    case 2: {
        sq->SetCanBronHero2();
        TwSceneTimeSev* tw = TwSceneTimeSev::Current();
        // The camera's check starts only when there is a current scene state and its isInitNew is
        // false.
        if (tw && !tw->isInitNew)
            if (CameraCtrl* cam = CameraCtrl::Instance.get()) cam->StartCheckNewGame();
        break;
    }
    case 3: sq->SetCanBronHero3(); break;
    case 4: sq->SetCanBronHero4(); break;
    case 5: sq->SetCanBronHero5(); break;
    default: sq->SetCanBronHero6(); break;
    }
}

void PlItemGrid::OnBtnGoClicked() {
    panels::RestartButtonEffect(go_pline_circle_light.get());
    Invoke([this] { GotoPLDetailPanel(); }, kGoDelay);
}

// Runs kGoDelay after the press. The detail panel is asked for first and the centre destroyed
// last, because this row belongs to the centre.
void PlItemGrid::GotoPLDetailPanel() {
    const int line = lineNo;
    if (UIManager* ui = UIManager::Instance.get()) ui->ShowProductLineDetailPanel(line);
    if (JailCenter* centre = JailCenter::Instance.get()) engine::GameObject::Destroy(centre->gameObject());
}

// Reaches the same panel as the go button, but at once and with a click sound; the centre is found
// by its tag instead of through JailCenter::Instance.
void PlItemGrid::OnPLItemClicked() {
    AudioMgr::getInstance()->PlaySound("btnClicked");
    if (UIManager* ui = UIManager::Instance.get()) ui->ShowProductLineDetailPanel(lineNo);
    if (engine::GameObject* centre = engine::GameObject::FindWithTag("JailCenter")) engine::GameObject::Destroy(centre);
}

void PlItemGrid::DoStartLine2BuildGuide() {
    engine::GameObject* h = hand.get();
    if (!h) return;
    h->SetActive(true);
    // With -1 loops the movement never ends by itself; DoEndLine2BuildGuide has to stop it.
    engine::Animate::PunchPosition(h->transform(), {20, 20, 0}, 0.4f, 1, 0.0f).SetLoops(-1, engine::LoopType::Yoyo);
}

void PlItemGrid::DoEndLine2BuildGuide() {
    engine::GameObject* h = hand.get();
    if (!h) return;
    // Killed before hiding, since hiding the object is not what ends the endless tween.
    engine::Tweens::Kill(h->transform());
    h->SetActive(false);
}

} // namespace prison
