// The line tests' fixture.
#include "lines/LinesTest.h"

#include "data/economy/PLDataMgr.h"
#include "data/state/GameDataMgr.h"
#include "framework/storage/GameGamePlayerPrefsKey.h"
#include "framework/storage/GamePlayerPrefs.h"
#include "world/prisoners/PrisonerMgr.h"

namespace prison::testing {
namespace {

// Prepares the scene for the line tests and records the events they check. Each listener below
// forwards to note, which appends the event number, the engine's time at that moment and an
// argument to one static list; Count and TimeOf read that list. SetUp empties it, builds the
// layout without vans and registers the listeners last. Line, Spawn and Build then give a test its
// managers, prisoners and stations.
void note(int e, int arg = 0) { LinesTest::Events().push_back({e, engine::Time::time(), arg}); }
void on14(int line) { note(14, line); }
void on36(Prisoner*) { note(36); }
void on37() { note(37); }
void on38() { note(38); }
void on50(Prisoner*) { note(50); }
void on54(Prisoner*) { note(54); }
void on57(ProLine*) { note(57); }
void on60(ProLine*) { note(60); }
void on100() { note(100); }
void on101() { note(101); }
void on104() { note(104); }

} // namespace

std::vector<LineEvent>& LinesTest::Events() {
    // The list is static so that the free listener functions reach it without a fixture object; it
    // outlives each test, which is why SetUp clears it.
    static std::vector<LineEvent> events;
    return events;
}

int LinesTest::Count(int event) {
    int n = 0;
    for (const LineEvent& e : Events()) n += e.event == event ? 1 : 0;
    return n;
}

// nth counts from 0 and drops by one at each match, so 1 returns the second record. With too few
// records the result is -1, so check the count before subtracting times.
float LinesTest::TimeOf(int event, int nth) {
    for (const LineEvent& e : Events())
        if (e.event == event && nth-- == 0) return e.time;
    return -1.0f;
}

void LinesTest::SetUp() {
    LayoutTest::SetUp();
    Events().clear();
    GuideComplete(true);
    BuildLayout();
    // No vans: the tests bring their own prisoners.
    if (engine::GameObject* cars = engine::GameObject::FindIncludingInactive("CarMgr"))
        engine::GameObject::Destroy(cars);
    // One frame lets the removal of CarMgr take effect. The listeners follow it, so events of this
    // frame are not recorded.
    driver.step();
    using E = EventDefine;
    // Event 14 alone keeps its payload, the line number; the others leave arg at 0.
    EventCenter::AddListener(E::PLPrisonWorkingDoneOnce, CallBack<int>(&on14));
    EventCenter::AddListener(E::ReArrangePrisonToWork, CallBack<Prisoner*>(&on36));
    EventCenter::AddListener(E::ProLineWaitCountGT10, CallBack<>(&on37));
    EventCenter::AddListener(E::ProLineWaitCountEQ10, CallBack<>(&on38));
    EventCenter::AddListener(E::ArrangePrisonToCell, CallBack<Prisoner*>(&on50));
    EventCenter::AddListener(E::ProLineFinishedSendToPM, CallBack<Prisoner*>(&on54));
    EventCenter::AddListener(E::ProLineFinishedSendToPLM1, CallBack<ProLine*>(&on57));
    EventCenter::AddListener(E::ProLineFinishedSendToPLM2, CallBack<ProLine*>(&on60));
    EventCenter::AddListener(E::GuideResumeCar, CallBack<>(&on100));
    EventCenter::AddListener(E::FirstFinishWork, CallBack<>(&on101));
    EventCenter::AddListener(E::GuideFirstStartWork, CallBack<>(&on104));
}

NormalPLMgr* LinesTest::Line(int n) const { return Get<NormalPLMgr>("ProLine" + std::to_string(n) + "Mgr"); }

// ADD_FAILURE marks the test as failed but does not stop it, so the caller still receives the
// null.
Prisoner* LinesTest::Spawn(Point* at) const {
    Prisoner* p = PrisonerMgr::Instance ? PrisonerMgr::Instance->CreatePrisonerByPosition(at) : nullptr;
    if (!p) ADD_FAILURE() << "no prisoner";
    return p;
}

void LinesTest::Build(int n, int stations) {
    const int lineNo = Line(n)->desc().lineNum;
    for (int i = 0; i < stations; ++i) {
        if (Line(n)->GetWorkCount() == 0) {
            // Building the line in the economy announces it (7); a line built already is announced here.
            if (!PLDataMgr::Instance->IsProductLineAlreadyBuild(lineNo)) PLDataMgr::Instance->BuildAProductLine(lineNo);
            // Asks again because building in the economy may already have brought the first
            // station; a second announcement would then be one too many.
            if (Line(n)->GetWorkCount() == 0) EventCenter::Send<EventDefine::PLLineBuild>(lineNo);
        } else {
            EventCenter::Send<EventDefine::PLNumAdd>(lineNo);
        }
    }
}

std::string LinesTest::Wallet() const { return GameDataMgr::Instance->GetPlayerDollars().ToString(); }

void LinesTest::GuideComplete(bool complete) {
    GamePlayerPrefs::SetInt(GameGamePlayerPrefsKey::UserGuideComplete, complete ? 1 : 0);
}

} // namespace prison::testing
