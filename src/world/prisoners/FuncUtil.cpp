// The random search order, the workstation model tables and the point sounds.
#include "world/prisoners/FuncUtil.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "data/points/Point.h"
#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "framework/services/AudioMgr.h"
#include "lines/BaseMgr.h"
#include "world/GameCtrl.h"
#include "world/facilities/GateMgr.h"

namespace prison {
namespace {

// One animation flag for the tiers first to last, both ends included.
struct TierFlag {
    int first, last;
    std::string_view flag;
};
// The ranges in flags cover 1 to tiers without gaps or overlaps, and a new row must keep this. A
// flag may return in a later range, as "isBuild_125" does for tier 5 after tiers 1 and 2.
struct LineModels {
    std::string_view folder; // "ProLine1"
    std::string_view stem;   // "Prefabs/Building/ProLine1/proLine1_lv"
    int tiers;
    int lineNo; // the economy's line number
    std::vector<TierFlag> flags;
};

// Built at the first call and kept until the program ends, so parseModel can hand out pointers to
// its rows. The economy numbers do not follow the row order, because special lines are numbered in
// between: ProLine2 has 1, SpecProLine1 has 2 and ProLine3 has 3.
const std::array<LineModels, 11>& lineModels() {
    static const std::array<LineModels, 11> table{{
        {"ProLine1",
         "Prefabs/Building/ProLine1/proLine1_lv",
         10,
         0,
         {{1, 5, "isWash1_5"}, {6, 8, "isWash8"}, {9, 10, "isWash9_10"}}},
        {"ProLine2",
         "Prefabs/Building/ProLine2/proLine2_lv",
         10,
         1,
         {{1, 2, "isWood1_2"}, {3, 3, "isWood3"}, {4, 7, "isWood4_7"}, {8, 8, "isWood8"}, {9, 10, "isWood9_10"}}},
        {"ProLine3", "Prefabs/Building/ProLine3/proLine3_lv", 10, 3, {{1, 7, "isSew4_7"}, {8, 10, "isSew8_10"}}},
        {"ProLine4",
         "Prefabs/Building/ProLine4/proLine4_lv",
         10,
         4,
         {{1, 4, "isCar1_4"}, {5, 9, "isCar5_9"}, {10, 10, "isCar10"}}},
        {"ProLine5",
         "Prefabs/Building/ProLine5/proLine5_lv",
         10,
         6,
         {{1, 2, "isBuild_125"},
          {3, 4, "isBuild_346710"},
          {5, 5, "isBuild_125"},
          {6, 7, "isBuild_346710"},
          {8, 9, "isBuild_89"},
          {10, 10, "isBuild_346710"}}},
        {"ProLine6",
         "Prefabs/Building/ProLine6/proLine6_lv",
         10,
         7,
         {{1, 3, "isArms1_3"}, {4, 6, "isArms4_6"}, {7, 7, "isArms7"}, {8, 9, "isArms8_9"}, {10, 10, "isArms10"}}},
        {"ProLine7",
         "Prefabs/Building/ProLine7/proLine7_lv",
         10,
         9,
         {{1, 3, "isBiota125678910"}, {4, 4, "isBiota4"}, {5, 10, "isBiota125678910"}}},
        {"SpecProLine1", "Prefabs/Building/SpecProLine1/SpecPL1_lv", 6, 2, {{1, 6, "isShower"}}},
        {"SpecProLine2", "Prefabs/Building/SpecProLine2/SpecPL2_lv", 6, 5, {{1, 6, "isChurch"}}},
        {"SpecProLine3",
         "Prefabs/Building/SpecProLine3/SpecPL3_lv",
         6,
         8,
         {{1, 2, "isLibrary1_2"}, {3, 4, "isLibrary3_4"}, {5, 5, "isLibrary5"}, {6, 6, "isLibrary6"}}},
        {"SpecProLine4",
         "Prefabs/Building/SpecProLine4/SpecPL4_lv",
         6,
         10,
         {{1, 2, "isNba_yunqiu"}, {3, 4, "isNba_huashi"}, {5, 6, "isNba_toulan"}}},
    }};
    return table;
}

// The line and tier of an exact model path; false for any other text.
bool parseModel(std::string_view name, const LineModels*& line, int& tier) {
    for (const LineModels& l : lineModels()) {
        // A name that is just the stem is skipped too, so digits holds at least one character when
        // front() is read.
        if (name.size() <= l.stem.size() || name.substr(0, l.stem.size()) != l.stem) continue;
        const std::string_view digits = name.substr(l.stem.size());
        // Leading zeros are refused, so "lv01" is not taken for tier 1.
        if (digits.front() == '0') return false;
        int t = 0;
        auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), t);
        // from_chars stops at the first character that is not a digit, so the end test is needed
        // to refuse "3x". A number too large for int is caught by ec, and "11" on a line of ten
        // tiers by the range test.
        if (ec != std::errc{} || end != digits.data() + digits.size() || t < 1 || t > l.tiers) return false;
        line = &l;
        tier = t;
        return true;
    }
    return false;
}

// Economy line number of a station point type; -1 for other types.
int lineOfPointType(POINT_TYPE t) {
    // Indexed by the distance from PROLINE1, so the enumerators must stay consecutive and the
    // numbers must agree with lineNo in the model table. PROLINE3 is at distance 2 and gives 3.
    static constexpr int normal[] = {0, 1, 3, 4, 6, 7, 9};
    static constexpr int special[] = {2, 5, 8, 10};
    const int v = static_cast<int>(t);
    if (t >= POINT_TYPE::PROLINE1 && t <= POINT_TYPE::PROLINE7)
        return normal[v - static_cast<int>(POINT_TYPE::PROLINE1)];
    if (t >= POINT_TYPE::SPECPROLINE1 && t <= POINT_TYPE::SPECPROLINE4)
        return special[v - static_cast<int>(POINT_TYPE::SPECPROLINE1)];
    return -1;
}

} // namespace

// Draws without repeats by shrinking the pool: each pick is replaced by the last value still in
// the pool. With total 4 and count 2 the list starts as 0 1 2 3; if r is 1, the pick is 1 and 3
// moves into its slot, leaving 0 3 2. If r is 1 again, the pick is 3 and the result is {1, 3}. The
// clamps turn a negative total or count into an empty result.
std::vector<int> FuncUtil::GetRandomSequence(int total, int count) {
    total = std::max(total, 0);
    count = std::clamp(count, 0, total);
    std::vector<int> list(static_cast<size_t>(total));
    for (int i = 0; i < total; ++i) list[static_cast<size_t>(i)] = i;
    std::vector<int> out(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const int r = engine::Random::Range(0, total - i);
        out[static_cast<size_t>(i)] = list[static_cast<size_t>(r)];
        list[static_cast<size_t>(r)] = list[static_cast<size_t>(total - i - 1)];
    }
    return out;
}

engine::GameObject* FuncUtil::GetTransform(engine::GameObject* root, std::string_view name) {
    if (!root) return nullptr;
    if (root->name() == name) return root;
    for (engine::GameObject* child : root->children())
        if (engine::GameObject* found = GetTransform(child, name)) return found;
    return nullptr;
}

// Finds the row and tier first, then the range that holds the tier. For
// "Prefabs/Building/ProLine5/proLine5_lv7" the tier is 7, which falls in the range 6 to 7 and
// gives "isBuild_346710".
std::string_view FuncUtil::GetActionNameByPLName(std::string_view plname) {
    const LineModels* line = nullptr;
    int tier = 0;
    if (!parseModel(plname, line, tier)) return "isWalk";
    for (const TierFlag& f : line->flags)
        if (tier >= f.first && tier <= f.last) return f.flag;
    // Reached only if a row's ranges leave out one of its tiers.
    return "isWalk";
}

// The fallback 0 is also the number of ProLine1, so a caller cannot tell an unknown path from that
// line by the result.
int FuncUtil::GetPLIdByPLName(std::string_view plname) {
    const LineModels* line = nullptr;
    int tier = 0;
    return parseModel(plname, line, tier) ? line->lineNo : 0;
}

void FuncUtil::PlayMusic(const Point* point, std::string_view name) {
    if (!point) return;
    AudioMgr* audio = AudioMgr::getInstance();
    // Only a sound switch that is off stops the call; without an audio manager it goes on, since
    // the clip is played by the gate or line manager.
    if (audio && !audio->IsSoundOn()) return;
    const POINT_TYPE type = point->pointType;
    const int lineNo = lineOfPointType(type);
    // Tested before the load, so no clip is loaded for a point type that has no manager to play
    // it.
    if (type != POINT_TYPE::GATE && lineNo < 0) return;
    auto clip = engine::AudioClip::Load("Music/" + std::string(name));
    // The gate has line number -1 and must return here, before that number is used as an index.
    if (type == POINT_TYPE::GATE) {
        if (GateMgr::Instance) GateMgr::Instance->PlayMusic(clip);
        return;
    }
    // The line managers stand in the game scene's driver by line number.
    GameCtrl* ctrl = GameCtrl::Instance.get();
    // The list may be shorter than the line numbers reach, and an entry may be empty or lack the
    // component; in each case the sound is dropped silently.
    if (!ctrl || lineNo >= static_cast<int>(ctrl->baseMgrs.size())) return;
    engine::GameObject* mgr = ctrl->baseMgrs[static_cast<size_t>(lineNo)].get();
    if (lines::BaseMgr* line = mgr ? mgr->GetComponent<lines::BaseMgr>() : nullptr) line->PlayMusic(clip);
}

void FuncUtil::SetSoundSwitch(engine::AudioSource* source, bool flag) {
    if (!source) return;
    if (flag) {
        if (!source->isPlaying()) source->Play();
    } else if (source->isPlaying()) {
        source->Pause();
    }
}

// Counts by the type's own name, not by economy number: SPECPROLINE3 is at distance 2 and gives
// "SpecProLine3Mgr", while lineOfPointType gives 8 for it. The views point to string literals, so
// callers may keep them.
std::string_view FuncUtil::GetWorkTypeByPointType(const Point* point) {
    if (!point) return "";
    static constexpr std::string_view normal[] = {"ProLine1Mgr", "ProLine2Mgr", "ProLine3Mgr", "ProLine4Mgr",
                                                  "ProLine5Mgr", "ProLine6Mgr", "ProLine7Mgr"};
    static constexpr std::string_view special[] = {"SpecProLine1Mgr", "SpecProLine2Mgr", "SpecProLine3Mgr",
                                                   "SpecProLine4Mgr"};
    const POINT_TYPE t = point->pointType;
    const int v = static_cast<int>(t);
    if (t >= POINT_TYPE::PROLINE1 && t <= POINT_TYPE::PROLINE7)
        return normal[v - static_cast<int>(POINT_TYPE::PROLINE1)];
    if (t >= POINT_TYPE::SPECPROLINE1 && t <= POINT_TYPE::SPECPROLINE4)
        return special[v - static_cast<int>(POINT_TYPE::SPECPROLINE1)];
    return "";
}

} // namespace prison
