// Canteen seats, infirmary beds and vending machines: reservation, the activity's time, the free place and the
// hand-back.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "world/facilities/FacilityTest.h"
#include "world/facilities/InfirmaryMgr.h"
#include "world/facilities/RestaurantMgr.h"
#include "world/facilities/VendingMachineMgr.h"

namespace prison {
namespace {

struct Facility {
    const char* name;
    EventDefine arrange, arrive, finished;
    float getUp;            // seconds from the end of the activity to the finished event
    const char* lastAction; // recorded on the prisoner
    std::function<std::vector<FacilityPlace*>()> places;
    std::function<int(const Prisoner&)> visits;
};

template <class Mgr, class Place>
std::vector<FacilityPlace*> placesOf(Mgr* mgr) {
    std::vector<FacilityPlace*> out;
    if (mgr)
        for (Place* p : mgr->gameObject()->template GetComponentsInChildren<Place>()) out.push_back(p);
    return out;
}

const Facility kFacilities[] = {
    {"Canteen", EventDefine::ArrangePrisonToRestaurant, EventDefine::ArriveTheRestaurant,
     EventDefine::RestaurantFinishedSendToPM, 3.0f, "Restaurant",
     [] { return placesOf<RestaurantMgr, RestaurantSeat>(RestaurantMgr::Instance.get()); },
     [](const Prisoner& p) { return p.eatTime; }},
    {"Infirmary", EventDefine::ArrangePrisonToInfirmary, EventDefine::ArriveTheInfirmary,
     EventDefine::InfirmaryFinishedSendToPM, 4.5f, "Infirmary",
     [] { return placesOf<InfirmaryMgr, InfirmaryBed>(InfirmaryMgr::Instance.get()); },
     [](const Prisoner& p) { return p.cureTime; }},
    {"VendingMachine", EventDefine::ArrangePrisonToVendingMachine, EventDefine::ArriveTheVendingMachine,
     EventDefine::VendingMachineFinishedSendToPM, 0.0f, "VendingMachine",
     [] { return placesOf<VendingMachineMgr, VendingMachine>(VendingMachineMgr::Instance.get()); },
     [](const Prisoner& p) { return p.shoppingTime; }},
};

class FacilityPlaceTest : public testing::FacilityTest, public ::testing::WithParamInterface<Facility> {};

// The place is reserved at once, the activity lasts the place's time from the arrival, the
// place is free in the frame it ends, and the prisoner is handed back after the get-up delay
// with his visit counted (a shopper in the next frame).
TEST_P(FacilityPlaceTest, APlaceKeepsItsTiming) {
    const Facility& f = GetParam();
    for (EventDefine e : {f.arrive, f.finished}) events->Watch(e);
    Prisoner* p = NewPrisoner();
    ASSERT_NE(p, nullptr);
    EventCenter::Broadcast(f.arrange, p);
    FacilityPlace* place = nullptr;
    for (FacilityPlace* candidate : f.places())
        if (candidate->isOrder) place = candidate;
    ASSERT_NE(place, nullptr) << "no place reserved";
    EXPECT_EQ(p->targetPoint.get(), place->workPoint.get());

    ASSERT_TRUE(WaitFor([&] { return events->Count(f.arrive, p) > 0; }, 20, "the arrival"));
    driver.step();
    EXPECT_TRUE(place->isShow);
    EXPECT_EQ(place->savePrisoner.get(), p);
    const double arrived = *events->FirstTime(f.arrive, p);
    ASSERT_TRUE(WaitFor([&] { return !place->isOrder; }, 20, "the place free again"));
    const double freed = engine::Time::timeAsDouble();
    EXPECT_NEAR(freed - arrived, place->showTime, 0.1);
    EXPECT_EQ(f.visits(*p), 1);
    EXPECT_EQ(p->lastActionType, f.lastAction);

    ASSERT_TRUE(WaitFor([&] { return events->Count(f.finished, p) > 0; }, 10, "the hand-back"));
    EXPECT_NEAR(*events->FirstTime(f.finished, p) - freed, f.getUp, 0.1);
    EXPECT_EQ(events->Count(f.finished, p), 1);
}

INSTANTIATE_TEST_SUITE_P(Facilities, FacilityPlaceTest, ::testing::ValuesIn(kFacilities),
                         [](const auto& info) { return std::string(info.param.name); });

// Seats and beds drew their time once, within their bounds; every use lasts that long.
using FacilitiesTest = testing::FacilityTest;

TEST_F(FacilitiesTest, SeatsAndBedsDrewTheirTimesWithinTheirBounds) {
    const auto seats = RestaurantMgr::Instance->gameObject()->GetComponentsInChildren<RestaurantSeat>();
    const auto beds = InfirmaryMgr::Instance->gameObject()->GetComponentsInChildren<InfirmaryBed>();
    ASSERT_FALSE(seats.empty());
    ASSERT_FALSE(beds.empty());
    for (const RestaurantSeat* s : seats) {
        EXPECT_GE(s->showTime, 9.0f);
        EXPECT_LE(s->showTime, 12.0f);
    }
    for (const InfirmaryBed* b : beds) {
        EXPECT_GE(b->showTime, 6.0f);
        EXPECT_LE(b->showTime, 10.0f);
    }
    EXPECT_EQ(RestaurantMgr::Instance->GetSeatCount(), static_cast<int>(seats.size()));
    EXPECT_EQ(InfirmaryMgr::Instance->GetBedCount(), static_cast<int>(beds.size()));
}

// With every place reserved a request leaves the prisoner where he is.
TEST_F(FacilitiesTest, EveryPlaceReservedSendsNobody) {
    for (InfirmaryBed* b : InfirmaryMgr::Instance->gameObject()->GetComponentsInChildren<InfirmaryBed>())
        b->isOrder = true;
    Prisoner* p = NewPrisoner();
    EventCenter::Send<EventDefine::ArrangePrisonToInfirmary>(p);
    EXPECT_FALSE(p->targetPoint);
    EXPECT_FALSE(PrisonerMgr::Instance->infirmaryOpen && PrisonerMgr::Instance->infirmaryOpen());
}

} // namespace
} // namespace prison
