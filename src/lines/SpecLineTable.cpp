// The special lines' table, model tiers and station steps.
#include "lines/SpecLineTable.h"

#include <array>

namespace prison::lines {
namespace {

using E = EventDefine;
using P = POINT_TYPE;

// Keeps each special line's fixed data in a row and turns a line level into a model tier, and that
// into station and room paths. Tier counting and the tier-level test read the same kTierLevels, so
// a level reported as opening a tier is exactly one where the paths change.
const std::array<SpecLineDesc, kSpecialLineCount> kLines{{
    {"SpecProLine1Mgr", 1, 2, P::SPECPROLINE1, E::ArrangePrisonToSpecProLine1, E::ArriveTheSpecProLine1,
     E::SpecProLineFinishedSendToSPLM1, "BuildPanel_itemname5", SpecHook::MoveTwoRoom, false},
    {"SpecProLine2Mgr", 2, 5, P::SPECPROLINE2, E::ArrangePrisonToSpecProLine2, E::ArriveTheSpecProLine2,
     E::SpecProLineFinishedSendToSPLM2, "BuildPanel_itemname8", SpecHook::MoveTwoRoom, false},
    {"SpecProLine3Mgr", 3, 8, P::SPECPROLINE3, E::ArrangePrisonToSpecProLine3, E::ArriveTheSpecProLine3,
     E::SpecProLineFinishedSendToSPLM3, "BuildPanel_itemname11", SpecHook::DelRoom1, false},
    {"SpecProLine4Mgr", 4, 10, P::SPECPROLINE4, E::ArrangePrisonToSpecProLine4, E::ArriveTheSpecProLine4,
     E::SpecProLineFinishedSendToSPLM4, "BuildPanel_itemname13", SpecHook::DelBasket, true},
}};

constexpr std::array<int, 5> kTierLevels{24, 49, 74, 99, 149};

} // namespace

// at() throws std::out_of_range outside 0..3; a negative index turns into a huge size_t and throws
// too.
const SpecLineDesc& SpecialLine(int index) { return kLines.at(static_cast<size_t>(index)); }

int SpecModelTier(int lineLevel) {
    int tier = 1;
    // Level 75 has passed 24, 49 and 74, so it ends at tier 4.
    for (int level : kTierLevels)
        if (lineLevel >= level) ++tier;
    return tier;
}

bool IsSpecTierLevel(int lineLevel) {
    for (int level : kTierLevels)
        if (lineLevel == level) return true;
    return false;
}

std::string SpecStationPath(int number, int lineLevel) {
    const std::string n = std::to_string(number);
    return "Prefabs/Building/SpecProLine" + n + "/SpecPL" + n + "_lv" + std::to_string(SpecModelTier(lineLevel));
}

std::string SpecRoomPath(int number, int lineLevel) {
    const std::string n = std::to_string(number);
    return "Prefabs/Building/SpecProLine" + n + "/SpecRoom" + n + "_Lv" + std::to_string(SpecModelTier(lineLevel));
}

StationStep NextStationStep(bool pairs, int count) {
    // A count of 2 or 4 means a full pair: +15 undoes the step inside the row and 4.5 in z starts
    // the next.
    if (pairs) return (count == 2 || count == 4) ? StationStep{15.0f, 4.5f} : StationStep{-15.0f, 0.0f};
    // After the third station, +8 takes back two steps of -4.
    return count == 3 ? StationStep{8.0f, 4.5f} : StationStep{-4.0f, 0.0f};
}

} // namespace prison::lines
