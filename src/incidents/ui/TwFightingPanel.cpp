// The confrontation panel: options, texts and the chosen approach's outcome and consequence.
#include "incidents/ui/TwFightingPanel.h"

#include <cmath>
#include <string>

#include "data/state/GameDataMgr.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/ui/Image.h"
#include "incidents/ChildLookup.h"
#include "incidents/fight/FightManger.h"
#include "incidents/model/DebuffMgr.h"
#include "incidents/model/EvtContr.h"
#include "incidents/model/TwDataMgr.h"
#include "incidents/model/TwTables.h"
#include "incidents/ui/JailerOrAchievementPanel.h"
#include "incidents/ui/NewUIManger.h"
#include "world/characters/SqpathManager.h"

namespace prison {

using incidents::ComponentBelow;
using incidents::FindBelow;

// Runs one confrontation from opening to outcome. Init collects the widgets and fills the two
// lists, SetInfo stores the incident type and deals the options into random slots, and Show turns
// that type into a table row and texts, so they have to run in this order. A click then reaches
// DoFightChose, which has FightManger judge the chosen factor, closes the panel and hands the row
// to ApplyConsequence. evtTypeID and curCell are the state that links these steps.
void TwFightingPanel::Init() {
    NewUIBase::Init();
    engine::GameObject* root = gameObject();
    tit_tt = ComponentBelow<engine::Text>(root, "tit_tt");
    descript_tt = ComponentBelow<engine::Text>(root, "descript_tt");
    // Emptied first, because a second Init would otherwise append the same objects again and
    // SetInfo would pair duplicates.
    btnLst.clear();
    btnFatherLst.clear();
    for (int k = 1; k <= 3; ++k) {
        const std::string n = std::to_string(k);
        chose_tt[k - 1] = ComponentBelow<engine::Text>(root, "chose" + n + "_tt");
        ch_btn[k - 1] = ComponentBelow<engine::Button>(root, "ch_btn" + n);
        btnLst.emplace_back(FindBelow(root, "xuanxiang0" + n));
        btnFatherLst.emplace_back(FindBelow(root, "tr" + n));
    }
    // The lookups above may be repeated, but listeners are added once; a second set would run
    // DoFightChose twice for one click.
    if (bound_) return;
    bound_ = true;
    engine::Ref<TwFightingPanel> self(this);
    // k is captured by value, so each button keeps its own approach number wherever its option is
    // moved later.
    for (int k = 1; k <= 3; ++k)
        if (engine::Button* b = ch_btn[k - 1].get())
            b->AddListener([self, k] {
                if (TwFightingPanel* p = self.get()) p->DoFightChose(k);
            });
}

void TwFightingPanel::Shuffle(std::vector<engine::Ref<engine::GameObject>>& lst) {
    const int count = static_cast<int>(lst.size());
    for (int i = 0; i < count; ++i) {
        // j is drawn from the whole list at every step, not only from the rest. With [a, b, c] and
        // draws 2, 2, 0 the list becomes [c, b, a], then [c, a, b], then [b, a, c].
        const int j = engine::Random::Range(0, count);
        if (j != i) std::swap(lst[i], lst[j]);
    }
}

void TwFightingPanel::SetInfo(const std::vector<std::any>& args) {
    // The type is tested before the cast, so a missing argument or one that is not an int gives 0,
    // for which Show finds no row.
    evtTypeID = !args.empty() && args[0].type() == typeid(int) ? std::any_cast<int>(args[0]) : 0;
    if (auto* img = GetSubCom<engine::Image>("e_img"))
        if (auto sp = NewUIManger::Instance()->LoadImage("EvtDes", std::to_string(evtTypeID))) img->SetSprite(sp);
    Shuffle(btnFatherLst);
    Shuffle(btnLst);
    // Both shuffled lists are paired by index. An option moves together with its button and text,
    // so the displayed order changes but not what a button means.
    for (size_t k = 0; k < btnLst.size() && k < btnFatherLst.size(); ++k) {
        engine::GameObject* option = btnLst[k].get();
        engine::GameObject* slot = btnFatherLst[k].get();
        if (option && slot) option->transform()->SetParent(slot->transform(), false);
    }
}

void TwFightingPanel::Show() {
    // Only types 1 to 8 are looked up; for any other curCell is null, and DoFightChose then ends
    // without a consequence or result panel.
    curCell = evtTypeID >= 1 && evtTypeID <= 8 ? &TwDataMgr::Inse()->GetEvtCell(evtTypeID) : nullptr;
    const std::string id = std::to_string(evtTypeID);
    if (engine::Text* t = tit_tt.get()) t->setText(GetStr("Tw_TaskCell_evt" + id));
    if (engine::Text* t = descript_tt.get()) t->setText(DoSpace2Str(10, GetStr("Tw_Ask_id" + id)));
    for (int k = 1; k <= 3; ++k)
        if (engine::Text* t = chose_tt[k - 1].get()) t->setText(GetStr("Tw_Chose" + std::to_string(k) + "_id" + id));
}

float TwFightingPanel::Factor(const EvtCell& row, int n) {
    switch (n) {
    case 1: return row.influence_01;
    case 2: return row.influence_02;
    case 3: return row.influence_03;
    default: return 0.0f;
    }
}

namespace {

// Target 1 is the wallet, any other value a line. The cash share loses its fraction toward zero
// (12.7 becomes 12), while a line receives its percent unrounded.
void penalty(float target, float seconds, float percent, float cashPercent) {
    if (static_cast<int>(target) != 1)
        DebuffMgr::Inse()->SetBoolLine(static_cast<int>(target), true, seconds, percent);
    else
        DebuffMgr::Inse()->TakeMoney(static_cast<int>(std::trunc(cashPercent)));
}

} // namespace

// A defeat uses DefEff for both kinds of penalty. An accident takes its line percent from
// Accident_Debuff but its cash share still from DefEff.
void TwFightingPanel::ApplyConsequence(TwFightEnd end, const EvtCell& row) {
    switch (end) {
    case TwFightEnd::Win:
        if (auto* roster = dynamic_cast<JailerOrAchievementPanel*>(
                NewUIManger::Instance()->GetUIBase(UITw::JailerOrAchievementPanel)))
            roster->ListeningAch(static_cast<AchType>(row.Id));
        if (SqpathManager* sq = SqpathManager::Instance()) sq->WinRefreshNvar();
        break;
    case TwFightEnd::Lose: penalty(row.LineID, static_cast<float>(row.DebuffTime01), row.DefEff, row.DefEff); break;
    case TwFightEnd::Accident:
        penalty(row.EvtDef, static_cast<float>(row.DebuffTime_01), static_cast<float>(row.Accident_Debuff), row.DefEff);
        break;
    }
}

void TwFightingPanel::DoFightChose(int n) {
    FightManger* fm = FightManger::Instance();
    // Copied to a local because the panel is destroyed when closed; nothing after CloseUI may read
    // a member.
    const EvtCell* row = curCell;
    // A factor of 0.5 with a fight value of 80 passes 40 to GetEnd; without a row the value is 0.
    const float v = row ? Factor(*row, n) * fm->GetFightVal() : 0.0f;
    const TwFightEnd end = fm->GetEnd(v);
    engine::Debug::Log(std::string("战斗结果") + FightManger::EndName(end));
    // Fetched before ChangeStateParol, so DoEvent reaches this incident's point even if the state
    // change alters curEc.
    engine::Ref<EvtContr> ec = fm->curEc;
    NewUIManger::Instance()->CloseUI(UITw::TwFightingPanel, true);
    fm->ChangeStateParol();
    if (EvtContr* point = ec.get()) point->DoEvent();
    if (!row) return;
    ApplyConsequence(end, *row);
    NewUIManger::Instance()->ShowUI(UITw::CombatEndPanel, {std::any(end), std::any(row->Id)});
}

} // namespace prison
