// The incident mode's side of the line economy: penalties, bonuses, leave and return.
#include "incidents/IncidentEconomy.h"

#include "engine/Log.h"
#include "engine/SaveStore.h"
#include "incidents/model/DebuffMgr.h"
#include "incidents/model/TwSceneTimeSev.h"
#include "incidents/ui/AtkPanel.h"
#include "incidents/ui/JailerOrAchievementPanel.h"
#include "incidents/ui/NewUIManger.h"

namespace prison {
namespace {

// The scheduler once the mode runs in this scene, or nullptr.
TwSceneTimeSev* runningScheduler() {
    // The mode counts as running only when the save flag is set, a scheduler exists and its
    // isInitNew is set, so callers need just one null test.
    if (!IncidentEconomy::Started()) return nullptr;
    TwSceneTimeSev* sev = TwSceneTimeSev::Current();
    return sev && sev->isInitNew ? sev : nullptr;
}

template <typename Panel>
Panel* livePanel(UITw kind) {
    // The cast gives nullptr for an absent panel as well as for one of another type, so callers
    // must test the result.
    return dynamic_cast<Panel*>(NewUIManger::Instance()->GetUIBase(kind));
}

} // namespace

bool IncidentEconomy::Started() { return engine::SaveStore::Load("NewGameGruide", 0) == 1; }

float IncidentEconomy::LineDebuff(int slot) {
    if (!Started()) return 0.0f;
    const DebuffMgr* debuffs = DebuffMgr::Inse();
    // The slot's flag decides first, so the percent of an idle slot is not used.
    return debuffs->GetBoolIsDeBuff(slot) ? debuffs->GetDebuffValByID(slot) : 0.0f;
}

float IncidentEconomy::LineBonus(int slot) {
    if (!Started()) return 0.0f;
    const auto* roster = livePanel<JailerOrAchievementPanel>(UITw::JailerOrAchievementPanel);
    return roster ? roster->GetChanXianJiaCheng(slot) : 0.0f;
}

float IncidentEconomy::AllLinesDebuff() { return DebuffMgr::Inse()->GetDebuffValByID(kAllLinesSlot); }

void IncidentEconomy::SaveOnLeave() {
    // The scheduler, the guard panel and the penalties are saved before the timers are paused. The
    // panel part is skipped when that panel is not there.
    TwSceneTimeSev* sev = runningScheduler();
    if (!sev) return;
    engine::Debug::Log("新功能存档oooooooooooooooooo");
    sev->isOnAppfouces = true;
    sev->SaveData();
    if (auto* atk = livePanel<AtkPanel>(UITw::AtkPanel)) atk->SaveDataCD();
    DebuffMgr::Inse()->SaveData();
    sev->PauseAllEvtTimer();
    DebuffMgr::Inse()->PauseDebuffTimer();
}

// Undoes SaveOnLeave step by step: clears isOnAppfouces, then restarts the incident timers and the
// penalty timers. Nothing is reloaded from the save here.
void IncidentEconomy::ResumeOnReturn() {
    TwSceneTimeSev* sev = runningScheduler();
    if (!sev) return;
    sev->isOnAppfouces = false;
    sev->GoOnAllEvtTimer();
    DebuffMgr::Inse()->GoOnDebuffTimer();
}

} // namespace prison
