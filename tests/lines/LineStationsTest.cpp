// Stations of a normal line: the grid and the build icon, line 8's spots, model tiers and their rebuilds.
#include <gtest/gtest.h>

#include "data/economy/PLDataMgr.h"
#include "engine/Transform.h"
#include "framework/events/EventCenter.h"
#include "framework/text/BigInteger.h"
#include "lines/LinesTest.h"
#include "lines/ProLine8Mgr.h"
#include "world/prisoners/Prisoner.h"

namespace prison {
namespace {

// Builds stations one by one and checks where they stand, which model they carry and what a
// level-up does to them and their prisoners. Expected spots come from Grid and are compared by
// ExpectSpots, while LevelUp sends the event that may trigger a rebuild. A rebuild replaces the
// station objects, so the tests call GetStations again afterwards instead of using old pointers.
// The last two tests follow seated, walking and queued prisoners, and a pending payment, through
// such a rebuild.
class LineStationsTest : public testing::LinesTest {
protected:
    // The result's y holds the world z, so the .y comparisons below concern depth on the ground,
    // not height.
    static engine::Vector2 XZ(const engine::GameObject* g) {
        const engine::Vector3 p = g->transform()->position();
        return {p.x, p.z};
    }
    // Needs a line without stations, since the count must equal i + 1 after each build. The build
    // icon has to stand on the next spot in the list; after the last spot there is none to
    // compare, so the caller checks the icon itself.
    void ExpectSpots(int n, const std::vector<engine::Vector2>& spots) {
        for (size_t i = 0; i < spots.size(); ++i) {
            Build(n, 1);
            const std::vector<ProLine*> s = Line(n)->GetStations();
            ASSERT_EQ(s.size(), i + 1);
            EXPECT_NEAR(XZ(s.back()->gameObject()).x, spots[i].x, 1e-3f) << "line " << n << " station " << i;
            EXPECT_NEAR(XZ(s.back()->gameObject()).y, spots[i].y, 1e-3f) << "line " << n << " station " << i;
            if (i + 1 < spots.size()) {
                ASSERT_TRUE(Line(n)->buildIcon->activeSelf());
                EXPECT_NEAR(XZ(Line(n)->buildIcon.get()).x, spots[i + 1].x, 1e-3f) << "icon after " << i;
                EXPECT_NEAR(XZ(Line(n)->buildIcon.get()).y, spots[i + 1].y, 1e-3f) << "icon after " << i;
            }
        }
    }
    // Goes row by row with x changing fastest. Grid(5.9, 6.5, -4.5, 3.7) starts with (5.9, 6.5),
    // (1.4, 6.5) and (-3.1, 6.5), and its second row begins at (5.9, 10.2).
    static std::vector<engine::Vector2> Grid(float x, float z, float step, float rowZ) {
        std::vector<engine::Vector2> out;
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                out.push_back({x + step * static_cast<float>(c), z + rowZ * static_cast<float>(r)});
        return out;
    }
    // lineNo counts from zero, so 0 means the line that Line(1) returns. The stored level is first
    // set one below the target, which makes any jump arrive as a single step: for 1999 the line
    // goes from 1998.
    void LevelUp(int lineNo, int toLevel) {
        PLDataMgr::Instance->GetProductLineItem(lineNo)->LineLv = toLevel - 1;
        EventCenter::Send<EventDefine::PLLineLvUp>(lineNo, toLevel);
    }
};

TEST_F(LineStationsTest, LinesOneAndSevenFillThreeRowsOfThreeAndRefuseATenth) {
    ExpectSpots(1, Grid(5.9f, 6.5f, -4.5f, 3.7f));
    EXPECT_FALSE(Line(1)->buildIcon->activeSelf());
    // All nine spots are taken, so this tenth build must leave the count at 9.
    Build(1, 1);
    EXPECT_EQ(Line(1)->GetWorkCount(), 9);
    EXPECT_EQ(Line(1)->GetStations().front()->gameObject()->name(), "Prefabs/Building/ProLine1/proLine1_lv1");
    ExpectSpots(7, Grid(-42.5f, 8.63f, -4.0f, 6.0f));
}

TEST_F(LineStationsTest, TheEighthLineUsesItsOwnModelAndSpotsAndIsNeverCounted) {
    ProLine8Mgr* eight = ProLine8Mgr::Instance.get();
    ASSERT_NE(eight, nullptr);
    EXPECT_EQ(eight->lineNum, 11);
    EXPECT_EQ(eight->ClassName(), "ProLine8Mgr");
    for (int i = 0; i < 4; ++i) eight->CreateProLine(true);
    const std::vector<ProLine*> s = eight->GetStations();
    ASSERT_EQ(s.size(), 4u);
    EXPECT_EQ(s[0]->gameObject()->name(), "Prefabs/Building/TestProLine4");
    EXPECT_NEAR(XZ(s[0]->gameObject()).x, -44.2f, 1e-3f);
    // The third station is 9 units along x from the first. The fourth returns to the first one's x
    // and moves 3.7 in z, which starts a second row.
    EXPECT_NEAR(XZ(s[2]->gameObject()).x, -44.2f - 9.0f, 1e-3f);
    EXPECT_NEAR(XZ(s[3]->gameObject()).x, -44.2f, 1e-3f);
    EXPECT_NEAR(XZ(s[3]->gameObject()).y, 24.94f + 3.7f, 1e-3f);
    EventCenter::Send<EventDefine::PLLineLvUp>(11, 24);
    EXPECT_EQ(eight->GetStations().front()->gameObject()->name(), "Prefabs/Building/TestProLine4");
    EXPECT_EQ(BasePLMgr::Instance->GetTotalCount(), 0);
    Build(1, 1);
    Build(2, 1);
    EXPECT_EQ(BasePLMgr::Instance->GetTotalCount(), 2);
}

TEST_F(LineStationsTest, TierRebuildsAtTheirLevelsOnly) {
    Build(1, 2);
    struct Case {
        int level;
        const char* model;
    };
    // The cases run in order on the same two stations: 23 keeps the first model, 24 rebuilds to
    // the second, 25 keeps that, and 1999 rebuilds to the tenth.
    for (const Case& c :
         {Case{23, "proLine1_lv1"}, Case{24, "proLine1_lv2"}, Case{25, "proLine1_lv2"}, Case{1999, "proLine1_lv10"}}) {
        // Kept only for comparing addresses. After a rebuild it no longer points to a live
        // station, so it must not be dereferenced.
        const ProLine* before = Line(1)->GetStations().front();
        LevelUp(0, c.level);
        const std::vector<ProLine*> s = Line(1)->GetStations();
        ASSERT_EQ(s.size(), 2u) << c.level;
        EXPECT_EQ(s[0]->gameObject()->name(), std::string("Prefabs/Building/ProLine1/") + c.model) << c.level;
        const bool rebuilt = c.level == 24 || c.level == 1999;
        EXPECT_EQ(s[0] != before, rebuilt) << c.level;
        // The second station must come back on its own spot, at x = 1.4, whether or not it was
        // rebuilt.
        EXPECT_NEAR(XZ(s[1]->gameObject()).x, 5.9f - 4.5f, 1e-3f) << c.level;
    }
}

TEST_F(LineStationsTest, ARebuildCutsWorkShortSendsTheWalkerBackAndSeatsTheQueueInOrder) {
    Build(1, 2);
    Prisoner* worker = Spawn(Line(1)->waitPoint.get());
    Line(1)->ArrangeWork(worker);
    // Seating is random, so either station may be the one showing work. Requiring workTime to be 0
    // as well makes sure the level-up lands in the middle of his first cycle.
    ASSERT_TRUE(WaitFor(
        [&] {
            return worker->workTime == 0 && Line(1)->GetStations().size() == 2 &&
                   (Line(1)->GetStations()[0]->isShow || Line(1)->GetStations()[1]->isShow);
        },
        10, "the worker works"));
    Prisoner* walker = Spawn(Line(1)->waitPoint.get());
    Line(1)->ArrangeWork(walker); // takes the other station, still walking
    Prisoner* q1 = Spawn(Line(1)->waitPoint.get());
    Prisoner* q2 = Spawn(Line(1)->waitPoint.get());
    Line(1)->ArrangeWork(q1);
    Line(1)->ArrangeWork(q2);
    // Both stations are taken, one by the worker and one by the walker, so q1 and q2 must both be
    // waiting before the level-up.
    ASSERT_EQ(Line(1)->GetWaitPrisonerCount(), 2);
    // Drops the events of the setup, so the counts below cover only the level-up and what follows
    // it.
    Events().clear();

    LevelUp(0, 24);
    EXPECT_EQ(worker->workTime, 1); // the cut-short cycle counts for him ...
    EXPECT_EQ(Count(57), 0);        // ... without a finished event
    EXPECT_EQ(Count(36), 1);        // the walker chooses again (the prisoner manager may queue him here)
    const std::vector<ProLine*> s = Line(1)->GetStations();
    ASSERT_EQ(s.size(), 2u);
    // The new stations are filled from the queue in station order. The walker held a seat before
    // the rebuild but gets no precedence over q1 and q2.
    EXPECT_EQ(s[0]->savePrisoner.get(), q1);
    EXPECT_EQ(s[1]->savePrisoner.get(), q2);
    // Accepts an empty queue as well as one holding the walker, but nobody else may be left in it.
    for (const auto& w : Line(1)->waitPrisoners) EXPECT_EQ(w.get(), walker);
    // Runs past the one-second payment delay, so a payment left over from the cut-short cycle
    // would show up in the count of 14.
    driver.runFor(1.5f);
    EXPECT_EQ(Count(54), 1); // the worker is sent on
    EXPECT_EQ(Count(14), 0); // and the cut-short cycle pays nothing
}

TEST_F(LineStationsTest, ARebuildPaysTheCycleThatFinishedJustBefore) {
    Build(1, 1);
    Prisoner* p = Spawn(Line(1)->waitPoint.get());
    Line(1)->ArrangeWork(p);
    ASSERT_TRUE(WaitFor([&] { return Count(57) == 1; }, 20, "a finished cycle"));
    // The cycle has finished but event 14 has not gone out yet. The level-up has to fall into this
    // gap, so no frame may be run in between.
    ASSERT_EQ(Count(14), 0);
    const std::string before = Wallet();
    LevelUp(0, 24); // within the second before the payment
    // No time has passed since the level-up, so the rebuild itself must have made the payment
    // instead of leaving it to the delay.
    EXPECT_EQ(Count(14), 1);
    // Paid at the new level: the economy heard the level-up first.
    BigInteger expected = BigInteger::TryParse(before).value_or(BigInteger(0));
    expected += BigInteger::FromDouble(PLDataMgr::Instance->GetPLRevenuePerRound(0));
    EXPECT_EQ(Wallet(), expected.ToString());
    EXPECT_EQ(PLDataMgr::Instance->GetLvOfLine(0), 24);
    driver.runFor(1.5f);
    // The original delay has run out by now, and the count staying at 1 shows that the cycle was
    // not paid a second time.
    EXPECT_EQ(Count(14), 1);
}

} // namespace
} // namespace prison
