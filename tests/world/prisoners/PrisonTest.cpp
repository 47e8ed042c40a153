// The prison fixture.
#include "world/prisoners/PrisonTest.h"

#include "framework/storage/GameGamePlayerPrefsKey.h"
#include "framework/storage/GamePlayerPrefs.h"
#include "support/SavedGame.h"
#include "world/facilities/Gate.h"
#include "world/facilities/GateMgr.h"
#include "world/prisoners/Prisoner.h"
#include "world/prisoners/PrisonerMgr.h"
#include "world/vehicles/CarMgr.h"

namespace prison::testing {

// Prepares the stored progress, builds the layout from it and then picks up the managers that the
// other helpers use. The order matters: the gate count has to be stored before BuildLayout, and
// the manager pointers are fetched only after it. NewPrisoner and Gates go through those pointers,
// so a test calls BuildPrison first.
void PrisonTest::BuildPrison(int gates, bool tutorial) {
    using Key = GameGamePlayerPrefsKey;
    if (tutorial) {
        GamePlayerPrefs::SetInt(Key::UserGuideComplete, 0);
        GamePlayerPrefs::SetInt(Key::GateCount, gates);
        for (std::string_view flag : {Key::Guide_first_stage, Key::FirstFinishWork, Key::FirstPrisonerArrivePosition,
                                      Key::Guide_first_fisish_gate, Key::Guide_first_start_work,
                                      Key::Guide_first_wait_forCell, Key::Guide_first_release})
            GamePlayerPrefs::SetInt(flag, 0);
    } else {
        // The rebuild lays out as many gates as both the preference and the game state hold.
        SavedGame saved;
        saved.gateLevels.assign(static_cast<size_t>(gates), 0);
        saved.cellBuildCount = 0;
        saved.Write();
    }
    BuildLayout();
    pm = PrisonerMgr::Instance.get();
    gm = GateMgr::Instance.get();
    cm = CarMgr::Instance.get();
    // A failed ASSERT leaves only this function; the calling test still runs on, with at least one
    // of these pointers null.
    ASSERT_TRUE(pm && gm && cm);
}

Point* PrisonTest::ScenePoint(std::string_view path) const { return Get<Point>(path); }

// The path is resolved to a scene point first, and the manager then creates the prisoner there.
Prisoner* PrisonTest::NewPrisoner(std::string_view pointPath) {
    return pm->CreatePrisonerByPosition(ScenePoint(pointPath));
}

std::vector<Gate*> PrisonTest::Gates() const { return gm->gates(); }

} // namespace prison::testing
