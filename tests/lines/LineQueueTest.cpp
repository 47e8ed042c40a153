// Seating and the queue of a normal line: random free station, queue spots, the shared alarm, the overflow.
#include <gtest/gtest.h>

#include <set>

#include "engine/Transform.h"
#include "lines/LinesTest.h"
#include "world/prisoners/Prisoner.h"

namespace prison {
namespace {

// Fills a line's station and then its queue with spawned prisoners, and checks who is seated,
// where the others stand and which events go out. Most tests start from Queue, whose result is
// ordered by arrival: index 0 works and index 1 heads the queue. Freeing a station through
// FinishedWork moves the rest up, and arranging more prisoners than the queue takes shows the
// overflow.
class LineQueueTest : public testing::LinesTest {
protected:
    // Line n with one station, taken, and `queued` prisoners queued behind it.
    std::vector<Prisoner*> Queue(int n, int queued) {
        // Builds only on an empty line. With more than one station already there, several
        // prisoners would be seated and index 1 would no longer be the head of the queue.
        if (Line(n)->GetWorkCount() == 0) Build(n, 1);
        std::vector<Prisoner*> out;
        // Runs queued + 1 times, because the first prisoner takes the station: Queue(1, 4) returns
        // five prisoners, four of them waiting.
        for (int i = 0; i <= queued; ++i) {
            out.push_back(Spawn(Line(n)->waitPoint.get()));
            Line(n)->ArrangeWork(out.back());
        }
        return out;
    }
    static engine::Vector3 Target(const Prisoner* p) { return p->GetAssignPosition(); }
};

TEST_F(LineQueueTest, AnEmptyQueueSeatsAtARandomFreeStationOtherwiseTheHeadWaitsAtTheWaitPoint) {
    Build(1, 3);
    // The choice of station is random, so the test collects the stations taken instead of
    // expecting an order. Three distinct entries mean that no two prisoners shared one.
    std::set<ProLine*> taken;
    for (int i = 0; i < 3; ++i) {
        Prisoner* p = Spawn(Line(1)->waitPoint.get());
        Line(1)->ArrangeWork(p);
        EXPECT_EQ(Line(1)->GetWaitPrisonerCount(), 0);
        for (ProLine* s : Line(1)->GetStations())
            if (s->savePrisoner.get() == p) taken.insert(s);
    }
    EXPECT_EQ(taken.size(), 3u);
    Prisoner* head = Spawn(Line(1)->waitPoint.get());
    Line(1)->ArrangeWork(head);
    EXPECT_EQ(Line(1)->GetWaitPrisonerCount(), 1);
    EXPECT_EQ(head->targetPoint.get(), Line(1)->waitPoint.get());
}

TEST_F(LineQueueTest, TheQueueStandsOneUnitApartAlongMinusXAndMovesUpWhenAStationFrees) {
    std::vector<Prisoner*> ps = Queue(1, 4); // one works, four wait
    const engine::Vector3 w = Line(1)->waitPoint->transform()->position();
    // The head, ps[1], waits on the wait point itself, so the loop starts at 2: ps[2] stands 1
    // unit from it and ps[4] 3 units.
    for (int i = 2; i <= 4; ++i) {
        EXPECT_NEAR(Target(ps[static_cast<size_t>(i)]).x, w.x - static_cast<float>(i - 1), 1e-4f) << i;
        EXPECT_NEAR(Target(ps[static_cast<size_t>(i)]).z, w.z, 1e-4f) << i;
        EXPECT_EQ(ps[static_cast<size_t>(i)]->lookDir, "+x");
    }
    ProLine* s = Line(1)->GetStations().front();
    s->isOrder = false;
    Line(1)->FinishedWork(s);
    // Each waiter moves up one place: ps[1] gets the station, ps[2] the wait point, and ps[3] now
    // stands 1 unit away instead of 2.
    EXPECT_EQ(s->savePrisoner.get(), ps[1]);
    EXPECT_EQ(ps[1]->targetPoint.get(), s->workPoint.get());
    EXPECT_EQ(ps[2]->targetPoint.get(), Line(1)->waitPoint.get());
    EXPECT_NEAR(Target(ps[3]).x, w.x - 1.0f, 1e-4f);
    EXPECT_NEAR(Target(ps[4]).x, w.x - 2.0f, 1e-4f);
    EXPECT_EQ(Line(1)->GetWaitPrisonerCount(), 3);
}

TEST_F(LineQueueTest, OneAlarmForAllLinesUpAtTheFirstFifthDownAtAnyReturnToFour) {
    Queue(1, 5);
    EXPECT_EQ(Count(37), 1);
    Queue(2, 5);
    EXPECT_EQ(Count(37), 1);
    ProLine* s = Line(2)->GetStations().front();
    s->isOrder = false;
    Line(2)->FinishedWork(s);
    EXPECT_EQ(Count(38), 1);
    EXPECT_FALSE(BasePLMgr::Instance->WaitCountFlag);
    EXPECT_EQ(Line(1)->GetWaitPrisonerCount(), 5);
}

TEST_F(LineQueueTest, ASeventhWaitingPrisonerGoesToACell) {
    std::vector<Prisoner*> ps = Queue(1, 6);
    ASSERT_EQ(Line(1)->GetWaitPrisonerCount(), 6);
    Prisoner* worked = Spawn(Line(1)->waitPoint.get());
    // Having worked once decides how the overflow treats him: event 50 goes out at once and his
    // flag stays clear, while the fresh prisoner below gets the flag and no event yet.
    worked->workTime = 1;
    Line(1)->ArrangeWork(worked);
    EXPECT_EQ(Count(50), 1);
    EXPECT_EQ(Line(1)->GetWaitPrisonerCount(), 6);
    EXPECT_FALSE(worked->overWaitFlag);

    Prisoner* fresh = Spawn(Line(1)->waitPoint.get());
    Line(1)->ArrangeWork(fresh);
    EXPECT_EQ(Count(50), 1);
    EXPECT_TRUE(fresh->overWaitFlag); // he walks to the end of the queue and is sent on from there
    // The last queued prisoner, ps[6], stands 5 units from the wait point, so this target lies 6
    // units away, although he is not counted as waiting.
    EXPECT_NEAR(Target(fresh).x, Target(ps.back()).x - 1.0f, 1e-4f);
    EXPECT_EQ(Line(1)->GetWaitPrisonerCount(), 6);
}

} // namespace
} // namespace prison
