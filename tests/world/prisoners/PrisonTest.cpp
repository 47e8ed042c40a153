// The prison fixture.
#include "world/prisoners/PrisonTest.h"

#include "framework/storage/GameGamePlayerPrefsKey.h"
#include "framework/storage/GamePlayerPrefs.h"
#include "world/facilities/Gate.h"
#include "world/facilities/GateMgr.h"
#include "world/prisoners/Prisoner.h"
#include "world/prisoners/PrisonerMgr.h"
#include "world/vehicles/CarMgr.h"

namespace prison::testing {

void PrisonTest::BuildPrison(int gates, bool tutorial) {
    using Key = GameGamePlayerPrefsKey;
    GamePlayerPrefs::SetInt(Key::UserGuideComplete, tutorial ? 0 : 1);
    GamePlayerPrefs::SetInt(Key::GateCount, gates);
    for (std::string_view flag :
         {Key::Guide_first_stage, Key::FirstFinishWork, Key::FirstPrisonerArrivePosition, Key::Guide_first_fisish_gate,
          Key::Guide_first_start_work, Key::Guide_first_wait_forCell, Key::Guide_first_release})
        GamePlayerPrefs::SetInt(flag, tutorial ? 0 : 1);
    BuildLayout();
    pm = PrisonerMgr::Instance.get();
    gm = GateMgr::Instance.get();
    cm = CarMgr::Instance.get();
    ASSERT_TRUE(pm && gm && cm);
}

Point* PrisonTest::ScenePoint(std::string_view path) const { return Get<Point>(path); }

Prisoner* PrisonTest::NewPrisoner(std::string_view pointPath) {
    return pm->CreatePrisonerByPosition(ScenePoint(pointPath));
}

std::vector<Gate*> PrisonTest::Gates() const { return gm->gates(); }

} // namespace prison::testing
