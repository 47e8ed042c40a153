// The incident tables' owner: builds the five tables and indexes them by id.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "framework/singletons/DoSingle.h"
#include "incidents/model/TwTables.h"

namespace prison {

// Reached through DoSingle<TwDataMgr>::Inse(); the loading scene's start calls Init. Rows are
// shared read-only. Lookups of an id without a row throw std::out_of_range (the engine's
// callback barrier logs it); callers pass 1..8 for incidents and achievements, 1..6 for guards.
class TwDataMgr : public DoSingle<TwDataMgr> {
public:
    std::unique_ptr<EvtData> evtData;
    std::unique_ptr<EvtCreate> evtCreate;
    std::unique_ptr<EvtPL> evtPL;
    std::unique_ptr<EvtAchieve> evtAchieve;
    std::unique_ptr<HeroEvtType> heroEvtType;
    std::map<int, const EvtCell*> cellDic;
    std::map<int, const EvtCell2*> cell2Dic;
    std::map<int, const PLCd*> plcdDic;
    std::map<int, const AchCell*> achDic;
    std::map<int, std::vector<const HeroCell*>> HeroEvtDic;

    // Builds the tables and their indexes from scratch (a second call, as at the loading scene's
    // second start, rebuilds them; earlier row references do not survive it).
    void Init() override;

    const EvtCell& GetEvtCell(int ID) const;
    // The incident row, or nullptr for an id without one (or before Init).
    const EvtCell* FindEvtCell(int ID) const;
    // The incident types of spawn rule id: nullptr for id <= 0 (silent) and for an unknown rule
    // (logged "错误不存在改事件规则id").
    const std::vector<int>* GetEvtArray(int id) const;
    // The highest unlocked guard id, tested from 6 down to 1; 0 when none is unlocked.
    static int GetEvtRuleID();
    // PoliceCd of guard id, seconds.
    float GetPLcd(int id) const;
    const AchCell& GetAchCell(int id) const;
    // The specialties of guard heroid at that level; nullptr when no row has that level.
    const std::vector<int>* GetHeroEvtType(int heroid, int level) const;
};

} // namespace prison
