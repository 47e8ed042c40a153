// The incident mode's start, spawn loop, restore and focus handling.
#include <string>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SaveStore.h"
#include "framework/services/TimeNetSev.h"
#include "incidents/model/DebuffMgr.h"
#include "incidents/model/EvtContr.h"
#include "incidents/model/NewEventPoint.h"
#include "incidents/model/TwDataMgr.h"
#include "incidents/model/TwSceneTimeSev.h"
#include "incidents/ui/AtkPanel.h"
#include "incidents/ui/NewUIManger.h"
#include "world/characters/SqpathManager.h"

namespace prison {

namespace {
// Starts the incident mode in a scene and keeps adding incidents to it. Outside the tutorial, a
// start ends in startRestoreAndSpawns, which queues a one-shot restore 1000 ms ahead and then the
// first spawn wait; each end of that wait runs CheckEvtNeedAdd and arms the next. Restored and new
// incidents alike are handed to an EvtContr at a point, and the size of evtSaveLst is what the
// pending limit is tested against. Losing focus writes the pending incidents and the guard
// cool-downs.
bool tutorialDone() { return engine::SaveStore::Load("NewGameGruide", 0) != 0; }
} // namespace

// Rows are tested from the highest flag down and the first flag that is on wins, so their order
// matters: with 7 and 5 both on, the result is 150 s and a limit of 4. With none on, both values
// are 0 and CheckEvtNeedAdd stops at its limit test (0 >= 0).
TwSceneTimeSev::Ladder TwSceneTimeSev::GetLadder() {
    static constexpr struct {
        int flag;
        Ladder ladder;
    } kLadder[] = {{10, {100, 6}}, {9, {100, 6}}, {8, {120, 5}}, {7, {150, 4}}, {6, {200, 3}}, {5, {300, 2}}};
    const SqpathManager* sq = SqpathManager::Instance();
    for (const auto& step : kLadder)
        if (sq->GetLineIsOn(step.flag) == 1) return step.ladder;
    return {};
}

void TwSceneTimeSev::InitNewGame() {
    if (isInitNew) return;
    // Set before the CanBronHero2 test, so a call that fails that test still uses up the scene's
    // one start until Init clears the flag.
    isInitNew = true;
    if (!SqpathManager::Instance()->CanBronHero2()) return;
    NewUIManger* ui = NewUIManger::Instance();
    if (!tutorialDone()) {
        ui->LoadUICanvas(UITw::CamMove);
        ui->AdcGuiPanel(UITw::GuideJailerUI1);
        NewEventPoint::Inse()->Init();
        DebuffMgr::Inse()->Init();
        // The tutorial runs this single incident and returns without a restore or a spawn loop;
        // StartNewGame brings those in afterwards.
        EvtContr* ec = NewEventPoint::Inse()->GetEvtContrById(kTutorialPoint);
        if (!ec) {
            engine::Debug::Log("ec为空");
            return;
        }
        ec->Init(ec, TwEvtType::EVT1);
        ec->StartEvt();
        return;
    }
    adsOffSetTime = 35000.0f;
    DebuffMgr::Inse()->Init();
    NewEventPoint::Inse()->Init();
    startRestoreAndSpawns();
}

// Does not test isInitNew, because InitNewGame has already set it when the tutorial began in this
// scene.
void TwSceneTimeSev::StartNewGame() {
    isInitNew = true;
    adsOffSetTime = 35000.0f;
    NewUIManger* ui = NewUIManger::Instance();
    for (UITw kind : {UITw::TwTaskPanel, UITw::AtkPanel, UITw::JailerOrAchievementPanel}) ui->AdcPanel(kind);
    DebuffMgr::Inse()->Init();
    NewEventPoint::Inse()->Init();
    startRestoreAndSpawns();
}

void TwSceneTimeSev::startRestoreAndSpawns() {
    // Raised before the timer is queued: a SaveData within the next 1000 ms would otherwise
    // replace the stored list before RestoreEvts has read it.
    restorePending_ = true;
    engine::Ref<TwSceneTimeSev> self(this);
    AddTimer(
        [self] {
            if (TwSceneTimeSev* s = self.get()) s->RestoreEvts();
        },
        1000, TimeUnit::MilliSecond, 1);
    AddEvt();
}

// Uses a one-shot that arms itself again, not an endless timer, so each round reads the ladder
// anew. When flag 6 joins flag 5, the wait already running keeps its 300 s and the next one takes
// 200 s.
void TwSceneTimeSev::AddEvt() {
    const Ladder ladder = GetLadder();
    engine::Ref<TwSceneTimeSev> self(this);
    AddTimer(
        curEvtCheckTimer,
        [self] {
            if (TwSceneTimeSev* s = self.get()) {
                s->CheckEvtNeedAdd();
                s->AddEvt();
            }
        },
        static_cast<float>(ladder.interval) * 1000.0f, TimeUnit::MilliSecond, 1);
}

void TwSceneTimeSev::CheckEvtNeedAdd() {
    if (isOnAppfouces) return;
    const TwDataMgr* data = TwDataMgr::Inse();
    const std::vector<int>* types = data->GetEvtArray(TwDataMgr::GetEvtRuleID());
    if (!types || types->empty()) return;
    // Size is passed as the upper bound, so the index relies on Range leaving that bound out:
    // three types give 0 to 2.
    const int type = (*types)[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(types->size())))];
    if (static_cast<int>(evtSaveLst.size()) >= GetLadder().limit) {
        engine::Debug::Log("时间111111111111");
        return;
    }
    const NewEvtAniContr* listing = NewEventPoint::Inse()->GetEvtContr(type);
    if (!listing) {
        engine::Debug::LogWarning("no incident point for type " + std::to_string(type));
        return;
    }
    // Gathers the points of this type that are idle (curTw is None); when all are taken, this
    // round adds nothing and the loop simply waits again.
    std::vector<EvtContr*> free;
    for (const auto& ref : listing->contrs)
        if (engine::Transform* t = ref.get())
            if (EvtContr* ec = t->gameObject()->GetComponent<EvtContr>(); ec && ec->curTw == TwEvtType::None)
                free.push_back(ec);
    if (free.empty()) return;
    EvtContr* ec = free.size() == 1 ? free[0] : free[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(free.size())))];
    ec->Init(ec, static_cast<TwEvtType>(type));
    ec->StartEvt();
}

void TwSceneTimeSev::RestoreEvts() {
    restorePending_ = false;
    evtSaveLst.clear();
    const std::vector<TwEvtSave> saved = engine::SaveStore::LoadList<TwEvtSave>("TwEvtSave");
    cacheLst.insert(cacheLst.end(), saved.begin(), saved.end());
    const int64_t now = TimeNetSev::Instance()->GetTimeFrom1971();
    for (const TwEvtSave& rec : cacheLst) {
        // At now = 1000, a record with curDataTime 880 is still restored and one with 879 is
        // dropped. A restored incident gets its stored lefttime in full, without the time spent
        // away being taken off.
        if (rec.lefttime <= 0 || now - rec.curDataTime > 120) continue;
        // A damaged record (a type outside 1..8) has no incident row: skipped as a missing point is.
        if (rec.evtId < 1 || rec.evtId > 8) {
            engine::Debug::LogWarning("saved incident of unknown type " + std::to_string(rec.evtId) + " skipped");
            continue;
        }
        EvtContr* ec = NewEventPoint::Inse()->GetEvtContrById(rec.TranformId);
        if (!ec) continue;
        ec->ResInit(ec, static_cast<TwEvtType>(rec.evtId));
        ec->ResStartEvt(static_cast<float>(rec.lefttime));
    }
}

void TwSceneTimeSev::OnApplicationFocus(bool hasFocus) {
    if (hasFocus || !isInitNew || !tutorialDone()) return;
    SaveData();
    if (auto* atk = dynamic_cast<AtkPanel*>(NewUIManger::Instance()->GetUIBase(UITw::AtkPanel))) atk->SaveDataCD();
}

} // namespace prison
