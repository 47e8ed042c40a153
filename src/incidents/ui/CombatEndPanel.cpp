// The result panel: its view per outcome, the guard rows, the reward, and the video that doubles it or undoes the
// penalty.
#include "incidents/ui/CombatEndPanel.h"

#include <cmath>
#include <string>

#include "data/state/GameDataMgr.h"
#include "engine/SaveStore.h"
#include "framework/text/BigData.h"
#include "framework/text/Localization.h"
#include "guides/IncidentTutorialSteps.h"
#include "incidents/ChildLookup.h"
#include "incidents/model/DebuffMgr.h"
#include "incidents/model/TwDataMgr.h"
#include "incidents/model/TwTables.h"
#include "incidents/ui/AtkPanel.h"
#include "incidents/ui/AtkYuJinInfoPanel.h"
#include "incidents/ui/CombatEndDatePanel.h"
#include "incidents/ui/IncidentVideo.h"
#include "incidents/ui/JailerOrAchievementPanel.h"
#include "incidents/ui/NewUIManger.h"
#include "ui/effects/UIEffect.h"

namespace prison {

using incidents::ComponentBelow;
using incidents::FindBelow;

namespace {

// Presents the outcome of an incident and settles its reward or penalty. SetInfo stores the
// outcome and the incident's table row and has buildView fill the widgets; Show then adds a row
// for each dispatched guard with a card, and Hide removes the rows. The player leaves through the
// confirm button, which pays the plain reward on a win, or through a video, which pays double or
// takes the penalty back. These steps share twFightEndType, curCell and shownDollars, so what is
// settled matches what was shown.
engine::GameObject* atPath(engine::GameObject* root, std::string_view path) {
    engine::Transform* t = root ? root->transform()->Find(path) : nullptr;
    return t ? t->gameObject() : nullptr;
}

// Gives an empty reference when the path or the component is missing, which the callers test
// before use.
template <class T>
engine::Ref<T> componentAt(engine::GameObject* root, std::string_view path) {
    engine::GameObject* go = atPath(root, path);
    return engine::Ref<T>(go ? go->GetComponent<T>() : nullptr);
}

void setText(const engine::Ref<engine::Text>& t, const std::string& text) {
    if (engine::Text* w = t.get()) w->setText(text);
}

void setShown(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

void setSprite(const engine::Ref<engine::Image>& img, const char* atlas, const std::string& name, bool native = false) {
    engine::Image* i = img.get();
    if (!i) return;
    // When no sprite is found, the widget keeps its previous picture and size.
    if (auto sp = NewUIManger::Instance()->LoadImage(atlas, name)) {
        i->SetSprite(sp);
        if (native) i->SetNativeSize();
    }
}

// Target 1 stands for a cash penalty; other values are used as the id of a debuff. The table holds
// floats, so the value is cut to an integer before the comparison.
bool cashTarget(float target) { return static_cast<int>(target) == 1; }

} // namespace

void CombatEndPanel::Init() {
    NewUIBase::Init();
    engine::GameObject* root = gameObject();
    eventType_Text = ComponentBelow<engine::Text>(root, "eventType_Text");
    eventName_Text = ComponentBelow<engine::Text>(root, "eventName_Text");
    eventDes_Text = ComponentBelow<engine::Text>(root, "eventDes_Text");
    rewardZuanShi_Text = ComponentBelow<engine::Text>(root, "rewardZuanShi_Text");
    earningsDes_Text = ComponentBelow<engine::Text>(root, "earningsDes_Text");
    lv_Text = ComponentBelow<engine::Text>(root, "lv_Text");
    goldDes = ComponentBelow<engine::Text>(root, "goldDes");
    evevtBg_Image = ComponentBelow<engine::Image>(root, "evevtBg_Image");
    eventIcon_Image = ComponentBelow<engine::Image>(root, "eventIcon_Image");
    eventResul_Image = ComponentBelow<engine::Image>(root, "eventResul_Image");
    if (engine::GameObject* p = FindBelow(root, "parentTra"))
        parentTra = engine::Ref<engine::Transform>(p->transform());
    // Full paths are used here and for the two "Text" labels below, since both buttons have a
    // child of that same name and a search by name alone could not tell them apart.
    zhuijiupeizhang_Btn = componentAt<engine::Button>(root, "Bg_ima/Content/Button_btn");
    double_Btn = componentAt<engine::Button>(root, "Bg_ima/Content/chenggongbtn");
    haode_Btn = ComponentBelow<engine::Button>(root, "haode_btn");
    xinxiShow = engine::Ref<engine::GameObject>(FindBelow(root, "xinxiShow"));
    // Searched below xinxiShow and not below the root, so the line above has to run first.
    dengji = ComponentBelow<engine::Text>(xinxiShow.get(), "dengji_tt");
    peichang = componentAt<engine::Text>(root, "Bg_ima/Content/Button_btn/Text");
    doulue = componentAt<engine::Text>(root, "Bg_ima/Content/chenggongbtn/Text");
    peichangDes = engine::Ref<engine::Text>(GetSubCom<engine::Text>("loseDes_tt"));
    zuanshiReward = engine::Ref<engine::Text>(GetSubCom<engine::Text>("jiangli_tt"));
    valBlock = engine::Ref<engine::GameObject>(GetObjByName("val_img"));
    valText = engine::Ref<engine::Text>(GetSubCom<engine::Text>("val_tt"));
}

void CombatEndPanel::OnStart() {
    lookUpPanels();
    // Keeps a repeated OnStart from adding the listeners twice, which would make one tap on the
    // confirm button pay the reward twice.
    if (bound_) return;
    bound_ = true;
    engine::Ref<CombatEndPanel> self(this);
    auto bind = [&self](engine::Button* b, void (CombatEndPanel::*fn)()) {
        if (b)
            b->AddListener([self, fn] {
                if (CombatEndPanel* p = self.get()) (p->*fn)();
            });
    };
    // Both video buttons share one handler; OnVideoClosed later tells them apart by which of them
    // is active.
    bind(zhuijiupeizhang_Btn.get(), &CombatEndPanel::OnAdsButtonClicked);
    bind(double_Btn.get(), &CombatEndPanel::OnAdsButtonClicked);
    bind(haode_Btn.get(), &CombatEndPanel::OnHaoDeClick);
}

// Caches the two panels this one reads from. A panel that is not live yet leaves its reference
// empty, so the next call tries again; that is why both OnStart and SetInfo call it.
void CombatEndPanel::lookUpPanels() {
    NewUIManger* ui = NewUIManger::Instance();
    if (!atkPanel)
        if (engine::GameObject* go = ui->Live(UITw::AtkPanel))
            atkPanel = engine::Ref<AtkPanel>(go->GetComponent<AtkPanel>());
    if (!jailerOrAchievementPanel)
        if (engine::GameObject* go = ui->Live(UITw::JailerOrAchievementPanel))
            jailerOrAchievementPanel =
                engine::Ref<JailerOrAchievementPanel>(go->GetComponent<JailerOrAchievementPanel>());
}

void CombatEndPanel::SetInfo(const std::vector<std::any>& args) {
    // The pointer form of any_cast gives null on a wrong type instead of throwing. A missing or
    // mistyped outcome counts as a win, and a missing or mistyped id becomes 0.
    const auto* end = !args.empty() ? std::any_cast<TwFightEnd>(&args[0]) : nullptr;
    twFightEndType = end ? *end : TwFightEnd::Win;
    eventId = args.size() > 1 && args[1].type() == typeid(int) ? std::any_cast<int>(args[1]) : 0;
    curCell = TwDataMgr::Inse()->FindEvtCell(eventId);
    // Must come before buildView, which reads the incident's level and earnings from the roster
    // panel.
    lookUpPanels();
    buildView();
    const bool win = twFightEndType == TwFightEnd::Win;
    // Exactly one of the two video buttons is shown: the penalty one after a loss or an accident,
    // the doubling one after a win. OnVideoClosed relies on this state to choose what to settle.
    if (engine::Button* b = zhuijiupeizhang_Btn.get()) b->gameObject()->SetActive(!win);
    if (engine::Button* b = double_Btn.get()) b->gameObject()->SetActive(win);
    if (engine::SaveStore::Load("NewGameGruide", 0) == 0) {
        NewUIManger::Instance()->LoadGui();
        IncidentTutorialSteps::HollowOutMove(10);
    }
}

void CombatEndPanel::buildView() {
    // The panel is filled again for each result, so the cash line and its amount are cleared
    // first. Otherwise a debuff or a win could show the sum of an earlier penalty.
    setShown(goldDes ? goldDes->gameObject() : nullptr, false);
    shownDollars = BigInteger(0);
    const std::string id = std::to_string(eventId);
    struct View {
        const char* background;
        const char* title;
        const std::string* story;
        const char* stamp;
    };
    // Indexed by the numeric value of TwFightEnd, so the rows have to stay in the order of that
    // enum. A new outcome needs a row here too.
    const View views[] = {{"组 44", "Combat_type_1", &ResultLocal_01, "chenggong_bg"},
                          {"组 66 拷贝 2", "Combat_type_2", &ResultLocal_02, "shibai_bg"},
                          {"组 66 拷贝 2", "Combat_type_3", &ResultLocal_03, "shigu_bg"}};
    const View& v = views[static_cast<int>(twFightEndType)];
    const bool win = twFightEndType == TwFightEnd::Win;
    setSprite(evevtBg_Image, "EventBgType", v.background);
    setText(eventName_Text, GetStr(v.title));
    // The story is a key prefix joined with the incident id, so each incident has its own text for
    // each outcome.
    setText(eventDes_Text, std::string(kStoryIndent) + GetStr(*v.story + id));
    setShown(xinxiShow.get(), win);
    setSprite(eventResul_Image, "EventsIcon", v.stamp, true);
    setText(eventType_Text, GetStr(Event_Name + id));
    // Without a table row the heading, story and stamp are still set, but no reward or penalty is
    // filled in, and the two settling methods change nothing either.
    if (!curCell) return;
    // A loss takes its penalty target from LineID and an accident from EvtDef. OnVideoClosed makes
    // the same choice and must stay in step, or the video would undo a different penalty from the
    // one shown.
    const float target = twFightEndType == TwFightEnd::Lose ? curCell->LineID : curCell->EvtDef;
    if (win) {
        setSprite(eventIcon_Image, "TaskImage", id);
        setText(rewardZuanShi_Text, std::to_string(static_cast<int>(curCell->SussID)));
        // If the roster panel or its entry for this incident is missing, the default values of
        // this record are shown.
        AchievementMode ach;
        if (JailerOrAchievementPanel* roster = jailerOrAchievementPanel.get())
            if (const auto it = roster->completeList.find(eventId); it != roster->completeList.end()) ach = it->second;
        setText(earningsDes_Text, Localization::Format(GetStr(languageEarnings + id),
                                                       {std::to_string(static_cast<int>(ach.falseEarnings))}));
        setText(lv_Text, std::to_string(ach.Lv));
        setShown(valBlock.get(), false);
        return;
    }
    setSprite(eventIcon_Image, "LineIcon", std::to_string(static_cast<int>(target)));
    // A debuff is shown as a percentage, from DefEff after a loss and Accident_Debuff after an
    // accident: 15 reads "15%". The cash case below shows an amount instead.
    if (!cashTarget(target)) {
        setText(peichang, GetStr("Tw_TaoPaoPanel_xiaochu"));
        setText(peichangDes, GetStr("Tw_TaoPaoPanel_fumian"));
        const int percent =
            twFightEndType == TwFightEnd::Lose ? static_cast<int>(curCell->DefEff) : curCell->Accident_Debuff;
        setShown(valBlock.get(), true);
        setText(valText, std::to_string(percent) + "%");
        return;
    }
    setText(peichang, GetStr("Tw_TaoPaoPanel_zhuijiu"));
    setText(peichangDes, GetStr("Tw_TaoPaoPanel_wanhui"));
    setShown(valBlock.get(), false);
    // The fight's resolution has just taken and recorded this incident's cash penalty.
    shownDollars = DebuffMgr::Inse()->playerDollars;
    setShown(goldDes ? goldDes->gameObject() : nullptr, true);
    // The amount is negated before formatting and the minus is put in front by hand, so a stored
    // -500 becomes 500 and reads "-500".
    setText(goldDes, "-" + BigData::FormatBigInteger(-shownDollars, true));
}

void CombatEndPanel::Show() {
    setText(dengji, GetStr("Tw_TaoPaoPanel_cjdj"));
    setText(doulue, GetStr("Combat_Double"));
    setText(zuanshiReward, GetStr("Tw_TaoPaoPanel_jl"));
    AtkPanel* atk = atkPanel.get();
    engine::Transform* parent = parentTra.get();
    // The labels above are set even when the dispatch panel is missing; just the guard rows are
    // left out.
    if (!atk || !parent) return;
    // Uses the dispatched list and not the current selection, because the former is kept after a
    // dispatch until the panel's next opening.
    for (int guard : atk->GetPaiqianNums()) {
        const AtkYuJinInfoPanel* card = nullptr;
        for (AtkYuJinInfoPanel* c : atk->GetAtkYuJinInfoPanels())
            if (c->id == guard) card = c;
        // A guard without a card has no timer to show and is skipped, whereas a row that cannot be
        // loaded ends the whole loop.
        if (!card) continue;
        engine::GameObject* row = NewUIManger::Instance()->LoadUI(UITw::CombatEndDatePanel);
        if (!row) return;
        row->SetParent(parent->gameObject(), false);
        row->SetActive(true);
        // The row takes the card's timer pointer once, so the cooldown has to be running by now. A
        // card without a timer gives "00:00".
        if (auto* r = row->GetComponent<CombatEndDatePanel>()) r->Init(guard, card->curTimer);
    }
}

void CombatEndPanel::Hide() {
    engine::Transform* parent = parentTra.get();
    const size_t n = atkPanel ? atkPanel->GetPaiqianNums().size() : 0;
    if (!parent) return;
    // A copy of the child list, so destroying rows cannot disturb the list being walked. The
    // number to remove comes from the same dispatched list that Show used, and the second limit
    // covers the case of fewer children.
    const std::vector<engine::GameObject*> rows = parent->gameObject()->children();
    for (size_t k = 0; k < n && k < rows.size(); ++k) engine::GameObject::Destroy(rows[k]);
}

void CombatEndPanel::OnHaoDeClick() {
    // A win pays SussID diamonds once. After a loss or an accident the button just closes the
    // panel and the penalty stays.
    if (twFightEndType == TwFightEnd::Win && curCell) {
        GameDataMgr::Instance->AddPlayerDiamonds(static_cast<int>(curCell->SussID));
        if (UIEffect* fx = UIEffect::Instance.get()) fx->PlayBombDiamondEffect();
    }
    NewUIManger::Instance()->CloseUI(UITw::CombatEndPanel);
}

void CombatEndPanel::OnAdsButtonClicked() {
    incidents::OfferVideo(this, &incidents::NoVideoTip(), [this](bool complete) { OnVideoClosed(complete); });
}

void CombatEndPanel::OnVideoClosed(bool complete) {
    // The facade reports false only for a video that failed to play: nothing changes then.
    if (!complete || !curCell) return;
    DebuffMgr* debuffs = DebuffMgr::Inse();
    const engine::Button* doubleBtn = double_Btn.get();
    if (doubleBtn && doubleBtn->gameObject()->activeSelf()) {
        // Pays the whole doubled sum, since this path closes the panel without going through
        // OnHaoDeClick: a SussID of 30 pays 60 here, not 30 plus 60.
        GameDataMgr::Instance->AddPlayerDiamonds(2 * static_cast<int>(curCell->SussID));
        if (UIEffect* fx = UIEffect::Instance.get()) fx->PlayBombDiamondEffect();
    } else if (twFightEndType != TwFightEnd::Win) {
        const float target = twFightEndType == TwFightEnd::Lose ? curCell->LineID : curCell->EvtDef;
        // Takes back the same kind of penalty that buildView showed. The debuff is removed by its
        // id, while cash is refunded from the amount stored when the view was built, so a later
        // change to the debuff manager's own figure does not alter the refund.
        if (!cashTarget(target))
            debuffs->ReMoveDebuff(static_cast<int>(target));
        else
            debuffs->RefundMoney(shownDollars);
        if (twFightEndType == TwFightEnd::Accident)
            if (AtkPanel* atk = atkPanel.get()) atk->ShiGu(curCell->HeroTime);
    }
    NewUIManger::Instance()->CloseUI(UITw::CombatEndPanel);
}

} // namespace prison
