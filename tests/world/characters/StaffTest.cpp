// The office's tap routing and the staff walkers' chains of points.
#include <gtest/gtest.h>

#include "data/points/Point.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "framework/events/EventCenter.h"
#include "support/GameTest.h"
#include "ui/PrisonScreens.h"
#include "world/characters/Policeman.h"
#include "world/characters/PrisonGuard1.h"
#include "world/facilities/OfficeMgr.h"

namespace prison {
namespace {

using engine::Vector3;

// Builds small scenes by hand and runs the driver to see which panel an office tap opens after a
// series of events, and how two kinds of walker follow linked points. Chain lays out the points
// and links them through nextPoint; whether the last one links back decides if a walker circles or
// stops. Components act only as the driver advances, so time has to pass between setting up a
// scene and checking it.
class StaffTest : public testing::GameTest {
protected:
    // Points along x at z = 0, linked in order; the last links to the first when `loop`.
    std::vector<Point*> Chain(std::initializer_list<float> xs, bool loop) {
        std::vector<Point*> pts;
        for (float x : xs) {
            engine::GameObject* g = engine::GameObject::Create("P" + std::to_string(pts.size()));
            g->transform()->setPosition(Vector3(x, 0, 0));
            pts.push_back(g->AddComponent<Point>());
        }
        // Writing i + 1 < size avoids size - 1, which would wrap round to a huge number for an
        // empty list. The last point gets no link here.
        for (size_t i = 0; i + 1 < pts.size(); ++i) pts[i]->nextPoint = engine::Ref<Point>(pts[i + 1]);
        // A loop needs at least one point, since back and front are read without a check.
        if (loop) pts.back()->nextPoint = engine::Ref<Point>(pts.front());
        return pts;
    }
};

TEST_F(StaffTest, OfficeTapFollowsTheLastEvents) {
    using E = EventDefine;
    struct Case {
        std::vector<E> events;
        const char* opened;
    } cases[] = {
        {{}, "ShowProductLineMgrPanel"},
        {{E::PLTotalDoubleThanPrisoner}, "ShowYinShouPanel"},
        {{E::PLTotalDoubleThanPrisoner, E::ProLineWaitCountGT10}, "ShowProductLineMgrPanel"},
        {{E::PLTotalDoubleThanPrisoner, E::ProLineWaitCountGT10, E::ProLineWaitCountEQ10}, "ShowYinShouPanel"},
        {{E::ProLineWaitCountGT10, E::PLTotalDoubleThanPrisoner, E::PLTotalNotDoubleThanPrisoner},
         "ShowProductLineMgrPanel"},
    };
    // Two conditions decide the panel: ShowYinShouPanel opens while the total is double and the
    // waiting count is not above 10. GT10 therefore hides it, EQ10 brings it back with the total
    // still remembered, and the not-double event ends it.
    for (const Case& c : cases) {
        // Without the reset, requests from earlier cases would add up and the check for exactly
        // one would fail.
        testing::ResetProcessState();
        OfficeMgr* office = engine::GameObject::Create("OfficeMgr")->AddComponent<OfficeMgr>();
        driver.step(); // listeners from its start
        for (E e : c.events) {
            // Send takes the event as a template argument, which must be known at compile time, so
            // the listed value is mapped to a fixed call. A new event in the table needs its own
            // case, or it is sent as EQ10.
            switch (e) {
            case E::PLTotalDoubleThanPrisoner: EventCenter::Send<E::PLTotalDoubleThanPrisoner>(); break;
            case E::PLTotalNotDoubleThanPrisoner: EventCenter::Send<E::PLTotalNotDoubleThanPrisoner>(); break;
            case E::ProLineWaitCountGT10: EventCenter::Send<E::ProLineWaitCountGT10>(); break;
            default: EventCenter::Send<E::ProLineWaitCountEQ10>(); break;
            }
        }
        OfficeMgr::Instance->OnClickOfficeArea();
        ASSERT_EQ(screens::requests().size(), 1u);
        EXPECT_EQ(screens::requests()[0], c.opened) << c.events.size();
        (void)office;
    }
}

// A closed chain keeps the guard going round, pausing waitTime at each point.
TEST_F(StaffTest, PatrolLoopWaitsAtEveryPoint) {
    std::vector<Point*> pts = Chain({0, 1.5f}, true);
    engine::GameObject* g = engine::GameObject::Create("Guard");
    PrisonGuard1* guard = g->AddComponent<PrisonGuard1>();
    guard->waitTime = 1;
    guard->targetPoint = engine::Ref<Point>(pts[0]);
    std::vector<const Point*> visits;
    for (int k = 0; k < 4; ++k) {
        ASSERT_TRUE(driver.runUntil([&] { return !guard->isMoving; }, 20)) << k; // starts up to 20 off along z
        // At a stop targetPoint is still the point just reached, which the distance check below
        // confirms.
        visits.push_back(guard->targetPoint.get());
        EXPECT_LE(Vector3::Distance(g->transform()->position(), visits.back()->transform()->position()), 0.2f);
        driver.runFor(0.9f);
        EXPECT_FALSE(guard->isMoving) << "waits " << k;
        // With waitTime at 1, the guard must stand for 0.9 and leave within the next 0.3. Waiting
        // for the departure also keeps the next round from counting this same stop again.
        ASSERT_TRUE(driver.runUntil([&] { return guard->isMoving; }, 0.3f)) << k;
    }
    EXPECT_EQ(visits, (std::vector<const Point*>{pts[0], pts[1], pts[0], pts[1]}));
}

// An open chain: the walker stops at its last point and keeps it as its target.
TEST_F(StaffTest, OpenChainStopsTheWalkerAtItsEnd) {
    std::vector<Point*> pts = Chain({0, 1, 2}, false);
    engine::GameObject* g = engine::GameObject::Create("Policeman");
    Policeman* cop = g->AddComponent<Policeman>();
    cop->tempTime = 0.5f;
    cop->setNextPoint(pts[0]);
    // The time has to cover the way to the first point, two legs of length 1 and any pauses;
    // stopping early at a middle point would fail the target check.
    driver.runFor(6.0f);
    EXPECT_FALSE(cop->isMoving);
    EXPECT_EQ(cop->targetPoint.get(), pts[2]);
    EXPECT_LE(Vector3::Distance(g->transform()->position(), pts[2]->transform()->position()), 0.1f);
}

} // namespace
} // namespace prison
