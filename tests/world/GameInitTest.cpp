// The game scene's start-up: the rebuild from the saved counts, the tutorial's start layout, the level start.
#include <gtest/gtest.h>

#include <filesystem>

#include "ads/LocalAdService.h"
#include "data/state/GameDataMgr.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "framework/events/EventCenter.h"
#include "framework/storage/GameGamePlayerPrefsKey.h"
#include "framework/storage/GamePlayerPrefs.h"
#include "lines/BasePLMgr.h"
#include "lines/BaseSPLMgr.h"
#include "support/EventRecorder.h"
#include "support/LayoutTest.h"
#include "support/SavedGame.h"
#include "world/GameCtrl.h"
#include "world/facilities/Cell.h"
#include "world/facilities/CellBed.h"
#include "world/facilities/CellMgr.h"
#include "world/facilities/GateMgr.h"
#include "world/prisoners/Prisoner.h"
#include "world/prisoners/PrisonerMgr.h"
#include "world/vehicles/Car.h"
#include "world/vehicles/CarMgr.h"

namespace prison {
namespace {

using Key = GameGamePlayerPrefsKey;

class GameInitTest : public testing::LayoutTest {
protected:
    // A fresh world and an empty save folder, for the next case of a table.
    void Fresh() {
        testing::ResetProcessState();
        std::filesystem::remove_all(dataDir());
        std::filesystem::create_directories(dataDir());
        engine::Application::SetPersistentDataPath(dataDir().string());
    }
    void Start(const testing::SavedGame* saved) {
        if (saved) saved->Write();
        events.Clear();
        events.Record<EventDefine::ArrangePrisonToProLine1, EventDefine::ArrangePrisonToProLine2,
                      EventDefine::ArrangePrisonToProLine3, EventDefine::ArrangePrisonToProLine4,
                      EventDefine::ArrangePrisonToCell, EventDefine::CellPrisonerCountChange>();
        BuildLayout();
        g = GameCtrl::Instance.get();
        pm = PrisonerMgr::Instance.get();
        ASSERT_TRUE(g && pm);
    }
    int Gates() const { return static_cast<int>(GateMgr::Instance->gates().size()); }
    int Cells() const {
        return static_cast<int>(CellMgr::Instance->gameObject()->GetComponentsInChildren<Cell>().size());
    }
    int Beds() const {
        return static_cast<int>(CellMgr::Instance->gameObject()->GetComponentsInChildren<CellBed>().size());
    }
    int Stations(int lineNo) const {
        engine::GameObject* o = g->baseMgrs[static_cast<size_t>(lineNo)].get();
        if (auto* normal = o->GetComponent<BasePLMgr>()) return normal->GetWorkCount();
        return o->GetComponent<BaseSPLMgr>()->GetWorkCount();
    }
    int Prisoners() const { return static_cast<int>(pm->gameObject()->GetComponentsInChildren<Prisoner>().size()); }

    testing::EventRecorder events;
    GameCtrl* g = nullptr;
    PrisonerMgr* pm = nullptr;
};

// Gates: the smaller of the two stores, 1 to 6, and the preference follows; cells: the smaller of
// the saved builds and the builds of the cell level (one a level), 16 at most.
TEST_F(GameInitTest, GatesAndCellsFollowTheSavedCounts) {
    struct {
        const char* name;
        int savedGates, gateCount, cellBuilds, ceilLv;
        int gates, cells, beds, keptBuilds;
    } cases[] = {
        {"the preference above the game state", 2, 5, 3, 2, 2, 2, 3, 3},
        {"no preference", 3, 0, 1, 0, 1, 1, 1, 1},
        {"the game state above the preference", 4, 3, 2, 1, 3, 1, 2, 2},
        {"both at their highest", 6, 6, 16, 31, 6, 8, 16, 16},
        {"more cell builds than there are beds", 1, 1, 20, 31, 1, 8, 16, 20},
        {"more cell builds than the cell level paid for", 1, 1, 4, 1, 1, 1, 2, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        testing::SavedGame saved;
        saved.gateLevels.assign(static_cast<size_t>(c.savedGates), 0);
        saved.gateCount = c.gateCount;
        saved.cellBuildCount = c.cellBuilds;
        saved.ceilLv = c.ceilLv;
        Start(&saved);
        EXPECT_EQ(Gates(), c.gates);
        EXPECT_EQ(GamePlayerPrefs::GetInt(Key::GateCount), c.gates);
        EXPECT_EQ(Cells(), c.cells);
        EXPECT_EQ(Beds(), c.beds);
        EXPECT_EQ(GamePlayerPrefs::GetInt(Key::CellBuildCount), c.keptBuilds);
    }
}

// Every saved station comes back; the normal lines get a few workers within the capacity, the
// special lines none; one prisoner walks to bed (one cell block recorded); the built lines
// unlock their special guards.
TEST_F(GameInitTest, LinesComeBackWithAFewWorkersAndOnePrisonerWalksToBed) {
    testing::SavedGame saved;
    saved.ceilLv = 8; // room for 54
    saved.lines = {{0, 2}, {1, 5}, {2, 4}, {3, 1}, {4, 1}};
    Start(&saved);
    EXPECT_EQ(Stations(0), 2);
    EXPECT_EQ(Stations(1), 5);
    EXPECT_EQ(Stations(2), 4);
    EXPECT_EQ(Stations(3), 1);
    EXPECT_EQ(Stations(5), 0);
    EXPECT_EQ(g->createLine, 5);

    const size_t line1 = events.Count(EventDefine::ArrangePrisonToProLine1);
    const size_t line2 = events.Count(EventDefine::ArrangePrisonToProLine2);
    EXPECT_LE(line1, 1u);
    EXPECT_GE(line2, 2u);
    EXPECT_LE(line2, 4u);
    EXPECT_LE(events.Count(EventDefine::ArrangePrisonToProLine3), 1u);
    EXPECT_EQ(events.Count(EventDefine::ArrangePrisonToCell), 1u);
    const int rebuilt = static_cast<int>(line1 + line2 + events.Count(EventDefine::ArrangePrisonToProLine3) +
                                         events.Count(EventDefine::ArrangePrisonToProLine4)) +
                        1;
    EXPECT_EQ(pm->CurrNum(), rebuilt);
    EXPECT_EQ(Prisoners(), rebuilt);
    ASSERT_FALSE(events.Values<EventDefine::CellPrisonerCountChange>().empty());
    EXPECT_EQ(events.Values<EventDefine::CellPrisonerCountChange>().back(), rebuilt);

    EXPECT_EQ(GamePlayerPrefs::GetInt("Hero1LockOff"), 1);
    EXPECT_EQ(GamePlayerPrefs::GetInt("Hero2LockOff"), 1);
    EXPECT_EQ(GamePlayerPrefs::GetInt("Hero3LockOff"), 0);
}

// A capacity of 2 (cell level 0): a line whose draw does not fit gets nobody, and with 3 or
// fewer places free nobody walks to bed.
TEST_F(GameInitTest, TheCapacityBoundsTheRebuiltPrisoners) {
    testing::SavedGame saved;
    saved.cellBuildCount = 4;
    saved.lines = {{1, 5}, {3, 5}, {4, 5}};
    Start(&saved);
    EXPECT_LE(pm->CurrNum(), 2);
    EXPECT_EQ(Prisoners(), pm->CurrNum());
    EXPECT_EQ(events.Count(EventDefine::ArrangePrisonToCell), 0u);
}

// Bed-bound prisoners: between 1 and min(cell builds, free - 3, 10) - 1, one when that bound is
// 1, and nobody without a recorded cell block or without a spot to place him.
TEST_F(GameInitTest, BedBoundPrisonersNeedACellBlockAndASpot) {
    struct {
        const char* name;
        int cellBuilds;
        int least, most;
    } cases[] = {
        {"one cell block", 1, 1, 1},
        {"four cell builds", 4, 1, 3},
        {"no cell block recorded", 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        testing::SavedGame saved;
        saved.ceilLv = 8;
        saved.cellBuildCount = c.cellBuilds;
        Start(&saved);
        const int sent = static_cast<int>(events.Count(EventDefine::ArrangePrisonToCell));
        EXPECT_GE(sent, c.least);
        EXPECT_LE(sent, c.most);
        EXPECT_EQ(pm->CurrNum(), sent);
        EXPECT_EQ(Prisoners(), sent);
    }

    // A scene without bed-bound spots places nobody.
    g->toCellWhenRestart.clear();
    GamePlayerPrefs::SetInt(Key::CellBuildCount, 4);
    g->ProcessRestartCell();
    EXPECT_EQ(pm->CurrNum(), 0);
    EXPECT_EQ(Prisoners(), 0);
}

// The model of the renovation level, the level start for the ads facade, and the wallet of a
// relocation's reload.
TEST_F(GameInitTest, TheRenovationLevelPicksTheModelAndIsReported) {
    for (int reBuild : {0, 1}) {
        SCOPED_TRACE(reBuild);
        Fresh();
        testing::SavedGame saved;
        saved.jailConstructLv = 2;
        saved.dollars = "5000";
        GamePlayerPrefs::SetInt(GameCtrl::kReBuild, reBuild);
        Start(&saved);
        for (size_t lv = 0; lv < g->upgradeModels.size(); ++lv)
            EXPECT_EQ(g->upgradeModels[lv]->activeSelf(), lv == 2) << lv;
        EXPECT_EQ(LocalAdService::Get().Count("StartLevel 2"), 1);
        EXPECT_EQ(GameDataMgr::Instance->GetPlayerDollars().ToString(), reBuild ? "800" : "5000");
    }
}

// A new player: the tutorial's first gate and cell, no line or prisoner, the tutorial flags at
// 0, the first van on its way; the prison models stay as the scene has them.
TEST_F(GameInitTest, ANewPlayerGetsTheTutorialStartLayout) {
    GamePlayerPrefs::SetInt(Key::GateCount, 4);
    GamePlayerPrefs::SetInt(Key::CellBuildCount, 7);
    GamePlayerPrefs::SetInt(Key::FirstFinishWork, 1);
    Start(nullptr);
    EXPECT_EQ(Gates(), 1);
    EXPECT_EQ(Beds(), 1);
    EXPECT_EQ(GamePlayerPrefs::GetInt(Key::GateCount), 1);
    EXPECT_EQ(GamePlayerPrefs::GetInt(Key::CellBuildCount), 1);
    EXPECT_EQ(pm->CurrNum(), 0);
    EXPECT_EQ(Prisoners(), 0);
    EXPECT_EQ(g->createLine, 0);
    for (int lineNo = 0; lineNo < 11; ++lineNo) EXPECT_EQ(Stations(lineNo), 0) << lineNo;
    for (std::string_view flag :
         {Key::Guide_first_stage, Key::FirstFinishWork, Key::FirstPrisonerArrivePosition, Key::Guide_first_fisish_gate,
          Key::Guide_first_start_work, Key::Guide_first_wait_forCell})
        EXPECT_EQ(GamePlayerPrefs::GetInt(flag, -1), 0) << flag;
    // The first van comes; the spawner waits for the tutorial before it times the next.
    int cars = 0;
    for (const auto& o : engine::World::Get().objects()) cars += o->GetComponent<Car>() != nullptr;
    EXPECT_EQ(cars, 1);
    EXPECT_FALSE(CarMgr::Instance->isStart);
    EXPECT_EQ(LocalAdService::Get().Count("StartLevel 0"), 1);
}

// The developer aid lays out a test prison on top of the tutorial's start, in the scene only.
TEST_F(GameInitTest, TheDeveloperAidBuildsATestPrison) {
    Start(nullptr);
    g->TestCreatePro();
    EXPECT_EQ(Gates(), 3);
    EXPECT_EQ(Beds(), 5);
    for (int lineNo = 0; lineNo < 11; ++lineNo) EXPECT_EQ(Stations(lineNo), lineNo == 8 ? 0 : 2) << lineNo;
    EXPECT_EQ(GamePlayerPrefs::GetInt(Key::GateCount), 1);
    EXPECT_EQ(GamePlayerPrefs::GetInt(Key::CellBuildCount), 1);
}

} // namespace
} // namespace prison
