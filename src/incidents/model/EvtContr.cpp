// The incident point's life: start, restart from a save, dispatch, arrival, resolve and expiry.
#include "incidents/model/EvtContr.h"

#include <string>

#include "engine/Log.h"
#include "engine/SaveStore.h"
#include "framework/events/EventCenter.h"
#include "framework/storage/GamePlayerPrefs.h"
#include "guides/IncidentTutorialSteps.h"
#include "incidents/ChildLookup.h"
#include "incidents/fight/FightManger.h"
#include "incidents/model/EvtAniContr.h"
#include "incidents/model/TwSceneTimeSev.h"
#include "incidents/ui/Cell1.h"
#include "incidents/ui/NewUIManger.h"
#include "incidents/ui/TwTaskPanel.h"
#include "ui/CamMoveManager.h"
#include "ui/MainPanel.h"
#include "world/characters/SpecPG.h"
#include "world/characters/SqpathManager.h"

namespace prison {

namespace {
// Runs one incident at a point from its start to one of two endings. Init sets the type and point
// id, and start creates the countdown, the saved record and the list row. The countdown leads to
// Stop, while a won fight calls DoEvent; both take the record, row and timer registration away and
// set curTw back to None. In between, AddSpecPG counts arriving guards and opens the fight. Until
// the tutorial flag is stored, several steps behave differently.
bool tutorialDone() { return engine::SaveStore::Load("NewGameGruide", 0) != 0; }

} // namespace

void EvtContr::Awake() {
    evtAni = engine::Ref<EvtAniContr>(GetComponent<EvtAniContr>());
    if (engine::GameObject* pos = incidents::FindBelow(gameObject(), "MoveUIPos"))
        MoveUIPos = engine::Ref<engine::Transform>(pos->transform());
    if (engine::GameObject* fx = incidents::FindBelow(gameObject(), "effect1111")) {
        effect1111 = engine::Ref<engine::GameObject>(fx);
        fx->SetActive(false);
    }
}

void EvtContr::Init(EvtContr* contr, TwEvtType tw) {
    if (!curContr) curContr = engine::Ref<EvtContr>(contr);
    if (!jingbao)
        if (MainPanel* hud = MainPanel::Instance.get()) jingbao = hud->newJingbao;
    typeId = static_cast<int>(tw);
    curTw = tw;
    const std::string& name = gameObject()->name();
    const size_t us = name.find('_');
    // "NewEvtAni_10" gives 10 and a name without an underscore gives 0. The text after the first
    // underscore has to begin with a number, because stoi throws otherwise.
    curTrid = us == std::string::npos ? 0 : std::stoi(name.substr(us + 1));
}

void EvtContr::StartEvt() { start(600000.0f, true); }

void EvtContr::ResStartEvt(float time) { start(time, false); }

void EvtContr::start(float ms, bool fresh) {
    TwSceneTimeSev* sev = TwSceneTimeSev::Instance();
    SetEffect(true);
    if (EvtContr* c = curContr.get()) c->SetAni(typeId);
    engine::Ref<EvtContr> self(this);
    // AddTimer fills curTimer and returns the id, so it comes before the pause, the list entry and
    // the record, which all use them. A count of 1 makes the countdown fire once.
    curTimeId = sev->AddTimer(
        curTimer,
        [self] {
            if (EvtContr* e = self.get()) e->Stop();
            engine::Debug::Log("111111");
        },
        ms, TimeUnit::MilliSecond, 1);
    // The countdown is held before its first update, so its full 600000 ms remain until AddSpecPG
    // resumes it.
    if (fresh && !tutorialDone()) TwSceneTimeSev::DoPause(*curTimer);
    // Membership in this list is what lets PauseAllEvtTimer, GoOnAllEvtTimer and the ad offset
    // reach the countdown.
    if (fresh) sev->AddReTimer(curTimer);
    needAtk = GetAtkVal();
    // The timer id and point id stored here are the pair by which Remove2EvtLst later finds the
    // record. The time left starts at 0 and is filled in by SaveData.
    curTwEvtSave = TwEvtSave(typeId, curTimeId, 0, curTrid, needAtk);
    sev->Add2EvtLst(curTwEvtSave);
    if (!fresh) sev->AddReTimer(curTimer);
    if (TwTaskPanel* list = taskPanel())
        taskPanelCell = engine::Ref<engine::GameObject>(list->LoadCell(curTwEvtSave, curTimer, needAtk));
    if (engine::GameObject* j = jingbao.get(); j && !j->activeSelf()) j->SetActive(true);
    if (fresh && !tutorialDone()) {
        guiAction = [self] {
            if (EvtContr* e = self.get()) e->DoGui();
        };
        if (engine::GameObject* row = taskPanelCell.get())
            if (Cell1* cell = row->GetComponent<Cell1>()) cell->AddClick(guiAction);
        NewUIManger::Instance()->LoadGui();
        IncidentTutorialSteps::HollowOutMove(1);
    }
    isCanClick = true;
}

void EvtContr::OpenHeroPanel() {
    NewUIManger::Instance()->ShowUI(UITw::AtkPanel,
                                    {std::any(curTimer), std::any(typeId), std::any(curTrid), std::any(needAtk)});
}

int EvtContr::GetAtkVal() {
    SqpathManager* sq = SqpathManager::Instance();
    if (tutorialDone())
        sq->RefreshSuperCount();
    else
        GamePlayerPrefs::SetInt("SC", 0);
    // Without a guard the super count is not consulted. Otherwise a count of 3 still uses
    // NewLess3Var and 4 is the first to use NewMore3Var.
    if (sq->SpecCount() == 0) return 44;
    return sq->GetSuperCount() <= 3 ? sq->NewLess3Var() : sq->NewMore3Var();
}

void EvtContr::SetEffect(bool on) {
    if (engine::GameObject* fx = effect1111.get()) fx->SetActive(on);
}

void EvtContr::SetAni(int id) {
    engine::Debug::Log("播放动画");
    if (EvtAniContr* a = evtAni.get()) a->SetAni(id);
}

void EvtContr::ResetAni() {
    if (EvtAniContr* a = evtAni.get()) a->SetAni(0);
}

void EvtContr::DoGui() { NewUIManger::Instance()->CloseGui(false); }

TwTaskPanel* EvtContr::taskPanel() {
    if (!twTaskPanel)
        if (engine::GameObject* go = NewUIManger::Instance()->Live(UITw::TwTaskPanel))
            twTaskPanel = engine::Ref<TwTaskPanel>(go->GetComponent<TwTaskPanel>());
    return twTaskPanel.get();
}

// The row leaves the incident list, which hides the HUD alarm with its last row.
void EvtContr::dropRow() {
    engine::GameObject* row = taskPanelCell.get();
    if (!row) return;
    // The list is told while the row still exists. Clearing taskPanelCell afterwards makes a
    // second dropRow return at once.
    if (TwTaskPanel* list = taskPanel()) list->CheckEvtisEmpty();
    engine::GameObject::Destroy(row);
    taskPanelCell = {};
}

void EvtContr::DoEvent() {
    TwSceneTimeSev* sev = TwSceneTimeSev::Instance();
    SetEffect(false);
    curTw = TwEvtType::None;
    // The countdown has to go first here, since the incident ends before its time and Stop would
    // otherwise still fire later.
    sev->RemoveTimer(curTimeId);
    sev->ReMoveReTimer(curTimer);
    sev->Remove2EvtLst(curTwEvtSave);
    dropRow();
    if (EvtContr* c = curContr.get()) c->ResetAni();
    FightManger* fight = FightManger::Instance();
    fight->ChangeStateParol();
    isOpenUI = false;
    isCanClick = false;
    isPaiQian = false;
    fight->ClearCacheSpecLst();
}

void EvtContr::Stop() {
    TwSceneTimeSev* sev = TwSceneTimeSev::Instance();
    FightManger* fight = FightManger::Instance();
    // Copied now because isPaiQian is cleared further down, while the squad cache is dealt with
    // only near the end.
    const bool sent = isPaiQian;
    // No RemoveTimer is needed on this path: Stop runs inside the countdown's own callback, and
    // WorkTimer retires a timer of count 1 once that returns.
    sev->Remove2EvtLst(curTwEvtSave);
    SetEffect(false);
    dropRow();
    if (EvtContr* c = curContr.get()) c->ResetAni();
    isCanClick = false;
    if (isPaiQian) {
        fight->ChangeStateParol();
        isPaiQian = false;
    }
    if (isOpenUI) {
        NewUIManger::Instance()->CloseUI(UITw::AtkPanel, false);
        NewUIManger::Instance()->CloseUI(UITw::TwFightingPanel, true);
    }
    if (tutorialDone()) NewUIManger::Instance()->ShowUI(UITw::TaoPaoPanel, {std::any(typeId)});
    sev->ReMoveReTimer(curTimer);
    isOpenUI = false;
    // During the tutorial the point stays clickable with its effect on. This has to follow the
    // resets above, which switch both off.
    if (!tutorialDone()) {
        isCanClick = true;
        SetEffect(true);
    }
    // Only this point's guards are on their way when it was the one dispatched; another
    // incident's squad in the cache stays.
    if (sent) fight->ClearCacheSpecLst();
    curTw = TwEvtType::None;
}

void EvtContr::AddSpecPG(SpecPG* p) {
    if (!p) return;
    go2Lst.push_back(engine::Ref<SpecPG>(p));
    // With totalSpecPG at 3 the first two arrivals return here and the third goes on. Both the
    // total and the list are reset below, so the next dispatch counts from zero.
    if (static_cast<int>(go2Lst.size()) != totalSpecPG) return;
    NewUIManger* ui = NewUIManger::Instance();
    ui->CloseUI(UITw::CamMove, false);
    FightManger::Instance()->isDofollow = false;
    ui->ShowUI(UITw::TwFightingPanel, {std::any(typeId)});
    totalSpecPG = 0;
    go2Lst.clear();
    CamMoveManager::Instance()->StopFllow();
    if (!tutorialDone()) {
        ui->LoadGui();
        IncidentTutorialSteps::HollowOutMove(9);
    }
    EventCenter::Send<EventDefine::TouchClose>(false);
    // Starts the countdown held since the tutorial's start. For one already running, leftTime was
    // refreshed at the last update, so its deadline hardly moves.
    if (curTimer) TwSceneTimeSev::DoGoOn(*curTimer);
}

} // namespace prison
