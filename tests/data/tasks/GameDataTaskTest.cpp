// Task operations: progress per type, the latched check, counters, claiming and issuing.
#include <gtest/gtest.h>

#include <algorithm>

#include "data/state/GameDataMgr.h"
#include "data/tasks/TaskConfig.h"
#include "data/tables/ProductLineConfig.h"
#include "data/tasks/TaskConfig.h"
#include "framework/text/Localization.h"
#include "framework/storage/StaticData.h"
#include "engine/Transform.h"
#include "ui/JailCenter.h"
#include "ui/PlItemGrid.h"
#include "data/state/GameDataFixture.h"

using namespace prison;
using prison::testing::GameDataFixture;

namespace {

const JailTask& T(int id) { return TaskConfig::tasks()[static_cast<size_t>(id)]; }

class GameDataTaskTest : public GameDataFixture {
protected:
    void SetUp() override {
        GameDataFixture::SetUp();
        m = boot();
        linkLines();
    }
    // Puts the given tasks current (the rest free) with their targets counted.
    void setCurrent(std::vector<int> ids) {
        m->data.vendTargetTimes = m->data.adsTargetTimes = 0;
        for (int id : ids) {
            if (T(id).taskType == 7) m->data.vendTargetTimes += T(id).targetN;
            if (T(id).taskType == 9) m->data.adsTargetTimes += T(id).targetN;
        }
        ids.resize(3, -1);
        m->data.curTasks = ids;
    }
    GameDataMgr* m = nullptr;
};

// One row per task type: the state that just completes it, and one step short.
TEST_F(GameDataTaskTest, CompletionByType) {
    struct Case {
        int taskId;
        std::function<void()> shortOf;
        std::function<void()> reach;
        int progressAtReach;
    };
    const std::vector<Case> cases = {
        {4, [&] { lines.level[1] = -1; }, [&] { lines.level[1] = 0; }, 1},                  // build line 2
        {0, [&] { lines.level[0] = 23; }, [&] { lines.level[0] = 24; }, 24},                // line 1 to 25
        {1, [&] { lines.stations[0] = 1; }, [&] { lines.stations[0] = 2; }, 2},             // 2 stations
        {5, [&] { m->data.ceilLv = 3; }, [&] { m->data.ceilLv = 4; }, 4},                   // cells to 5
        {7, [&] { m->data.jailItem.jailLv = 0; }, [&] { m->data.jailItem.jailLv = 1; }, 1}, // prison to 2
        {43,
         [&] {
             m->data.gateDic = {{"0", {0, 0}}};
         },
         [&] { m->BuildANewGate(false); }, 2},                                  // 2 gates
        {2, [&] { m->data.vendTimes = 1; }, [&] { m->data.vendTimes = 2; }, 2}, // vend twice
        {28, [&] { m->data.jailItem.jailConstructLv = 0; }, [&] { m->data.jailItem.jailConstructLv = 1; }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("task " + std::to_string(c.taskId));
        setCurrent({c.taskId});
        c.shortOf();
        EXPECT_FALSE(m->IsTaskComplete(T(c.taskId)));
        c.reach();
        EXPECT_TRUE(m->IsTaskComplete(T(c.taskId)));
        EXPECT_EQ(m->GetTaskProgress(T(c.taskId)), c.progressAtReach);
    }
    // Adverts (no such task in the table) and an unknown type.
    const JailTask ads(300, 9, 0, 3, 5);
    m->data.curTasks = {-1, -1, -1};
    m->data.adsTimes = 2;
    EXPECT_FALSE(m->IsTaskComplete(ads));
    m->data.adsTimes = 3;
    EXPECT_TRUE(m->IsTaskComplete(ads));
    EXPECT_FALSE(m->IsTaskComplete(JailTask(0, 10, 0, 0, 0)));
}

TEST_F(GameDataTaskTest, SharedCounterServesLowerIdsFirst) {
    setCurrent({40, 47, 52});
    m->data.vendTimes = 3;
    EXPECT_EQ(m->GetTaskShare(T(40)), 3);
    EXPECT_EQ(m->GetTaskShare(T(47)), 1);
    EXPECT_EQ(m->GetTaskShare(T(52)), 0);

    setCurrent({47, 72}); // targets 2 and 5
    m->data.vendTimes = 6;
    EXPECT_TRUE(m->IsTaskComplete(T(47)));
    EXPECT_FALSE(m->IsTaskComplete(T(72)));
}

TEST_F(GameDataTaskTest, CountersStopAtTheirTargets) {
    for (int i = 0; i < 3; ++i) EventCenter::Send<EventDefine::vendFetched>();
    EXPECT_EQ(m->data.vendTimes, 2);
    EXPECT_TRUE(MainPanel::IsHondDianTaged(MainPanel::Instance->TaskIcon));
    EventCenter::Send<EventDefine::AdsWatched>();
    EXPECT_EQ(m->data.adsTimes, 0); // no advert task is current
    m->data.adsTargetTimes = 2;
    EventCenter::Send<EventDefine::AdsWatched>();
    EventCenter::Send<EventDefine::AdsWatched>();
    EventCenter::Send<EventDefine::AdsWatched>();
    EXPECT_EQ(m->data.adsTimes, 2);
}

TEST_F(GameDataTaskTest, FetchStateLatchesUntilAClaim) {
    EXPECT_FALSE(m->CheckTaskFetchState());
    lines.level[0] = 24;
    EXPECT_TRUE(m->CheckTaskFetchState());
    lines.level[0] = 0;
    EXPECT_TRUE(m->CheckTaskFetchState()); // latched
    lines.level[0] = 24;
    ASSERT_TRUE(m->ClaimTaskAward(0));
    EXPECT_FALSE(m->bFetchState);

    // A free slot ends the check.
    m->bFetchState = false;
    m->data.curTasks = {-1, 2, -1};
    m->data.vendTimes = 2;
    EXPECT_FALSE(m->CheckTaskFetchState());
}

TEST_F(GameDataTaskTest, ClaimPaysFreesTheSlotAndIssues) {
    EventCenter::Send<EventDefine::vendFetched>();
    EventCenter::Send<EventDefine::vendFetched>();
    events.Clear();
    int issued = -2;
    ASSERT_TRUE(m->ClaimTaskAward(2, &issued));
    EXPECT_EQ(m->GetPlayerDiamonds(), 5);
    EXPECT_EQ(m->data.taskLinquList, (std::vector<int>{2}));
    EXPECT_EQ(m->data.vendTimes, 0);
    // Task 3 (line 1's level) is skipped while line 1's tasks are current; 4 builds line 2.
    EXPECT_EQ(issued, 4);
    EXPECT_EQ(m->data.curTasks, (std::vector<int>{0, 1, 4}));
    EXPECT_EQ(m->data.taskCursor, 4);
    EXPECT_EQ(m->data.vendTargetTimes, 0);
    EXPECT_EQ(events.lines(), (std::vector<std::string>{"PlayerDiamondsChange(5)", "OneTaskAwardFetched"}));
}

TEST_F(GameDataTaskTest, ClaimingTheMiddleSlotMovesTheRestUp) {
    setCurrent({0, 1, 2});
    lines.stations[0] = 2;
    m->data.unfinishedTaskList.clear(); // nothing left to issue
    ASSERT_TRUE(m->ClaimTaskAward(1));
    EXPECT_EQ(m->data.curTasks, (std::vector<int>{0, 2, -1}));
}

TEST_F(GameDataTaskTest, ClaimRefusals) {
    events.Clear();
    EXPECT_FALSE(m->ClaimTaskAward(2));  // not complete
    EXPECT_FALSE(m->ClaimTaskAward(50)); // not current
    EXPECT_FALSE(m->ClaimTaskAward(-1));
    EXPECT_FALSE(m->ClaimTaskAward(288));
    EXPECT_TRUE(events.lines().empty());
    EXPECT_EQ(m->data.curTasks, (std::vector<int>{0, 1, 2}));
}

TEST_F(GameDataTaskTest, IssuingSkipsClashesAndFallsBack) {
    // A candidate on line 2's level is skipped while line 2's workers task is current.
    setCurrent({14, 12});
    m->data.unfinishedTaskList = {13, 15, 17};
    EXPECT_EQ(m->IssueNextTask(), 17);
    EXPECT_EQ(m->data.unfinishedTaskList, (std::vector<int>{13, 15}));
    // Everything clashes: the first id goes anyway.
    setCurrent({14, 12});
    m->data.unfinishedTaskList = {13, 15, 30};
    EXPECT_EQ(m->IssueNextTask(), 13);
    EXPECT_EQ(m->data.vendTargetTimes, 2);
    // A second vending task waits while one is current.
    setCurrent({12});
    m->data.unfinishedTaskList = {30, 31};
    EXPECT_EQ(m->IssueNextTask(), 31);
    // Nothing left: the slot stays free.
    setCurrent({12});
    m->data.unfinishedTaskList.clear();
    EXPECT_EQ(m->IssueNextTask(), -1);
    EXPECT_EQ(m->data.curTasks, (std::vector<int>{12, -1, -1}));
}

// Claiming every task in turn: each is paid once and never issued again.
TEST_F(GameDataTaskTest, AWholeRunPaysEachTaskOnce) {
    for (size_t n = 0; n < 11; ++n) {
        lines.level[n] = 1999;
        lines.stations[n] = 9;
    }
    m->data.ceilLv = 31;
    m->data.jailItem.jailLv = 10;
    m->data.jailItem.jailConstructLv = 5;
    while (m->GetNumOfGates() < 6) m->BuildANewGate(false);

    int expectedDiamonds = 0;
    for (int guard = 0; guard < 1000 && m->data.curTasks[0] != -1; ++guard) {
        const int id = m->data.curTasks[0];
        for (int i = 0; i < T(id).targetN && T(id).taskType == 7; ++i) EventCenter::Send<EventDefine::vendFetched>();
        ASSERT_TRUE(m->ClaimTaskAward(id)) << id;
        expectedDiamonds += T(id).award;
        // The list is also opened now and then; it must not bring a claimed task back.
        if (guard % 7 == 0) m->DropIssuedFromUnfinished();
    }
    std::vector<int> claimed = m->data.taskLinquList;
    std::sort(claimed.begin(), claimed.end());
    EXPECT_EQ(claimed.size(), 288u);
    EXPECT_TRUE(std::adjacent_find(claimed.begin(), claimed.end()) == claimed.end());
    EXPECT_EQ(m->GetPlayerDiamonds(), expectedDiamonds);
    EXPECT_TRUE(m->IsTaskDone());
    EXPECT_TRUE(m->DealTaskData().empty());
}

// A file from the older task bar, which took tasks by cursor and left them in the list.
TEST_F(GameDataTaskTest, ClaimedIdsLeftInTheListAreNotIssuedAgain) {
    m->data.taskLinquList = {0, 1};
    setCurrent({2});
    m->data.unfinishedTaskList = {0, 1, 3, 5};
    EXPECT_EQ(m->IssueNextTask(), 3);
    EXPECT_EQ(m->IssueNextTask(), 5);
    EXPECT_EQ(m->data.curTasks, (std::vector<int>{2, 3, 5}));
}

TEST_F(GameDataTaskTest, RefillAtLoadLeavesOutCurrentAndClaimed) {
    m->data.unfinishedTaskList.clear();
    m->data.taskLinquList = {0, 1, 2};
    m->data.curTasks = {3, 4, 5};
    m->SaveGamedataFile();
    freshWorld();
    GameDataMgr* again = boot();
    ASSERT_EQ(again->data.unfinishedTaskList.size(), 282u);
    EXPECT_EQ(again->data.unfinishedTaskList.front(), 6);
}

// Free slots are legitimate only once the task bar is at the end of the table; before that a
// load fills them as the task bar hands tasks out: from the cursor on, skipping claimed and current.
TEST_F(GameDataTaskTest, LoadFillsFreeSlotsTheTaskBarWouldHaveFilled) {
    auto range = [](int from, int to) {
        std::vector<int> ids;
        for (int id = from; id < to; ++id) ids.push_back(id);
        return ids;
    };
    struct Case {
        const char* name;
        std::vector<int> cur;
        int cursor;
        std::vector<int> claimed;
        std::vector<int> expected;
        int cursorAfter;
    } cases[] = {
        {"all free mid-table", {-1, -1, -1}, 10, {10, 11}, {12, 13, 14}, 15},
        {"one task left", {71, -1, -1}, 75, {}, {71, 75, 76}, 77},
        {"cursor on a current task", {75, -1, -1}, 75, {}, {75, 76, 77}, 78},
        {"table runs out", {-1, -1, -1}, 286, {}, {286, 287, -1}, 288},
        {"cursor at the end", {-1, -1, -1}, 288, {}, {-1, -1, -1}, 288},
        {"every task done", {-1, -1, -1}, 287, range(0, 288), {-1, -1, -1}, 287},
        {"no free slot", {5, 6, 7}, 100, {}, {5, 6, 7}, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshWorld();
        nlohmann::json j = {{"gateDic", {{"0", {{"gateId", 0}, {"gateLv", 0}}}}},
                            {"taskCursor", c.cursor},
                            {"curTasks", c.cur},
                            {"taskLinquList", c.claimed},
                            {"unfinishedTaskList", range(0, 288)}};
        writeSave(j.dump());
        GameDataMgr* loaded = boot();
        EXPECT_EQ(loaded->data.curTasks, c.expected);
        EXPECT_EQ(loaded->data.taskCursor, c.cursorAfter);
        // What was handed out is no longer offered by the task panel's list.
        const auto& offered = loaded->data.unfinishedTaskList;
        for (int id : c.expected) {
            if (std::find(c.cur.begin(), c.cur.end(), id) != c.cur.end()) continue;
            EXPECT_EQ(std::find(offered.begin(), offered.end(), id), offered.end()) << id;
        }
        // The shared counters' targets follow the tasks handed out.
        int vendTarget = 0;
        for (int id : c.expected)
            if (id >= 0 && T(id).taskType == 7) vendTarget += T(id).targetN;
        EXPECT_EQ(loaded->data.vendTargetTimes, vendTarget);
    }
}

TEST_F(GameDataTaskTest, Texts) {
    Tessel::Data::StaticData::OnInit(); // the loading scene reads the language table
    Localization::LoadLanguageConfig(); // the HUD's task bar asked for texts before it was read here
    EXPECT_EQ(TaskConfig::GetTaskDescription(10, 5, 0), std::nullopt);
    EXPECT_EQ(TaskConfig::GetTaskTitle(3), "More Workstations");
    const std::string lineName = ProductLineConfig::GetProductLineName(0);
    const std::string d2 = *TaskConfig::GetTaskDescription(2, 25, 0);
    EXPECT_NE(d2.find("25"), std::string::npos) << d2;
    EXPECT_NE(d2.find(lineName), std::string::npos) << d2;
    EXPECT_NE(TaskConfig::GetTaskDescription(7, 15, -1)->find("15"), std::string::npos);
}

TEST_F(GameDataTaskTest, PointingTargets) {
    // The build list of the jail centre.
    engine::GameObject* panel = engine::GameObject::Create("JailCenter");
    JailCenter* centre = panel->AddComponent<JailCenter>();
    centre->fa_tab = engine::GameObject::Create("fa_tab", panel);
    engine::GameObject* list = engine::GameObject::Create("Content_cell", centre->fa_tab.get());
    for (int n = 0; n < 11; ++n) {
        engine::GameObject* row = engine::GameObject::Create("row" + std::to_string(n), list);
        row->AddComponent<PlItemGrid>()->lineNo = n;
        engine::GameObject::Create("btn_jz", row);
    }
    engine::Transform* b = TaskConfig::GetBtn(1, panel, T(96)); // build line 7
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->gameObject()->parent()->name(), "row6");
    EXPECT_FLOAT_EQ(list->transform()->localPosition().y, 1215.0f);
    TaskConfig::GetLineId(T(248), list->transform()); // line 11
    EXPECT_FLOAT_EQ(list->transform()->localPosition().y, 1149.208f);
    TaskConfig::GetLineId(T(0), list->transform());
    EXPECT_FLOAT_EQ(list->transform()->localPosition().y, 29.74f);

    // A panel's own buttons, and the last row of a list.
    engine::GameObject* gate = engine::GameObject::Create("GatePanel");
    engine::GameObject* content = engine::GameObject::Create("Content", gate);
    engine::GameObject::Create("btn_sj", engine::GameObject::Create("gate0", content));
    engine::GameObject* last = engine::GameObject::Create("gate1", content);
    engine::GameObject::Create("btn_sj", last);
    EXPECT_EQ(TaskConfig::GetBtn(6, gate, T(43))->gameObject()->parent(), last);
    EXPECT_EQ(TaskConfig::GetBtn(4, gate, T(5))->gameObject()->name(), "btn_sj");
    EXPECT_EQ(TaskConfig::GetBtn(5, gate, T(7)), nullptr);
    EXPECT_EQ(TaskConfig::GetBtn(7, gate, T(2)), nullptr);
}

} // namespace
