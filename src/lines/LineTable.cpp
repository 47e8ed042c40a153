// The normal lines' table and the model tiers of a line level.
#include "lines/LineTable.h"

#include <array>

namespace prison::lines {
namespace {

using E = EventDefine;
using P = POINT_TYPE;

constexpr float kStep = -4.5f, kRowX = 9.0f, kRowZ = 3.7f;

// Each row is filled by position, so its values must stay in LineDesc's order. The index is the
// line's number in its name minus one, while lineNum is separate and has gaps: 0, 1, 3, 4, 6, 7,
// 9, 11.
const std::array<LineDesc, kNormalLineCount> kLines{{
    {"ProLine1Mgr",
     0,
     P::PROLINE1,
     E::ArrangePrisonToProLine1,
     E::ArriveTheProLine1,
     E::ProLineFinishedSendToPLM1,
     "Prefabs/Building/ProLine1/proLine1_lv",
     "ProLine1Mgr_3Dname1",
     5.9f,
     6.5f,
     kStep,
     kRowX,
     kRowZ,
     {},
     ""},
    {"ProLine2Mgr",
     1,
     P::PROLINE2,
     E::ArrangePrisonToProLine2,
     E::ArriveTheProLine2,
     E::ProLineFinishedSendToPLM2,
     "Prefabs/Building/ProLine2/proLine2_lv",
     "ProLine1Mgr_3Dname2",
     5.9f,
     25.8f,
     kStep,
     kRowX,
     kRowZ,
     {.areaPiece = "Prefabs/Building/Pl_area/PL2_Area", .delFence = true},
     "Area_pl2"},
    {"ProLine3Mgr",
     3,
     P::PROLINE3,
     E::ArrangePrisonToProLine3,
     E::ArriveTheProLine3,
     E::ProLineFinishedSendToPLM3,
     "Prefabs/Building/ProLine3/proLine3_lv",
     "ProLine1Mgr_3Dname3",
     -10.23f,
     6.5f,
     kStep,
     kRowX,
     kRowZ,
     {.moveWall = true,
      .delCactus = 1,
      .activeCook = 2,
      .floorShiftX = 0.0f,
      .areaPiece = "Prefabs/Building/Pl_area/PL3_Area",
      .createVM = true,
      .fence = true,
      .fenceX = -14.88f,
      .fenceZ = 30.76f},
     "Area_pl3"},
    {"ProLine4Mgr",
     4,
     P::PROLINE4,
     E::ArrangePrisonToProLine4,
     E::ArriveTheProLine4,
     E::ProLineFinishedSendToPLM4,
     "Prefabs/Building/ProLine4/proLine4_lv",
     "ProLine1Mgr_3Dname4",
     -11.2f,
     25.5f,
     kStep,
     kRowX,
     kRowZ,
     {.areaPiece = "Prefabs/Building/Pl_area/PL4_Area", .delFence = true},
     "Area_pl4"},
    {"ProLine5Mgr",
     6,
     P::PROLINE5,
     E::ArrangePrisonToProLine5,
     E::ArriveTheProLine5,
     E::ProLineFinishedSendToPLM5,
     "Prefabs/Building/ProLine5/proLine5_lv",
     "ProLine1Mgr_3Dname5",
     -27.0f,
     6.3f,
     kStep,
     kRowX,
     kRowZ,
     {.moveWall = true,
      .delCactus = 2,
      .activeCook = 3,
      .floorShiftX = 16.45f,
      .areaPiece = "Prefabs/Building/Pl_area/PL5_Area",
      .createVM = true,
      .fence = true,
      .fenceX = -31.33f,
      .fenceZ = 30.76f},
     "Area_pl5"},
    {"ProLine6Mgr",
     7,
     P::PROLINE6,
     E::ArrangePrisonToProLine6,
     E::ArriveTheProLine6,
     E::ProLineFinishedSendToPLM6,
     "Prefabs/Building/ProLine6/proLine6_lv",
     "ProLine1Mgr_3Dname6",
     -27.0f,
     25.5f,
     kStep,
     kRowX,
     kRowZ,
     {.areaPiece = "Prefabs/Building/Pl_area/PL6_Area", .delFence = true},
     "Area_pl6"},
    {"ProLine7Mgr",
     9,
     P::PROLINE7,
     E::ArrangePrisonToProLine7,
     E::ArriveTheProLine7,
     E::ProLineFinishedSendToPLM7,
     "Prefabs/Building/ProLine7/proLine7_lv",
     "ProLine1Mgr_3Dname7",
     -42.5f,
     8.63f,
     -4.0f,
     8.0f,
     6.0f,
     {.moveWall = true,
      .delCactus = 3,
      .floorShiftX = 32.9f,
      .areaPiece = "Prefabs/Building/Pl_area/PL7_Area",
      .createVM = true,
      .fence = true,
      .fenceX = -47.78f,
      .fenceZ = 32.0f,
      .keepFence = true},
     "Area_pl7_1"},
    {"ProLine8Mgr",
     11,
     P::PROLINE8,
     E::ArrangePrisonToProLine8,
     E::ArriveTheProLine8,
     E::ProLineFinishedSendToPLM8,
     "Prefabs/Building/TestProLine4",
     "",
     -44.2f,
     24.94f,
     kStep,
     kRowX,
     kRowZ,
     {.areaPiece = "Prefabs/Building/Pl_area/PL8_Area", .delFence = true},
     "",
     false,
     false,
     true},
}};

// Must stay ascending and in step with the model files: nine starts give the tiers 1 to 10 that
// are appended to modelStem.
constexpr std::array<int, 9> kTierStarts{24, 49, 74, 99, 149, 199, 299, 399, 499};

} // namespace

// An index outside 0..7 throws std::out_of_range; a negative one turns into a huge size_t and is
// caught the same way.
const LineDesc& NormalLine(int index) { return kLines.at(static_cast<size_t>(index)); }

// The tier is one plus the number of starts reached: level 23 gives 1, level 24 gives 2, level 120
// passes 24, 49, 74 and 99 and gives 5.
int ModelTier(int lineLevel) {
    int tier = 1;
    for (int start : kTierStarts)
        if (lineLevel >= start) ++tier;
    return tier;
}

bool IsTierLevel(int lineLevel) {
    // 1999 is not a tier start, so the model path is the same before and after it, yet the
    // stations are still rebuilt.
    if (lineLevel == 1999) return true;
    for (int start : kTierStarts)
        if (lineLevel == start) return true;
    return false;
}

} // namespace prison::lines
