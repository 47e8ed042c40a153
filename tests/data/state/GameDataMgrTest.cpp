// The game state's operations: new game, wallet, diamonds, mutators with their events, derived values, focus.
#include <gtest/gtest.h>

#include <climits>

#include "data/state/GameDataMgr.h"
#include "data/tables/GateConfig.h"
#include "data/tables/JailConfig.h"
#include "data/economy/PLDataMgr.h"
#include "data/tasks/TaskConfig.h"
#include "engine/Application.h"
#include "engine/Time.h"
#include "guides/GuidePanel1.h"
#include "support/GameTest.h"
#include "data/state/GameDataFixture.h"

using namespace prison;
using prison::testing::GameDataFixture;

namespace {

using Strings = std::vector<std::string>;

// Each test boots a game state manager through the fixture, changes it by method call, direct
// field write, event or clock, then checks both the stored value and the exact list of recorded
// events. The event log is shared within a test, so it is cleared before a step whose events are
// checked on their own. Time comes from a clock the tests set, and saves go to a folder they can
// read back. boot() starts a game whose tutorial is over, while boot(false) leaves the tutorial
// unfinished or its state out of account.
class GameDataMgrTest : public GameDataFixture {};

TEST_F(GameDataMgrTest, NewGameState) {
    GameDataMgr* m = boot();
    EXPECT_EQ(GameDataMgr::Instance.get(), m);
    EXPECT_EQ(m->GetPlayerDollars(), BigInteger(800));
    EXPECT_EQ(m->GetPlayerDiamonds(), 0);
    EXPECT_EQ(m->GetNumOfGates(), 1);
    EXPECT_EQ(m->data.gateDic.at("0"), (GateItem{0, 0}));
    EXPECT_EQ(m->GetLvOfJail(), 0);
    EXPECT_EQ(m->GetJailConstructLv(), 0);
    EXPECT_EQ(m->GetLvOfCeil(), 0);
    // -1 is the id for no running activity, since 0 is a real one.
    EXPECT_EQ(m->data.jailItem.jailAcId, -1);
    EXPECT_EQ(m->data.curTasks, (std::vector<int>{0, 1, 2}));
    // Tasks 0, 1 and 2 are already handed out, so the cursor points at the next one, 3. The
    // unfinished list still counts those three: 288 entries, 0 to 287.
    EXPECT_EQ(m->data.taskCursor, 3);
    EXPECT_EQ(m->data.vendTargetTimes, 2);
    EXPECT_EQ(m->data.adsTargetTimes, 0);
    ASSERT_EQ(m->data.unfinishedTaskList.size(), 288u);
    EXPECT_EQ(m->data.unfinishedTaskList.front(), 0);
    EXPECT_EQ(m->data.unfinishedTaskList.back(), 287);
    EXPECT_FALSE(m->isinUpgrade);
    EXPECT_EQ(engine::Application::targetFrameRate(), 30);
}

TEST_F(GameDataMgrTest, StartPublishesWalletAndDiamonds) {
    // The save has to exist before the component is created, or the manager would start a new
    // game. The dollar amount is above the signed 64-bit range and is therefore kept as text.
    writeSave(nlohmann::json{{"playerItem", {{"playerDollars", "12345678901234567890"}, {"playerDiamonds", 7}}},
                             {"gateDic", {{"0", {{"gateId", 0}, {"gateLv", 3}}}}}});
    GameDataLinks::SetUserGuideComplete(1);
    prison::testing::MakeUIRoot();
    engine::GameObject::Create("GameDataMgr")->AddComponent<GameDataMgr>();
    // Recording begins after the component is added and before the first frame, so the list holds
    // just what that frame sends: the wallet first, then the diamonds.
    recordStateEvents();
    driver.step();
    EXPECT_EQ(events.lines(), (Strings{"PlayerDollarsChange(12345678901234567890)", "PlayerDiamondsChange(7)"}));
}

TEST_F(GameDataMgrTest, Wallet) {
    GameDataMgr* m = boot();
    // 800 - 1000 would be -200; the wallet stops at 0, and the return value is the new balance,
    // not the amount added.
    EXPECT_EQ(m->AddPlayerDollars(BigInteger(-1000)), BigInteger(0));
    EXPECT_EQ(m->AddPlayerDollars(BigInteger(250)), BigInteger(250));
    // The setter has the same floor, and the event carries the stored 0 rather than the -3 passed
    // in.
    m->SetPlayerDollars(BigInteger(-3));
    EXPECT_EQ(m->GetMoney(), BigInteger(0));
    EXPECT_EQ(events.lines(),
              (Strings{"PlayerDollarsChange(0)", "PlayerDollarsChange(250)", "PlayerDollarsChange(0)"}));

    // During a relocation only SetMoney changes the wallet.
    events.Clear();
    m->isinUpgrade = true;
    // A refused call returns the unchanged balance. The single event at the end shows that neither
    // refused call published anything.
    EXPECT_EQ(m->AddPlayerDollars(BigInteger(500)), BigInteger(0));
    m->SetPlayerDollars(BigInteger(900));
    EXPECT_EQ(m->GetPlayerDollars(), BigInteger(0));
    m->SetMoney(BigInteger(800));
    EXPECT_EQ(m->GetPlayerDollars(), BigInteger(800));
    EXPECT_EQ(events.lines(), (Strings{"PlayerDollarsChange(800)"}));
}

TEST_F(GameDataMgrTest, Diamonds) {
    GameDataMgr* m = boot();
    // The sum is held between 0 and INT_MAX: 3 - 5 gives 0, and INT_MAX - 1 + 5 gives INT_MAX
    // instead of wrapping to a negative number.
    struct {
        int start;
        int add;
        int expected;
    } cases[] = {
        {3, -5, 0}, {3, 4, 7}, {INT_MAX - 1, 5, INT_MAX}, {INT_MAX, INT_MAX, INT_MAX}, {0, INT_MIN, 0},
    };
    for (const auto& c : cases) {
        // Writing the field directly sets the start without an event, so the one recorded below
        // comes from the add. It is sent even if the value stays the same, as with INT_MAX +
        // INT_MAX.
        m->data.playerItem.playerDiamonds = c.start;
        events.Clear();
        EXPECT_EQ(m->AddPlayerDiamonds(c.add), c.expected) << c.start << " + " << c.add;
        EXPECT_EQ(events.lines(), (Strings{"PlayerDiamondsChange(" + std::to_string(c.expected) + ")"}));
    }
    events.Clear();
    // Unlike the add, the setter has no floor: -5 is stored and published as given.
    m->SetPlayerDiamonds(-5);
    EXPECT_EQ(m->GetPlayerDiamonds(), -5);
    EXPECT_EQ(events.lines(), (Strings{"PlayerDiamondsChange(-5)"}));
}

// Each mutator: its change and event below the table's maximum; nothing at it.
TEST_F(GameDataMgrTest, MutatorsAndTheirMaximums) {
    GameDataMgr* m = boot();
    // toMax brings the state to the last table entry, call runs the mutator once and value reads
    // the number it changes. An empty events list means the mutator is silent even when it
    // succeeds.
    struct Case {
        const char* name;
        std::function<void()> toMax;
        std::function<void()> call;
        std::function<int()> value;
        int before;
        Strings events;
    };
    // The maximums are last indexes, except for the gates, which are counted: 11 jail levels end
    // at 10, 32 ceiling levels at 31, 50 gate levels at 49, and there are 6 gates. The 99 given to
    // UpgradeGateLv does not become the level; the gate still goes from 0 to 1.
    std::vector<Case> cases = {
        {"UpgradeJailLv",
         [&] { m->data.jailItem.jailLv = 10; },
         [&] { m->UpgradeJailLv(); },
         [&] { return m->GetLvOfJail(); },
         0,
         {"JailUpgrade(1)"}},
        {"JailCeilUpgrade",
         [&] { m->data.ceilLv = 31; },
         [&] { m->JailCeilUpgrade(); },
         [&] { return m->GetLvOfCeil(); },
         0,
         {"JailCeilUpgrade(1)"}},
        {"UpgradeGateLv",
         [&] { m->data.gateDic["0"].gateLv = 49; },
         [&] { m->UpgradeGateLv(0, 99); },
         [&] { return m->GetLvOfGate(0); },
         0,
         {"GateLvUp(0,1)"}},
        {"BuildANewGate",
         [&] {
             while (m->GetNumOfGates() < 6) m->BuildANewGate(false);
         },
         [&] { m->BuildANewGate(true); },
         [&] { return m->GetNumOfGates(); },
         1,
         {"GateBuild(1)"}},
        {"RaiseJailConstructLv",
         [&] { m->data.jailItem.jailConstructLv = 5; },
         [&] { m->RaiseJailConstructLv(); },
         [&] { return m->GetJailConstructLv(); },
         0,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        static const GameData fresh;
        // Without this reset a case would begin at the maximum the previous one left. The
        // assignment drops all old state, and InitGameData then sets up the new game, including
        // gate 0.
        m->data = fresh;
        m->InitGameData();
        events.Clear();
        ASSERT_EQ(c.value(), c.before);
        c.call();
        EXPECT_EQ(c.value(), c.before + 1);
        EXPECT_EQ(events.lines(), c.events);

        c.toMax();
        // The maximum is read before the extra call, and the log is cleared after toMax, whose own
        // steps might have sent events.
        const int atMax = c.value();
        events.Clear();
        c.call();
        EXPECT_EQ(c.value(), atMax);
        EXPECT_TRUE(events.lines().empty());
    }
}

TEST_F(GameDataMgrTest, GatesByNumber) {
    GameDataMgr* m = boot();
    m->BuildANewGate(false);
    // Gate 0 exists from the start, so these two builds make gates 1 and 2. Only the call with
    // true publishes its gate.
    m->BuildANewGate(true);
    EXPECT_EQ(events.lines(), (Strings{"GateBuild(2)"}));
    EXPECT_EQ(m->data.gateDic.at("2"), (GateItem{2, 0}));
    events.Clear();
    // A gate that is not built ignores the upgrade and reads as level 0 with time 0, so callers
    // need not check first, but they must not divide by that time.
    m->UpgradeGateLv(4, 0); // not built
    EXPECT_TRUE(events.lines().empty());
    EXPECT_EQ(m->GetLvOfGate(4), 0);
    EXPECT_EQ(m->GetGateTimeOfOnePrison(4), 0.0f);

    const float rate = GateConfig::gates()[1].prisonerRate[0];
    // The time for one prisoner is 60 divided by the rate at the gate's level; a rate of 30 would
    // give 2.
    EXPECT_FLOAT_EQ(m->GetGateTimeOfOnePrison(1), 60.0f / rate);
    // Sent through the event centre, so this also proves that the manager registered its handlers.
    // While the flag is set, a built gate takes a fixed 0.2 whatever its rate, but unbuilt gate 5
    // stays at 0.
    EventCenter::Send<EventDefine::GateSpeedUp>();
    EXPECT_TRUE(m->bInJiasuTongdao);
    EXPECT_EQ(m->GetGateTimeOfOnePrison(1), 0.2f);
    EXPECT_EQ(m->GetGateTimeOfOnePrison(5), 0.0f);
    EventCenter::Send<EventDefine::GateSpeedNor>();
    EXPECT_FALSE(m->bInJiasuTongdao);
    // This pair of events drives a second flag, independent of the gate one.
    EventCenter::Send<EventDefine::GameSpeedUp>();
    EXPECT_TRUE(m->bInJiasuShengchan);
    EventCenter::Send<EventDefine::GameSpeedNor>();
    EXPECT_FALSE(m->bInJiasuShengchan);
}

TEST_F(GameDataMgrTest, DerivedValues) {
    GameDataMgr* m = boot();
    // Connects the fixture's lines to the manager, so that the levels set below enter the profit.
    linkLines();
    struct {
        int construct;
        float ratio;
    } ratios[] = {{0, 1.0f}, {1, 50.0f}, {2, 5000.0f}};
    for (const auto& r : ratios) {
        m->data.jailItem.jailConstructLv = r.construct;
        EXPECT_FLOAT_EQ(m->GetRewardAddtionRatioForConstruct(), r.ratio);
    }
    m->data.jailItem.jailConstructLv = 0;
    EXPECT_FLOAT_EQ(m->GetImprisonmentProfit(), 10.0f);
    // Level 0 already counts as built, so this makes three lines. The profit is 10 per line times
    // the construct ratio: 10 * 3 * 50 = 1500.
    lines.level[0] = lines.level[1] = lines.level[2] = 0;
    m->data.jailItem.jailConstructLv = 1;
    EXPECT_FLOAT_EQ(m->GetImprisonmentProfit(), 1500.0f);
    // The cost is looked up by the current jail level, still 0 here, so it is the price of going
    // from 0 to 1.
    EXPECT_EQ(m->GetJailUpgradeCost(), JailConfig::lvConfig()[0].upgradeLvCost);
}

TEST_F(GameDataMgrTest, MarketingActivity) {
    GameDataMgr* m = boot();
    EXPECT_EQ(m->GetJailActivityCost(0), 90000.0);
    EXPECT_EQ(m->GetJailActivityTime(0), 30);
    // An id outside the table gives 0 rather than reading past it, which matters because -1 is the
    // id while nothing runs.
    EXPECT_EQ(m->GetJailActivityTime(-1), 0);
    EXPECT_EQ(m->GetJailActivityPromt(0), 20);
    EXPECT_EQ(m->GetPrisonerComeInSpeed(true), 6);

    m->DoAJailActivity(0);
    EXPECT_EQ(events.lines(), (Strings{"PrisonerComeSpeedChange"}));
    EXPECT_EQ(m->data.jailItem.jailAcBeginTime, static_cast<int64_t>(prison::testing::kTestEpoch));
    // The base of 6 raised by 20 percent is 7.2, which comes out as the whole number 7. Passing
    // false leaves the activity out and gives the base again.
    EXPECT_EQ(m->GetPrisonerComeInSpeed(true), 7);
    EXPECT_EQ(m->GetPrisonerComeInSpeed(false), 6);

    // Activity 0 lasts 30 minutes, or 1800 seconds, so at 1799 one second is left and at 1800 it
    // is over.
    engine::DeviceClock::SetUtcNowSeconds(prison::testing::kTestEpoch + 1799);
    EXPECT_EQ(m->GetJailActivityId(), 0);
    EXPECT_EQ(m->GetJailActivityLeftTime(), 1);
    engine::DeviceClock::SetUtcNowSeconds(prison::testing::kTestEpoch + 1800);
    // No frame runs between the clock change and the checks: asking for the time left is what ends
    // an expired activity and puts the id back to -1.
    EXPECT_EQ(m->GetJailActivityLeftTime(), 0);
    EXPECT_EQ(m->data.jailItem.jailAcId, -1);
    EXPECT_NE(m->data.jailItem.jailAcBeginTime, 0); // expiry keeps the begin time

    m->DoAJailActivity(1);
    // The second activity began at +1800, so this is an hour into it. Here the id getter is the
    // first to be asked, and it notices the expiry as well.
    engine::DeviceClock::SetUtcNowSeconds(prison::testing::kTestEpoch + 1800 + 3600);
    EXPECT_EQ(m->GetJailActivityId(), -1);

    events.Clear();
    m->DoAJailActivity(4); // no such activity
    EXPECT_EQ(m->data.jailItem.jailAcId, -1);
    EXPECT_TRUE(events.lines().empty());
    m->DoAJailActivity(2);
    // Finishing by hand clears the begin time too, unlike expiry. Start and finish each publish
    // one speed change, which makes the two events.
    m->FinishAJailActivity();
    EXPECT_EQ(m->data.jailItem, (JailItem{0, 0, -1, 0}));
    EXPECT_EQ(events.lines(), (Strings{"PrisonerComeSpeedChange", "PrisonerComeSpeedChange"}));
}

TEST_F(GameDataMgrTest, ActivityBeyond2038) {
    GameDataMgr* m = boot();
    // Beyond 2147483647, the largest signed 32-bit second count, so the begin time must stay 64
    // bits wide in memory and in the save file.
    const double late = 4102444800.0; // 2100-01-01
    engine::DeviceClock::SetUtcNowSeconds(late);
    m->DoAJailActivity(3);
    EXPECT_EQ(m->data.jailItem.jailAcBeginTime, 4102444800);
    EXPECT_EQ(m->GetJailActivityLeftTime(), 240 * 60);
    m->SaveGamedataFile();
    EXPECT_EQ(readSave()["jailItem"]["jailAcBeginTime"].get<int64_t>(), 4102444800);
}

TEST_F(GameDataMgrTest, TutorialOpensFirstStep) {
    GameDataMgr* m = boot(false);
    // The panel's Start runs in the frame after its creation, so the checks need this step.
    driver.step(); // the step's Start
    engine::GameObject* system = engine::GameObject::FindWithTag("CanvasSystem");
    ASSERT_NE(system, nullptr);
    ASSERT_EQ(system->children().size(), 1u);
    EXPECT_EQ(system->children()[0]->name(), "Guide/GuidePanel1");
    EXPECT_NE(system->children()[0]->GetComponent<GuidePanel1>(), nullptr);
    EXPECT_TRUE(m->bInGuideUIStage);
    EXPECT_TRUE(m->IsUIPanelExist());
    EXPECT_EQ(engine::GameObject::FindWithTag("CanvasTop"), nullptr); // hidden
}

TEST_F(GameDataMgrTest, FocusSavesOnlyAfterTheTutorial) {
    GameDataMgr* m = boot(false);
    m->AddPlayerDollars(BigInteger(100));
    engine::Application::SendFocus(false);
    EXPECT_FALSE(std::filesystem::exists(savePath()));
    // The explicit save obeys the same rule as losing focus: with the tutorial unfinished, no file
    // appears.
    m->SaveData();
    EXPECT_FALSE(std::filesystem::exists(savePath()));

    GameDataLinks::SetUserGuideComplete(1);
    // Switched on before the focus changes, since their messages are looked for in the log below.
    UIManager::Instance->NeedLog = true;
    engine::Application::SendFocus(false);
    // 800 at the start plus the 100 added during the tutorial: nothing earned before the first
    // save is lost.
    EXPECT_EQ(readSave()["playerItem"]["playerDollars"], "900");
    EXPECT_TRUE(logged("离开游戏"));
    m->AddPlayerDollars(BigInteger(1));
    engine::Application::SendFocus(false);
    EXPECT_EQ(readSave()["playerItem"]["playerDollars"], "901");
    engine::Application::SendFocus(true);
    EXPECT_TRUE(logged("返回到游戏"));
}

TEST_F(GameDataMgrTest, HandlersLeaveWithTheManager) {
    GameDataMgr* m = boot();
    engine::GameObject::Destroy(m->gameObject());
    // Destruction takes effect in the frame step, so the instance and its handlers are checked
    // only after it.
    driver.step();
    EXPECT_FALSE(GameDataMgr::Instance);
    EXPECT_EQ(EventCenter::ListenerCount(EventDefine::AdsWatched), 0u);
    // A handler left behind would run on the destroyed manager here.
    EXPECT_NO_THROW(EventCenter::Send<EventDefine::vendFetched>());
}

TEST_F(GameDataMgrTest, DesignResolution) {
    // A scaled screen gets height 2160 and keeps its shape: 1440 * 2160 / 2560 = 1215. 1080x2400
    // is left alone although it is taller than 2160.
    struct {
        int w, h;
        int sw, sh; // 0 = unchanged
    } cases[] = {{1440, 2560, 1215, 2160}, {720, 1280, 0, 0}, {1080, 2400, 0, 0}, {2160, 4320, 1080, 2160}};
    for (const auto& c : cases) {
        engine::Screen::SetResolution(c.w, c.h);
        // A new object per case, because an unchanged resolution leaves the scale fields at 0 and
        // older values would show through.
        GameDataMgr probe;
        probe.setDesignContentScale();
        EXPECT_EQ(probe.scaleWidth, c.sw) << c.w << "x" << c.h;
        EXPECT_EQ(probe.scaleHeight, c.sh) << c.w << "x" << c.h;
        if (c.sw) { EXPECT_EQ(engine::Screen::width(), c.sw); }
    }
}

} // namespace

namespace {

// With the line economy's manager in the scene the state reads the lines from it.
TEST_F(GameDataMgrTest, ReadsTheLineEconomy) {
    // Added before boot, so that the line manager is already in the scene when the game state
    // starts.
    engine::GameObject::Create("PLDataMgr")->AddComponent<PLDataMgr>();
    GameDataMgr* m = boot(false);
    PLDataMgr* pl = PLDataMgr::Instance.get();
    ASSERT_NE(pl, nullptr);
    const size_t built = pl->GetLinesAlreadyBuild().value_or(std::vector<int>{}).size();
    // With no line built the profit still counts one, hence the lower bound of 1. The construct
    // level is 0, so its ratio is 1.
    EXPECT_FLOAT_EQ(m->GetImprisonmentProfit(), 10.0f * static_cast<float>(std::max<size_t>(built, 1)));
    EXPECT_EQ(m->GetTaskProgress(TaskConfig::tasks()[0]), pl->GetLvOfLine(0));
}

} // namespace
