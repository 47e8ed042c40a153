// The special line tests' fixture.
#include "lines/SpecLinesTest.h"

#include "data/economy/PLDataMgr.h"
#include "engine/Transform.h"
#include "world/prisoners/Prisoner.h"
#include "world/prisoners/PrisonerMgr.h"

namespace prison::testing {
namespace {

// Sets up special production lines by writing the economy's records and sending the build events,
// then seats spawned prisoners at free stations. Two plain functions listen for broadcasts and,
// having no test object, count in file-level variables that Reports() and Finished1() read. Those
// counters outlive a test, so SetUp zeroes them before it adds the listeners.
int gReports = 0;
int gFinished1 = 0;
void on79(Prisoner*) { ++gReports; }
void on82() { ++gFinished1; }

} // namespace

int SpecLinesTest::Reports() { return gReports; }
int SpecLinesTest::Finished1() { return gFinished1; }

void SpecLinesTest::SetUp() {
    LinesTest::SetUp();
    gReports = gFinished1 = 0;
    EventCenter::AddListener(EventDefine::SpecProLineFinishedSendToPM, CallBack<Prisoner*>(&on79));
    EventCenter::AddListener(EventDefine::SpecProLineFinishedSendToSPLM1, CallBack<>(&on82));
}

SpecProLineMgr* SpecLinesTest::Spec(int n) const {
    return Get<SpecProLineMgr>("SpecProLine" + std::to_string(n) + "Mgr");
}

void SpecLinesTest::BuildSpec(int n, int stations) {
    PLDataMgr* economy = PLDataMgr::Instance.get();
    const int lineNo = Spec(n)->desc().lineNum;
    for (int i = 0; i < stations; ++i) {
        // Asked again on each pass: three stations on an unbuilt line send one PLLineBuild, then
        // two PLNumAdd once the economy reports the line built.
        if (!economy->IsProductLineAlreadyBuild(lineNo)) {
            ProductLineItem item;
            item.LineNo = lineNo;
            item.BSpecial = true;
            economy->data.m_productLineDic.Set(lineNo, item);
            economy->refreshProfitForLine(lineNo);
            EventCenter::Send<EventDefine::PLLineBuild>(lineNo);
        } else {
            EventCenter::Send<EventDefine::PLNumAdd>(lineNo);
        }
    }
}

std::vector<Prisoner*> SpecLinesTest::Seat(int n, int count) {
    std::vector<Prisoner*> out;
    for (SpecProLine* s : Spec(n)->GetStations()) {
        // Tested before a station is touched, so a count of 0 seats nobody. Fewer than count come
        // back when free stations run out or a spawn fails.
        if (static_cast<int>(out.size()) == count) break;
        if (s->isOrder) continue;
        Prisoner* p = Spawn(s->workPoint.get());
        if (!p) break;
        // Reserved only after the spawn succeeded, so a failed one leaves the station free.
        s->isOrder = true;
        s->savePrisoner = engine::Ref<Prisoner>(p);
        p->setNextPoint(s->workPoint.get());
        out.push_back(p);
    }
    return out;
}

::testing::AssertionResult SpecLinesTest::WaitOpen(int n, float timeout) {
    return WaitFor([&] { return !Spec(n)->isCooling; }, timeout, "the line opens");
}

} // namespace prison::testing
