// The release office: choice of desk, desk queues, the stamping, and the freed place going to the head of the queue.
#include <gtest/gtest.h>

#include "data/tables/JailCellConfig.h"
#include "engine/presentation/Animator.h"
#include "world/facilities/FacilityTest.h"
#include "world/facilities/ReleaseMgr.h"

namespace prison {
namespace {

using engine::Vector3;

class ReleaseTest : public testing::FacilityTest {
protected:
    void SetUp() override {
        FacilityTest::SetUp();
        mgr = ReleaseMgr::Instance.get();
        ASSERT_NE(mgr, nullptr);
        ASSERT_EQ(mgr->GetSeatCount(), 2);
        desk1 = mgr->ros[0].get();
        desk2 = mgr->ros[1].get();
    }
    void Send(Prisoner* p) { EventCenter::Send<EventDefine::ArrangePrisonToRelease>(p); }

    ReleaseMgr* mgr = nullptr;
    ReleaseOffice* desk1 = nullptr;
    ReleaseOffice* desk2 = nullptr;
};

// Idle desks in hierarchy order; then the queues fill evenly, ties to the earlier desk, each
// queue running along -z from its wait point with everyone facing +z.
TEST_F(ReleaseTest, DesksThenEvenQueues) {
    const auto ps = NewPrisoners(7);
    Send(ps[0]);
    EXPECT_TRUE(desk1->isOrder);
    EXPECT_EQ(ps[0]->targetPoint.get(), desk1->workPoint.get());
    Send(ps[1]);
    EXPECT_EQ(ps[1]->targetPoint.get(), desk2->workPoint.get());
    const struct { size_t q1, q2; } after[] = {{1, 0}, {1, 1}, {2, 1}, {2, 2}, {3, 2}};
    for (size_t i = 0; i < 5; ++i) {
        Send(ps[2 + i]);
        EXPECT_EQ(desk1->waitPrisoners.size(), after[i].q1) << i;
        EXPECT_EQ(desk2->waitPrisoners.size(), after[i].q2) << i;
    }
    EXPECT_EQ(ps[2]->targetPoint.get(), desk1->waitPoint.get());
    const Vector3 w = desk1->waitPoint->transform()->position();
    const Vector3 third = desk1->waitPrisoners[2]->GetAssignPosition();
    EXPECT_NEAR(third.x, w.x, 1e-4f);
    EXPECT_NEAR(third.z, w.z - 2.0f, 1e-4f);
    EXPECT_EQ(desk1->waitPrisoners[2]->lookDir, "+z");
}

// Only a prisoner at the work point is taken into service.
TEST_F(ReleaseTest, TheDeskServesOnlyAtItsWorkPoint) {
    Prisoner* p = NewPrisoner();
    p->ArriveSavePoint = desk1->waitPoint;
    desk1->ShowImage(p);
    EXPECT_FALSE(desk1->savePrisoner);
    EXPECT_FALSE(desk1->isShow);
    p->ArriveSavePoint = desk1->workPoint;
    desk1->ShowImage(p);
    EXPECT_EQ(desk1->savePrisoner.get(), p);
    EXPECT_TRUE(desk1->isShow);
    EXPECT_TRUE(desk1->anim->GetBool("gaizhang"));
}

// Released after a second of stamping; the freed place goes to the head of the queue for a
// place, and the next of the desk's queue is called.
TEST_F(ReleaseTest, TheReleaseFreesThePlaceForTheHeadOfTheQueue) {
    for (EventDefine e : {EventDefine::ArriveTheRelease, EventDefine::ReleaseFinishedSendToPM}) events->Watch(e);
    PrisonerMgr* pm = PrisonerMgr::Instance.get();
    const int capacity = pm->GetCapacity();
    pm->CurrNum(capacity);
    Prisoner* waiting = NewPrisoner(2);
    pm->GateFinishedProcess(waiting);
    ASSERT_EQ(pm->waitPrisoners.size(), 1u);

    desk2->isOrder = true; // both leavers go to the first desk, the second one queues
    Prisoner* leaver = NewPrisoner();
    Prisoner* next = NewPrisoner(1);
    Send(leaver);
    Send(next);
    ASSERT_EQ(desk1->waitPrisoners.size(), 1u);
    ASSERT_TRUE(WaitFor([&] { return events->Count(EventDefine::ReleaseFinishedSendToPM, leaver) > 0; }, 20));
    EXPECT_NEAR(*events->FirstTime(EventDefine::ReleaseFinishedSendToPM, leaver) -
                    *events->FirstTime(EventDefine::ArriveTheRelease, leaver),
                desk1->showTime, 0.1);
    EXPECT_TRUE(pm->waitPrisoners.empty());
    EXPECT_EQ(pm->CurrNum(), capacity);
    EXPECT_EQ(leaver->targetPoint.get(), pm->releasedPoint.get());
    EXPECT_TRUE(desk1->waitPrisoners.empty());
    EXPECT_EQ(next->targetPoint.get(), desk1->workPoint.get());
    ASSERT_TRUE(WaitFor([&] { return events->Count(EventDefine::ReleaseFinishedSendToPM, next) > 0; }, 20));
    EXPECT_EQ(events->Count(EventDefine::ReleaseFinishedSendToPM, leaver), 1);
}

} // namespace
} // namespace prison
