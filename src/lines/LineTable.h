// The normal lines as data: number, point type, events, models, station grid and first-build work of each.
#pragma once

#include <string_view>

#include "data/points/POINT_TYPE.h"
#include "framework/events/EventDefine.h"

namespace prison::lines {

// What the scene does when a line's first station is built (in this order).
struct FirstBuild {
    bool moveWall = false;              // GameCtrl.TestMoveWall
    int delCactus = 0;                  // GameCtrl.TestDelCactusN, 0 none
    int activeCook = 0;                 // GameCtrl.ActiveCookN, 0 none
    float floorShiftX = -1.0f;          // work-area floor moved this far toward -x; < 0: no floor
    std::string_view areaPiece;         // pooled area piece, "" none
    bool delFence = false;              // GameCtrl.TestDelFence
    bool createVM = false;              // VendingMachineMgr.createVM
    bool fence = false;                 // the fence piece at fenceX, fenceZ
    float fenceX = 0.0f, fenceZ = 0.0f; //
    bool keepFence = false;             // line 7 keeps it in `fence`
};

struct LineDesc {
    std::string_view className; // "ProLine1Mgr"
    int lineNum;                // the economy's line number
    POINT_TYPE pointType;       // type of its stations' work points
    EventDefine arrange, arrive, finished;
    std::string_view modelStem; // followed by the tier 1..10; the fixed model when !tiers
    std::string_view nameKey;   // the name label's text key, "" without a label
    float firstX, firstZ;       // the first station's spot
    float rowStep;              // x step to the next station of a row
    float newRowX, newRowZ;     // offsets after the 3rd and the 6th station
    FirstBuild first;
    std::string_view ambient;      // the ambient loop's object; "" = the first source under the manager
    bool tiers = true;             // models follow the level (line 8 always uses one model)
    bool sound = true;             // ambient loop, sound switch and name label (line 8 has none)
    bool subscribeAtStart = false; // line 8 sets itself up when the scene starts
};

// Lines 1..8 (index 0..7).
const LineDesc& NormalLine(int index);
inline constexpr int kNormalLineCount = 8;

// Model tier 1..10 of a line level (below 0: 1).
int ModelTier(int lineLevel);
// Whether reaching this level opens a model tier (24, 49, ... 499) or is the highest (1999).
bool IsTierLevel(int lineLevel);

} // namespace prison::lines
