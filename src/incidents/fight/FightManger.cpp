// The fight manager's guard lists.
#include "incidents/fight/FightManger.h"

#include <string>

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "framework/services/ArriverSys.h"
#include "incidents/model/EvtContr.h"
#include "incidents/model/NewEventPoint.h"
#include "incidents/model/TwSceneTimeSev.h"
#include "incidents/model/TwTables.h"
#include "incidents/ui/NewUIManger.h"
#include "ui/CamMoveManager.h"
#include "world/characters/SpecPG.h"
#include "world/characters/SqpathManager.h"

namespace prison {

void FightManger::Init() { sqMgr = engine::Ref<SqpathManager>(SqpathManager::Instance()); }

void FightManger::ChangeStateParol() {
    static constexpr const char* kAway[] = {"61", "62", "63", "60", "70", "50", "41"};
    for (const engine::Ref<SpecPG>& ref : changeStateLst) {
        SpecPG* pg = ref.get();
        if (!pg) continue;
        const engine::Transform* point = pg->curEvtContr.get();
        // A guard without a point gets an empty name, which matches no ending, so it goes back to
        // patrol at once.
        const std::string name = point ? point->gameObject()->name() : std::string();
        bool away = false;
        // Only the end of the name counts, so a point named "x161" matches "61" too.
        for (const char* end : kAway) away = away || name.ends_with(end);
        engine::Transform* home = pg->TestPoint.get();
        if (away && home) {
            // The walk outlasts this call, so the callback keeps a Ref and looks the guard up
            // again on arrival; a guard destroyed on the way is then skipped.
            engine::Ref<SpecPG> self(pg);
            ArriverSys::Instance()->AddMover(
                pg->gameObject(), home,
                [self] {
                    if (SpecPG* g = self.get()) g->ChangeState(SuperHeroState::Patrol);
                },
                2.0f, 2.0f);
        } else {
            pg->ChangeState(SuperHeroState::Patrol);
        }
    }
    // Guards still walking home need no entry here, as their arrival callback holds its own Ref.
    changeStateLst.clear();
}

// Must run before GetNearEvtSpHero and GetEnd, which read these three fields. The row is kept as a
// plain pointer and not copied, so it has to stay alive until the outcome is worked out.
void FightManger::SetAddFight(const std::vector<int>& evtType, const std::vector<int>& heroType, const EvtCell* ec,
                              float needVar) {
    isAddFight = IsFightAddition(evtType, heroType);
    needFighVar = needVar;
    curCell = ec;
}

bool FightManger::IsFightAddition(const std::vector<int>& evtType, const std::vector<int>& heroType) {
    // Order and repeats do not matter: {1, 3} is covered by {3, 2, 1}, {1, 4} is not. An empty
    // evtType counts as covered.
    for (int t : evtType)
        if (std::find(heroType.begin(), heroType.end(), t) == heroType.end()) return false;
    return true;
}

std::vector<int> FightManger::ToolsCombinArray(const std::vector<int>& a) {
    // For example, {3, 1, 3, 2, 1} becomes {3, 1, 2}.
    std::vector<int> out;
    for (int v : a)
        if (std::find(out.begin(), out.end(), v) == out.end()) out.push_back(v);
    return out;
}

SpecPG* FightManger::GetSpHeroBy(int id) const { return SqpathManager::Instance()->GetHero(id); }

void FightManger::SpHeroDoWait(int id, int evtcontrId) {
    SpecPG* pg = GetSpHeroBy(id);
    if (!pg) return;
    // The two lists end at different times: cacheSpecPgLst feeds the power total and the run to
    // the point, while changeStateLst lasts until ChangeStateParol. Clearing the first must not
    // lose the guards that still have to return.
    cacheSpecPgLst.push_back(engine::Ref<SpecPG>(pg));
    changeStateLst.push_back(engine::Ref<SpecPG>(pg));
    // The point is set first, so that it is already known when the Wait state begins.
    pg->SetWaitTarGet(evtcontrId);
    pg->ChangeState(SuperHeroState::Wait);
}

SpecPG* FightManger::GetNearEvtSpHero(int evtcontrId) {
    // Restarted from zero, so repeated calls do not add up. The total is stored even when the
    // point turns out to be unknown and nullptr is returned.
    nowFigher = 0;
    for (const auto& ref : cacheSpecPgLst)
        if (SpecPG* pg = ref.get()) nowFigher += static_cast<float>(pg->GetFightVar());
    // The fraction is dropped after the bonus: a total of 125 with a factor of 1.5 gives 187, not
    // 187.5.
    if (isAddFight && curCell) nowFigher = std::trunc(nowFigher * curCell->Specialty_addition);
    EvtContr* ec = NewEventPoint::Inse()->GetEvtContrById(evtcontrId);
    curEc = engine::Ref<EvtContr>(ec);
    if (!ec) return nullptr;
    SpecPG* best = nullptr;
    float bestDistance = 0;
    for (const auto& ref : cacheSpecPgLst) {
        SpecPG* pg = ref.get();
        if (!pg) continue;
        const float d = engine::Vector3::Distance(pg->transform()->position(), ec->transform()->position());
        // The first live guard is taken whatever its distance, because bestDistance means nothing
        // until best is set.
        if (!best || d <= bestDistance) {
            best = pg;
            bestDistance = d;
        }
    }
    return best;
}

void FightManger::DoCam(SpecPG* p, int id) {
    if (!p) return;
    NewUIManger::Instance()->ShowUI(UITw::CamMove);
    isDofollow = true;
    // The camera move ends later, so the callback holds Refs and checks both objects again before
    // using them.
    engine::Ref<SpecPG> front(p);
    engine::Ref<FightManger> self(this);
    CamMoveManager::Instance()->Move2VenBox(p->transform())->RegisterAction([self, front, id] {
        FightManger* fm = self.get();
        SpecPG* pg = front.get();
        if (!fm || !pg) return;
        CamMoveManager::Instance()->StartFllow(pg->transform());
        // The front-runner starts now and leaves the cache, otherwise DoHeroGo2Target would send
        // it a second time with the others.
        std::erase_if(fm->cacheSpecPgLst, [pg](const engine::Ref<SpecPG>& r) { return r.get() == pg; });
        pg->SetEvtTarget(id);
        pg->ChangeState(SuperHeroState::Run2Evt);
        NewUIManger::Instance()->ShowUI(UITw::CamMove);
        TwSceneTimeSev::Instance()->AddTimer(
            [self, id] {
                if (FightManger* f = self.get()) f->DoHeroGo2Target(id);
            },
            500, TimeUnit::MilliSecond, 1);
    });
}

// Sends every live guard still cached. The list itself is not emptied here; ClearCacheSpecLst does
// that.
void FightManger::DoHeroGo2Target(int evtcontrId) {
    for (const auto& ref : cacheSpecPgLst)
        if (SpecPG* pg = ref.get()) {
            pg->SetEvtTarget(evtcontrId);
            pg->ChangeState(SuperHeroState::Run2Evt);
        }
}

TwFightEnd FightManger::GetEnd(float v) const {
    const EvtCell defaults;
    // Without a row from SetAddFight the thresholds come from a default EvtCell, a local that
    // lives as long as the reference to it.
    const EvtCell& row = curCell ? *curCell : defaults;
    const float a = needFighVar * row.CheckSuss;
    const float b = needFighVar * row.CheckFail;
    engine::Debug::Log("胜利阈值" + std::to_string(a) + " 失败阈值" + std::to_string(b) + " 战力" + std::to_string(v));
    if (v > a) return TwFightEnd::Win;
    // With a = 240 and b = 160, a power of 250 wins, 200 loses and 160 is an accident. Lose needs
    // b below a.
    if (v > b && v < a) return TwFightEnd::Lose;
    return TwFightEnd::Accident;
}

const char* FightManger::EndName(TwFightEnd end) {
    switch (end) {
    case TwFightEnd::Win: return "Win";
    case TwFightEnd::Lose: return "Lose";
    case TwFightEnd::Accident: return "Accident";
    }
    // Reached only by a value outside the enumerators, for instance one cast from an int.
    return "";
}

} // namespace prison
