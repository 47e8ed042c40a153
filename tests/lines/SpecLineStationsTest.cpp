// A special line's stations: the rows of lines 1 to 3, line 4's pairs and display, tier rebuilds, the level-up order.
#include <gtest/gtest.h>

#include "data/economy/PLDataMgr.h"
#include "data/state/GameDataMgr.h"
#include "engine/Transform.h"
#include "engine/presentation/Renderer.h"
#include "engine/presentation/TextMesh.h"
#include "framework/singletons/PoolMgr.h"
#include "framework/text/BigInteger.h"
#include "lines/SpecLinesTest.h"
#include "lines/SpecProLine1Mgr.h"
#include "support/GameTest.h"
#include "world/prisoners/Prisoner.h"

namespace prison {
namespace {

using engine::Vector3;

// Checks where special lines put their stations and what a level-up does to them. The tests build
// stations through BuildSpec and compare positions with a station already standing, so the layout
// is checked as offsets and not as fixed places. A level-up that opens a tier replaces room and
// stations in place, releases the prisoners, pays the batch once and starts a new cool-down. The
// last test does without the layout and creates the managers itself, because the order in which
// they are made matters there.
class SpecLineStationsTest : public testing::SpecLinesTest {
protected:
    std::vector<Vector3> positions(int n) {
        std::vector<Vector3> out;
        for (SpecProLine* s : Spec(n)->GetStations()) out.push_back(s->transform()->position());
        return out;
    }
};

// Compares the place on the floor alone; the height y is left out.
void expectAt(const Vector3& p, float x, float z, const char* what) {
    EXPECT_NEAR(p.x, x, 1e-3f) << what;
    EXPECT_NEAR(p.z, z, 1e-3f) << what;
}

TEST_F(SpecLineStationsTest, LinesOneToThreeStandInTwoRowsOfThreeAndStopAtSix) {
    BuildSpec(2, 6);
    const std::vector<Vector3> at = positions(2);
    ASSERT_EQ(at.size(), 6u);
    const float x = at[0].x, z = at[0].z;
    // Offsets from the first station: each place in a row is 4 lower in x, and the second row lies
    // 4.5 further in z. Index 4 is therefore the middle of the second row, at x - 4, z + 4.5.
    const float expected[6][2] = {{x, z}, {x - 4, z}, {x - 8, z}, {x, z + 4.5f}, {x - 4, z + 4.5f}, {x - 8, z + 4.5f}};
    for (size_t i = 0; i < 6; ++i) expectAt(at[i], expected[i][0], expected[i][1], "station");
    EXPECT_FALSE(Spec(2)->buildIcon->activeSelf());
    EventCenter::Send<EventDefine::PLNumAdd>(5);
    EXPECT_EQ(Spec(2)->GetWorkCount(), 6);
    EXPECT_EQ(Spec(2)->SPLRoom->name(), "Prefabs/Building/SpecProLine2/SpecRoom2_Lv1");
    EXPECT_TRUE(Spec(2)->proLineName->activeSelf());
}

TEST_F(SpecLineStationsTest, LineFourAlternatesItsRowsLookPointsAndShowsTheCount) {
    SpecProLineMgr* line = Spec(4);
    const Vector3 look1 = line->lookPoint1->transform()->position();
    const Vector3 look2 = line->lookPoint2->transform()->position();
    for (int count = 1; count <= 6; ++count) {
        // Adds one station per pass, so the display is read at every count from 1 to 6 and not
        // just at the end.
        BuildSpec(4, 1);
        ASSERT_EQ(line->GetWorkCount(), count);
        EXPECT_TRUE(line->displayScreen->activeSelf());
        EXPECT_EQ(Get<engine::TextMesh>("SpecProLine4Mgr/displayScreen/Text")->text, std::to_string(count));
    }
    const std::vector<Vector3> at = positions(4);
    const float x = at[0].x, z = at[0].z;
    const float expected[6][2] = {{x, z},        {x - 15, z},       {x, z + 4.5f}, {x - 15, z + 4.5f},
                                  {x, z + 9.0f}, {x - 15, z + 9.0f}};
    std::vector<SpecProLine*> stations = line->GetStations();
    for (size_t i = 0; i < 6; ++i) {
        expectAt(at[i], expected[i][0], expected[i][1], "station");
        const Vector3 look = stations[i]->GetLookPoint();
        // The side follows the index: stations at x look to lookPoint1, those at x - 15 to
        // lookPoint2.
        expectAt(look, (i % 2 == 0 ? look1 : look2).x, (i % 2 == 0 ? look1 : look2).z, "look position");
    }
    EXPECT_FALSE(line->buildIcon->activeSelf());
}

TEST_F(SpecLineStationsTest, LineFourHidesItsBallsWhileTheBatchWorksAndFacesEachPrisonerToHisLookPosition) {
    BuildSpec(4, 2);
    ASSERT_TRUE(WaitOpen(4));
    std::vector<Prisoner*> seated = Seat(4, 2);
    ASSERT_TRUE(WaitFor([&] { return Spec(4)->isWorking; }, 5, "the batch starts"));
    auto ball = [&](int i) {
        return Spec(4)
            ->GetStations()[static_cast<size_t>(i)]
            ->transform()
            ->Find("lanqiu")
            ->gameObject()
            ->GetComponent<engine::Renderer>();
    };
    EXPECT_FALSE(ball(0)->visible());
    EXPECT_FALSE(ball(1)->visible());
    for (size_t i = 0; i < 2; ++i) {
        Vector3 to = Spec(4)->GetStations()[i]->GetLookPoint() - seated[i]->transform()->position();
        to.y = 0;
        const Vector3 facing = seated[i]->transform()->forward();
        // The cross product is 0 when the prisoner faces along the line to his look position; the
        // tolerance grows with the distance, so it stands for the same small angle everywhere. It
        // is also 0 when he faces exactly away, which is why the dot product below has to be
        // positive.
        EXPECT_NEAR((facing.x * to.z - facing.z * to.x), 0.0f, 1e-2f * to.magnitude()) << i;
        EXPECT_GT(facing.x * to.x + facing.z * to.z, 0.0f) << i;
    }
    ASSERT_TRUE(WaitFor([&] { return Count(14) == 1; }, 200, "the batch ends"));
    EXPECT_TRUE(ball(0)->visible());
    EXPECT_TRUE(ball(1)->visible());
}

TEST_F(SpecLineStationsTest, ABuildIconStandsWhereTheNextStationWill) {
    BuildSpec(1, 3);
    const std::vector<Vector3> at = positions(1);
    ASSERT_TRUE(Spec(1)->buildIcon->activeSelf());
    // Three stations fill the first row, so the fourth place opens the second one: back by 8 in x
    // from the third station and 4.5 further in z. Once it is built, the icon moves 4 along the
    // same row.
    expectAt(Spec(1)->buildIcon->transform()->position(), at[2].x + 8, at[2].z + 4.5f, "icon");
    BuildSpec(1, 1);
    expectAt(Spec(1)->buildIcon->transform()->position(), positions(1)[3].x - 4, positions(1)[3].z, "icon");
}

TEST_F(SpecLineStationsTest, ATierLevelRebuildsInPlaceHandsPrisonersBackPaysOnceAndCoolsAgain) {
    BuildSpec(1, 3);
    ASSERT_TRUE(WaitOpen(1));
    const std::vector<Vector3> before = positions(1);
    // One station's prisoner walks there from afar; the other two have arrived.
    Seat(1, 2);
    ASSERT_TRUE(WaitFor([&] { return Spec(1)->readyNum == 2; }, 5, "two arrivals"));
    SpecProLine* last = Spec(1)->GetStations().back();
    Prisoner* walking = Spawn(Spec(1)->GetStations().front()->workPoint.get());
    // Ordered by hand: the third station now holds a prisoner who has not arrived, and the batch
    // can't start because readyNum stays at 2.
    last->isOrder = true;
    last->savePrisoner = engine::Ref<Prisoner>(walking);
    // A baseline, so that just the events 36 sent by the rebuild are counted below.
    const int rerouted = Count(36);

    // The stored level is put one below the announced 49, the level at which the third model
    // appears.
    PLDataMgr::Instance->GetProductLineItem(2)->LineLv = 48;
    EventCenter::Send<EventDefine::PLLineLvUp>(2, 49);
    EXPECT_EQ(Spec(1)->lineLevel, 49);
    // The stations are asked for again because the rebuild replaces them; pointers taken before
    // the event, such as last, no longer belong to the line's stations.
    const std::vector<SpecProLine*> now = Spec(1)->GetStations();
    ASSERT_EQ(now.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(now[i]->gameObject()->name(), "Prefabs/Building/SpecProLine1/SpecPL1_lv3");
        expectAt(now[i]->transform()->position(), before[i].x, before[i].z, "rebuilt station");
        EXPECT_FALSE(now[i]->isOrder);
    }
    EXPECT_EQ(Spec(1)->SPLRoom->name(), "Prefabs/Building/SpecProLine1/SpecRoom1_Lv3");
    EXPECT_EQ(Count(36), rerouted + 3); // nobody worked yet: all three are handed back
    // The batch had not started, yet the rebuild pays it, and once for the line rather than once
    // per station.
    EXPECT_EQ(Count(14), 1);
    EXPECT_TRUE(Spec(1)->isCooling);
    EXPECT_FLOAT_EQ(Spec(1)->tempTime, 0.0f);
    EXPECT_EQ(Spec(1)->readyNum, 0);

    // A level that opens no tier only moves the icon.
    EventCenter::Send<EventDefine::PLLineLvUp>(2, 50);
    // The same object as before shows that no rebuild took place, and the unchanged count that
    // nothing was paid again.
    EXPECT_EQ(Spec(1)->GetStations().front(), now.front());
    EXPECT_EQ(Count(14), 1);
}

TEST_F(SpecLineStationsTest, ARebuildReleasesWorkingPrisonersAsAtANormalEnd) {
    BuildSpec(1, 2);
    ASSERT_TRUE(WaitOpen(1));
    std::vector<Prisoner*> seated = Seat(1, 2);
    ASSERT_TRUE(WaitFor([&] { return Spec(1)->isWorking; }, 5, "the batch starts"));
    // Level 24 opens the second model, so the level-up below rebuilds the line in the middle of a
    // running batch.
    PLDataMgr::Instance->GetProductLineItem(2)->LineLv = 23;
    EventCenter::Send<EventDefine::PLLineLvUp>(2, 24);
    EXPECT_EQ(Count(14), 1);
    EXPECT_FALSE(Spec(1)->isWorking);
    // A batch cut short counts as done work: workTime rises and the line is noted as the last
    // action. Prisoners who have not begun are sent on by event 36 instead.
    EXPECT_EQ(seated[0]->workTime, 1);
    EXPECT_EQ(seated[0]->lastActionType, "SpecProLine1Mgr");
    // The reports are read after a delay, not straight after the event; on a normal line, too, the
    // prisoner is handed back 0.5 s after the end.
    driver.runFor(0.6f);
    EXPECT_EQ(Reports(), 2);
    // One timer for each of the two stations, so the rebuild left none of them out of the pool.
    EXPECT_EQ(PoolMgr::getInstance()->GetPoolSize(SpecProLine::kTimerPath), 2);
}

TEST_F(SpecLineStationsTest, LineOneDressesItsBatchByModelAndGivesTheClothesBack) {
    BuildSpec(1, 3);
    ASSERT_TRUE(WaitOpen(1));
    std::vector<Prisoner*> seated = Seat(1, 3);
    ASSERT_TRUE(WaitFor([&] { return Spec(1)->isWorking; }, 5, "the batch starts"));
    // The texture of the first skinned renderer stands for the clothes, inactive children
    // included. A prisoner without one gives an empty string.
    auto clothes = [](Prisoner* p) {
        for (auto* r : p->gameObject()->GetComponentsInChildren<engine::Renderer>(true))
            if (r->skinned) return r->material.mainTexture;
        return std::string();
    };
    for (Prisoner* p : seated) {
        const std::string& name = p->gameObject()->name();
        // Searches inside the object's name, so text around the model's name does not matter.
        // Models 01 and 02 get the first outfit, the rest the second.
        const bool pair1 =
            name.find("JY_qiufan_01") != std::string::npos || name.find("JY_qiufan_02") != std::string::npos;
        EXPECT_EQ(clothes(p), pair1 ? "textures/JY_xizao_01" : "textures/JY_xizao_02") << name;
    }
    ASSERT_TRUE(WaitFor([&] { return Count(14) == 1; }, 50, "the batch ends"));
    // By the time of the payment each prisoner wears his own clothes again.
    for (Prisoner* p : seated) EXPECT_EQ(clothes(p), p->initialClothes);
}

// The line made before the economy still hears the level-up after it: the batch that a tier
// rebuild pays is priced at the new level.
class SpecLevelUpOrderTest : public testing::GameTest {};

TEST_F(SpecLevelUpOrderTest, TheRebuildsBatchIsPricedAtTheNewLevelWithTheLineMadeFirst) {
    using engine::GameObject;
    // The order of these four lines is what the test is about. The line exists before PLDataMgr,
    // so if listeners were called simply in the order of creation, the line would rebuild and pay
    // before the economy knew the new level.
    GameObject::Create("PoolMgr")->AddComponent<PoolMgr>();
    SpecProLine1Mgr* line = GameObject::Create("SpecProLine1Mgr")->AddComponent<SpecProLine1Mgr>();
    GameObject::Create("GameDataMgr")->AddComponent<GameDataMgr>();
    GameObject::Create("PLDataMgr")->AddComponent<PLDataMgr>();
    driver.step();
    PLDataMgr* economy = PLDataMgr::Instance.get();
    ASSERT_NE(economy, nullptr);
    ProductLineItem item;
    item.LineNo = 2;
    item.BSpecial = true;
    item.LineLv = 23;
    economy->data.m_productLineDic.Set(2, item);
    // The item was written straight into the economy's data, so its profit is refreshed here
    // before the revenue at level 23 is read.
    economy->refreshProfitForLine(2);
    line->Init();
    line->CreateProLine(true);
    ASSERT_EQ(line->GetWorkCount(), 1);
    const double at23 = economy->GetPLRevenuePerRound(2);
    const BigInteger before = GameDataMgr::Instance->GetPlayerDollars();

    EventCenter::Send<EventDefine::PLLineLvUp>(2, 24);
    const double at24 = economy->GetPLRevenuePerRound(2);
    // If both levels paid the same, the wallet could not tell which price was used. The converted
    // values are compared because two different doubles may still give the same whole payment.
    ASSERT_NE(BigInteger::FromDouble(at23).ToString(), BigInteger::FromDouble(at24).ToString());
    // The line has one station, so the rebuild pays a single share, though no prisoner was sent to
    // it.
    BigInteger expected = before;
    expected += BigInteger::FromDouble(at24);
    EXPECT_EQ(GameDataMgr::Instance->GetPlayerDollars().ToString(), expected.ToString());
    EXPECT_EQ(line->GetStations().front()->gameObject()->name(), "Prefabs/Building/SpecProLine1/SpecPL1_lv2");
}

} // namespace
} // namespace prison
