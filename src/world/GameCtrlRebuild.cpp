// The game scene's rebuild from the saved counts: gates, cells, workstations and the prisoners already in the prison.
#include <algorithm>
#include <array>
#include <string>

#include "data/economy/PLDataMgr.h"
#include "data/state/GameDataMgr.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "framework/events/EventCenter.h"
#include "framework/storage/GameGamePlayerPrefsKey.h"
#include "framework/storage/GamePlayerPrefs.h"
#include "lines/BasePLMgr.h"
#include "lines/BaseMgr.h"
#include "world/GameCtrl.h"
#include "world/characters/SqpathManager.h"
#include "world/facilities/CellMgr.h"
#include "world/facilities/GateMgr.h"
#include "world/prisoners/Prisoner.h"
#include "world/prisoners/PrisonerMgr.h"

namespace prison {
namespace {

using Key = GameGamePlayerPrefsKey;

// The arrange event of ProLine1Mgr..ProLine7Mgr; the other managers get no rebuilt prisoners.
bool arrangeEventOf(std::string_view className, EventDefine& out) {
    // Keyed by the manager's class name. A name not in the table returns false and leaves out
    // untouched, so callers must test the result before using the event.
    static constexpr std::array<std::pair<std::string_view, EventDefine>, 7> kArrange{{
        {"ProLine1Mgr", EventDefine::ArrangePrisonToProLine1},
        {"ProLine2Mgr", EventDefine::ArrangePrisonToProLine2},
        {"ProLine3Mgr", EventDefine::ArrangePrisonToProLine3},
        {"ProLine4Mgr", EventDefine::ArrangePrisonToProLine4},
        {"ProLine5Mgr", EventDefine::ArrangePrisonToProLine5},
        {"ProLine6Mgr", EventDefine::ArrangePrisonToProLine6},
        {"ProLine7Mgr", EventDefine::ArrangePrisonToProLine7},
    }};
    for (const auto& [name, e] : kArrange)
        if (name == className) {
            out = e;
            return true;
        }
    return false;
}

// Prisoners already at work on a line of n stations; the draws are the ones a start always makes.
int drawWorkers(int n) {
    // The upper bound of Range is exclusive: fewer than 3 stations give 0 or 1 workers, 3 or 4
    // stations give 1 to 3, and more give 2 to 4.
    if (n < 3) return engine::Random::Range(0, 2);
    if (n <= 4) return engine::Random::Range(1, 4);
    (void)engine::Random::Range(1, 4);
    // The draw before this one is thrown away but still advances the random sequence, so larger
    // lines use two draws.
    return engine::Random::Range(2, 5);
}

lines::BaseMgr* lineManager(const std::vector<engine::Ref<engine::GameObject>>& baseMgrs, int lineNo) {
    // A line number outside the list and an empty entry both end as null, which callers have to
    // check.
    engine::GameObject* holder = lineNo >= 0 && lineNo < static_cast<int>(baseMgrs.size())
                                     ? baseMgrs[static_cast<size_t>(lineNo)].get()
                                     : nullptr;
    return holder ? holder->GetComponent<lines::BaseMgr>() : nullptr;
}

// Each pair lays out one more workstation; the line's first one also runs its scene hooks.
void layOutStations(lines::BaseMgr& mgr, int n) {
    for (int i = 0; i < n; ++i) {
        mgr.Init();
        mgr.CreateProLine(true);
    }
}

} // namespace

void GameCtrl::BuildBySaveBuildCount() {
    const int savedGates = GamePlayerPrefs::GetInt(Key::GateCount, 0);
    const int stateGates = GameDataMgr::Instance ? GameDataMgr::Instance->GetNumOfGates() : savedGates;
    // The lower count wins, then the limits apply: 5 saved and 3 in the state build 3, while 0
    // saved builds 1. Without a game state the saved count is compared with itself, so only the
    // limits can change it.
    const int g = std::clamp(std::min(savedGates, stateGates), 1, GameDataMgr::kMaxGates);
    if (g != savedGates) {
        engine::Debug::LogWarning("GameCtrl: GateCount " + std::to_string(savedGates) + " and " +
                                  std::to_string(stateGates) + " saved gates disagree, building " + std::to_string(g));
        GamePlayerPrefs::SetInt(Key::GateCount, g);
    }
    // Every cell level builds one cell or bed (the first at level 0), so the level bounds the
    // builds: a count above it (the game file lost after an upgrade) keeps no unpaid bed.
    const int savedCells = GamePlayerPrefs::GetInt(Key::CellBuildCount, 0);
    const int levelCells = GameDataMgr::Instance ? std::max(GameDataMgr::Instance->GetLvOfCeil(), 0) + 1 : savedCells;
    // At cell level 3 there are 4 builds, so a saved 6 becomes 4 and the preference follows. A
    // negative level counts as 0 and allows one build.
    const int c = std::min(savedCells, levelCells);
    if (c != savedCells) {
        engine::Debug::LogWarning("GameCtrl: CellBuildCount " + std::to_string(savedCells) + " is above the " +
                                  std::to_string(levelCells) + " builds of cell level " +
                                  std::to_string(levelCells - 1) + ", building " + std::to_string(c));
        GamePlayerPrefs::SetInt(Key::CellBuildCount, c);
    }
    if (GateMgr* gates = GateMgr::Instance.get())
        for (int i = 0; i < g; ++i) gates->CreateGate();
    // The cap limits only what is laid out; the preference keeps c even when it is larger.
    if (CellMgr* cellMgr = CellMgr::Instance.get())
        for (int i = 0; i < std::min(c, kMaxCellBuilds); ++i) cellMgr->CreateCell();

    PrisonerMgr* pm = PrisonerMgr::Instance.get();
    PLDataMgr* economy = PLDataMgr::Instance.get();
    // The smaller of the two bounds keeps L inside baseMgrs even when the template lists fewer
    // managers than MaxProLineCount.
    const int lines = std::min(MaxProLineCount, static_cast<int>(baseMgrs.size()));
    for (int L = 0; L < lines; ++L) {
        const int n = economy ? economy->GetNumOfLine(L) : 0;
        if (n == 0) continue;
        // Counted before the manager is looked up, so a line with stations but no manager still
        // counts in the number passed to CheckWorkLineSave. The counter is a member and is not
        // reset here, so it relies on one rebuild per driver.
        ++createLine;
        engine::Debug::Log(std::to_string(createLine));
        lines::BaseMgr* mgr = lineManager(baseMgrs, L);
        if (!mgr) {
            engine::Debug::LogError("GameCtrl: no line manager for line " + std::to_string(L));
            continue;
        }
        layOutStations(*mgr, n);
        engine::Debug::Log("产线数量" + std::to_string(n));

        // Drawn before the checks below, so the random sequence advances even for a line that ends
        // up with no prisoners.
        const int k = drawWorkers(n);
        EventDefine arrange{};
        auto* normal = dynamic_cast<BasePLMgr*>(mgr);
        if (!pm || !normal || !arrangeEventOf(mgr->ClassName(), arrange)) continue;
        // All or none: with 18 prisoners, a capacity of 20 and 3 drawn, 21 is too many and the
        // line gets nobody.
        if (pm->CurrNum() + k > pm->GetCapacity()) continue;
        for (int i = 0; i < k; ++i) {
            Prisoner* p = pm->CreatePrisonerByPosition(normal->waitPoint.get());
            if (!p) break;
            EventCenter::Broadcast<Prisoner*>(arrange, p);
            // Counting each prisoner at once lets the capacity check of the next line see the ones
            // placed here.
            PMgrChange();
        }
    }
    // Comes after the lines, since the places left for bed-bound prisoners depend on how many are
    // already at work.
    ProcessRestartCell();
    SqpathManager::Instance()->CheckWorkLineSave(createLine - 1);
}

void GameCtrl::ProcessRestartCell() {
    PrisonerMgr* pm = PrisonerMgr::Instance.get();
    if (!pm) return;
    const int free = pm->GetCapacity() - pm->CurrNum() - kBedBoundSpare;
    if (free <= 0) return;
    // With a capacity of 20 and 12 prisoners counted, 5 places are free after the spare 3; 8 cell
    // builds then give min(8, 5, 10) = 5. During a rebuild the preference has already been
    // corrected to the builds the cell level allows.
    const int m = std::min({GamePlayerPrefs::GetInt(Key::CellBuildCount, 0), free, kMaxBedBound});
    // Without a recorded cell block or a spot to stand on there is nobody to place.
    std::vector<Point*> spots;
    for (const auto& spot : toCellWhenRestart)
        if (spot) spots.push_back(spot.get());
    if (m < 1 || spots.empty()) return;
    // The upper bound is exclusive, so m = 5 places 1 to 4 prisoners.
    const int count = engine::Random::Range(1, m);
    for (int i = 0; i < count; ++i) {
        // Each prisoner draws from the full list, so several can start on the same spot.
        Point* spot = spots[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(spots.size())))];
        Prisoner* p = pm->CreatePrisonerByPosition(spot);
        if (!p) break;
        engine::Transform* t = p->transform();
        // Looking at a point one unit toward -z from where the prisoner stands turns it to face -z
        // on any spot.
        t->LookAt(t->position() - engine::Vector3{0.0f, 0.0f, 1.0f});
        EventCenter::Send<EventDefine::ArrangePrisonToCell>(p);
        PMgrChange();
    }
}

void GameCtrl::TestCreatePro() {
    if (GateMgr* gates = GateMgr::Instance.get())
        for (int i = 0; i < 2; ++i) gates->CreateGate();
    if (CellMgr* cellMgr = CellMgr::Instance.get())
        for (int i = 0; i < 4; ++i) cellMgr->CreateCell();
    for (int L : {0, 1, 2, 3, 4, 5, 6, 7, 9, 10})
        if (lines::BaseMgr* mgr = lineManager(baseMgrs, L)) layOutStations(*mgr, 2);
}

void GameCtrl::PMgrChange() {
    PrisonerMgr* pm = PrisonerMgr::Instance.get();
    if (!pm) return;
    // The count is stored before the label and the event, so both work from the new number.
    pm->CurrNum(pm->CurrNum() + 1);
    pm->UpdateDisplay();
    EventCenter::Send<EventDefine::CellPrisonerCountChange>(pm->CurrNum());
}

} // namespace prison
