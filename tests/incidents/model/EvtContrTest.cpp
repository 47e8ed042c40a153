// An incident point's life (power, tutorial pause, expiry, resolve), its map marker, and the fight manager's lists.
#include <gtest/gtest.h>

#include "engine/presentation/Camera.h"
#include "engine/ui/RectTransform.h"
#include "guides/IncidentTutorialSteps.h"
#include "incidents/IncidentSceneFixture.h"
#include "incidents/fight/FightManger.h"
#include "incidents/ui/AtkPanel.h"
#include "incidents/ui/TwMoveUI.h"
#include "world/characters/SpecPG.h"

namespace prison::testing {
namespace {

// Follows an incident point from its start to its end by expiry, by a fight or by being stopped,
// together with what hangs on it: countdown, panels, map marker and the guards sent to it. The
// point, the scene's timer service, the panel manager and the fight manager all keep part of that
// state, so the tests check that each lets go of its own part and nothing else. Points are started
// either by the new-game path or directly with a chosen type and duration. Frames are then stepped
// so that countdowns and markers catch up.
class EvtContrTest : public IncidentSceneTest {
protected:
    std::vector<TwMoveUI*> markers() const {
        std::vector<TwMoveUI*> out;
        if (engine::GameObject* layer = NewUIManger::Instance()->moveUI.get())
            for (engine::GameObject* c : layer->children())
                if (!c->isDestroyPending())
                    if (auto* m = c->GetComponent<TwMoveUI>()) out.push_back(m);
        return out;
    }
    // Null when the point has no live marker.
    TwMoveUI* markerOf(const EvtContr* ec) const {
        for (TwMoveUI* m : markers())
            if (m->ec.get() == ec) return m;
        return nullptr;
    }
    // Steps a frame after loading, so the guard has started before a test uses it. Null if no
    // guard could be loaded.
    SpecPG* spawn(int id) {
        engine::GameObject* go = sq->LoadHero(id);
        driver.step();
        return go ? go->GetComponent<SpecPG>() : nullptr;
    }
};

// "SC" counts the incidents after the tutorial; from the fourth on the power uses the harder rule.
TEST_F(EvtContrTest, RequiredPowerFollowsTheIncidentCount) {
    GamePlayerPrefs::SetInt("NF", 6); // harder rule: fight / (0.05 x 6 + 0.7) = the fight value itself
    enum Rule { Easier, Harder, NoGuard };
    struct Case {
        bool tutorialDone;
        Rule rule;
        // Asking for the power counts the incident first and then picks the rule: 3 becomes 4 and
        // gets the harder one, 2 becomes 3 and still gets the easier one. During the tutorial the
        // count goes back to 0, even from 5.
        int scBefore, scAfter;
    } cases[] = {{true, Harder, 3, 4}, {true, Easier, 2, 3}, {true, NoGuard, 0, 1}, {false, Easier, 5, 0}};
    for (const Case& c : cases) {
        engine::SaveStore::Save("NewGameGruide", c.tutorialDone ? 1 : 0);
        // Guard 2 is loaded for the first case and again for the last, since the case without
        // guards removes everyone. The braces keep the assertion macro's own if/else from pairing
        // with this if.
        if (c.rule != NoGuard && sq->SpecCount() == 0) { ASSERT_NE(spawn(2), nullptr); }
        if (c.rule == NoGuard)
            for (SpecPG* pg : sq->GetLstHeros()) sq->DeleInSpecLst(pg->gameObject());
        const int fight = c.rule == NoGuard ? 0 : sq->GetHero(2)->GetFightVar();
        // The count is written through the field and the setter, so each case starts from the same
        // number in both.
        sq->superCount = c.scBefore;
        sq->SetSuperCount(c.scBefore);
        // Asked once per case, because the call itself changes the count.
        const int power = point(70)->GetAtkVal();
        EXPECT_EQ(sq->GetSuperCount(), c.scAfter) << c.scBefore;
        if (c.rule == NoGuard) { EXPECT_EQ(power, 44); }
        if (c.rule == Harder) { EXPECT_EQ(power, fight); }
        if (c.rule == Easier) {
            // The easier rule divides by something between 1.5 and 1.8, so only a range can be
            // checked: a fight value of 90 gives 50 to 60.
            EXPECT_GE(power, static_cast<int>(fight / 1.8f)) << c.scBefore;
            EXPECT_LE(power, static_cast<int>(fight / 1.5f)) << c.scBefore;
        }
    }
}

// Only the first start in a scene acts; the tutorial's incident waits at point 10 until its guards arrive.
TEST_F(EvtContrTest, TutorialIncidentIsPausedUntilItsGuardsArrive) {
    engine::SaveStore::Save("NewGameGruide", 0);
    unlockGuards({1, 2});
    sev->InitNewGame();
    EvtContr* ec = point(10);
    ASSERT_EQ(ec->curTw, TwEvtType::EVT1);
    EXPECT_TRUE(ec->isCanClick);
    EXPECT_TRUE(ec->curTimer->isPaused);
    EXPECT_EQ(IncidentTutorialSteps::Calls(), std::vector<int>{1});
    // Thirty seconds would clearly show in a running countdown; the exact comparison below proves
    // that it does not move at all.
    driver.runFor(30.0f);
    EXPECT_EQ(ec->curTimer->leftTime, 600000.0) << "frozen while the player learns";
    EXPECT_EQ(pending(), 1u) << "no spawn loop during the tutorial";

    SpecPG* a = spawn(1);
    SpecPG* b = spawn(2);
    ASSERT_TRUE(a && b);
    // The number of guards the point waits for. Each arrival is compared with it, and the last one
    // resumes the countdown, clears the waiting state and opens the fight panel.
    ec->totalSpecPG = 2;
    ec->AddSpecPG(a);
    EXPECT_TRUE(ec->curTimer->isPaused) << "one of two arrived";
    ec->AddSpecPG(b);
    EXPECT_FALSE(ec->curTimer->isPaused);
    EXPECT_EQ(ec->totalSpecPG, 0);
    EXPECT_TRUE(ec->go2Lst.empty());
    EXPECT_EQ(IncidentTutorialSteps::Calls(), (std::vector<int>{1, 9}));
    EXPECT_NE(NewUIManger::Instance()->Live(UITw::TwFightingPanel), nullptr) << "the fight panel opened";
    driver.runFor(1.0f);
    // One second has run; 100 ms of slack allow for frame boundaries.
    EXPECT_LT(ec->curTimer->leftTime, 600000.0 - 900.0);
}

TEST_F(EvtContrTest, ExpiryClosesTheDispatchAndFightPanelsThenResolveLeavesNoCountdown) {
    probePanels({"TwFightingPanel"});
    NewUIManger* ui = NewUIManger::Instance();
    EvtContr* ec = point(30);
    ec->Init(ec, TwEvtType::EVT3);
    // A one second incident, so that the 1.2 seconds run below take it past its end.
    ec->ResStartEvt(1000);
    ASSERT_TRUE(ec->effect1111->activeSelf());
    ui->ShowUI(UITw::AtkPanel);
    ui->ShowUI(UITw::TwFightingPanel);
    // Marks the point as the one whose panel the player has open, a flag that expiry has to take
    // back.
    ec->isOpenUI = true;
    driver.runFor(1.2f);
    EXPECT_TRUE(logged("111111"));
    EXPECT_EQ(ec->curTw, TwEvtType::None);
    EXPECT_FALSE(ec->isCanClick || ec->isOpenUI);
    EXPECT_FALSE(ec->effect1111->activeSelf());
    ASSERT_NE(ui->Live(UITw::AtkPanel), nullptr) << "the dispatch panel is kept for reuse";
    // A panel kept for reuse is parked under the recover node, so its parent tells closed from
    // shown.
    EXPECT_EQ(ui->Live(UITw::AtkPanel)->parent(), ui->recover.get());
    EXPECT_EQ(ui->Live(UITw::TwFightingPanel), nullptr) << "the fight panel is destroyed";
    ASSERT_NE(ui->Live(UITw::TaoPaoPanel), nullptr) << "the expiry panel";
    EXPECT_EQ(ui->Live(UITw::TaoPaoPanel)->parent(), ui->mid.get());
    EXPECT_EQ(pending(), 0u);
    EXPECT_TRUE(sev->evtReTimerLst.empty());

    // Resolved by a fight: the point is free, no countdown of it is left anywhere.
    EvtContr* won = place(31, TwEvtType::EVT3);
    driver.step();
    // The id is copied before the incident is resolved, to look the countdown up afterwards and
    // show that both timer and id are released.
    const int id = won->curTimeId;
    ASSERT_NE(sev->GetTimer(id), nullptr);
    won->DoEvent();
    EXPECT_EQ(sev->GetTimer(id), nullptr);
    EXPECT_FALSE(sev->IdInUse(id));
    EXPECT_TRUE(sev->evtReTimerLst.empty());
    EXPECT_EQ(pending(), 0u);
    EXPECT_EQ(won->curTw, TwEvtType::None);
    EXPECT_FALSE(won->isCanClick);
}

// An incident running out while another point's guards are on their way used to empty their list.
TEST_F(EvtContrTest, ExpiryKeepsAnotherIncidentsGuardsOnTheirWay) {
    SpecPG* guard = spawn(2);
    ASSERT_NE(guard, nullptr);
    EvtContr* sent = place(40, TwEvtType::EVT4);
    sent->SetPaiQian(true);
    sent->totalSpecPG = 1;
    // Puts the guard by hand into the list of those on their way. That list belongs to the fight
    // manager and is shared by all points, so a point that runs out may not empty it for another.
    FightManger::Instance()->cacheSpecPgLst.push_back(engine::Ref<SpecPG>(guard));
    EvtContr* other = point(41);
    other->Init(other, TwEvtType::EVT4);
    other->ResStartEvt(500);
    driver.runFor(0.7f);
    ASSERT_EQ(other->curTw, TwEvtType::None) << "ran out";
    EXPECT_EQ(FightManger::Instance()->cacheSpecPgLst.size(), 1u);
    // The point that sent the guard is the one that may clear the list.
    sent->Stop();
    EXPECT_TRUE(FightManger::Instance()->cacheSpecPgLst.empty()) << "its own guards' list goes with it";
}

TEST_F(EvtContrTest, MarkerFollowsItsPointAndOpensTheDispatchOnlyWhilePending) {
    NewUIManger* ui = NewUIManger::Instance();
    reg->Init();
    EXPECT_EQ(markers().size(), 32u) << "one marker per listed point";
    EvtContr* ec = point(60);
    TwMoveUI* marker = markerOf(ec);
    ASSERT_NE(marker, nullptr);
    // Moved after the marker was made, so a marker placed only once would fail the comparison.
    ec->transform()->setPosition(ec->transform()->position() + engine::Vector3(3, 0, 2));
    driver.runFor(0.1f);
    const engine::Vector3 screen = engine::Camera::main()->WorldToScreenPoint(ec->MoveUIPos->position());
    // The point's anchor is projected through the main camera and has to agree with the marker to
    // within one pixel.
    const engine::Vector2 at = marker->pos->ScreenPosition();
    EXPECT_NEAR(at.x, screen.x, 1.0f);
    EXPECT_NEAR(at.y, screen.y, 1.0f);

    auto* atk = dynamic_cast<AtkPanel*>(ui->GetUIBase(UITw::AtkPanel));
    ASSERT_NE(atk, nullptr) << "prepared when the scene starts";
    // The first click meets a free point: the panel must stay parked. The same click after the
    // point gets an incident shows it.
    marker->DoClick();
    EXPECT_EQ(atk->gameObject()->parent(), ui->recover.get()) << "a free point opens nothing";
    place(60, TwEvtType::EVT6);
    marker->DoClick();
    EXPECT_EQ(atk->gameObject()->parent(), ui->mid.get());
    // Panel and point share one timer object, so the panel shows the real countdown and not a
    // copy.
    EXPECT_EQ(atk->curTimer, ec->curTimer);
    EXPECT_EQ(atk->EvtCellId, 6);
    EXPECT_EQ(atk->curEvtPointID, 60);
    EXPECT_EQ(atk->HoopFightNum, static_cast<float>(ec->needAtk));
    EXPECT_TRUE(ec->isOpenUI);
}

// The tutorial registered the points already; its end used to give every point a second marker.
TEST_F(EvtContrTest, StartAfterTheTutorialReplacesTheMarkers) {
    engine::SaveStore::Save("NewGameGruide", 0);
    unlockGuards({1, 2});
    sev->InitNewGame();
    driver.step();
    ASSERT_EQ(markers().size(), 32u);
    engine::SaveStore::Save("NewGameGruide", 1);
    sev->StartNewGame();
    driver.step();
    // The points are registered a second time here; without replacement there would be 64 markers.
    EXPECT_EQ(markers().size(), 32u);
    // Each point must also refer to the button of its new marker, not to that of the replaced one.
    for (TwMoveUI* m : markers()) EXPECT_EQ(m->ec->evtBtn.get(), m->btn.get());
}

} // namespace
} // namespace prison::testing
