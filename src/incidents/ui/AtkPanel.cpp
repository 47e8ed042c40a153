// The dispatch panel: opening, selection, dispatch, cooldown records.
#include "incidents/ui/AtkPanel.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SaveStore.h"
#include "framework/events/EventCenter.h"
#include "framework/services/TimeNetSev.h"
#include "guides/IncidentTutorialSteps.h"
#include "incidents/fight/FightManger.h"
#include "incidents/model/EvtContr.h"
#include "incidents/model/NewEventPoint.h"
#include "incidents/model/TwDataMgr.h"
#include "incidents/model/TwSceneTimeSev.h"
#include "incidents/ui/AtkPanelNeedPowerType.h"
#include "incidents/ui/AtkYuJinInfoPanel.h"
#include "incidents/ui/NewUIManger.h"
#include "ui/effects/UIEffect.h"
#include "world/characters/SpecPG.h"
#include "world/characters/SqpathManager.h"

namespace prison {

namespace {
// Lets the player pick guards for one incident and sends them. SetInfo takes the countdown,
// incident type and point, and Show builds a fresh selection from them, so SetInfo has to come
// first. Card clicks keep heroLst and the displayed power current; the dispatch button pauses the
// countdown, starts the sent cards' cool-downs and passes the guards on to FightManger. Cool-downs
// are stored under "PlCD" as end times, while LoadDataCD turns them back into seconds left in
// plcdList.
bool tutorialDone() { return engine::SaveStore::Load("NewGameGruide", 0) != 0; }
// Pads to two places for the clock: 7 becomes "07" and 12 stays "12".
std::string twoDigits(int64_t v) { return (v <= 9 ? "0" : "") + std::to_string(v); }
} // namespace

void AtkPanel::setText(const char* widget, const std::string& text) {
    if (auto* t = GetSubCom<engine::Text>(widget)) t->setText(text);
}

void AtkPanel::Init() {
    NewUIBase::Init();
    engine::Ref<AtkPanel> self(this);
    if (auto* b = GetSubCom<engine::Button>("PaiQian_btn"))
        b->AddListener([self] {
            if (AtkPanel* p = self.get()) p->PaiQianButtonOnClick();
        });
    if (auto* b = GetSubCom<engine::Button>("Close_btn"))
        b->AddListener([self] {
            if (AtkPanel* p = self.get()) p->OnCloseClick();
        });
    // The slots are collected once, and Show pairs them by index with the incident's specialties,
    // so their order here decides which slot shows which specialty.
    curEventNeedImages.clear();
    for (AtkPanelNeedPowerType* s : gameObject()->GetComponentsInChildren<AtkPanelNeedPowerType>(true)) curEventNeedImages.push_back(engine::Ref<AtkPanelNeedPowerType>(s));
}

// Arguments go by position: countdown, incident type, point id, HoopFightNum. A missing one, or
// one of another type, falls back to null, 0, -1 and 0 in turn; the numbers must be exactly int,
// as any_cast does not convert.
void AtkPanel::SetInfo(const std::vector<std::any>& args) {
    curTimer.reset();
    if (!args.empty()) {
        if (const auto* t = std::any_cast<std::shared_ptr<ReTimer>>(&args[0]))
            curTimer = *t;
        else
            engine::Debug::Log("AtkPanel: the first argument is not a countdown");
    }
    EvtCellId = args.size() > 1 && args[1].type() == typeid(int) ? std::any_cast<int>(args[1]) : 0;
    curEvtPointID = args.size() > 2 && args[2].type() == typeid(int) ? std::any_cast<int>(args[2]) : -1;
    HoopFightNum = args.size() > 3 && args[3].type() == typeid(int) ? static_cast<float>(std::any_cast<int>(args[3])) : 0;
    // The range test keeps the table lookup to ids 1 to 8. For other ids curCell is null, which
    // Show reads as no specialties and RefreshPowers as no bonus.
    curCell = EvtCellId >= 1 && EvtCellId <= 8 ? &TwDataMgr::Inse()->GetEvtCell(EvtCellId) : nullptr;
    InfoStr = GetStr("Tw_AtkPanel_des" + std::to_string(EvtCellId));
    eventName = GetStr("Tw_TaskCell_evt" + std::to_string(EvtCellId));
    if (auto* img = GetSubCom<engine::Image>("e_img"))
        if (auto sprite = NewUIManger::Instance()->LoadImage("EvtDes", std::to_string(EvtCellId))) img->SetSprite(sprite);
    if (EvtContr* ec = NewEventPoint::Inse()->GetEvtContrById(curEvtPointID)) {
        ec->isOpenUI = true;
        setText("num_tt", std::to_string(ec->needAtk));
    }
}

void AtkPanel::Show() {
    paiqianNums.clear();
    heroLst.clear();
    for (int k = 1; k <= 4; ++k) {
        const std::string n = std::to_string(k);
        setText(("Text" + n + "_tt").c_str(), GetStr("Tw_AtkPanel_t" + n));
    }
    isCanPaiQian = true;
    dispatchedThisOpening = false;
    // The underscores are drawn with alpha 00, so they are invisible but still take up room and
    // indent the first line.
    setText("des_tt", "<color=#FFFFFF00>__</color>" + InfoStr);
    setText("taopao_tt", eventName);
    fight = 0;
    setText("num1_tt", "0");
    curEventNeedID = curCell ? curCell->SpecialtyTyp : std::vector<int>{};
    for (size_t i = 0; i < curEventNeedImages.size(); ++i) {
        AtkPanelNeedPowerType* slot = curEventNeedImages[i].get();
        if (!slot) continue;
        slot->Init();
        // Slots beyond the incident's specialties are only reset by Init and get no id or picture.
        if (i < curEventNeedID.size()) {
            slot->id = curEventNeedID[i];
            slot->SetShow(NewUIManger::Instance()->LoadImage("HeroPowerType", std::to_string(curEventNeedID[i])));
        }
    }
    // The cards carry over from earlier openings, so old selections are dropped and the power text
    // returns to the value without the bonus.
    for (AtkYuJinInfoPanel* card : GetAtkYuJinInfoPanels()) {
        card->SetSelected(false);
        card->SetPowerText(card->FighterNum);
    }
}

void AtkPanel::Hide() {
    // Closed without a dispatch in this opening: the point's panel is no longer open, so its
    // expiry must not close the panels of another incident being fought.
    if (!dispatchedThisOpening)
        if (EvtContr* ec = NewEventPoint::Inse()->GetEvtContrById(curEvtPointID)) ec->isOpenUI = false;
    SaveDataCD();
    heroLst.clear();
}

void AtkPanel::Update() {
    if (!curTimer || !gameObject()->activeInHierarchy()) return;
    // leftTime is in milliseconds. For 3725000, t is 3725, h is 1, m is floor(62.08 - 60) = 2 and
    // s is 5, shown as "02" and "05"; the hours are taken off and not displayed.
    const int64_t t = static_cast<int64_t>(curTimer->leftTime * 0.001);
    const int64_t h = t / 3600;
    const int64_t m = static_cast<int64_t>(std::floor(static_cast<double>(t) / 60.0 - static_cast<double>(h) * 60.0));
    const int64_t s = t - m * 60 - h * 3600;
    std::string text = GetStr("Tw_AtkPanel_time");
    // The localized text marks the minutes with '$' and the seconds with '%'; just the first of
    // each is replaced, and a text without a mark is left alone.
    if (const size_t at = text.find('$'); at != std::string::npos) text.replace(at, 1, twoDigits(m));
    if (const size_t at = text.find('%'); at != std::string::npos) text.replace(at, 1, twoDigits(s));
    setText("time1_tt", text);
}

void AtkPanel::OnApplicationFocus(bool hasFocus) {
    // Saves on the return of focus; when focus is lost, TwSceneTimeSev calls SaveDataCD itself.
    if (hasFocus && gameObject()->activeInHierarchy()) SaveDataCD();
}

void AtkPanel::OnApplicationQuit() {
    if (gameObject()->activeInHierarchy()) SaveDataCD();
}

std::vector<AtkYuJinInfoPanel*> AtkPanel::GetAtkYuJinInfoPanels() const {
    std::vector<AtkYuJinInfoPanel*> out;
    for (const auto& r : atkYuJinInfoPanels)
        if (AtkYuJinInfoPanel* c = r.get()) out.push_back(c);
    return out;
}

// True as well when no slot is left to object, since destroyed slots are passed over.
bool AtkPanel::AllSlotsOk() const {
    for (const auto& r : curEventNeedImages)
        if (const AtkPanelNeedPowerType* s = r.get(); s && !s->GetOk()) return false;
    return true;
}

void AtkPanel::RefreshPowers() {
    // The specialty factor applies to selected cards, and only while all slots are covered. With a
    // factor of 1.1, selected cards of 50 and 30 show 55 and 33 and total 88; uncovered they total
    // 80. The sum is cut to a whole number once, at the end, not per card.
    const bool covered = AllSlotsOk();
    float total = 0;
    for (AtkYuJinInfoPanel* card : GetAtkYuJinInfoPanels()) {
        const bool on = card->Selected();
        const float shown = on && covered && curCell ? card->FighterNum * curCell->Specialty_addition : card->FighterNum;
        card->SetPowerText(shown);
        if (on) total += shown;
    }
    fight = static_cast<int>(total);
    setText("num1_tt", std::to_string(fight));
}

void AtkPanel::OnCardClick(AtkYuJinInfoPanel* card) {
    if (!card || !card->Available()) return;
    card->SetSelected(!card->Selected());
    if (card->Selected()) {
        if (!tutorialDone()) IncidentTutorialSteps::HollowOutMove(8);
        heroLst.push_back(card->id);
        paiqianNums.push_back(card->id);
        card->SetShowOpen();
    } else {
        // After this card withdraws its display, the cards still selected show theirs again,
        // before RefreshPowers reads the slots.
        std::erase(heroLst, card->id);
        std::erase(paiqianNums, card->id);
        card->SetShowClose();
        for (AtkYuJinInfoPanel* other : GetAtkYuJinInfoPanels())
            if (other->Selected()) other->SetShowOpen();
    }
    RefreshPowers();
}

void AtkPanel::PaiQianButtonOnClick() {
    // Refuses a dispatch in the countdown's last second: 1000 is too late, 1001 still goes. A
    // panel without a countdown is not held back.
    if (curTimer && curTimer->leftTime <= 1000) return;
    if (!tutorialDone()) NewUIManger::Instance()->CloseGui(false);
    // Only guards that are in the prison can be sent and counted: a bought guard the preference
    // "HeroId" lacks would never arrive and leave the incident paused.
    std::vector<int> present;
    for (int id : heroLst) {
        if (SqpathManager::Instance()->GetHero(id))
            present.push_back(id);
        else
            engine::Debug::LogWarning("guard " + std::to_string(id) + " is not in the prison: not sent");
    }
    // The tip appears only while a dispatch is still possible in this opening; heroLst may be
    // non-empty here when none of its guards is present.
    if (present.empty()) {
        if (isCanPaiQian)
            if (UIEffect* fx = UIEffect::Instance.get()) fx->ShowGreenTip(GetStr("Tw_AtkPanel_tips"));
        return;
    }
    if (!isCanPaiQian) return;
    EventCenter::Send<EventDefine::TouchClose>(true);
    // Stays false until the next Show, so a second click cannot send the same guards twice.
    isCanPaiQian = false;
    // Must be set before the panel closes: Hide reads it and would otherwise clear the point's
    // isOpenUI although guards are on their way.
    dispatchedThisOpening = true;
    if (EvtContr* ec = NewEventPoint::Inse()->GetEvtContrById(curEvtPointID)) {
        // The point is told how many guards are really sent, not how many were selected, and its
        // countdown stops with leftTime kept while they are out.
        ec->totalSpecPG = static_cast<int>(present.size());
        ec->SetPaiQian(true);
        if (curTimer) TwSceneTimeSev::DoPause(*curTimer);
    }
    std::vector<int> types;
    for (AtkYuJinInfoPanel* card : GetAtkYuJinInfoPanels()) {
        // Only cards whose guard is sent start a cool-down and contribute specialties, but the
        // selection is cleared on all cards. Two guards with the same specialty put it into types
        // twice.
        if (card->Selected() && std::find(present.begin(), present.end(), card->id) != present.end()) {
            card->StartplCD();
            for (int t : card->Specialties()) types.push_back(t);
        }
        card->SetSelected(false);
    }
    FightManger* fm = FightManger::Instance();
    // The displayed sum in fight is not handed over; FightManger gets the required and offered
    // specialties, the incident's row and HoopFightNum instead.
    fm->SetAddFight(curEventNeedID, FightManger::ToolsCombinArray(types), curCell, HoopFightNum);
    for (int id : present) fm->SpHeroDoWait(id, curEvtPointID);
    fm->DoCam(fm->GetNearEvtSpHero(curEvtPointID), curEvtPointID);
    NewUIManger::Instance()->CloseUI(UITw::AtkPanel, false);
}

void AtkPanel::OnCloseClick() { NewUIManger::Instance()->CloseUI(UITw::AtkPanel, false); }

void AtkPanel::CreateAtkYuJinInfoPanel(const JailerOrAchievementPGModel& model) {
    engine::GameObject* content = GetObjByName("Content_Ct");
    engine::Transform* t = NewUIManger::Instance()->LoadCell(UITw::AtkYuJinInfoPanel, [content](engine::Transform* c) {
        if (content) c->gameObject()->SetParent(content, false);
    });
    AtkYuJinInfoPanel* card = t ? t->gameObject()->GetComponent<AtkYuJinInfoPanel>() : nullptr;
    if (!card) return;
    atkYuJinInfoPanels.push_back(engine::Ref<AtkYuJinInfoPanel>(card));
    card->atkPanel = engine::Ref<AtkPanel>(this);
    card->id = model.id;
    card->level = model.level;
    // The base power is the plain sum of the three values: 10, 20 and 15 give 45.
    card->FighterNum = static_cast<float>(model.endurance + model.chase + model.fight);
    card->SetPowerText(card->FighterNum);
    if (engine::Image* i = card->image.get())
        if (auto s = NewUIManger::Instance()->LoadImage("HeroXiaoTuBiao", std::to_string(model.id))) i->SetSprite(s);
    const std::vector<int> types = card->Specialties();
    if (engine::Image* i = card->teChangImage.get(); i && !types.empty())
        if (auto s = NewUIManger::Instance()->LoadImage("HeroPowerType", std::to_string(types[0]))) i->SetSprite(s);
    // Loading replaces plcdList, so it has to come before the lookup: the pointer found next
    // refers into that list and would dangle after another load.
    LoadDataCD();
    if (PlCD* cd = GetAtkYuJinInfoPanelInplcdList(card)) {
        if (cd->timeCD > 0)
            card->StartplCD(static_cast<float>(cd->timeCD));
        else
            cd->timeCD = 0;
    } else {
        // A guard without a record gets one that is ready at once. After the tutorial it is also
        // written straight away, so that the load made for the next card does not lose it.
        plcdList.push_back(PlCD{model.id, 0});
        SaveDataCD();
    }
}

// Changes the level and base power only; the card's power text catches up at the next Show or
// RefreshPowers.
void AtkPanel::UpLevelAtkYuJinInfoPanel(const JailerOrAchievementPGModel& model) {
    for (AtkYuJinInfoPanel* card : GetAtkYuJinInfoPanels())
        if (card->id == model.id) {
            card->level = model.level;
            card->FighterNum = static_cast<float>(model.endurance + model.chase + model.fight);
        }
}

PlCD* AtkPanel::GetAtkYuJinInfoPanelInplcdList(const AtkYuJinInfoPanel* card) {
    if (!card) return nullptr;
    for (PlCD& cd : plcdList)
        if (cd.id == card->id) return &cd;
    return nullptr;
}

// Writes end times, so a cool-down goes on running while the game is closed: 30 s left at time
// 1000 is stored as 1030, and LoadDataCD at 1010 gives 20. A card with no timer, or a stopped one,
// stores the present time, which loads as 0 or less. Records without a live card are left out of
// the written list, and plcdList itself is not changed. During the tutorial, or with no records,
// the stored list stays untouched.
void AtkPanel::SaveDataCD() {
    if (!tutorialDone() || plcdList.empty()) return;
    const int64_t now = TimeNetSev::Instance()->GetTimeFrom1971();
    std::vector<PlCD> out;
    for (const PlCD& cd : plcdList)
        for (AtkYuJinInfoPanel* card : GetAtkYuJinInfoPanels())
            if (card->id == cd.id) {
                const int64_t left = card->curTimer && !card->curTimer->isStoped
                                         ? static_cast<int64_t>(card->curTimer->leftTime * 0.001)
                                         : 0;
                out.push_back(PlCD{cd.id, left + now});
            }
    engine::SaveStore::SaveList("PlCD", out);
}

// Passes the current list as the fallback. Afterwards timeCD is the number of seconds left, and a
// cool-down that ended in the meantime comes out negative.
void AtkPanel::LoadDataCD() {
    plcdList = engine::SaveStore::LoadList<PlCD>("PlCD", plcdList);
    const int64_t now = TimeNetSev::Instance()->GetTimeFrom1971();
    for (PlCD& cd : plcdList) cd.timeCD -= now;
}

// Extends each card that holds a timer, not just the guards sent to this incident; 120 seconds add
// 120000 to totalTime. Cards without a timer do not get one.
void AtkPanel::ShiGu(float seconds) {
    for (AtkYuJinInfoPanel* card : GetAtkYuJinInfoPanels())
        if (card->curTimer) card->curTimer->totalTime += static_cast<double>(seconds) * 1000.0;
}

} // namespace prison
