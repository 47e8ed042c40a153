// The incident-mode tutorial played from the mode's first start, every press into the hole of its step: the
// whole road to the incident mode's own schedule, the road of a player who already has a guard, and a scene end
// midway. With PRISON_SHOTS_DIR set, a picture of every step is written there.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "e2e/GameRun.h"
#include "engine/Driver.h"
#include "engine/SaveStore.h"
#include "framework/storage/GameGamePlayerPrefsKey.h"
#include "framework/storage/GamePlayerPrefs.h"
#include "framework/text/Localization.h"
#include "guides/IncidentTutorialSteps.h"
#include "incidents/model/EvtContr.h"
#include "incidents/model/NewEventPoint.h"
#include "incidents/model/TwSceneTimeSev.h"
#include "incidents/ui/NewUIManger.h"
#include "incidents/ui/TwMoveUI.h"
#include "support/ScreenShot.h"
#include "world/characters/SpecialPGPanelModel.h"
#include "world/characters/SqpathManager.h"

namespace prison::testing {
namespace {

using engine::Driver;

const std::string kOverlay = "GuideJailerUI1";
const std::string kHole = kOverlay + "/Target";
const std::string kTalk = kOverlay + "/DialigBox/DialogBox";
const std::string kAlarm = "Canvas/Newjingbao";
const std::string kGuardButton = "Canvas/Panel/top/newYunjin";
const std::string kRecruit = "JailerOrAchievementPanel/bg/YuJinInfo_Ct/BuyInfo_Ct/BuyBtn_btn";
const std::string kRosterClose = "JailerOrAchievementPanel/bg/CloseBtn_btn";
const std::string kFirstCard = "AtkPanel/bg/bule_img/Content_Ct/#0";
const std::string kDispatch = "AtkPanel/bg/PaiQian_btn";
const std::string kFinish = kTalk + "/finshBTN";

class IncidentTutorialRun : public GameRun {
protected:
    // A prison whose second guard can be recruited, before the incident tutorial; `owned` guards in the
    // prison already (their file and their place in the prison).
    void BootAtTheModesStart(const std::vector<int>& owned = {}, const std::function<void()>& beforeStepOne = {}) {
        for (int id : {1, 2}) GamePlayerPrefs::SetInt("Hero" + std::to_string(id) + "LockOff", 1);
        // A player who has seen the main mode's feature guides: none of them comes up over the incident mode.
        using Key = GameGamePlayerPrefsKey;
        for (std::string_view seen : {Key::HasShowGuideActivity, Key::HasShowGuidePLine2Build, Key::HasShowGuidePermanent,
                                      Key::HasShowGuideRenovate, Key::HasShowCeilCrowedGuide, Key::HasShowGateCrowedGuide})
            GamePlayerPrefs::SetInt(seen, 1);
        if (!owned.empty()) {
            SpecialPGPanelModel file = SpecialPGPanelModel::LoadOrCreate();
            file.buyList = owned;
            SpecialPGPanelModel::Save(file);
            GamePlayerPrefs::SetString("HeroId", nlohmann::json(owned).dump());
        }
        SavedGame saved = SmallPrison();
        saved.diamonds = 0;
        Boot(saved);
        ASSERT_EQ(engine::SaveStore::Load("NewGameGruide", 0), 0);
        if (beforeStepOne) beforeStepOne();
        ASSERT_TRUE(WaitForStep(1, 5)) << "the mode's start opens the tutorial";
    }
    ::testing::AssertionResult WaitForStep(size_t count, float seconds) {
        if (driver.runUntil([&] { return IncidentTutorialSteps::Calls().size() >= count; }, seconds)) {
            driver.steps(3); // a panel shown by the step is laid out, and the hole follows its widget there
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << "steps so far: " << ::testing::PrintToString(IncidentTutorialSteps::Calls());
    }
    // The press of a step: the widget lies in the hole (or under `cover`), and the press reaches it through
    // the real hit test.
    ::testing::AssertionResult PressInHole(const std::string& widget, const std::string& hole = kHole) {
        const auto h = Driver::rect(hole);
        const auto w = Driver::rect(widget);
        if (!h || !w || !Driver::shown(hole.substr(0, hole.rfind('/'))))
            return ::testing::AssertionFailure() << "no hole or no " << widget;
        if (!h->Contains(w->center()))
            return ::testing::AssertionFailure() << widget << " is not in the hole";
        if (!driver.click(widget)) return ::testing::AssertionFailure() << driver.lastError();
        return ::testing::AssertionSuccess();
    }
    static std::string talk() { return Driver::text(kTalk + "/DialogBox_ContentText"); }
    // The screen as the player sees it, written as <name>.png when PRISON_SHOTS_DIR is set.
    static void Shot(const std::string& name) {
        if (std::getenv("PRISON_SHOTS_DIR")) Shoot("incident-tutorial-" + name);
    }
    static EvtContr* tutorialIncident() { return NewEventPoint::Inse()->GetEvtContrById(10); }
    // The map marker of the tutorial's incident (every point has one).
    static std::string tutorialMarker() {
        const auto& markers = Driver::Find("MoveUI")->children();
        for (size_t i = 0; i < markers.size(); ++i)
            if (auto* m = markers[i]->GetComponent<TwMoveUI>(); m && m->ec.get() == tutorialIncident())
                return "MoveUI/#" + std::to_string(i);
        return "no marker";
    }
    static int diamonds() { return GameDataMgr::Instance->GetPlayerDiamonds(); }
    static std::string firstApproach() {
        engine::GameObject* slot = Driver::Find("TwFightingPanel/bg/tr1");
        if (!slot || slot->children().empty()) return "";
        const std::string option = slot->children().front()->name();
        return "TwFightingPanel/bg/tr1/" + option + "/ch_btn" + option.substr(option.size() - 1);
    }
    // The scripted moves' touch block lifts a second after the camera arrives.
    void WaitForTheCameraMove() {
        ASSERT_TRUE(driver.runUntil([] { return !Driver::shown("CamMovePanel"); }, 3)) << "the camera's move ends";
    }
    // From the alarm to the incident list's go-to button (steps 1 and 2) and the move there.
    void ToTheIncident() {
        EXPECT_EQ(talk(), "Trouble in the prison! Tap the alarm to see what is going on.");
        EXPECT_FALSE(driver.click(kGuardButton)) << "the shade takes presses outside the hole";
        Shot("01-alarm");
        ASSERT_TRUE(PressInHole(kAlarm));
        ASSERT_TRUE(WaitForStep(2, 1));
        Shot("02-list");
        ASSERT_TRUE(PressInHole("TaskPanel/bg/list_bg/Content_Ct/#0/go2_btn"));
        EXPECT_FALSE(Driver::shown(kOverlay)) << "hidden for the move to the incident";
    }
    // Steps 4 and 5: the free recruit and the roster's close.
    void RecruitAndClose() {
        EXPECT_EQ(engine::SaveStore::Load("NewGameGUI", 0), 0) << "the guard button is shut from step 4 on";
        Shot("04-recruit");
        const int before = diamonds();
        ASSERT_TRUE(PressInHole(kRecruit));
        ASSERT_TRUE(WaitForStep(5, 0.1f));
        EXPECT_EQ(diamonds(), before) << "the tutorial's recruit is free";
        EXPECT_NE(SqpathManager::Instance()->GetHero(1), nullptr);
        Shot("05-close-roster");
        ASSERT_TRUE(PressInHole(kRosterClose));
    }
};

TEST_F(IncidentTutorialRun, FromTheAlarmToTheIncidentModesOwnSchedule) {
    BootAtTheModesStart({}, [&] {
        ASSERT_TRUE(driver.click(kGuardButton)) << driver.lastError();
        EXPECT_FALSE(Driver::shown("JailerOrAchievementPanel")) << "the guard button does nothing before step 1";
    });
    ASSERT_NO_FATAL_FAILURE(ToTheIncident());
    ASSERT_TRUE(WaitForStep(3, 3));
    ASSERT_NO_FATAL_FAILURE(WaitForTheCameraMove());
    EXPECT_EQ(IncidentTutorialSteps::Calls(), (std::vector<int>{1, 2, 3})) << "no guard yet: recruit one";
    Shot("03-guard-button");
    ASSERT_TRUE(PressInHole(kGuardButton));
    ASSERT_TRUE(WaitForStep(4, 0.1f));
    ASSERT_NO_FATAL_FAILURE(RecruitAndClose());
    ASSERT_TRUE(WaitForStep(6, 0.1f));
    Shot("06-marker");
    ASSERT_TRUE(PressInHole(tutorialMarker()));
    ASSERT_TRUE(WaitForStep(7, 0.1f));
    Shot("07-guard-card");
    ASSERT_TRUE(PressInHole(kFirstCard));
    ASSERT_TRUE(WaitForStep(8, 0.1f));
    Shot("08-dispatch");
    EvtContr* incident = tutorialIncident();
    ASSERT_TRUE(incident && incident->curTimer);
    EXPECT_TRUE(incident->curTimer->isPaused);
    EXPECT_EQ(incident->curTimer->leftTime, 600000.0) << "the countdown never ran";
    ASSERT_TRUE(PressInHole(kDispatch));
    EXPECT_FALSE(Driver::shown(kOverlay)) << "hidden while the guard walks";
    if (driver.click(kGuardButton)) {
        EXPECT_FALSE(Driver::shown("JailerOrAchievementPanel")) << "the guard button does nothing while NewGameGUI is 0";
    }
    ASSERT_TRUE(WaitForStep(9, 60)) << "the guard arrives";
    EXPECT_FALSE(incident->curTimer->isPaused) << "the countdown runs from the arrival";
    Shot("09-approach");
    ASSERT_TRUE(PressInHole(firstApproach()));
    ASSERT_TRUE(WaitForStep(10, 0.5f));
    Shot("10-result");
    const std::string free = kOverlay + "/FreeBtn";
    ASSERT_TRUE(Driver::shown(free));
    EXPECT_FALSE(Driver::shown(kTalk));
    const int before = diamonds();
    ASSERT_TRUE(driver.click(free)) << driver.lastError();
    driver.step();
    EXPECT_EQ(diamonds(), before + 10) << "the ordinary reward, not twice it";
    EXPECT_FALSE(Driver::shown("CombatEndPanel"));
    EXPECT_EQ(talk(), Localization::Get("GuideJailerUI_10"));
    Shot("11-closing-talk");
    ASSERT_TRUE(driver.click(kFinish)) << driver.lastError();
    driver.step();

    EXPECT_EQ(NewUIManger::Instance()->guideJail.get(), nullptr);
    EXPECT_EQ(Driver::Find(kOverlay), nullptr);
    EXPECT_EQ(engine::SaveStore::Load("NewGameGruide", 0), 1);
    EXPECT_EQ(engine::SaveStore::Load("NewGameGUI", 0), 1);
    EXPECT_FALSE(Driver::shown(kGuardButton + "/newYinjinTips"));
    EXPECT_EQ(GamePlayerPrefs::GetString("HeroId"), "[1]") << "the recruited guard stays";
    EXPECT_EQ(SpecialPGPanelModel::Load()->buyList, std::vector<int>{1});
    const std::vector<int> steps = IncidentTutorialSteps::Calls();
    // The schedule spawns the next incident; none of the tutorial's callers asks for a step any more.
    TwSceneTimeSev* sev = TwSceneTimeSev::Instance();
    ASSERT_TRUE(driver.runUntil([&] { return !sev->evtSaveLst.empty(); }, 310)) << "the spawn loop runs";
    ASSERT_TRUE(driver.click(kAlarm)) << driver.lastError();
    ASSERT_TRUE(driver.click("TaskPanel/bg/list_bg/Content_Ct/#0/go2_btn")) << driver.lastError();
    driver.step();
    ASSERT_NO_FATAL_FAILURE(WaitForTheCameraMove());
    ASSERT_TRUE(driver.click(kGuardButton)) << driver.lastError();
    EXPECT_TRUE(Driver::shown("JailerOrAchievementPanel"));
    ASSERT_TRUE(driver.click(kRosterClose)) << driver.lastError();
    EXPECT_EQ(IncidentTutorialSteps::Calls(), steps);
}

TEST_F(IncidentTutorialRun, AGuardInThePrisonSkipsTheRecruit) {
    BootAtTheModesStart({2});
    ASSERT_NO_FATAL_FAILURE(ToTheIncident());
    ASSERT_TRUE(WaitForStep(3, 3));
    ASSERT_NO_FATAL_FAILURE(WaitForTheCameraMove());
    EXPECT_EQ(IncidentTutorialSteps::Calls(), (std::vector<int>{1, 2, 6}));
    ASSERT_TRUE(PressInHole(tutorialMarker()));
    ASSERT_TRUE(WaitForStep(4, 0.1f));
    EXPECT_EQ(IncidentTutorialSteps::Calls().back(), 7);
    EXPECT_TRUE(PressInHole(kFirstCard)) << "the owned guard's card";
}

// A scene end leaves the tutorial unfinished: the next scene starts it over with a new overlay, and guard 1 is
// recruited again without being charged again.
TEST_F(IncidentTutorialRun, ASceneEndMidwayStartsItOverAtStepOne) {
    BootAtTheModesStart();
    ASSERT_NO_FATAL_FAILURE(ToTheIncident());
    ASSERT_TRUE(WaitForStep(3, 3));
    ASSERT_NO_FATAL_FAILURE(WaitForTheCameraMove());
    ASSERT_TRUE(PressInHole(kGuardButton));
    ASSERT_TRUE(WaitForStep(4, 0.1f));
    ASSERT_TRUE(PressInHole(kRecruit));
    ASSERT_TRUE(WaitForStep(5, 0.1f));
    const engine::Ref<engine::GameObject> first(NewUIManger::Instance()->guideJail.get());

    engine::SceneManager::LoadScene(kGameSceneName);
    ASSERT_TRUE(driver.runUntil([&] { return !first && InGame(); }, 10));
    const size_t before = IncidentTutorialSteps::Calls().size();
    ASSERT_TRUE(WaitForStep(before + 1, 5));
    EXPECT_EQ(IncidentTutorialSteps::Calls().back(), 1);
    ASSERT_NE(NewUIManger::Instance()->guideJail.get(), nullptr);
    EXPECT_EQ(engine::SaveStore::Load("NewGameGUI", 0), 1);
    EXPECT_EQ(SqpathManager::Instance()->SpecCount(), 0) << "the tutorial's recruit was not kept";
    ASSERT_NO_FATAL_FAILURE(ToTheIncident());
    ASSERT_TRUE(WaitForStep(before + 3, 3));
    ASSERT_NO_FATAL_FAILURE(WaitForTheCameraMove());
    EXPECT_EQ(IncidentTutorialSteps::Calls().back(), 3);
    ASSERT_TRUE(PressInHole(kGuardButton));
    ASSERT_TRUE(WaitForStep(before + 4, 0.1f));
    ASSERT_NO_FATAL_FAILURE(RecruitAndClose());
    EXPECT_EQ(diamonds(), 0);
}

} // namespace
} // namespace prison::testing
