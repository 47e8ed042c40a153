// The fight: the outcome of an approach, its consequence, the squad's power and the shuffled options.
#include <set>

#include <gtest/gtest.h>

#include "data/state/GameDataMgr.h"
#include "engine/ui/Image.h"
#include "incidents/ChildLookup.h"
#include "incidents/IncidentSceneFixture.h"
#include "incidents/fight/FightManger.h"
#include "incidents/model/DebuffMgr.h"
#include "incidents/model/TwDataMgr.h"
#include "incidents/model/TwTables.h"
#include "incidents/ui/JailerOrAchievementPanel.h"
#include "incidents/ui/TwFightingPanel.h"
#include "world/characters/SpecPG.h"

namespace prison::testing {
namespace {

// Plays the fight against an incident at two levels: the numbers alone, through the fight
// manager's power and outcome functions, and the whole confrontation, through a live fight panel
// whose choice applies a cash loss, a line penalty or an achievement. The squad's power, the power
// needed and the incident row are shared fields of the fight manager, so a test writes them before
// it asks for an outcome. Power times the factor of the chosen approach is what decides. Other
// tests load guards and advance frames, because waiting, following and going back to patrol take
// game time.
class FightTest : public IncidentSceneTest {
protected:
    void SetUp() override {
        IncidentSceneTest::SetUp();
        fm = FightManger::Instance();
        DebuffMgr::Inse()->Init();
    }
    const EvtCell& row(int id) const { return TwDataMgr::Inse()->GetEvtCell(id); }
    // The incident type travels to the panel as an int inside std::any. A panel that did not come
    // up yields null, which the tests assert against before using it.
    TwFightingPanel* openPanel(int type) {
        NewUIManger::Instance()->ShowUI(UITw::TwFightingPanel, {std::any(type)});
        engine::GameObject* go = NewUIManger::Instance()->Live(UITw::TwFightingPanel);
        return go ? go->GetComponent<TwFightingPanel>() : nullptr;
    }
    // Writes the three inputs of an outcome straight into the fight manager, with no guards
    // loaded. curCell keeps a pointer to the table's own row, not a copy.
    void squad(float power, float need, int type) {
        fm->nowFigher = power;
        fm->needFighVar = need;
        fm->curCell = &row(type);
    }
    FightManger* fm = nullptr;
};

// Row 1 has the influences 0.9, 1.1 and 1.5. A power of 100 against 100 thus gives 90 (lose), 110
// (win) and 150 (win), while 50 gives 45 (accident) with approach 1 and 75 (lose) with approach 3.
TEST_F(FightTest, OutcomesOfTheApproaches) {
    struct Case {
        float power, need;
        int approach;
        TwFightEnd end;
    } cases[] = {{100, 100, 1, TwFightEnd::Lose}, {100, 100, 2, TwFightEnd::Win},
                 {100, 100, 3, TwFightEnd::Win},  {50, 100, 1, TwFightEnd::Accident},
                 {50, 100, 3, TwFightEnd::Lose},  {100, 100, 0, TwFightEnd::Accident}};
    for (const Case& c : cases) {
        squad(c.power, c.need, 1);
        EXPECT_EQ(fm->GetEnd(TwFightingPanel::Factor(row(1), c.approach) * fm->GetFightVal()), c.end)
            << c.power << " approach " << c.approach;
    }
    // These calls skip the factor and probe the limits: with 100 needed and a fail share of 0.63,
    // losing lies strictly between 63 and 100, and both ends count as an accident.
    squad(100, 100, 1);
    EXPECT_EQ(fm->GetEnd(100), TwFightEnd::Accident) << "exactly on the win threshold";
    EXPECT_EQ(fm->GetEnd(63), TwFightEnd::Accident);
    EXPECT_EQ(fm->GetEnd(64), TwFightEnd::Lose);
}

TEST_F(FightTest, SquadPowerTakesTheSpecialtyFactorOnlyWhenCovered) {
    struct Case {
        std::vector<int> guards, types;
        // Zero stands for "no factor": the expected power is then the plain sum of the guards.
        float power;
    } cases[] = {{{1, 2}, {1, 2}, 82}, {{6}, {6}, 0}};
    for (const Case& c : cases) {
        float sum = 0;
        for (size_t k = 0; k < c.guards.size(); ++k) {
            engine::GameObject* go = sq->LoadHero(c.guards[k]);
            driver.step();
            SpecPG* pg = go->GetComponent<SpecPG>();
            // Written after the frame has run, so that start-up work in that frame cannot replace
            // the fixed strengths of 40 and 35.
            pg->figVar = k == 0 ? 40 : 35;
            sum += static_cast<float>(pg->figVar);
            fm->SpHeroDoWait(c.guards[k], 10);
        }
        // Row 1 asks for specialties 1 and 2. The first squad brings both, the second only 6, so
        // its 40 stays as it is.
        fm->SetAddFight(row(1).SpecialtyTyp, c.types, &row(1), 100);
        ASSERT_NE(fm->GetNearEvtSpHero(10), nullptr);
        // 40 + 35 = 75, times the specialty factor 1.1 is 82.5, and the fraction is dropped: 82.
        EXPECT_EQ(fm->GetFightVal(), c.power != 0 ? c.power : sum) << c.guards.size();
        // Both lists live in the shared fight manager; without clearing them the first squad would
        // still be there in the second case.
        fm->ClearCacheSpecLst();
        fm->changeStateLst.clear();
    }
}

TEST_F(FightTest, TheSquadFollowsItsFrontRunnerAndGoesBackToPatrol) {
    std::vector<SpecPG*> guards;
    for (int id : {1, 2}) {
        engine::GameObject* go = sq->LoadHero(id);
        driver.step();
        guards.push_back(go->GetComponent<SpecPG>());
        fm->SpHeroDoWait(id, 61);
    }
    // Either guard may turn out to be the nearest, so the test works out which one is the other
    // instead of assuming an order.
    SpecPG* front = fm->GetNearEvtSpHero(61);
    ASSERT_NE(front, nullptr);
    SpecPG* other = front == guards[0] ? guards[1] : guards[0];
    fm->DoCam(front, 61);
    EXPECT_TRUE(fm->IsDofollow());
    ASSERT_TRUE(driver.runUntil([&] { return front->GetCurState() == SuperHeroState::Run2Evt; }, 3.0f));
    EXPECT_EQ(other->GetCurState(), SuperHeroState::Wait) << "the others wait 500 ms";
    // Together with the frames already run this passes the 500 ms delay, so the second guard must
    // have set off too.
    driver.runFor(0.6f);
    EXPECT_EQ(other->GetCurState(), SuperHeroState::Run2Evt);

    fm->ChangeStateParol();
    EXPECT_TRUE(fm->changeStateLst.empty());
    for (SpecPG* pg : guards) {
        ASSERT_NE(pg->curEvtContr.get(), nullptr);
        EXPECT_TRUE(pg->curEvtContr->gameObject()->name().ends_with("61"));
        EXPECT_NE(pg->GetCurState(), SuperHeroState::Patrol) << "a point ending in 61 walks to the return point first";
    }
    // The guards have to walk to the return point before they patrol, hence the generous limit of
    // 120 seconds of game time.
    ASSERT_TRUE(driver.runUntil(
        [&] {
            return guards[0]->GetCurState() == SuperHeroState::Patrol &&
                   guards[1]->GetCurState() == SuperHeroState::Patrol;
        },
        120.0f));
}

TEST_F(FightTest, ConsequencesOfTheChosenApproach) {
    engine::GameObject* rosterObj = nullptr;
    // The roster has to exist before the fights, since the won one is counted in it. The object is
    // read right after the call, so the callback must have run by then.
    NewUIManger::Instance()->AdcPanel(UITw::JailerOrAchievementPanel, [&](engine::GameObject* go) { rosterObj = go; });
    auto* roster = rosterObj ? rosterObj->GetComponent<JailerOrAchievementPanel>() : nullptr;
    ASSERT_NE(roster, nullptr);
    // An amount that 10% does not divide evenly: 1234.5 is cut to 1234, which pins the rounding.
    GameDataMgr::Instance->SetMoney(BigInteger(12345));
    struct Case {
        int type;
        float power;
        int approach;
        const char* logged;
    } cases[] = {{1, 100, 1, "战斗结果Lose"},
                 {2, 100, 1, "战斗结果Lose"},
                 {4, 50, 1, "战斗结果Accident"},
                 {3, 100, 3, "战斗结果Win"}};
    for (const Case& c : cases) {
        TwFightingPanel* p = openPanel(c.type);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->GetSubCom<engine::Image>("e_img")->sprite, "EvtDes/" + std::to_string(c.type)) << "its picture";
        // Set after the panel is open, so these are the numbers the choice is judged by, whatever
        // opening it wrote.
        squad(c.power, 100, c.type);
        p->DoFightChose(c.approach);
        EXPECT_TRUE(logged(c.logged)) << c.type;
        // The panel goes away with the next frame, so it is looked up only after a step.
        driver.step();
        EXPECT_EQ(NewUIManger::Instance()->Live(UITw::TwFightingPanel), nullptr) << "destroyed";
    }
    EXPECT_EQ(GameDataMgr::Instance->GetPlayerDollars(), BigInteger(12345 - 1234)) << "incident 1: cash, once";
    // The loss is also recorded as a negative amount, which is what ResetMoney later pays back.
    EXPECT_EQ(DebuffMgr::Inse()->playerDollars, BigInteger(-1234));
    EXPECT_EQ(DebuffMgr::Inse()->GetDebuffValByID(5), -10.0f) << "incident 2 loses line 4";
    EXPECT_EQ(DebuffMgr::Inse()->GetDebuffValByID(13), -10.0f) << "incident 4's accident: all lines";
    // The penalty lasts five minutes; the tolerance covers the frames stepped since it began.
    EXPECT_NEAR(DebuffMgr::Inse()->linTimer[13]->leftTime, 300000, 100);
    EXPECT_EQ(roster->completeList.at(3).num, 1) << "the win counts its achievement";
}

TEST_F(FightTest, OptionsAreShuffledAndKeepTheirApproach) {
    squad(100, 100, 1);
    std::set<std::vector<std::string>> orders;
    for (int round = 0; round < 6; ++round) {
        TwFightingPanel* p = openPanel(1);
        ASSERT_NE(p, nullptr);
        std::vector<std::string> order;
        for (int k = 1; k <= 3; ++k) {
            engine::GameObject* slot = incidents::FindBelow(p->gameObject(), "tr" + std::to_string(k));
            // Each of the three slots must hold exactly one option, so a shuffle may neither drop
            // nor double one.
            ASSERT_EQ(slot->children().size(), 1u);
            order.push_back(slot->children()[0]->name());
        }
        orders.insert(order);
        EXPECT_EQ(p->GetSubCom<engine::Text>("tit_tt")->text(), "Sleeping In");
        // The option in the first slot decides as its own approach.
        const int approach = order[0].back() - '0';
        // The last character of an option's name is its approach, and the buttons are indexed by
        // approach, not by slot. An option named with 1 at the end decides as 90 against 100 and
        // loses; 2 and 3 win.
        p->ch_btn[approach - 1]->onClick.Invoke();
        EXPECT_TRUE(logged(approach == 1 ? "战斗结果Lose" : "战斗结果Win")) << approach;
        driver.step();
    }
    // Compares whole orders over six rounds. If the six possible orders are equally likely, all
    // rounds agree only once in 7776 runs.
    EXPECT_GT(orders.size(), 1u) << "the order changes between confrontations";
}

} // namespace
} // namespace prison::testing
