// Special guards in the compact scene: spawning and the roster, the state machine, wandering, the run to an incident.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/GameObject.h"
#include "engine/NavMeshAgent.h"
#include "engine/SaveStore.h"
#include "engine/Transform.h"
#include "framework/services/ArriverSys.h"
#include "framework/storage/GamePlayerPrefs.h"
#include "incidents/model/EvtContr.h"
#include "incidents/model/NewEventPoint.h"
#include "support/LayoutTest.h"
#include "world/GameCtrl.h"
#include "world/characters/SpecPG.h"
#include "world/characters/SqpathManager.h"
#include "world/prisoners/PrisonerMgr.h"

namespace prison {
namespace {

using engine::Vector3;

class SpecPGTest : public testing::LayoutTest {
protected:
    void Build() {
        SqpathManager::Instance()->Init(); // the loading scene's start
        BuildLayout();
        // The scene's roster panel writes the guard file with the table's values; these cases are
        // about a game without one.
        std::filesystem::remove(dataDir() / "GameData" / "specialPGData.json");
        sq = SqpathManager::Instance();
    }
    SpecPG* Spawn(int id) {
        engine::GameObject* go = sq->LoadHero(id);
        driver.step(); // its first frame: Patrol
        return go ? go->GetComponent<SpecPG>() : nullptr;
    }
    // The scene's incident point of that id (made under the registry when the scene has none), moved to `at`.
    engine::Transform* IncidentPoint(int id, Vector3 at) {
        NewEventPoint* reg = NewEventPoint::Inse();
        EvtContr* ec = reg->GetEvtContrById(id);
        if (!ec) ec = engine::GameObject::Create("NewEvtAni_" + std::to_string(id), reg->gameObject())->AddComponent<EvtContr>();
        ec->transform()->setPosition(at);
        points.push_back(ec);
        return ec->transform();
    }
    // The guards that reported at the points made by IncidentPoint.
    std::vector<int> Arrivals() const {
        std::vector<int> heroes;
        for (EvtContr* ec : points)
            for (const auto& g : ec->go2Lst)
                if (g) heroes.push_back(g->heroID);
        return heroes;
    }
    std::vector<EvtContr*> points;
    bool atSpawnPoint(const SpecPG* pg) const {
        for (const Vector3& p : GameCtrl::Instance->createHeroPoss)
            if (Vector3::Distance(p, pg->transform()->position()) < 1e-4f) return true;
        return false;
    }
    SqpathManager* sq = nullptr;
};

TEST_F(SpecPGTest, SpawnFightValueAndRefusals) {
    Build();
    engine::GameObject* go = sq->LoadHero(2);
    ASSERT_NE(go, nullptr);
    SpecPG* pg = go->GetComponent<SpecPG>();
    ASSERT_NE(pg, nullptr);
    EXPECT_EQ(pg->heroID, 2);
    EXPECT_EQ(pg->GetFightVar(), 75); // no guard file
    EXPECT_TRUE(atSpawnPoint(pg));
    EXPECT_EQ(sq->GetHero(2), pg);
    EXPECT_EQ(sq->GetHero(1), nullptr);
    EXPECT_EQ(sq->SpecCount(), 1);
    // Ids outside 1..6 and a scene without spawn points spawn nothing.
    EXPECT_EQ(sq->LoadHero(0), nullptr);
    EXPECT_EQ(sq->LoadHero(7), nullptr);
    GameCtrl::Instance->createHeroPoss.clear();
    EXPECT_EQ(sq->LoadHero(3), nullptr);
    EXPECT_EQ(sq->SpecCount(), 1);
    EXPECT_EQ(sq->GetAllHeroFight(), 75);
    const int less = sq->NewLess3Var(); // 75 over a draw in [1.5, 1.8]
    EXPECT_GE(less, 41);
    EXPECT_LE(less, 50);
    sq->nVar = 6;
    EXPECT_EQ(sq->NewMore3Var(), 75); // 75 / (0.3 + 0.7f) in double is just above 75
}

// Scene start: the alarm markers hidden, the task finger drawn last on the canvas; a missing
// marker is logged and skipped.
TEST_F(SpecPGTest, SceneStartHidesTheMarkersAndAddsTheTaskFinger) {
    Build();
    engine::GameObject* canvas = engine::GameObject::Find("Canvas");
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->children().back()->name(), "TaskShouzhi");
    EXPECT_FALSE(Object("Canvas/jingbao")->activeSelf());
    EXPECT_FALSE(Object("Canvas/Newjingbao")->activeSelf());
    sq->SetJingbao(true);
    EXPECT_TRUE(Object("Canvas/jingbao")->activeSelf());
    engine::GameObject::Destroy(Object("Canvas/Newjingbao"));
    driver.step();
    sq->SetNewJingbao(true); // logged, nothing else
    EXPECT_EQ(sq->moveUIDic.count(SqpathManager::kTaskShouzhiPath), 1u);
}

// The back-fill of unlocks also allows the prisoner manager's special prisoner, once.
TEST_F(SpecPGTest, WorkLineSaveAllowsTheSpecialPrisoner) {
    Build();
    PrisonerMgr* pm = PrisonerMgr::Instance.get();
    ASSERT_NE(pm, nullptr);
    sq->CheckWorkLineSave(2);
    EXPECT_FALSE(pm->GetCanCreateSpecPrisoner());
    sq->CheckWorkLineSave(4);
    EXPECT_TRUE(pm->GetCanCreateSpecPrisoner());
    EXPECT_TRUE(sq->CanBronHero2());
    EXPECT_FALSE(sq->CanBronHero3());
}

// The roster: saved ids first, then the loaded ones not yet listed; a new scene respawns them in
// that order; a guard that goes with its scene leaves the list.
TEST_F(SpecPGTest, RosterSaveRestartAndRespawn) {
    engine::SaveStore::Save("NewGameGruide", 1);
    GamePlayerPrefs::SetString("HeroId", "[2,1]");
    Build(); // scene start respawns 2, then 1
    ASSERT_EQ(sq->SpecCount(), 2);
    EXPECT_EQ(sq->GetLstHeros()[0]->heroID, 2);
    EXPECT_EQ(sq->GetLstHeros()[1]->heroID, 1);
    Spawn(3);
    EXPECT_EQ(GamePlayerPrefs::GetString("HeroId"), "[2,1,3]");
    EXPECT_EQ(GamePlayerPrefs::GetInt("NF"), 6);

    // Restart: the scene's guards go, the persistent manager stays and respawns the saved ones.
    for (SpecPG* pg : sq->GetLstHeros()) engine::GameObject::Destroy(pg->gameObject());
    driver.step();
    EXPECT_EQ(sq->SpecCount(), 0);
    sq->NewGameLoadinGame();
    ASSERT_EQ(sq->SpecCount(), 3);
    EXPECT_EQ(sq->GetLstHeros()[2]->heroID, 3);
    EXPECT_TRUE(sq->allSpecIdLst.empty());

    GamePlayerPrefs::SetString("HeroId", "  ");
    sq->NewGameLoadinGame();
    EXPECT_EQ(sq->SpecCount(), 3);
}

// The transitions: entry and exit per change, and the repeat of the current state.
TEST_F(SpecPGTest, StateMachineTransitions) {
    Build();
    SpecPG* pg = Spawn(1);
    ASSERT_NE(pg, nullptr);
    IncidentPoint(11, Vector3(2, 0, 30));
    pg->SetWaitTarGet(11);
    using S = SuperHeroState;
    struct Step {
        S to;
        S cur, pre;
        size_t wanders;
        bool mover;
    } steps[] = {
        {S::Wait, S::Wait, S::Patrol, 0, false},      {S::Run2Evt, S::Run2Evt, S::Wait, 0, true},
        {S::Patrol, S::Patrol, S::Run2Evt, 1, false}, {S::Patrol, S::Patrol, S::Run2Evt, 1, false},
        {S::Wait, S::Wait, S::Patrol, 0, false},      {S::Wait, S::Wait, S::Patrol, 0, false},
        {S::Patrol, S::Patrol, S::Wait, 1, false},
    };
    EXPECT_EQ(pg->m_StateSys->curStateEnum, S::Patrol);
    EXPECT_EQ(pg->m_StateSys->preStateEnum, S::None);
    EXPECT_EQ(pg->RunningWanders(), 1u);
    int i = 0;
    for (const Step& s : steps) {
        pg->ChangeState(s.to);
        EXPECT_EQ(pg->m_StateSys->curStateEnum, s.cur) << i;
        EXPECT_EQ(pg->m_StateSys->preStateEnum, s.pre) << i;
        EXPECT_EQ(pg->RunningWanders(), s.wanders) << i;
        EXPECT_EQ(static_cast<bool>(pg->curMover), s.mover) << i;
        ++i;
    }
    EXPECT_EQ(pg->m_StateSys->GetState(S::Wave), nullptr);
    pg->ChangeState(S::Run2Catch); // no state object: refused
    EXPECT_EQ(pg->m_StateSys->curStateEnum, S::Patrol);
}

// Patrol wanders inside the rectangle at speed 2; a second entry into patrol leaves one run, so
// holding afterwards keeps the guard still.
TEST_F(SpecPGTest, WanderAndHoldAfterPatrolReentered) {
    Build();
    SpecPG* pg = Spawn(1);
    ASSERT_NE(pg, nullptr);
    driver.runFor(2.0f);
    const SqRandomPos r = sq->GetPosRange(0);
    const Vector3 d = pg->agent->destination();
    EXPECT_GE(d.x, r.x1);
    EXPECT_LE(d.x, r.x2);
    EXPECT_GE(d.z, r.z1);
    EXPECT_LE(d.z, r.z2);
    EXPECT_FLOAT_EQ(pg->agent->speed, 2.0f);
    EXPECT_FLOAT_EQ(pg->animator->GetFloat("Blend"), 0.5f);
    EXPECT_EQ(pg->animator->GetInteger("Act"), -3);

    IncidentPoint(12, Vector3(2, 0, 30));
    pg->SetWaitTarGet(12);
    pg->ChangeState(SuperHeroState::Wait);
    pg->ChangeState(SuperHeroState::Patrol);
    pg->ChangeState(SuperHeroState::Patrol);
    pg->ChangeState(SuperHeroState::Wait);
    const Vector3 held = pg->transform()->position();
    driver.runFor(2.0f);
    EXPECT_LT(Vector3::Distance(pg->transform()->position(), held), 0.05f);
    EXPECT_FLOAT_EQ(pg->animator->GetFloat("Blend"), 0.0f);
}

// Dispatch: wait facing the point, run at 7, arrive closer than 3 and report once; back on
// patrol at speed 2 and acceleration 8.
TEST_F(SpecPGTest, RunToAnIncidentPointAndArrive) {
    Build();
    SpecPG* pg = Spawn(1);
    ASSERT_NE(pg, nullptr);
    engine::Transform* point = IncidentPoint(21, pg->transform()->position() + Vector3(12, 0, 0));
    pg->SetWaitTarGet(21);
    pg->ChangeState(SuperHeroState::Wait);
    EXPECT_NEAR(pg->transform()->forward().x, 1.0f, 1e-3f);
    pg->SetEvtTarget(21);
    pg->ChangeState(SuperHeroState::Run2Evt);
    EXPECT_FLOAT_EQ(pg->agent->acceleration, 20.0f);
    ASSERT_TRUE(WaitFor([this] { return !Arrivals().empty(); }, 10, "the arrival"));
    EXPECT_LT(Vector3::Distance(pg->transform()->position(), point->position()), 3.0f);
    EXPECT_EQ(Arrivals(), std::vector<int>{1}) << "guard 1 at point 21";
    driver.runFor(1.0f);
    EXPECT_EQ(Arrivals().size(), 1u);
    pg->ChangeState(SuperHeroState::Patrol);
    EXPECT_FLOAT_EQ(pg->agent->speed, 2.0f);
    EXPECT_FLOAT_EQ(pg->agent->acceleration, 8.0f);
}

// Leaving the run before the arrival, an id that names no point, and a guard destroyed on the road:
// no arrival and no move order left.
TEST_F(SpecPGTest, RoadsThatEndWithoutArrival) {
    Build();
    SpecPG* pg = Spawn(1);
    ASSERT_NE(pg, nullptr);
    IncidentPoint(31, pg->transform()->position() + Vector3(15, 0, 0));
    pg->SetEvtTarget(31);
    pg->ChangeState(SuperHeroState::Run2Evt);
    driver.runFor(0.3f);
    pg->ChangeState(SuperHeroState::Patrol);
    driver.runFor(5.0f);
    EXPECT_TRUE(Arrivals().empty());

    for (SuperHeroState s : {SuperHeroState::Wait, SuperHeroState::Run2Evt}) {
        pg->SetWaitTarGet(99);
        EXPECT_FALSE(pg->curEvtContr);
        pg->ChangeState(s);
        EXPECT_EQ(pg->m_StateSys->curStateEnum, SuperHeroState::Patrol);
        EXPECT_FALSE(pg->curMover);
        EXPECT_EQ(pg->RunningWanders(), 1u);
    }
    driver.runFor(3.0f);
    EXPECT_TRUE(Arrivals().empty());

    pg->SetEvtTarget(31);
    pg->ChangeState(SuperHeroState::Run2Evt);
    ASSERT_EQ(ArriverSys::Instance()->moverLst.size(), 1u);
    engine::GameObject::Destroy(pg->gameObject());
    driver.step();
    EXPECT_TRUE(ArriverSys::Instance()->moverLst.empty());
    EXPECT_EQ(sq->SpecCount(), 0);
}

} // namespace
} // namespace prison
