// The prisoner manager: overlapping unloadings, admission and the place queue, the activity choice and its limits.
#include <gtest/gtest.h>

#include "data/state/GameDataMgr.h"
#include "data/tables/JailCellConfig.h"
#include "engine/GameObject.h"
#include "engine/NavMeshAgent.h"
#include "engine/presentation/TextMesh.h"
#include "engine/Transform.h"
#include "framework/events/EventCenter.h"
#include "framework/singletons/PoolMgr.h"
#include "lines/BasePLMgr.h"
#include "lines/BaseSPLMgr.h"
#include "world/facilities/GateMgr.h"
#include "world/prisoners/PrisonTest.h"
#include "world/prisoners/Prisoner.h"
#include "world/prisoners/PrisonerMgr.h"
#include "world/vehicles/Car.h"
#include "world/vehicles/CarMgr.h"

namespace prison {
namespace {

using engine::Vector3;

// A normal line as the prisoner manager sees it.
class FakeLine : public BasePLMgr {
public:
    std::string name = "ProLine1Mgr";
    int stations = 0;
    int queue = 0;
    std::vector<Prisoner*> taken;
    std::string_view ClassName() const override { return name; }
    int GetWorkCount() override { return stations; }
    int GetWaitPrisonerCount() override { return queue; }
    void ArrangeWork(Prisoner* p) override { taken.push_back(p); }
};

class FakeSpecialLine : public BaseSPLMgr {
public:
    std::string_view ClassName() const override { return "SpecProLine1Mgr"; }
};

class PrisonerMgrTest : public testing::PrisonTest {
protected:
    FakeLine* AddLine(std::string name, int stations, int queue) {
        auto* g = engine::GameObject::Create(name);
        auto* line = g->AddComponent<FakeLine>();
        line->name = std::move(name);
        line->stations = stations;
        line->queue = queue;
        pm->basePLMgrs.emplace_back(line);
        return line;
    }
    Car* NewCar() {
        engine::GameObject* g = PoolMgr::getInstance()->Spawn(Car::kPoolName, cm->gameObject());
        Car* c = g->GetComponent<Car>();
        c->isMoving = false;
        return c;
    }
    void NoLines() {
        pm->basePLMgrs.clear();
        pm->baseSPLMgrs.clear();
    }
};

// Each unloading keeps its own count and van: a 6-prisoner van and a 3-prisoner van parked
// a second apart deliver 9 and both drive on.
TEST_F(PrisonerMgrTest, OverlappingUnloadingsKeepTheirOwnCountAndVan) {
    BuildPrison(6);
    gm->limitWaitPrisoners = 1000;
    // Only the two vans below: the scene's own first van goes.
    cm->isStart = false;
    for (engine::GameObject* child : cm->gameObject()->children())
        if (child->GetComponent<Car>()) engine::GameObject::Destroy(child);
    driver.step();
    events.Record<EventDefine::ArrangePrisonToGate>();
    Car* six = NewCar();
    Car* three = NewCar();
    EventCenter::Send<EventDefine::CarArrivePark>(6, six);
    driver.runFor(1.0f);
    EventCenter::Send<EventDefine::CarArrivePark>(3, three);
    driver.runFor(12.0f);
    EXPECT_EQ(events.Count(EventDefine::ArrangePrisonToGate), 9u);
    EXPECT_TRUE(six->isMoving);
    EXPECT_TRUE(three->isMoving);
}

// Admitted while places are free; then queued one unit along +z facing -z; the 10th stops the
// vans; a release admits the head and moves the queue up, and the vans' cell flag returns
// below 10.
TEST_F(PrisonerMgrTest, AdmissionAndThePlaceQueue) {
    BuildPrison(1);
    NoLines();
    events.Record<EventDefine::CellPrisonerCountChange, EventDefine::PrisonerLineUpThanCount>();
    const int capacity = pm->GetCapacity();
    ASSERT_EQ(capacity, JailCellConfig::maxPrisonerNum()[0]);
    for (int i = 0; i < capacity; ++i) pm->GateFinishedProcess(NewPrisoner());
    EXPECT_EQ(pm->currNum, capacity);
    std::vector<Prisoner*> queued;
    for (int i = 0; i < 10; ++i) {
        queued.push_back(NewPrisoner());
        pm->GateFinishedProcess(queued.back());
    }
    ASSERT_EQ(pm->waitPrisoners.size(), 10u);
    const Vector3 w = pm->waitPointForCell->transform()->position();
    EXPECT_EQ(queued[0]->targetPoint.get(), pm->waitPointForCell.get());
    EXPECT_NEAR(queued[3]->assignPosition.z, w.z + 3.0f, 1e-4f);
    EXPECT_EQ(queued[3]->lookDir, "-z");
    EXPECT_FALSE(cm->cellFlag);
    EXPECT_EQ(events.Values<EventDefine::PrisonerLineUpThanCount>().back(), 2);

    Prisoner* out = NewPrisoner();
    pm->AfterRelease(out);
    EXPECT_EQ(out->targetPoint.get(), pm->releasedPoint.get());
    EXPECT_EQ(pm->currNum, capacity);
    EXPECT_EQ(pm->waitPrisoners.size(), 9u);
    EXPECT_TRUE(cm->cellFlag);
    EXPECT_EQ(pm->waitPrisoners[0].get(), queued[1]);
    EXPECT_EQ(queued[1]->targetPoint.get(), pm->waitPointForCell.get());
    EXPECT_NEAR(queued[2]->assignPosition.z, w.z + 1.0f, 1e-4f);
    EXPECT_EQ(events.Values<EventDefine::CellPrisonerCountChange>().back(), capacity);

    // A bigger cell block admits from the queue while places are free.
    GameDataMgr::Instance->data.ceilLv = 1;
    pm->UpdateWaits();
    EXPECT_EQ(pm->currNum, JailCellConfig::maxPrisonerNum()[1]);
    ASSERT_TRUE(pm->label);
    EXPECT_EQ(pm->label->text, "0");
    EXPECT_EQ(pm->waitPrisoners.size(), static_cast<size_t>(9 - (pm->currNum - capacity)));
}

// The close-ups' display prisoner: outside the pool, standing still at his point, facing the
// look point.
TEST_F(PrisonerMgrTest, DisplayPrisonerWithoutAgent) {
    BuildPrison(1);
    Point* at = ScenePoint("PrisonerPoints/WaitPointForCell");
    Point* look = ScenePoint("PrisonerPoints/StartPoint");
    Prisoner* p = pm->CreatePrisonerNoNMA(at, look);
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(p->agent->enabled());
    EXPECT_EQ(p->ArriveSavePoint.get(), at);
    EXPECT_EQ(p->gameObject()->parent(), nullptr);
    const Vector3 toLook = look->transform()->position() - p->transform()->position();
    EXPECT_GT(p->transform()->forward().x * toLook.x + p->transform()->forward().z * toLook.z, 0.0f);
}

TEST_F(PrisonerMgrTest, CellLevelOutsideTheTableIsClamped) {
    BuildPrison(1);
    const auto& table = JailCellConfig::maxPrisonerNum();
    GameDataMgr::Instance->data.ceilLv = 1000;
    EXPECT_EQ(pm->GetCapacity(), table.back());
    GameDataMgr::Instance->data.ceilLv = -3;
    EXPECT_EQ(pm->GetCapacity(), table.front());
}

// A counter at its limit sends him to his cell without a draw; with no option open at all he
// goes to his cell too (the redraw ends); with only the canteen open he goes there.
TEST_F(PrisonerMgrTest, ActivityLimitsAndOpenness) {
    BuildPrison(1);
    NoLines();
    events.Record<EventDefine::ArrangePrisonToCell, EventDefine::ArrangePrisonToRestaurant>();
    Prisoner* p = NewPrisoner();
    p->shoppingTime = 1;
    bool asked = false;
    pm->restaurantOpen = [&] { return asked = true; };
    pm->LoopWorkOrOther(p);
    EXPECT_EQ(events.Count(EventDefine::ArrangePrisonToCell), 1u);
    EXPECT_FALSE(asked);

    p->shoppingTime = 0;
    FakeLine* only = AddLine("ProLine1Mgr", 1, 0);
    p->lastActionType = "ProLine1Mgr";
    pm->restaurantOpen = pm->infirmaryOpen = pm->vendingMachineOpen = [] { return false; };
    pm->LoopWorkOrOther(p);
    EXPECT_EQ(events.Count(EventDefine::ArrangePrisonToCell), 2u);
    EXPECT_TRUE(only->taken.empty());

    pm->restaurantOpen = [] { return true; };
    pm->LoopWorkOrOther(p);
    EXPECT_EQ(events.Count(EventDefine::ArrangePrisonToRestaurant), 1u);
    EXPECT_EQ(events.Count(EventDefine::ArrangePrisonToCell), 2u);
}

// Normal work: a line with stations, an empty queue and not his last activity takes him;
// otherwise the shortest queue after one stable pass, passing over his last line.
TEST_F(PrisonerMgrTest, NormalWorkChoice) {
    BuildPrison(1);
    NoLines();
    FakeLine* a = AddLine("ProLine1Mgr", 2, 3);
    FakeLine* b = AddLine("ProLine2Mgr", 0, 0);
    FakeLine* c = AddLine("ProLine3Mgr", 1, 0);
    Prisoner* p = NewPrisoner();
    pm->ArrangeNormalWork(p);
    EXPECT_EQ(c->taken.size(), 1u);

    c->queue = 1;
    FakeLine* d = AddLine("ProLine4Mgr", 2, 2);
    pm->ArrangeNormalWork(p);
    // a(3) b(none) c(1) d(2): nobody qualifies; the pass moves nothing past b, and a stays first.
    EXPECT_EQ(pm->basePLMgrs[0].get(), a);
    EXPECT_EQ(a->taken.size(), 1u);

    p->lastActionType = "ProLine1Mgr";
    pm->ArrangeNormalWork(p); // the first is his last line and the second has no stations
    EXPECT_EQ(a->taken.size(), 1u);
    (void)b;
    (void)d;

    // One stable pass: shorter queues move forward, equal ones keep their order.
    NoLines();
    FakeLine* x = AddLine("ProLine5Mgr", 1, 2);
    FakeLine* y = AddLine("ProLine6Mgr", 1, 1);
    FakeLine* z = AddLine("ProLine7Mgr", 1, 1);
    pm->ArrangeNormalWork(p);
    ASSERT_EQ(pm->basePLMgrs.size(), 3u);
    EXPECT_EQ(pm->basePLMgrs[0].get(), y);
    EXPECT_EQ(pm->basePLMgrs[1].get(), z);
    EXPECT_EQ(pm->basePLMgrs[2].get(), x);
    EXPECT_EQ(y->taken.size(), 1u);
}

// Special lines first: one that cools, works or is his last activity is passed over; the
// first free station of the next is reserved for him.
TEST_F(PrisonerMgrTest, SpecialLinesReserveTheirFirstFreeStation) {
    BuildPrison(1);
    NoLines();
    auto* g = engine::GameObject::Create("SpecLine");
    auto* line = g->AddComponent<FakeSpecialLine>();
    std::vector<SpecProLine*> stations;
    for (int i = 0; i < 2; ++i) {
        auto* s = engine::GameObject::Create("Station", g)->AddComponent<SpecProLine>();
        s->workPoint = ScenePoint("PrisonerPoints/WaitPointForCell");
        stations.push_back(s);
    }
    pm->baseSPLMgrs.emplace_back(line);
    Prisoner* p = NewPrisoner();
    EXPECT_FALSE(pm->ArrangeSpecWork(p)); // cooling
    line->isCooling = false;
    stations[0]->isOrder = true;
    EXPECT_TRUE(pm->ArrangeSpecWork(p));
    EXPECT_TRUE(stations[1]->isOrder);
    EXPECT_EQ(stations[1]->savePrisoner.get(), p);
    EXPECT_EQ(p->targetPoint.get(), stations[1]->workPoint.get());
    EXPECT_FALSE(pm->ArrangeSpecWork(NewPrisoner())); // all reserved
    p->lastActionType = "SpecProLine1Mgr";
    stations[0]->isOrder = false;
    EXPECT_FALSE(pm->ArrangeSpecWork(p));
}

} // namespace
} // namespace prison
