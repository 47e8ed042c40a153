// The timer services: units, firing rule, ids, changes made by callbacks, homes and lifetimes.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "framework/timers/SceneTimeSev.h"
#include "framework/services/TimeRealSev.h"
#include "framework/timers/TimerSys.h"
#include "support/GameTest.h"

using namespace prison;

namespace {

// Steps a simulated clock past timer deadlines and checks which callbacks ran, when, and which ids
// stayed reserved. Callbacks record into locals captured by reference, so those locals have to
// outlive the frames that may fire them. The usual order is to add through a service, advance the
// driver, then compare the record with timers(). Expected times and ids count from a clock near
// zero and a first id of 1, so tests that need another start move the clock or the id counter
// themselves.
class TimerTest : public prison::testing::GameTest {
protected:
    static double nowMs() { return engine::Time::unscaledTimeAsDouble() * 1000.0; }
    // Created on first use; it ticks from the next frame on.
    static TimerSys* sys() { return TimerSys::Instance(); }
};

// 30 days is 2592000000 ms, more than a 32-bit signed int holds, so the conversion can't go
// through int. The last case shows that a unit outside the enum leaves the number unchanged, as if
// it were milliseconds.
TEST_F(TimerTest, UnitsConvertToMilliseconds) {
    struct {
        float period;
        TimeUnit unit;
        double ms;
    } cases[] = {
        {500, TimeUnit::MilliSecond, 500}, {2, TimeUnit::Second, 2000},      {0.1f, TimeUnit::Second, 100},
        {1.5f, TimeUnit::Minute, 90000},   {1, TimeUnit::Hour, 3600000},     {1, TimeUnit::Day, 86400000},
        {30, TimeUnit::Day, 2592000000.0}, {7, static_cast<TimeUnit>(9), 7},
    };
    // The comparison is exact on purpose. 0.1f is slightly more than 0.1, and multiplying it in
    // double would give about 100.0000015, so the product has to be rounded to yield 100.
    for (const auto& c : cases) EXPECT_EQ(TimerSys::GetTimeUnit(c.period, c.unit), c.ms) << c.period;
}

TEST_F(TimerTest, AOneShotFiresInTheFirstTickAtOrAfterItsDeadline) {
    driver.step(10.0f); // clock at 10 000 ms
    std::vector<double> fired;
    const int id = sys()->AddTimer([&] { fired.push_back(nowMs()); }, 500, TimeUnit::MilliSecond, 1);
    EXPECT_EQ(id, 1);
    while (nowMs() < 10600) driver.step(0.007f);
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_GE(fired[0], 10500);
    // Frames are 7 ms apart, so the first tick at or after 10500 comes less than 7 ms late; the
    // extra 0.1 absorbs rounding of the accumulated step.
    EXPECT_LT(fired[0], 10507.1);
    EXPECT_FALSE(sys()->timers().IdInUse(id));
}

TEST_F(TimerTest, CountedTimersFireAtWholePeriodsAndFreeTheirId) {
    std::vector<double> fired;
    const int id = sys()->AddTimer([&] { fired.push_back(nowMs()); }, 1, TimeUnit::Second, 3);
    // A count of 0 means no limit, so this timer still holds its id after the three-shot one has
    // released its own.
    const int forever = sys()->AddTimer([] {}, 1, TimeUnit::Second, 0);
    driver.runFor(5.0f);
    ASSERT_EQ(fired.size(), 3u);
    for (int k = 0; k < 3; ++k) {
        EXPECT_GE(fired[k], 1000.0 * (k + 1));
        // runFor advances in frames of 1/30 s, so a firing may trail its deadline by up to 33.4
        // ms. The lag must not add up: the third firing is still measured against 3000.
        EXPECT_LT(fired[k], 1000.0 * (k + 1) + 34);
    }
    EXPECT_FALSE(sys()->timers().IdInUse(id));
    EXPECT_TRUE(sys()->timers().IdInUse(forever));
}

// A frame that spans several periods: one firing per frame until the deadline is ahead again.
TEST_F(TimerTest, ARepeatingTimerThatFellBehindFiresOncePerFrameUntilCaughtUp) {
    int fired = 0;
    sys()->AddTimer([&] { ++fired; }, 100, TimeUnit::MilliSecond, 0);
    driver.step(1.0f); // the service's first tick comes 1 s late
    EXPECT_EQ(fired, 1);
    // Starts at 1 because the one-second step has already ticked once; fired can never exceed this
    // number.
    int ticks = 1;
    for (int frame = 0; frame < 60; ++frame) {
        const int before = fired;
        driver.step(0.007f);
        ++ticks;
        EXPECT_LE(fired - before, 1) << "frame " << frame;
        // At 1000 ms ten deadlines have passed but only one has fired. Frames 0 to 8 make up the
        // other nine, and from frame 9 on the timer waits for 1100 ms.
        if (frame < 9) { EXPECT_EQ(fired - before, 1) << "frame " << frame; }
        // never early, nothing skipped: the n-th firing belongs to deadline n * 100 ms
        EXPECT_EQ(fired, std::min<int>(ticks, static_cast<int>(std::floor(nowMs() / 100.0 + 1e-6))));
    }
    EXPECT_EQ(fired, 14); // 1.42 s
}

// After 21 days the clock reads about 1814400000 ms, where neighbouring floats are 128 ms apart,
// more than the 100 ms period used here. Deadlines kept in float milliseconds would miss the ten
// firings expected in one second.
TEST_F(TimerTest, WeeksOfUptimeKeepShortPeriodsExact) {
    engine::Time::setTimeScale(0); // real time only: no three weeks of physics steps
    driver.step(21 * 86400.0f);
    engine::Time::setTimeScale(1);
    int fired = 0;
    double first = 0;
    sys()->AddTimer([&] { ++fired; }, 100, TimeUnit::MilliSecond, 0);
    sys()->AddTimer([&] { first = nowMs(); }, 500, TimeUnit::MilliSecond, 1);
    const double start = nowMs();
    driver.runFor(1.0f); // 30 frames
    EXPECT_EQ(fired, 10);
    EXPECT_GE(first - start, 500);
    // 500 ms plus one frame of 33.4 ms, the latest tick that can still be the first one past the
    // deadline.
    EXPECT_LT(first - start, 534);
}

TEST_F(TimerTest, TimersRunOnRealTimeUnaffectedByTheGameSpeed) {
    engine::Time::setTimeScale(0.25f);
    int fired = 0;
    sys()->AddTimer([&] { ++fired; }, 1, TimeUnit::Second, 1);
    // At a quarter of normal speed, 1.1 s of real time is only 0.275 s of game time, so a timer on
    // the scaled clock would not have fired yet.
    driver.runFor(1.1f);
    EXPECT_EQ(fired, 1);
}

TEST_F(TimerTest, ATimerAddedByACallbackWaitsForTheNextTick) {
    std::vector<int> order;
    sys()->AddTimer(
        [&] {
            order.push_back(1);
            sys()->AddTimer([&] { order.push_back(2); }, 0, TimeUnit::MilliSecond, 1);
        },
        10, TimeUnit::MilliSecond, 1);
    driver.step(0.02f);
    // The inner timer has a delay of 0 and is already due, yet it must not join the running tick.
    // Otherwise a callback that keeps adding zero-delay timers could hold one tick forever.
    EXPECT_EQ(order, std::vector<int>{1});
    driver.step(0.001f);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST_F(TimerTest, IdsSkipThoseInUseAndWrapBeforeTheLargestInt) {
    auto& q = sys()->timers();
    // Each id is freed before the next add, but the counter moves on, so ids 1 to 4 are used up in
    // turn and the next timer gets 5, not 1.
    for (int i = 1; i <= 4; ++i) EXPECT_TRUE(sys()->RemoveTimer(sys()->AddTimer([] {}, 1, TimeUnit::Second, 1)));
    EXPECT_FALSE(sys()->RemoveTimer(4));
    EXPECT_EQ(sys()->AddTimer([] {}, 10, TimeUnit::MilliSecond, 1), 5);
    EXPECT_EQ(sys()->AddTimer([] {}, 1, TimeUnit::Second, 0), 6);
    EXPECT_EQ(sys()->AddTimer([] {}, 1, TimeUnit::Second, 0), 7);
    driver.step(0.05f);
    EXPECT_FALSE(q.IdInUse(5));
    EXPECT_TRUE(q.IdInUse(6));
    EXPECT_TRUE(q.IdInUse(7));

    // The next candidate would be 2147483647, the largest int. The counter wraps to 0 instead, so
    // adding one to it never overflows.
    q.setLastTimerId(2147483646);
    EXPECT_EQ(sys()->AddTimer([] {}, 1, TimeUnit::Second, 1), 0);
    EXPECT_EQ(sys()->AddTimer([] {}, 1, TimeUnit::Second, 1), 1);
    q.setLastTimerId(5);
    EXPECT_EQ(sys()->AddTimer([] {}, 1, TimeUnit::Second, 1), 8); // 6 and 7 are taken
}

TEST_F(TimerTest, AFailingCallbackIsLoggedAndItsTimerGoesOn) {
    int calls = 0;
    int other = 0;
    sys()->AddTimer(
        [&] {
            ++calls;
            throw std::runtime_error("boom");
        },
        10, TimeUnit::MilliSecond, 3);
    sys()->AddTimer([&] { ++other; }, 10, TimeUnit::MilliSecond, 3);
    driver.steps(5);
    // A throw still uses up one of the three firings, so the timer ends after three logged errors
    // instead of retrying forever. The second timer, due in the same ticks, shows that the
    // exception doesn't end the walk.
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(other, 3);
    EXPECT_EQ(loggedCount("运行回调错误boom"), 3);
}

TEST_F(TimerTest, ReplacingAndRemovingOutsideATick) {
    int a = 0, b = 0;
    const int id = sys()->AddTimer([&] { ++a; }, 10, TimeUnit::MilliSecond, 1);
    EXPECT_TRUE(sys()->ReplaceTimerEvent(
        id, [&] { ++b; }, 100, TimeUnit::MilliSecond, 2)); // parked
    // Replacing an unknown id fails and must not create a timer under it, which the next check
    // confirms.
    EXPECT_FALSE(sys()->ReplaceTimerEvent(
        99, [] {}, 1, TimeUnit::MilliSecond, 1));
    EXPECT_FALSE(sys()->timers().IdInUse(99));
    driver.runFor(0.5f);
    // The first callback was due after 10 ms, well inside the run, so a zero here proves that the
    // replacement took over both the callback and the schedule.
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 2);
    EXPECT_FALSE(sys()->timers().IdInUse(id));
    EXPECT_FALSE(sys()->RemoveTimer(id));
}

// Callbacks that change the service during a tick must not make the walk skip or drop others.
TEST_F(TimerTest, CallbacksMayChangeTimersDuringATick) {
    auto& q = sys()->timers();
    std::vector<char> fired;
    int idA = 0, idB = 0, idC = 0, idD = 0;
    // A removes B (after it) and itself; C replaces D (after it); D's old callback must not run.
    idA = sys()->AddTimer(
        [&] {
            fired.push_back('A');
            EXPECT_TRUE(sys()->RemoveTimer(idB));
            EXPECT_TRUE(sys()->RemoveTimer(idA));
        },
        10, TimeUnit::MilliSecond, 0);
    idB = sys()->AddTimer([&] { fired.push_back('B'); }, 10, TimeUnit::MilliSecond, 0);
    idC = sys()->AddTimer(
        [&] {
            fired.push_back('C');
            EXPECT_TRUE(sys()->ReplaceTimerEvent(
                idD, [&] { fired.push_back('d'); }, 0, TimeUnit::MilliSecond, 1));
        },
        10, TimeUnit::MilliSecond, 1);
    idD = sys()->AddTimer([&] { fired.push_back('D'); }, 10, TimeUnit::MilliSecond, 1);
    const int idE = sys()->AddTimer([&] { fired.push_back('E'); }, 10, TimeUnit::MilliSecond, 1);
    driver.step(0.02f);
    // All five are due in this tick. B is gone before its turn, D's record has been swapped for
    // one that waits until the next tick, and E shows that the walk carries on past both changes.
    EXPECT_EQ(fired, (std::vector<char>{'A', 'C', 'E'}));
    driver.step(0.001f);
    EXPECT_EQ(fired, (std::vector<char>{'A', 'C', 'E', 'd'}));
    for (int id : {idA, idB, idC, idD, idE}) EXPECT_FALSE(q.IdInUse(id)) << id;
    EXPECT_EQ(q.runningCount() + q.parkedCount(), 0u);

    // A one-shot that removes itself and hands its id to a new timer: the id is released once,
    // so the new timer keeps it.
    int newId = -1;
    // The callback reads self by reference, which works only because AddTimer returns and sets it
    // before a later tick runs the callback. The same holds for rep below.
    const int self = sys()->AddTimer(
        [&] {
            EXPECT_TRUE(sys()->RemoveTimer(self));
            // Puts the counter just before the id that was freed a moment ago, so the next add
            // takes it again. If the finished one-shot then released its id a second time, the new
            // timer would lose its reservation.
            q.setLastTimerId(self - 1);
            newId = sys()->AddTimer([] {}, 1, TimeUnit::Second, 1);
        },
        0, TimeUnit::MilliSecond, 1);
    driver.step(0.001f);
    ASSERT_EQ(newId, self);
    EXPECT_TRUE(q.IdInUse(newId));
    EXPECT_EQ(q.runningCount() + q.parkedCount(), 1u);

    // A repeating timer that replaces itself: the new record is due one period later and counts anew.
    int n = 0, m = 0;
    const int rep = sys()->AddTimer(
        [&] {
            ++n;
            sys()->ReplaceTimerEvent(
                rep, [&] { ++m; }, 50, TimeUnit::MilliSecond, 2);
        },
        0, TimeUnit::MilliSecond, 0);
    driver.step(0.001f);
    driver.step(0.001f);
    // With a period of 0 and no limit, the old timer would fire in the second step too; n staying
    // at 1 shows that replacing it from its own callback stopped it.
    EXPECT_EQ(n, 1);
    driver.runFor(0.5f);
    EXPECT_EQ(m, 2);
    EXPECT_FALSE(q.IdInUse(rep));
}

TEST_F(TimerTest, ATimerBoundToAnOwnerGoesWithIt) {
    auto* owner = engine::GameObject::Create("owner");
    auto* keeper = engine::GameObject::Create("keeper");
    int ownerCalls = 0, keeperCalls = 0;
    const int gone = sys()->AddTimer(
        owner, [&] { ++ownerCalls; }, 100, TimeUnit::MilliSecond, 0);
    const int kept = sys()->AddTimer(
        keeper, [&] { ++keeperCalls; }, 100, TimeUnit::MilliSecond, 0);
    std::shared_ptr<ReTimer> countdown;
    const int real = TimeRealSev::Instance()->AddTimer(
        owner, [&] { ++ownerCalls; }, 1, TimeUnit::Second, 1, countdown);
    driver.runFor(0.25f);
    // Two firings of the 100 ms timer fit into 250 ms, while the one-second timer is not due yet.
    // Both add to ownerCalls, so an unchanged 2 after the destroy covers both services.
    EXPECT_EQ(ownerCalls, 2);
    engine::GameObject::Destroy(owner); // dropped from this moment: the owner is on its way out
    driver.runFor(2.0f);
    EXPECT_EQ(ownerCalls, 2);
    EXPECT_GT(keeperCalls, 10);
    EXPECT_FALSE(sys()->timers().IdInUse(gone));
    EXPECT_TRUE(sys()->timers().IdInUse(kept));
    EXPECT_FALSE(TimeRealSev::Instance()->timers().IdInUse(real));
    EXPECT_FALSE(TimeRealSev::Instance()->RemoveTimer(real));
}

TEST_F(TimerTest, TimeRealSevKeepsTheTimeLeft) {
    TimeRealSev* real = TimeRealSev::Instance();
    EXPECT_EQ(real->gameObject()->name(), "DDOLGameObject");
    std::shared_ptr<ReTimer> countdown;
    bool done = false;
    real->AddTimer([&] { done = true; }, 30, TimeUnit::Second, 1, countdown);
    ASSERT_TRUE(countdown);
    // The full period, 30 * 1000, is stored on adding, before any tick has run.
    EXPECT_EQ(countdown->leftTime, 30000);
    driver.step(0.001f);
    driver.runFor(12.0f);
    // 12.001 s have passed, which leaves about 17999 ms; the tolerance covers one frame.
    EXPECT_NEAR(countdown->leftTime, 18000, 40);
    countdown->SaveSuspendTime();
    EXPECT_EQ(countdown->suspendTime, countdown->leftTime);
    // Saving only copies the time left. The timer keeps running and finishes during the next 18.1
    // s, since 12 + 18.1 is past 30.
    EXPECT_FALSE(countdown->isPaused || countdown->isStoped);
    driver.runFor(18.1f);
    EXPECT_TRUE(done);
    EXPECT_EQ(countdown->leftTime, 0);
    const int plain = real->AddTimer([] {}, 1, TimeUnit::Second, 1);
    EXPECT_EQ(real->timers().Get(plain)->leftTime, 0); // only the handing-back form sets it
}

TEST_F(TimerTest, TimerSysAndTimeRealSevSurviveASceneLoad) {
    int sysFired = 0, realFired = 0;
    sys()->AddTimer([&] { ++sysFired; }, 200, TimeUnit::MilliSecond, 1);
    TimeRealSev::Instance()->AddTimer([&] { ++realFired; }, 200, TimeUnit::MilliSecond, 1);
    engine::SceneManager::Register("Game", [] {});
    engine::SceneManager::LoadScene("Game");
    // The deadlines lie beyond the scene change, so the callbacks can run only if the services and
    // their pending timers outlive the old scene.
    driver.runFor(0.5f);
    EXPECT_EQ(sysFired, 1);
    EXPECT_EQ(realFired, 1);
}

TEST_F(TimerTest, SceneTimeSevDiesWithItsScene) {
    engine::SceneManager::Register("Game", [] { engine::GameObject::Create("SceneTools"); });
    engine::SceneManager::LoadScene("Game");
    driver.step();
    SceneTimeSev* first = SceneTimeSev::Instance();
    const uint64_t firstId = first->instanceId(); // the second may take the first one's memory
    EXPECT_EQ(first->gameObject()->name(), "SceneTools");
    EXPECT_EQ(SceneTimeSev::Instance(), first);
    int fired = 0;
    EXPECT_EQ(first->AddTimer([&] { ++fired; }, 100, TimeUnit::MilliSecond, 1), 1);
    EXPECT_EQ(first->AddTimer([&] { ++fired; }, 100, TimeUnit::MilliSecond, 1), 2);
    driver.step(); // both now running
    engine::SceneManager::LoadScene("Game");
    driver.step();
    driver.runFor(0.5f);
    EXPECT_EQ(fired, 0); // dropped, not fired
    SceneTimeSev* second = SceneTimeSev::Instance();
    EXPECT_NE(second->instanceId(), firstId);
    // The id starts at 1 again although the first service had handed out 1 and 2, so the counter
    // belongs to the instance and is not shared.
    EXPECT_EQ(second->AddTimer([&] { ++fired; }, 100, TimeUnit::MilliSecond, 1), 1);
    driver.runFor(0.2f);
    EXPECT_EQ(fired, 1);
    // The scene made its own SceneTools, so nothing had to be reported; the next test covers the
    // case where it is absent.
    EXPECT_TRUE(engine::Debug::Captured().empty());
}

TEST_F(TimerTest, SceneTimeSevWithoutSceneToolsMakesTheObjectAndSaysSo) {
    SceneTimeSev* s = SceneTimeSev::Instance();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->gameObject()->name(), "SceneTools");
    EXPECT_TRUE(logged("no object \"SceneTools\""));
}

} // namespace
