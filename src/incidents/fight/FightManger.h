// The incident fight's manager on "NewTool": the dispatched guards on their way and those to send back to patrol.
#pragma once

#include <vector>

#include "engine/Object.h"
#include "framework/singletons/ToolsDoSingle.h"

namespace prison {

class EvtContr;
class SpecPG;
class SqpathManager;
struct EvtCell;

// The outcome of a confrontation.
enum class TwFightEnd : int { Win = 0, Lose = 1, Accident = 2 };

class FightManger : public ToolsDoSingle<FightManger> {
public:
    engine::Ref<SqpathManager> sqMgr;
    std::vector<engine::Ref<SpecPG>> cacheSpecPgLst; // dispatched, not yet sent running
    std::vector<engine::Ref<SpecPG>> changeStateLst; // dispatched, back to patrol when the incident ends
    bool isDofollow = false;                         // the camera follows the front-runner
    float nowFigher = 0;                             // the squad's power for the current incident
    float needFighVar = 0;                           // the power the incident requires
    bool isAddFight = false;                         // the squad covers every specialty asked for
    const EvtCell* curCell = nullptr;
    engine::Ref<EvtContr> curEc;

    bool IsDofollow() const { return isDofollow; }
    // The loading scene's start: keeps the special-character manager.
    void Init();
    // Every guard of changeStateLst back to Patrol: at once, or after a walk to its TestPoint when
    // its incident point's name ends in "61", "62", "63", "60", "70", "50" or "41". Empties the list.
    void ChangeStateParol();
    void ClearCacheSpecLst() { cacheSpecPgLst.clear(); }

    // The dispatch's hand-over: whether the sent specialties cover the incident's, its row and power.
    void SetAddFight(const std::vector<int>& evtType, const std::vector<int>& heroType, const EvtCell* ec,
                     float needVar);
    // Every value of evtType occurs in heroType.
    static bool IsFightAddition(const std::vector<int>& evtType, const std::vector<int>& heroType);
    // The distinct values in first-seen order.
    static std::vector<int> ToolsCombinArray(const std::vector<int>& a);
    // The guard waits facing the point; it is cached (to be sent) and listed (back to patrol).
    void SpHeroDoWait(int id, int evtcontrId);
    // Totals the cached guards' power (x Specialty_addition when covered) and returns the one nearest
    // the point (the later one on equal distance); nullptr when none is cached.
    SpecPG* GetNearEvtSpHero(int evtcontrId);
    // The camera frames the front-runner, follows it to the point; 500 ms later the others run.
    void DoCam(SpecPG* p, int id);
    void DoHeroGo2Target(int evtcontrId);
    float GetFightVal() const { return nowFigher; }
    float GetFigNeedVal() const { return needFighVar; }
    SpecPG* GetSpHeroBy(int id) const;
    // Against a = needFighVar x CheckSuss and b = needFighVar x CheckFail of the incident's row: Win above a,
    // Lose strictly between b and a, Accident otherwise (v <= b, or exactly a). The thresholds and v are logged.
    TwFightEnd GetEnd(float v) const;
    static const char* EndName(TwFightEnd end);
};

} // namespace prison
