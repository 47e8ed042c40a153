// Gates: one prisoner's road from a van into the prison, the gate choice and queues, the tutorial hold and boosts.
#include <gtest/gtest.h>

#include "data/state/GameDataMgr.h"
#include "engine/Audio.h"
#include "engine/NavMeshAgent.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/presentation/TextMesh.h"
#include "framework/events/EventCenter.h"
#include "framework/storage/GameGamePlayerPrefsKey.h"
#include "framework/storage/GamePlayerPrefs.h"
#include "framework/text/BigData.h"
#include "world/facilities/Gate.h"
#include "world/facilities/GateMgr.h"
#include "world/prisoners/PrisonTest.h"
#include "world/prisoners/Prisoner.h"
#include "world/prisoners/PrisonerMgr.h"
#include "world/vehicles/CarMgr.h"

namespace prison {
namespace {

using engine::Vector3;

class GateTest : public testing::PrisonTest {};

// From the van's parking to the admission: the gate's processing time and fee are the game
// state's, and the admitted prisoner (no line, no facility open) is sent to his cell.
TEST_F(GateTest, OnePrisonersRoadFromTheVanThroughTheGateIntoThePrison) {
    BuildPrison(1);
    pm->restaurantOpen = pm->infirmaryOpen = pm->vendingMachineOpen = nullptr; // no facility open
    GameDataMgr* data = GameDataMgr::Instance.get();
    ASSERT_NE(data, nullptr);
    data->SetMoney(BigInteger(100));
    events.Record<EventDefine::CarArrivePark, EventDefine::ArrangePrisonToGate, EventDefine::ArriveTheGate,
                  EventDefine::GateFinishedSendToPM, EventDefine::CellPrisonerCountChange,
                  EventDefine::ArrangePrisonToCell>();
    ASSERT_TRUE(WaitFor([&] { return events.Count(EventDefine::ArriveTheGate) == 1; }, 30, "first at the gate"));
    EXPECT_EQ(events.Args<EventDefine::CarArrivePark>().size(), 1u);
    EXPECT_EQ(std::get<0>(events.Args<EventDefine::CarArrivePark>()[0]), 3);
    const double arrived = engine::Time::timeAsDouble();
    Gate* gate = Gates().at(0);
    EXPECT_TRUE(gate->isShow);
    const float expected = data->GetGateTimeOfOnePrison(0);
    ASSERT_GT(expected, 0.0f);
    EXPECT_FLOAT_EQ(gate->showTime, expected);
    ASSERT_TRUE(WaitFor([&] { return events.Count(EventDefine::GateFinishedSendToPM) == 1; }, 30, "gate done"));
    EXPECT_NEAR(engine::Time::timeAsDouble() - arrived, expected, driver.frameSeconds() * 1.01);
    const auto fee = static_cast<long>(data->GetImprisonmentProfit());
    EXPECT_EQ(data->GetPlayerDollars(), BigInteger(100 + fee));
    EXPECT_EQ(pm->currNum, 1);
    EXPECT_EQ(events.Values<EventDefine::CellPrisonerCountChange>().front(), 1);
    EXPECT_GE(events.Count(EventDefine::ArrangePrisonToCell), 1u);
    // The next of the van's three is called from the queue; the gate's sound played.
    EXPECT_TRUE(gate->isOrder);
    ASSERT_TRUE(gm->audioSource && gm->audioSource->playingOneShot());
    EXPECT_NE(gm->audioSource->playingOneShot()->name().find("baoQian"), std::string::npos);
}

// Each finish pays the profit of its own moment and shows it on the gate's label: the same fee
// twice (the label's text replaced in between), then a higher one after a renovation.
TEST_F(GateTest, EachFinishPaysAndShowsTheProfitOfItsMoment) {
    BuildPrison(1);
    pm->restaurantOpen = pm->infirmaryOpen = pm->vendingMachineOpen = nullptr;
    GameDataMgr* data = GameDataMgr::Instance.get();
    ASSERT_NE(data, nullptr);
    Gate* gate = Gates().at(0);
    ASSERT_TRUE(gate->money_up);
    auto* label = gate->money_up->GetComponentInChildren<engine::TextMesh>(true);
    ASSERT_NE(label, nullptr);
    events.Record<EventDefine::GateFinishedSendToPM>();
    const float firstProfit = data->GetImprisonmentProfit();
    for (size_t finish = 1; finish <= 3; ++finish) {
        if (finish == 2) {
            // The label's text replaced between finishes: the words go to the new one.
            engine::GameObject* holder = label->gameObject();
            engine::GameObject::Destroy(label);
            label = holder->AddComponent<engine::TextMesh>();
        }
        if (finish == 3) {
            data->data.jailItem.jailConstructLv += 1;
            ASSERT_NE(data->GetImprisonmentProfit(), firstProfit);
        }
        ASSERT_TRUE(WaitFor([&] { return gate->isShow; }, 60, "in service"));
        label->text.clear();
        const BigInteger before = data->GetPlayerDollars();
        ASSERT_TRUE(WaitFor([&] { return events.Count(EventDefine::GateFinishedSendToPM) == finish; }, 30, "done"));
        const BigInteger fee(data->GetImprisonmentProfit());
        EXPECT_EQ(data->GetPlayerDollars(), before + fee) << "finish " << finish;
        EXPECT_EQ(label->text, BigData::FormatBigInteger(fee, true)) << "finish " << finish;
    }
}

// Free gates first in building order; then the shortest queue, ties to the earlier gate, each
// queue running along +x facing -x; the 10th in a queue stops the vans, and a full queue (15)
// turns the prisoner away.
TEST_F(GateTest, ChoiceQueuesAndTheLimits) {
    BuildPrison(2);
    events.Record<EventDefine::GateWaitPrisonerCountChange, EventDefine::PrisonerLineUpThanCount>();
    const auto gates = Gates();
    ASSERT_EQ(gates.size(), 2u);
    Prisoner* first = NewPrisoner();
    Prisoner* second = NewPrisoner();
    gm->ArrangePrisonToGate(first);
    gm->ArrangePrisonToGate(second);
    EXPECT_TRUE(gates[0]->isOrder && gates[1]->isOrder);
    EXPECT_EQ(first->targetPoint.get(), gates[0]->workPoint.get());
    EXPECT_EQ(second->targetPoint.get(), gates[1]->workPoint.get());

    std::vector<Prisoner*> queued;
    for (int i = 0; i < 30; ++i) {
        queued.push_back(NewPrisoner());
        gm->ArrangePrisonToGate(queued.back());
    }
    ASSERT_EQ(gates[0]->waitPrisoners.size(), 15u);
    ASSERT_EQ(gates[1]->waitPrisoners.size(), 15u);
    EXPECT_EQ(gates[0]->waitPrisoners[0].get(), queued[0]); // ties go to the earlier gate
    EXPECT_EQ(gates[1]->waitPrisoners[0].get(), queued[1]);
    const Vector3 w = gates[0]->waitPoint->transform()->position();
    EXPECT_EQ(queued[0]->targetPoint.get(), gates[0]->waitPoint.get());
    for (size_t i = 1; i < 15; ++i) {
        const Prisoner* p = gates[0]->waitPrisoners[i].get();
        EXPECT_NEAR(p->assignPosition.x, w.x + static_cast<float>(i), 1e-4f);
        EXPECT_NEAR(p->assignPosition.z, w.z, 1e-4f);
        EXPECT_EQ(p->lookDir, "-x");
    }
    EXPECT_FALSE(gm->gateFlag);
    EXPECT_FALSE(cm->gateFlag);
    EXPECT_EQ(events.Values<EventDefine::PrisonerLineUpThanCount>().front(), 1);
    EXPECT_EQ(std::get<1>(events.Args<EventDefine::GateWaitPrisonerCountChange>().back()), 15);

    engine::Ref<Prisoner> turnedAway(NewPrisoner());
    gm->ArrangePrisonToGate(turnedAway.get());
    EXPECT_EQ(gates[0]->waitPrisoners.size() + gates[1]->waitPrisoners.size(), 30u);
    driver.step();
    EXPECT_FALSE(turnedAway);
    EXPECT_EQ(GateMgr::Instance->GetWaitPrisonerCountByGateNum(1), 15);

    // Calling heads up: the vans' gate flag comes back once every queue is below 10.
    for (int k = 0; k < 6; ++k) {
        for (Gate* g : gates) {
            g->isOrder = false;
            g->CheckWaitPrisoners();
        }
    }
    EXPECT_EQ(gates[0]->waitPrisoners.size(), 9u);
    EXPECT_TRUE(gm->gateFlag);
    EXPECT_TRUE(cm->gateFlag);
    EXPECT_EQ(gates[0]->waitPrisoners[0]->targetPoint.get(), gates[0]->waitPoint.get());
    EXPECT_NEAR(gates[0]->waitPrisoners[3]->assignPosition.x, w.x + 3.0f, 1e-4f);
}

// The gate serves only a prisoner at its work point (one reaching its wait point does not
// replace him), and a gate reserved in the frame it is built stays reserved after its start.
TEST_F(GateTest, ServiceOnlyAtTheWorkPointAndFlagsClearedAtCreation) {
    BuildPrison(1);
    events.Record<EventDefine::GateFinishedSendToPM>();
    Gate* gate = Gates().at(0);
    Prisoner* served = NewPrisoner();
    gm->ArrangePrisonToGate(served);
    ASSERT_TRUE(WaitFor([&] { return gate->isShow; }, 20, "processing"));
    Prisoner* waiting = NewPrisoner();
    waiting->ArriveSavePoint = gate->waitPoint;
    gate->ShowImage(waiting);
    EXPECT_EQ(gate->savePrisoner.get(), served);
    ASSERT_TRUE(WaitFor([&] { return events.Count(EventDefine::GateFinishedSendToPM) == 1; }, 20, "done"));
    EXPECT_EQ(events.Values<EventDefine::GateFinishedSendToPM>().front(), served);

    gm->CreateGate();
    Gate* fresh = Gates().at(1);
    gm->ArrangePrisonToGate(NewPrisoner());
    EXPECT_TRUE(fresh->isOrder);
    driver.step();
    EXPECT_TRUE(fresh->isOrder);
}

TEST_F(GateTest, BuildingPlacesGatesAlongZUpToSix) {
    BuildPrison(1);
    for (int i = 0; i < 7; ++i) gm->OnGateBuild(0);
    const auto gates = Gates();
    ASSERT_EQ(gates.size(), 6u);
    for (size_t i = 0; i < gates.size(); ++i) {
        EXPECT_EQ(gates[i]->gateNum, static_cast<int>(i));
        EXPECT_EQ(gates[i]->gameObject()->name(), "Gate_" + std::to_string(i + 1));
        EXPECT_NEAR(gates[i]->transform()->position().z, -3.04f + 4.44f * static_cast<float>(i), 1e-3f);
    }
    for (const auto& wall : gm->GateWall) EXPECT_FALSE(wall->activeSelf());
    EXPECT_EQ(GamePlayerPrefs::GetInt(GameGamePlayerPrefsKey::GateCount), 8);
}

// The tutorial's first prisoner waits at the gate until the guide lets him pass 0.5 s later;
// a gate boost finishes the prisoner in service within 0.1 s.
TEST_F(GateTest, TutorialHoldAndGateBoost) {
    BuildPrison(1, true);
    events.Record<EventDefine::GuideFirstArriveGate, EventDefine::GuideFirstFinishGate,
                  EventDefine::GateFinishedSendToPM>();
    Gate* gate = Gates().at(0);
    Prisoner* first = NewPrisoner();
    gm->ArrangePrisonToGate(first);
    ASSERT_TRUE(WaitFor([&] { return gate->isShow; }, 20, "held"));
    EXPECT_EQ(events.Count(EventDefine::GuideFirstArriveGate), 1u);
    driver.runFor(30);
    EXPECT_EQ(events.Count(EventDefine::GateFinishedSendToPM), 0u);
    EventCenter::Send<EventDefine::GuideResumeGate>();
    auto t = TimeUntil([&] { return events.Count(EventDefine::GateFinishedSendToPM) == 1; }, 5);
    ASSERT_TRUE(t);
    EXPECT_NEAR(*t, 0.5f, driver.frameSeconds() * 1.01f);
    EXPECT_EQ(events.Count(EventDefine::GuideFirstFinishGate), 1u);
    EXPECT_FLOAT_EQ(first->agent->acceleration, 30.0f);

    GamePlayerPrefs::SetInt(GameGamePlayerPrefsKey::Guide_first_stage, 1);
    gm->ArrangePrisonToGate(NewPrisoner());
    ASSERT_TRUE(WaitFor([&] { return gate->isShow; }, 20, "second in service"));
    EventCenter::Send<EventDefine::GateSpeedUp>();
    t = TimeUntil([&] { return events.Count(EventDefine::GateFinishedSendToPM) == 2; }, 5);
    ASSERT_TRUE(t);
    EXPECT_LE(*t, 0.1f + driver.frameSeconds());
    EXPECT_EQ(events.Count(EventDefine::GuideFirstFinishGate), 1u);
}

} // namespace
} // namespace prison
