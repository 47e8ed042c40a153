// The incident tables' indexes and lookups.
#include "incidents/model/TwDataMgr.h"

#include "engine/Log.h"
#include "world/characters/SqpathManager.h"

namespace prison {

// Builds the five incident tables and indexes their rows by id, so that lookups need no search
// through the lists. The indexes hold plain pointers into the tables, which therefore have to stay
// unchanged between two Init calls. Guard rows are grouped, since one guard has a row for each
// level.
void TwDataMgr::Init() {
    evtData = std::make_unique<EvtData>();
    evtCreate = std::make_unique<EvtCreate>();
    evtPL = std::make_unique<EvtPL>();
    evtAchieve = std::make_unique<EvtAchieve>();
    heroEvtType = std::make_unique<HeroEvtType>();
    // The old pointers refer to tables just replaced, and emplace would keep them for ids already
    // present, so the maps are emptied before filling.
    cellDic.clear();
    cell2Dic.clear();
    plcdDic.clear();
    achDic.clear();
    HeroEvtDic.clear();
    for (const EvtCell& c : evtData->list) cellDic.emplace(c.Id, &c);
    for (const EvtCell2& c : evtCreate->list) cell2Dic.emplace(c.rule_id, &c);
    for (const PLCd& c : evtPL->list) plcdDic.emplace(c.Id, &c);
    for (const AchCell& c : evtAchieve->list) achDic.emplace(c.Id, &c);
    for (const HeroCell& c : heroEvtType->list) HeroEvtDic[c.Id].push_back(&c);
}

const EvtCell& TwDataMgr::GetEvtCell(int ID) const { return *cellDic.at(ID); }

const EvtCell* TwDataMgr::FindEvtCell(int ID) const {
    const auto it = cellDic.find(ID);
    return it == cellDic.end() ? nullptr : it->second;
}

const std::vector<int>* TwDataMgr::GetEvtArray(int id) const {
    if (id <= 0) return nullptr;
    const auto it = cell2Dic.find(id);
    if (it == cell2Dic.end()) {
        engine::Debug::Log("错误不存在改事件规则id");
        return nullptr;
    }
    return &it->second->EventTyp;
}

int TwDataMgr::GetEvtRuleID() {
    const SqpathManager* sq = SqpathManager::Instance();
    // Going downward makes the first hit the highest: with guards 1, 2 and 4 unlocked the result
    // is 4.
    for (int g = 6; g >= 1; --g)
        if (sq->CanHeroBron(g)) return g;
    return 0;
}

float TwDataMgr::GetPLcd(int id) const { return plcdDic.at(id)->PoliceCd; }

const AchCell& TwDataMgr::GetAchCell(int id) const { return *achDic.at(id); }

const std::vector<int>* TwDataMgr::GetHeroEvtType(int heroid, int level) const {
    // An unknown guard throws from at, while a known guard without that level gives nullptr.
    for (const HeroCell* c : HeroEvtDic.at(heroid))
        if (c->Level == level) return &c->EvtType;
    return nullptr;
}

} // namespace prison
