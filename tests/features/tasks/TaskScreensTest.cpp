// The task list and the task bar on a new game: rows by type, claims from either screen (and
// both at once), the bar's redraws, the switch, the close and each go-to.
#include <gtest/gtest.h>

#include "data/economy/PLDataMgr.h"
#include "data/tasks/TaskConfig.h"
#include "engine/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "engine/Application.h"
#include "engine/presentation/Camera.h"
#include "features/tasks/TaskBar.h"
#include "features/tasks/TaskGoTo.h"
#include "features/tasks/TaskItemGrid.h"
#include "features/tasks/TaskPanel.h"
#include "framework/storage/GameGamePlayerPrefsKey.h"
#include "ui/MainPanelFixture.h"
#include "ui/effects/TaskShouzhi.h"
#include "world/characters/SqpathManager.h"
#include "world/facilities/VendingMachineMgr.h"

namespace prison {
namespace {

using testing::kBom;
using testing::kTop;
// Plays the first tasks of a new game from the two screens that show them, the list and the bar.
// Both work on the same three slots in data->data.curTasks, so a claim made on one must show on
// the other and pay once. The tests meet a target by writing the line's data or the counters
// directly; after that the list is reopened, or RefreshTaskContent called on the bar, to make the
// screen read the new values. The go-to tests then follow a row's button to the screen it opens
// and to the target of the pointing hand.
const std::string kBar = kTop + "TaskBarGo/";
const std::string kList = "Canvas/mid/TaskPanel/";

// A task's id is its index in the table. The index is not checked, so the -1 of a free slot must
// not be passed.
const JailTask& T(int id) { return TaskConfig::tasks()[static_cast<size_t>(id)]; }

class TaskScreensTest : public testing::MainPanelTest {
protected:
    void SetUp() override {
        testing::MainPanelTest::SetUp();
        // line(0) reads this entry, so it must exist before a test body runs.
        lines->BuildAProductLine(0);
        driver.step();
    }
    // Counts from 0 and gives the live entry, so writes change the game itself. The line must have
    // been built, as the result of Find is not checked.
    ProductLineItem& line(int n) { return *lines->GetPLData().m_productLineDic.Find(n); }
    std::vector<int> current() const { return data->data.curTasks; }
    TaskPanel* openList() {
        EXPECT_TRUE(driver.click(kBom + "TaskIcon")) << driver.lastError();
        // The list may take some frames to appear; the step after it lets the rows settle. Null is
        // returned if it did not open within a second.
        EXPECT_TRUE(driver.runUntil([] { return TaskPanel::Instance.get() != nullptr; }, 1.0f));
        driver.step();
        return TaskPanel::Instance.get();
    }
    // The rows' task ids in list order.
    std::vector<int> rows() const {
        // Rows marked for destruction remain children until the frame ends, so they are left out
        // here. A closed list gives an empty result.
        std::vector<int> ids;
        if (TaskPanel* p = TaskPanel::Instance.get())
            for (engine::GameObject* c : p->scrollContent->children())
                if (auto* r = c->GetComponent<TaskItemGrid>(); r && !c->isDestroyPending()) ids.push_back(r->jailTask.taskId);
        return ids;
    }
    std::string rowPath(int index) const { return kList + "ScrollView/Content/#" + std::to_string(index); }
    // Indexes all children, including rows about to be destroyed, so run a step after the list
    // changes before using it. The index must be in range.
    TaskItemGrid* row(int index) const {
        TaskPanel* p = TaskPanel::Instance.get();
        return p ? p->scrollContent->children()[static_cast<size_t>(index)]->GetComponent<TaskItemGrid>() : nullptr;
    }
    // True means that the tap landed, not that anything was paid: a second press during a pending
    // claim also returns true.
    bool pressRowClaim(int index) { return driver.click(rowPath(index) + "/go_claim/go_btn_linqu"); }
    bool pressRowGoTo(int index) { return driver.click(rowPath(index) + "/go_go/go_btngo"); }
    // Puts the given tasks current with their targets counted.
    void setCurrent(std::vector<int> ids) {
        // Tasks of one type share one counter, and these fields hold the sum of the current
        // targets: vending tasks with targets 2 and 5 make 7. They start from 0 so that no earlier
        // task is counted in.
        data->data.vendTargetTimes = data->data.adsTargetTimes = 0;
        for (int id : ids) {
            if (T(id).taskType == 7) data->data.vendTargetTimes += T(id).targetN;
            if (T(id).taskType == 9) data->data.adsTargetTimes += T(id).targetN;
        }
        // There are always three slots, -1 marking a free one; setCurrent({}) leaves all three
        // free.
        ids.resize(3, -1);
        data->data.curTasks = ids;
    }
};

TEST_F(TaskScreensTest, ANewGameClaimsFromTheListAndTheBar) {
    EXPECT_EQ(current(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(data->data.taskCursor, 3);
    EXPECT_EQ(data->data.vendTargetTimes, 2);
    ASSERT_TRUE(driver.shown(kTop + "TaskBarGo"));
    EXPECT_EQ(driver.text(kBar + "txt_des"),
              *TaskConfig::GetTaskDescription(1, 25, 0) + "\n(1/25)");
    // Three channels of up to 1 each, so a sum below 1.5 is darker than middle grey.
    const engine::Color ink = TaskBar::Instance->txt_des->color;
    EXPECT_LT(ink.r + ink.g + ink.b, 1.5f) << "the bar is light: its text is dark";
    // The award is written on the button only once the task can be claimed.
    EXPECT_EQ(driver.text(kBar + "go_btn_linqu/txt_diamond"), "");

    // Task 0 from the list, with line 1 at level index 24.
    ASSERT_NE(openList(), nullptr);
    EXPECT_EQ(rows(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(row(0)->txt_curNum->text(), "1/25");
    EXPECT_FALSE(row(0)->bComplete);
    // Closed and opened again so that the rows are built from the level set in between.
    TaskPanel::Instance->OnCloseButtonClicked();
    // Levels are stored from 0, so 24 is shown as 25 and meets the target.
    line(0).LineLv = 24;
    openList();
    ASSERT_TRUE(row(0)->bComplete);
    EXPECT_EQ(row(0)->txt_curNum->text(), "25/25");
    const int diamonds = data->GetPlayerDiamonds();
    ASSERT_TRUE(pressRowClaim(0)) << driver.lastError();
    ASSERT_TRUE(pressRowClaim(0)) << "a second press while the claim is pending";
    // Longer than the 0.34 s a row waits before it pays.
    driver.runFor(0.4f);
    EXPECT_EQ(data->GetPlayerDiamonds(), diamonds + 3) << "paid once";
    // The claimed id leaves, the others move up and the new one goes last. Task 4 comes in ahead
    // of task 3, which follows with the next claim.
    EXPECT_EQ(current(), (std::vector<int>{1, 2, 4}));
    EXPECT_EQ(data->data.taskCursor, 4);
    EXPECT_EQ(rows(), (std::vector<int>{1, 2, 4}));
    TaskPanel::Instance->OnCloseButtonClicked();
    driver.step();

    // Task 1 from the bar, with two workstations.
    line(0).NumOfLine = 2;
    // The bar does not notice a direct write to the line, so it has to be told to redraw.
    TaskBar::Instance->RefreshTaskContent();
    EXPECT_EQ(driver.text(kBar + "go_btn_linqu/txt_diamond"), std::to_string(T(1).award));
    ASSERT_TRUE(driver.click(kBar + "go_btn_linqu")) << driver.lastError();
    EXPECT_EQ(current(), (std::vector<int>{2, 4, 3}));

    // Task 2 after two vending collections.
    const int before = data->GetPlayerDiamonds();
    data->OnVendFetched();
    data->OnVendFetched();
    TaskBar::Instance->RefreshTaskContent();
    ASSERT_TRUE(driver.click(kBar + "go_btn_linqu")) << driver.lastError();
    EXPECT_EQ(data->GetPlayerDiamonds(), before + 5);
    // The claim uses up the collections it needed: 2 - 2 = 0.
    EXPECT_EQ(data->data.vendTimes, 0);
    // The target of task 2 is taken off the sum, and that of the newly issued task 5 is added if
    // it is a vending task too.
    EXPECT_EQ(data->data.vendTargetTimes, T(5).taskType == 7 ? T(5).targetN : 0);
    EXPECT_EQ(current(), (std::vector<int>{4, 3, 5}));
}

TEST_F(TaskScreensTest, TwoVendingTasksShareTheCounterLowerIdFirst) {
    int second = -1;
    // Task 2 is the first vending task, so the search for another, with a target of 5, starts
    // behind it.
    for (int id = 3; id < TaskConfig::kTaskCount && second < 0; ++id)
        if (T(id).taskType == 7 && T(id).targetN == 5) second = id;
    ASSERT_GE(second, 0);
    setCurrent({2, second});
    // Six collections for both: the lower id takes its 2 first and the other gets the remaining 4,
    // hence 2/2 and 4/5.
    for (int i = 0; i < 6; ++i) data->OnVendFetched();
    openList();
    ASSERT_GE(rows().size(), 2u) << "the free slot is filled when the list opens";
    ASSERT_EQ(rows()[0], 2);
    ASSERT_EQ(rows()[1], second);
    EXPECT_EQ(row(0)->txt_curNum->text(), "2/2");
    EXPECT_EQ(row(1)->txt_curNum->text(), "4/5");
}

TEST_F(TaskScreensTest, TheBarClaimingARowsPendingTaskPaysOnceAndTheListFollows) {
    line(0).LineLv = 24;
    openList();
    // Lets the bar see that task 0 is complete, so that its claim goes through.
    TaskBar::Instance->RefreshTaskContent();
    const int diamonds = data->GetPlayerDiamonds();
    ASSERT_TRUE(pressRowClaim(0));
    // The bar lies outside the list: claim its (same) task before the row's 0.34 s are up.
    TaskBar::Instance->OnLingquButtonClicked();
    // The bar pays at once, while the row is still waiting.
    EXPECT_EQ(data->GetPlayerDiamonds(), diamonds + 3);
    // Lets the row's delay run out, so that its own claim is tried on a task no longer current.
    driver.runFor(0.4f);
    EXPECT_EQ(data->GetPlayerDiamonds(), diamonds + 3) << "the row's claim is refused";
    EXPECT_EQ(rows(), (std::vector<int>{1, 2, 4})) << "the rows follow the current slots";
}

TEST_F(TaskScreensTest, TheBarStaysWhileATaskIsCurrent) {
    line(0).LineLv = 24;
    data->data.unfinishedTaskList.clear(); // the end of the table: a claim issues nothing
    TaskBar::Instance->RefreshTaskContent();
    TaskBar::Instance->OnLingquButtonClicked();
    // The remaining tasks move up and the free slot ends up last.
    EXPECT_EQ(current(), (std::vector<int>{1, 2, -1}));
    EXPECT_TRUE(driver.shown(kTop + "TaskBarGo"));
    EXPECT_EQ(TaskBar::Instance->jailTask.taskId, 1);
    setCurrent({});
    TaskBar::Instance->RefreshTaskContent();
    EXPECT_FALSE(driver.shown(kTop + "TaskBarGo")) << "hidden with no current task";
}

TEST(TaskBarText, TheLineWordIsCutUnlessItStartsTheText) {
    // Only the words are cut, not the blanks around them, which leaves two blanks before the 1.
    EXPECT_EQ(TaskBar::CutLineWord("Upgrade the Production Line 1 to Lv.25"), "Upgrade the  1 to Lv.25");
    EXPECT_EQ(TaskBar::CutLineWord("Production Line 1 to Lv.25"), "Production Line 1 to Lv.25");
    EXPECT_EQ(TaskBar::CutLineWord("Raise the cells"), "Raise the cells");
}

TEST_F(TaskScreensTest, TheSwitchAndTheClose) {
    openList();
    ASSERT_TRUE(driver.click(kList + "btn_switch")) << driver.lastError();
    // 0 is stored for a hidden bar.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(std::string(GameGamePlayerPrefsKey::TaskBarSwitch)), 0);
    EXPECT_FALSE(driver.shown(kTop + "TaskBarGo"));
    EXPECT_FALSE(driver.shown(kList + "btn_switch/switch_on"));
    ASSERT_TRUE(driver.click(kList + "btn_switch"));
    EXPECT_TRUE(driver.shown(kTop + "TaskBarGo"));
    // Closing with 4 diamonds opens no guide, with 5 the permanent-effect guide, once.
    for (const auto& [held, guide] : {std::pair{4, false}, {5, true}, {5, false}}) {
        data->AddPlayerDiamonds(held - data->GetPlayerDiamonds());
        engine::Debug::ClearCaptured();
        // The list is still open in the first round and has to be reopened in the later ones.
        if (!TaskPanel::Instance) openList();
        ASSERT_TRUE(driver.click(kList + "btn_close")) << driver.lastError();
        driver.step();
        EXPECT_EQ(TaskPanel::Instance.get(), nullptr);
        EXPECT_EQ(opened("Guide/GuidePermanent1") || engine::GameObject::FindWithTag("GuidePermanent1"), guide) << held;
        // A guide left over from the second round would be found in the third, which expects none.
        for (engine::GameObject* c : UIManager::Instance->mid->children()) engine::GameObject::Destroy(c);
        driver.step();
    }
}

TEST_F(TaskScreensTest, EachGoToOpensItsScreenAndAimsTheHand) {
    struct Case {
        int type;
        const char* panel; // under "mid"; "" for none
        const char* button; // the hand's target; "" for none
    } cases[] = {
        {1, "JailCenter", "btn_jz"}, {2, "PLinePanel", "btn_sj"}, {3, "PLinePanel", "btn_jz"},
        {4, "CeilPanel", "btn_sj"},  {5, "JailCenter", "btn_sjanquan"}, {6, "GatePanel", "btn_sj"},
        {8, "RebuildPanel", "btn_jz"}, {9, "", ""},
    };
    // Each round picks a table task of the type, makes it the only current one and presses its
    // go-to, then compares the screen opened and the hand's target.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        int id = -1;
        // Types 1 to 3 also have to match a line number: 2 for type 1, 1 for types 2 and 3. From
        // type 4 on, the first task of the type will do.
        for (int i = 0; i < TaskConfig::kTaskCount && id < 0; ++i)
            if (T(i).taskType == c.type && (c.type > 3 || T(i).lineNo == (c.type == 1 ? 2 : 1))) id = i;
        if (c.type == 9) {
            // Type 9 is run with a task made up here and without the list, since it opens no
            // screen.
            tasks::GoTo(JailTask(300, 9, 0, 3, 5));
            driver.step();
        } else {
            ASSERT_GE(id, 0);
            setCurrent({id});
            openList();
            ASSERT_EQ(rows().front(), id);
            // The go-to button belongs to an unfinished row; a complete one offers the claim.
            ASSERT_FALSE(row(0)->bComplete);
            ASSERT_TRUE(pressRowGoTo(0)) << driver.lastError();
            driver.runFor(0.4f);
            EXPECT_EQ(TaskPanel::Instance.get(), nullptr) << "the list goes";
        }
        // Ends as the last child not being destroyed. With none the name compared is empty, which
        // is what type 9 expects.
        engine::GameObject* opened = nullptr;
        for (engine::GameObject* g : UIManager::Instance->mid->children())
            if (!g->isDestroyPending()) opened = g;
        EXPECT_EQ(opened ? opened->name() : std::string(), c.panel);
        TaskShouzhi* hand = SqpathManager::Instance()->tsz.get();
        ASSERT_NE(hand, nullptr);
        if (*c.button) {
            ASSERT_TRUE(hand->target);
            EXPECT_EQ(hand->target->gameObject()->name(), c.button);
        }
        // Screens and target are removed so that the next type cannot pass on what this one left
        // behind.
        for (engine::GameObject* g : UIManager::Instance->mid->children()) engine::GameObject::Destroy(g);
        hand->target = {};
        driver.step();
    }
}

TEST_F(TaskScreensTest, TheVendingGoToMovesToAMachineWithEarningsOrTips) {
    setCurrent({2});
    openList();
    ASSERT_TRUE(pressRowGoTo(0)) << driver.lastError();
    EXPECT_EQ(driver.text("Canvas/MainPanel/Tip/txt_tip"), "暂时没有可收取的售货机收益");
    EXPECT_NE(TaskPanel::Instance.get(), nullptr) << "no machine: the list stays";
    VendingMachineMgr* mgr = VendingMachineMgr::Instance.get();
    ASSERT_NE(mgr, nullptr);
    ASSERT_FALSE(mgr->gameObject()->children().empty());
    engine::GameObject* machine = mgr->gameObject()->children().back();
    // A child object of this name is what marks a machine as having something to collect.
    engine::GameObject::Create(tasks::kVenCanGet, machine);
    // Row 0 can be pressed again because the refused go-to left the list open.
    ASSERT_TRUE(pressRowGoTo(0)) << driver.lastError();
    driver.step();
    EXPECT_EQ(TaskPanel::Instance.get(), nullptr) << "closed before the camera moves";
    // Gives the camera time to reach the machine.
    driver.runFor(0.6f);
    // The machine is at the screen's centre.
    const engine::Vector3 seen = engine::Camera::main()->WorldToScreenPoint(machine->transform()->position());
    // Within 20 pixels of the middle of the screen on each axis.
    EXPECT_NEAR(seen.x, engine::Screen::width() * 0.5f, 20.0f);
    EXPECT_NEAR(seen.y, engine::Screen::height() * 0.5f, 20.0f);
}

} // namespace
} // namespace prison
