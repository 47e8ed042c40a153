// The pending-incident list: its rows and count line, the HUD alarm leaving with the last row, the row's go-to
// move, and the tutorial's steps.
#include <gtest/gtest.h>

#include "engine/presentation/Camera.h"
#include "guides/IncidentTutorialSteps.h"
#include "incidents/IncidentSceneFixture.h"
#include "incidents/ui/Cell1.h"
#include "incidents/ui/TwTaskPanel.h"
#include "ui/CamMoveManager.h"
#include "ui/CameraCtrl.h"
#include "ui/MainPanel.h"

namespace prison::testing {
namespace {

// Places incidents, opens the pending list through the HUD alarm and follows it until the rows are
// gone or the camera has moved to one of them. Each placed incident gets a row, which appears and
// disappears as frames run, so the tests step the driver between a change and its check. Rows are
// addressed by their index in order of placement. The last test switches the tutorial on and reads
// the recorded step calls instead of the widgets.
class TwTaskPanelTest : public IncidentSceneTest {
protected:
    // A parked panel still counts as live, so the list can be read before it is opened. Null if it
    // was never created.
    TwTaskPanel* list() const {
        engine::GameObject* go = NewUIManger::Instance()->Live(UITw::TwTaskPanel);
        return go ? go->GetComponent<TwTaskPanel>() : nullptr;
    }
    engine::GameObject* alarm() const { return MainPanel::Instance->newJingbao.get(); }
    bool openFromTheHud() { return driver.click("Canvas/Newjingbao"); }
    static constexpr const char* kRows = "mid/TaskPanel/bg/list_bg/Content_Ct/";
    // For example row(0, "t1_tt") gives "mid/TaskPanel/bg/list_bg/Content_Ct/#0/t1_tt".
    static std::string row(int k, const char* below) { return kRows + ("#" + std::to_string(k)) + "/" + below; }
};

TEST_F(TwTaskPanelTest, RowsShowEachPendingIncidentAndTheCountLine) {
    ASSERT_NE(list(), nullptr) << "preloaded when the mode starts";
    // The last digits 1, 2 and 3 of the points select the second, third and fourth place name, and
    // the three kinds of incident differ, so mixed-up rows would show.
    EvtContr* first = place(11, TwEvtType::EVT1);
    place(22, TwEvtType::EVT2);
    place(83, TwEvtType::EVT8);
    driver.runFor(0.5f);
    ASSERT_TRUE(alarm()->activeSelf());
    ASSERT_TRUE(openFromTheHud()) << driver.lastError();
    driver.step();
    EXPECT_EQ(driver.text("mid/TaskPanel/bg/Text1_tt"), "\t\tIncidents waiting: 3");
    EXPECT_EQ(driver.text("mid/TaskPanel/bg/Text2_tt"), "Incidents");
    struct Row {
        const char *name, *place, *picture;
    } rows[] = {{"Sleeping In", "Canteen", "1"}, {"Peeping", "Infirmary", "2"}, {"Escape Attempt", "Car Park", "8"}};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(driver.text(row(k, "t1_tt")), rows[k].name);
        EXPECT_EQ(driver.text(row(k, "t2_tt")), rows[k].place);
        EXPECT_EQ(driver.text(row(k, "Text1_tt")), "Place:");
        EXPECT_EQ(driver.text(row(k, "Text2_tt")), "Power needed:");
        EXPECT_EQ(driver.text(row(k, "t3_tt")), "44") << "no guard in the prison yet";
    }
    EXPECT_EQ(driver.text(row(0, "t4_tt")), "00:09:59") << "ten minutes, under a second gone";
    // A whole minute changes only the minutes of the text: 09:59 becomes 08:59.
    driver.runFor(60.0f);
    EXPECT_EQ(driver.text(row(0, "t4_tt")), "00:08:59") << "counts down each frame";
    // The incident holds on to its own row object, the same one that is found by path; other tests
    // reach the row through it.
    EXPECT_EQ(first->taskPanelCell.get(), driver.Find(std::string(kRows) + "#0"));
}

// The digit counts from 0: point 13 gives the fourth name, "d". Point 63 asks for a fourth name
// where there are two and gets an empty text. In "a||c" the gap counts as a name, so point 51
// gives an empty text and not "c".
TEST_F(TwTaskPanelTest, PlaceNamesByTheLastDigitOfThePoint) {
    struct Case {
        const char* list;
        int point;
        const char* place;
    } cases[] = {{"a|b|c|d", 10, "a"}, {"a|b|c|d", 13, "d"}, {"a|b", 63, ""}, {"", 20, ""}, {"a||c", 51, ""}};
    for (const Case& c : cases) EXPECT_EQ(Cell1::PlaceName(c.list, c.point), c.place) << c.list << " " << c.point;
}

TEST_F(TwTaskPanelTest, TheAlarmHidesWithTheLastRow) {
    EvtContr* a = place(10, TwEvtType::EVT1);
    EvtContr* b = place(20, TwEvtType::EVT2);
    driver.step();
    EXPECT_EQ(list()->count, 2);
    // DoEvent ends the incident, but its row leaves only with the frame, so count and alarm are
    // read after the step.
    a->DoEvent();
    driver.step();
    EXPECT_TRUE(alarm()->activeSelf()) << "one row left";
    EXPECT_EQ(list()->count, 1);
    ASSERT_TRUE(openFromTheHud()) << driver.lastError();
    EXPECT_EQ(driver.text("mid/TaskPanel/bg/Text1_tt"), "\t\tIncidents waiting: 1");
    b->DoEvent();
    driver.step();
    EXPECT_FALSE(alarm()->activeSelf());
    EXPECT_EQ(driver.text("mid/TaskPanel/bg/Text1_tt"), "\t\tIncidents waiting: 0");
    EXPECT_TRUE(driver.Find("mid/TaskPanel/bg/list_bg/Content_Ct")->children().empty());

    // Two incidents ending in one frame: the second sees the first row still there until the frame ends.
    a = place(11, TwEvtType::EVT1);
    b = place(21, TwEvtType::EVT2);
    driver.step();
    a->DoEvent();
    b->DoEvent();
    driver.step();
    EXPECT_FALSE(alarm()->activeSelf());
}

// The button has to do three things at once: put the list away, lock touch and start the camera.
// Touch coming back marks the end of the move, and only then is the position compared.
TEST_F(TwTaskPanelTest, GoToParksTheListAndFramesTheIncidentWithTouchLockedDuringTheMove) {
    EvtContr* ec = place(52, TwEvtType::EVT5);
    driver.step();
    ASSERT_TRUE(openFromTheHud()) << driver.lastError();
    CameraCtrl* cam = CameraCtrl::Instance.get();
    ASSERT_FALSE(cam->isCloseTouch);
    ASSERT_TRUE(driver.click(row(0, "go2_btn"))) << driver.lastError();
    EXPECT_EQ(NewUIManger::Instance()->Live(UITw::TwTaskPanel)->parent(), NewUIManger::Instance()->recover.get());
    EXPECT_TRUE(cam->isCloseTouch) << "locked during the move";
    // The target is worked out from the incident's position. Only x and z are taken from it, since
    // the height is checked against the fixed kHeight.
    const engine::Vector3 goal = CamMoveManager::Instance()->Destination(ec->transform()->position());
    ASSERT_TRUE(WaitFor([&] { return !cam->isCloseTouch; }, 2.0f, "touch back after the move"));
    const engine::Vector3 at = engine::Camera::main()->transform()->position();
    EXPECT_NEAR(at.x, goal.x, 0.01f);
    EXPECT_NEAR(at.z, goal.z, 0.01f);
    EXPECT_NEAR(at.y, CamMoveManager::kHeight, 0.01f);
    EXPECT_TRUE(IncidentTutorialSteps::Calls().empty()) << "no tutorial after it";
}

TEST_F(TwTaskPanelTest, DuringTheTutorialTheListAndTheMoveCallTheirSteps) {
    engine::SaveStore::Save("NewGameGruide", 0);
    struct Case {
        bool guard;
        int step;
    } cases[] = {{false, 3}, {true, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        if (c.guard) {
            unlockGuards({1});
            sq->LoadHero(1);
            driver.step();
        }
        EvtContr* ec = place(c.guard ? 61 : 60, TwEvtType::EVT6);
        driver.step();
        // Hidden by hand so that the check at the end of the round proves it was shown again.
        MainPanel::Instance->newYunjin->SetActive(false);
        NewUIManger::Instance()->ShowUI(UITw::TwTaskPanel);
        // Opening the list records step 2. In the second round the last call was 3 until now, so a
        // missing call would be noticed.
        EXPECT_EQ(IncidentTutorialSteps::Calls().back(), 2);
        // Calls the row's handler directly; the click on its button is covered by the test above.
        ec->taskPanelCell->GetComponent<Cell1>()->Go2();
        ASSERT_TRUE(WaitFor([&] { return !CameraCtrl::Instance->isCloseTouch; }, 2.0f, "the move's end"));
        EXPECT_EQ(IncidentTutorialSteps::Calls().back(), c.step);
        EXPECT_TRUE(MainPanel::Instance->newYunjin->activeSelf());
    }
}

} // namespace
} // namespace prison::testing
