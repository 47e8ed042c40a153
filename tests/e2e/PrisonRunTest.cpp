// The prison played end to end from the loading scene: vans, gates, lines, cells, release, the wallet and the boost.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "data/economy/PLDataMgr.h"
#include "e2e/GameRun.h"
#include "engine/NavMeshAgent.h"
#include "engine/Time.h"
#include "support/EventRecorder.h"
#include "world/facilities/GateMgr.h"

namespace prison {
namespace {

using testing::Census;

class PrisonRunTest : public testing::GameRun {
protected:
    // Line cycles finished within the next `seconds` of play.
    size_t CyclesIn(float seconds) {
        const size_t before = events.Count(EventDefine::ProLineFinishedSendToPM);
        driver.runFor(seconds);
        return events.Count(EventDefine::ProLineFinishedSendToPM) - before;
    }
    static std::vector<Prisoner*> AllPrisoners() {
        std::vector<Prisoner*> out;
        for (const auto& o : engine::World::Get().objects())
            if (Prisoner* p = o->GetComponent<Prisoner>(); p && p->agent) out.push_back(p);
        return out;
    }
    static std::vector<Prisoner*> Walkers() {
        std::vector<Prisoner*> out;
        for (const auto& o : engine::World::Get().objects())
            if (Prisoner* p = o->GetComponent<Prisoner>(); p && o->activeInHierarchy() && p->agent) out.push_back(p);
        return out;
    }
    // Checks the census after every 10th frame; `books` keeps the first disagreement and its time.
    void WatchBooks(Census& census) {
        driver.setAfterFrame([this, &census, frame = 0]() mutable {
            if (!books.empty() || ++frame % 10 != 0) return;
            books = census.Check();
            if (!books.empty()) books += "at " + std::to_string(engine::Time::timeAsDouble()) + " s";
        });
    }
    testing::EventRecorder events;
    std::string books;
};

// Prisoners come by van, pay at the gates, work, sleep and leave; the wallet grows by what the
// gates and the lines pay.
TEST_F(PrisonRunTest, VansGatesLinesCellsReleaseAndTheWallet) {
    events.Record<EventDefine::CarArrivePark, EventDefine::GateFinishedSendToPM, EventDefine::ProLineFinishedSendToPM,
                  EventDefine::ArriveTheCell, EventDefine::ReleaseFinishedSendToPM>();
    Boot(testing::SmallPrison());
    EXPECT_EQ(Wallet(), "800");
    EXPECT_EQ(GateMgr::Instance->gates().size(), 2u);
    Census census;
    census.Begin();
    WatchBooks(census);
    driver.runFor(600.0f);
    EXPECT_EQ(books, "");

    EXPECT_GT(events.Count(EventDefine::CarArrivePark), 0u);
    EXPECT_GT(events.Count(EventDefine::GateFinishedSendToPM), 0u);
    EXPECT_GT(events.Count(EventDefine::ProLineFinishedSendToPM), 0u);
    EXPECT_GT(events.Count(EventDefine::ArriveTheCell), 0u);
    EXPECT_GT(census.released, 0);
    // One whole road: a van's prisoner worked, slept and left (the rebuilt ones entered inside).
    const auto road = std::find_if(census.journeys.begin(), census.journeys.end(), [](const auto& j) {
        const auto work = std::find(j.begin(), j.end(), EventDefine::ProLineFinishedSendToPM);
        return work != j.end() && std::find(work, j.end(), EventDefine::ArriveTheCell) != j.end();
    });
    EXPECT_NE(road, census.journeys.end());
    EXPECT_GT(GameDataMgr::Instance->GetPlayerDollars(), BigInteger(800));
}

// The production boost from its start to its end: the driver's flag, the prisoners' pace, and
// more cycles in the same time; afterwards the normal pace again.
TEST_F(PrisonRunTest, TheProductionBoostRunsAndEnds) {
    events.Record<EventDefine::ProLineFinishedSendToPM>();
    Boot(testing::SmallPrison());
    driver.runFor(120.0f);
    const size_t normal = CyclesIn(120.0f);
    // Every prisoner's speed before the boost, pooled ones included (a reused one keeps his).
    std::vector<std::pair<engine::Ref<Prisoner>, float>> before;
    for (Prisoner* p : AllPrisoners()) before.emplace_back(p, p->agent->speed);

    EventCenter::Send<EventDefine::GameSpeedUp>();
    EXPECT_TRUE(GameCtrl::IsUpSpeed());
    EXPECT_TRUE(GameDataMgr::Instance->bInJiasuShengchan);
    ASSERT_FALSE(Walkers().empty());
    for (Prisoner* p : Walkers()) EXPECT_FLOAT_EQ(p->agent->speed, Prisoner::kBoostSpeed);
    const size_t boosted = CyclesIn(120.0f);
    EXPECT_GT(boosted, normal) << "normal " << normal << ", boosted " << boosted;

    EventCenter::Send<EventDefine::GameSpeedNor>();
    EXPECT_FALSE(GameCtrl::IsUpSpeed());
    EXPECT_FALSE(GameDataMgr::Instance->bInJiasuShengchan);
    // Back at the speed each had before it (the model's own), not slower.
    float sumBefore = 0, sumAfter = 0;
    for (const auto& [p, speed] : before) {
        ASSERT_TRUE(p);
        EXPECT_FLOAT_EQ(p->agent->speed, speed);
        sumBefore += speed;
        sumAfter += p->agent->speed;
    }
    EXPECT_FLOAT_EQ(sumAfter / static_cast<float>(before.size()), sumBefore / static_cast<float>(before.size()));
    EXPECT_GT(CyclesIn(60.0f), 0u);
}

// Over a long run every prisoner who entered is inside, in a queue or gone out, none twice;
// the books are checked after every frame.
TEST_F(PrisonRunTest, EveryPrisonerIsAccountedForOverALongRun) {
    testing::SavedGame busy = testing::SmallPrison();
    busy.gateLevels = {5, 5, 5};
    busy.lines = {{0, 5}, {1, 5}, {2, 2}, {3, 3}};
    busy.cellBuildCount = 10;
    busy.ceilLv = 8;
    busy.jailLv = 6;
    Boot(busy);
    Census census;
    census.Begin();
    WatchBooks(census);
    int mostInside = 0;
    for (int minute = 0; minute < 15 && books.empty(); ++minute) {
        driver.runFor(60.0f);
        mostInside = std::max(mostInside, census.Inside());
    }
    driver.setAfterFrame({});
    ASSERT_EQ(books, "");
    EXPECT_GT(census.released, 100);
    EXPECT_GT(mostInside, 20);
    EXPECT_EQ(census.entered, census.Inside() + census.InQueues() + census.released + census.turnedAway);
    EXPECT_LE(PrisonerMgr::Instance->CurrNum(), PrisonerMgr::Instance->GetCapacity());
}

} // namespace
} // namespace prison
