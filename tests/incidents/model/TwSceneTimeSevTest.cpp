// The incident mode's timer service, its spawn ladder and spawns, its saving, restore, pause and video allowance.
#include <gtest/gtest.h>

#include <climits>

#include "engine/Application.h"
#include "engine/SaveStore.h"
#include "framework/services/TimeNetSev.h"
#include "framework/timers/TimerQueue.h"
#include "incidents/IncidentSceneFixture.h"
#include "support/GameTest.h"

namespace prison::testing {
namespace {

// Runs the incident mode's timer service on simulated time, first with bare callbacks and then
// with incidents on scene points. The scheduler tests let InitNewGame or a direct CheckEvtNeedAdd
// place incidents, whose records sit in the service's evtSaveLst; SaveData writes those records to
// SaveStore and RestoreEvts reads them back. Countdowns are kept in milliseconds, while the game
// clock and the saved end times count seconds. Countdowns move on when the driver steps or runs,
// so values read without a frame in between can be compared exactly.
class TwTimerTest : public GameTest {};

TEST_F(TwTimerTest, TimerRules) {
    TwSceneTimeSev* sev = TwSceneTimeSev::Instance();
    struct Case {
        const char* what;
        int count;
        bool removeAtOnce;
        int firings; // in one second of 100 ms periods
        int id = 0;
        int fired = 0;
    } cases[] = {{"count 3", 3, false, 3}, {"count 0", 0, false, 10}, {"removed in the adding frame", 1, true, 0}};
    for (Case& c : cases) {
        // The callback holds a reference into the local array, so the endless timer has to be
        // removed before the test returns; the other two run out or are removed at once.
        c.id = sev->AddTimer([&c] { ++c.fired; }, 100, TimeUnit::MilliSecond, c.count);
        EXPECT_EQ(sev->GetTimer(c.id), nullptr) << c.what << ": not running in the frame it was added";
        if (c.removeAtOnce) {
            EXPECT_TRUE(sev->RemoveTimer(c.id)) << c.what;
            EXPECT_FALSE(sev->IdInUse(c.id)) << c.what;
        }
    }
    EXPECT_FALSE(sev->RemoveTimer(4242)) << "no timer has that id";
    driver.step();
    EXPECT_NE(sev->GetTimer(cases[0].id), nullptr);
    driver.runFor(1.0f);
    // Finite timers must match exactly. The endless one may be off by one, since a frame need not
    // land on the tenth 100 ms mark inside the second.
    for (const Case& c : cases) EXPECT_NEAR(c.fired, c.firings, c.count == 0 ? 1 : 0) << c.what;
    EXPECT_EQ(sev->GetTimer(cases[0].id), nullptr) << "a finished timer leaves the running list";
    EXPECT_FALSE(sev->IdInUse(cases[0].id)) << "and frees its id";
    ASSERT_TRUE(sev->RemoveTimer(cases[1].id));
    const int endless = cases[1].fired;
    driver.runFor(0.5f);
    EXPECT_EQ(cases[1].fired, endless);

    // A throwing callback is logged and counts as a firing.
    int calls = 0;
    // The comma operator counts the call before the throw, so two calls show that the timer went
    // on after the first exception and stopped after its second firing.
    sev->AddTimer([&] { ++calls, throw std::runtime_error("boom"); }, 0, TimeUnit::MilliSecond, 2);
    driver.runFor(0.2f);
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(logged("运行回调错误boom"));

    // Ids skip values in use; the largest int is never handed out.
    sev->setLastTimerId(INT_MAX - 2);
    // From INT_MAX - 2 the next id is INT_MAX - 1; the one after would be INT_MAX, so the search
    // wraps to 0. No time runs afterwards, so both timers still hold their ids when the search
    // starts over below.
    const int a = sev->AddTimer({}, 1, TimeUnit::Second, 1);
    const int b = sev->AddTimer({}, 1, TimeUnit::Second, 1);
    EXPECT_EQ(a, INT_MAX - 1);
    EXPECT_EQ(b, 0);
    sev->setLastTimerId(INT_MAX - 2);
    EXPECT_EQ(sev->AddTimer({}, 1, TimeUnit::Second, 1), 1) << "INT_MAX - 1 and 0 are in use";
}

class TwSchedulerTest : public IncidentSceneTest {};

TEST_F(TwSchedulerTest, LadderFollowsTheHighestLineFlag) {
    struct Case {
        int highest, interval, limit;
    } cases[] = {{4, 0, 0}, {5, 300, 2}, {6, 200, 3}, {7, 150, 4}, {8, 120, 5}, {9, 100, 6}, {10, 100, 6}, {11, 100, 6}};
    for (const Case& c : cases) {
        setLadder(c.highest);
        const TwSceneTimeSev::Ladder l = TwSceneTimeSev::GetLadder();
        EXPECT_EQ(l.interval, c.interval) << c.highest;
        EXPECT_EQ(l.limit, c.limit) << c.highest;
    }
}

TEST_F(TwSchedulerTest, SpawnsEvery150SecondsUpToFourWithFlagsUpToUl7) {
    unlockGuards({1, 2});
    setLadder(7);
    sev->InitNewGame();
    // 149 s and then 151 s bracket the first check at 150 s.
    driver.runFor(149.0f);
    EXPECT_EQ(pending(), 0u);
    driver.runFor(2.0f);
    EXPECT_EQ(pending(), 1u);
    driver.runFor(450.0f); // 601 s: four placed, the first still pending
    EXPECT_EQ(pending(), 4u);
    // The checks at 150, 300, 450 and 600 s placed one incident apiece, so none has met the limit
    // yet; the message has to come from the direct call below.
    EXPECT_FALSE(logged("时间111111111111"));
    sev->CheckEvtNeedAdd(); // a check at the limit places nothing
    EXPECT_TRUE(logged("时间111111111111"));
    EXPECT_EQ(pending(), 4u);
}

TEST_F(TwSchedulerTest, WithoutALadderFlagTheCheckRunsEveryFrameAndPlacesNothing) {
    unlockGuards({1, 2});
    setLadder(4);
    sev->InitNewGame();
    driver.runFor(2.0f);
    EXPECT_EQ(pending(), 0u);
    // Interval 0 makes the check due in each frame and limit 0 stops it there, so the limit
    // message repeats. A bound of 30 in two seconds leaves the exact frame rate open.
    EXPECT_GT(loggedCount("时间111111111111"), 30);
}

TEST_F(TwSchedulerTest, SpawnsTakeTheRulesTypesAtFreePointsOnly) {
    unlockGuards({1}); // rule 1: types 1 and 2, eight points between them
    setLadder(10);     // at most six pending
    reg->Init();
    // Six calls fill the limit of six and the seventh must stop at it, which the log shows.
    for (int i = 0; i < 7; ++i) sev->CheckEvtNeedAdd();
    ASSERT_EQ(pending(), 6u);
    EXPECT_TRUE(logged("时间111111111111"));
    std::set<int> points;
    for (const TwEvtSave& rec : sev->evtSaveLst) {
        EXPECT_TRUE(rec.evtId == 1 || rec.evtId == 2) << rec.evtId;
        // Point ids carry their type in the tens: 13 / 10 is 1, so a point 13 would belong to type
        // 1.
        EXPECT_EQ(rec.TranformId / 10, rec.evtId) << "a point able to host the type";
        EXPECT_TRUE(points.insert(rec.TranformId).second) << "point " << rec.TranformId << " taken twice";
        EXPECT_EQ(point(rec.TranformId)->curTw, static_cast<TwEvtType>(rec.evtId));
    }
}

TEST_F(TwSchedulerTest, SavedWith500SecondsLeftComesBackWithThemWithin120SecondsOfItsEnd) {
    const int64_t T = TimeNetSev::Instance()->GetTimeFrom1971();
    EvtContr* ec = place(20, TwEvtType::EVT2);
    driver.step();
    ec->curTimer->leftTime = 500000; // 500 s left now
    sev->SaveData();
    auto saved = engine::SaveStore::LoadList<TwEvtSave>("TwEvtSave");
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].lefttime, 500000);
    // The record holds the moment the countdown would end, the clock plus 500000 ms / 1000, so the
    // next session can tell how long ago that was.
    EXPECT_EQ(saved[0].curDataTime, T + 500);

    // The next session: 600 s after the save the incident comes back with its 500 s; 621 s after, not.
    // Records of a damaged type or a missing point are skipped, the others still restored.
    struct Rec {
        int evtId, pointId;
        int64_t lefttime, age; // age: game clock - curDataTime
        bool back;
    } recs[] = {{2, 21, 500000, 100, true}, {2, 22, 500000, 121, false}, {2, 23, 0, 0, false},
                {9, 30, 500000, 100, false}, {3, 31, 500000, 100, true}, {3, 99, 500000, 100, false}};
    std::vector<TwEvtSave> list;
    for (const Rec& r : recs) {
        TwEvtSave s(r.evtId, 1, r.lefttime, r.pointId, 40);
        // Age 121 puts the end one second beyond the 120 s of grace. The record for point 23 is
        // refused even at age 0, since it has no time left.
        s.curDataTime = T - r.age;
        list.push_back(s);
    }
    engine::SaveStore::SaveList("TwEvtSave", list);
    sev->RestoreEvts();
    for (const Rec& r : recs) {
        // Point 99 does not exist, so there is no state to look at; the count after the loop shows
        // that its record was dropped.
        if (EvtContr* p = point(r.pointId)) {
            EXPECT_EQ(p->curTw != TwEvtType::None, r.back) << r.pointId;
            if (r.back) { EXPECT_NEAR(p->curTimer->leftTime, 500000, 1) << r.pointId; }
        }
    }
    EXPECT_EQ(pending(), 2u) << "the restore starts from an empty list: the two restored";
}

TEST_F(TwSchedulerTest, AnEmptySaveBringsNothingBack) {
    sev->SaveData();
    // The key is written even for an empty list, so the restore finds a save and must still place
    // nothing.
    EXPECT_TRUE(engine::SaveStore::KeyExists("TwEvtSave"));
    unlockGuards({1, 2});
    sev->InitNewGame();
    driver.runFor(1.2f);
    EXPECT_FALSE(sev->restorePending());
    EXPECT_EQ(pending(), 0u);
}

// A focus loss in the first second used to write the still-empty list over the saved incidents.
TEST_F(TwSchedulerTest, FocusLossBeforeTheRestoreKeepsTheSavedIncidents) {
    const int64_t T = TimeNetSev::Instance()->GetTimeFrom1971();
    TwEvtSave rec(4, 1, 300000, 40, 40);
    rec.curDataTime = T + 300;
    engine::SaveStore::SaveList("TwEvtSave", std::vector<TwEvtSave>{rec});
    unlockGuards({1, 2});
    sev->InitNewGame();
    driver.runFor(0.3f);
    engine::Application::SendFocus(false);
    // The loss gets a frame of its own, so anything it saves is written well before the restore,
    // which is due about a second after InitNewGame.
    driver.step();
    engine::Application::SendFocus(true);
    driver.runFor(1.0f);
    EXPECT_EQ(point(40)->curTw, TwEvtType::EVT4);
    EXPECT_EQ(pending(), 1u);
}

TEST_F(TwSchedulerTest, PauseResumeAndTheVideoAllowance) {
    EvtContr* ec = place(50, TwEvtType::EVT5);
    driver.runFor(1.0f);
    const double left = ec->curTimer->leftTime;
    sev->PauseAllEvtTimer();
    driver.runFor(10.0f);
    EXPECT_EQ(ec->curTimer->leftTime, left) << "paused";
    sev->OnAdsPlayOffSetTime();
    sev->GoOnAllEvtTimer();
    driver.step();
    // The margin covers the frame run since the resume; an allowance wrongly granted would show as
    // 35000 ms more.
    EXPECT_NEAR(ec->curTimer->leftTime, left, 40) << "a paused countdown gains nothing from a video";
    sev->OnAdsPlayOffSetTime();
    driver.step();
    EXPECT_NEAR(ec->curTimer->leftTime, left + 35000, 80);
    engine::SaveStore::Save("NewGameGruide", 0);
    // The total is compared with no frame in between, so even a small extension would break the
    // equality.
    const double before = ec->curTimer->totalTime;
    sev->OnAdsPlayOffSetTime();
    EXPECT_EQ(ec->curTimer->totalTime, before) << "no allowance before the incident tutorial is done";
}

} // namespace
} // namespace prison::testing
