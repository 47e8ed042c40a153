// The special (batch) lines as data: number, events, point type, name key, first-build hook and station layout.
#pragma once

#include <string>
#include <string_view>

#include "data/points/POINT_TYPE.h"
#include "framework/events/EventDefine.h"

namespace prison::lines {

// The scene work of a special line's first station (GameCtrl's hooks).
enum class SpecHook { MoveTwoRoom, DelRoom1, DelBasket };

struct SpecLineDesc {
    std::string_view className; // "SpecProLine1Mgr"
    int number;                 // 1..4, in the model paths
    int lineNum;                // the economy's line number: 2, 5, 8, 10
    POINT_TYPE pointType;       // type of its stations' work points
    EventDefine arrange, arrive, finished;
    std::string_view nameKey; // the name label's text key
    SpecHook hook;
    bool pairs; // rows of two, 15 apart (line 4); else rows of three, 4 apart
};

// Special lines 1..4 (index 0..3).
const SpecLineDesc& SpecialLine(int index);
inline constexpr int kSpecialLineCount = 4;

// Model tier 1..6 of a line level (below 24, -1 included: 1).
int SpecModelTier(int lineLevel);
// The levels that open a model tier: 24, 49, 74, 99, 149.
bool IsSpecTierLevel(int lineLevel);
// "Prefabs/Building/SpecProLineN/SpecPLN_lvK" and "Prefabs/Building/SpecProLineN/SpecRoomN_LvK".
std::string SpecStationPath(int number, int lineLevel);
std::string SpecRoomPath(int number, int lineLevel);

// Offset from the last of `count` stations to where the next one stands.
struct StationStep {
    float dx, dz;
};
StationStep NextStationStep(bool pairs, int count);

} // namespace prison::lines
