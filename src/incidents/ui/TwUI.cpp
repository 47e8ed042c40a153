// The incident mode's panel table and the names of the panel kinds.
#include "incidents/ui/TwUI.h"

#include "world/characters/SqpathManager.h"

namespace prison {

namespace {
// Every kind in enumeration order: member name and template name ("" without an entry).
struct Kind {
    UITw tw;
    // Compared exactly by UITwFromName, so it has to match the enumeration member's spelling.
    const char* name;
    const char* path;
};
// kEntryOrder addresses these rows by index, and each index equals the kind's enumeration value. A
// row inserted in the middle would shift every later entry of that list.
constexpr Kind kKinds[] = {
    {UITw::CamMove, "CamMove", "CamMovePanel"},
    {UITw::TwTaskPanel, "TwTaskPanel", "TaskPanel"},
    {UITw::TaskCell, "TaskCell", "TaskCell"},
    {UITw::JailerOrAchievementPanel, "JailerOrAchievementPanel", "JailerOrAchievementPanel"},
    {UITw::AtkYuJinInfoPanel, "AtkYuJinInfoPanel", "AtkYuJinInfoPanel"},
    {UITw::AtkPanel, "AtkPanel", "AtkPanel"},
    {UITw::AchievementPanel, "AchievementPanel", "AchievementPanel"},
    {UITw::TwFightingPanel, "TwFightingPanel", "TwFightingPanel"},
    {UITw::CombatEndPanel, "CombatEndPanel", "CombatEndPanel"},
    {UITw::CombatEndDatePanel, "CombatEndDatePanel", "CombatEndDatePanel"},
    {UITw::TaoPaoPanel, "TaoPaoPanel", "TaoPaoPanel"},
    {UITw::GuideJailerUI1, "GuideJailerUI1", "GuideJailerUI1"},
    {UITw::RelocationEndPanel, "RelocationEndPanel", "RelocationEndPanel"},
    {UITw::IconCell, "IconCell", ""},
    {UITw::DebuffAdsPanel, "DebuffAdsPanel", "DebuffAdsPanel"},
    {UITw::DeBuffCell, "DeBuffCell", "DeBuffCell"},
    {UITw::EvtClick, "EvtClick", "EvtClick"},
};
// The order in which the table's constructor adds its entries.
constexpr int kEntryOrder[] = {0, 1, 2, 3, 5, 4, 6, 7, 8, 9, 10, 11, 12, 14, 15, 16};
} // namespace

// Index 13 is absent from the order, so IconCell never enters uiLst, although UITwName still knows
// it. AtkPanel (5) lands before AtkYuJinInfoPanel (4).
TwUI::TwUI() {
    for (int k : kEntryOrder) uiLst.push_back({kKinds[k].tw, kKinds[k].path});
}

// The path can differ from the member name: TwTaskPanel gives "TaskPanel".
std::string TwUI::PathOf(UITw tw) const {
    for (const Uidata& d : uiLst)
        if (d.tw == tw) return d.path;
    return {};
}

// The manager is dereferenced directly, so it must exist before the first call. Callers share
// ownership of the table with it.
std::shared_ptr<TwUI> TwUI::Shared() {
    SqpathManager* sq = SqpathManager::Instance();
    if (!sq->tw) sq->tw = std::make_shared<TwUI>();
    return sq->tw;
}

// The result points to a string literal, so it stays valid and must not be freed.
const char* UITwName(UITw tw) {
    for (const Kind& k : kKinds)
        if (k.tw == tw) return k.name;
    return "";
}

// `out` is written only on a match and keeps its old value when the result is false.
bool UITwFromName(const std::string& name, UITw& out) {
    for (const Kind& k : kKinds)
        if (name == k.name) {
            out = k.tw;
            return true;
        }
    return false;
}

} // namespace prison
