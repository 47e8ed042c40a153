// What the line economy reads of the incident mode: slots, bonus, panel lookup, pause, resume and saving.
#include <memory>

#include "data/economy/PLDataMgr.h"
#include "engine/GameObject.h"
#include "engine/SaveStore.h"
#include "framework/services/TimeNetSev.h"
#include "framework/storage/GameGamePlayerPrefsKey.h"
#include "framework/storage/GamePlayerPrefs.h"
#include "framework/timers/TimerQueue.h"
#include "incidents/AtkPanel.h"
#include "incidents/DebuffMgr.h"
#include "incidents/JailerOrAchievementPanel.h"
#include "incidents/NewUIManger.h"
#include "incidents/TwSceneTimeSev.h"
#include "support/GameTest.h"

namespace prison::testing {
namespace {

// Works directly on the incident objects that the line economy depends on: DebuffMgr's slots, the
// roster's bonus, the panel dictionary, and the timers with their saved lists. Pausing keeps a
// timer's remaining milliseconds in leftTime, and resuming turns them into a new end on the timer
// clock. Saving turns remaining time into an absolute time in seconds, so a saved entry does not
// depend on the running clock. The singletons are filled by hand, which lets each rule be checked
// without a real incident.
class IncidentOpsTest : public GameTest {};

TEST_F(IncidentOpsTest, NoIncidentYetMeansNoPenaltyAndNoBonus) {
    DebuffMgr* d = DebuffMgr::Inse();
    // Ids on both sides of the slot range, such as -1 and 100, must give no penalty instead of
    // reading past the slots.
    for (int id : {-1, 0, 1, 2, 7, 13, 14, 100}) {
        EXPECT_FALSE(d->GetBoolIsDeBuff(id)) << id;
        EXPECT_EQ(d->GetDebuffValByID(id), 0.0f) << id;
    }
    d->linDebuff[13] = true;
    d->v[13] = -20;
    EXPECT_TRUE(d->GetBoolIsDeBuff(13));
    EXPECT_EQ(d->GetDebuffValByID(13), -20.0f);

    JailerOrAchievementPanel panel;
    EXPECT_EQ(panel.GetChanXianJiaCheng(3), 0.0f) << "no achievements loaded";
    // The list index is one below the line id: entry 2 answers for id 3 and entry 8 for id 9. Id 2
    // would need entry 1, which is not filled, so it gets 0.
    panel.completeList[2] = AchievementMode{2, 3, 3, 3.0f, 0.03f};
    panel.completeList[8] = AchievementMode{8, 1, 1, 1.0f, 0.01f};
    struct Case {
        int id;
        float bonus;
    } cases[] = {{1, 0}, {2, 0}, {3, 0.03f * 100.0f}, {9, 0.01f * 100.0f}, {10, 0}, {13, 0}};
    for (const Case& c : cases) EXPECT_EQ(panel.GetChanXianJiaCheng(c.id), c.bonus) << c.id;
}

TEST_F(IncidentOpsTest, PanelLookupFindsOnlyLivePanels) {
    NewUIManger* ui = NewUIManger::Instance();
    EXPECT_EQ(ui->GetUIBase(UITw::AtkPanel), nullptr);
    EXPECT_TRUE(logged("不存在该页面"));
    engine::GameObject* obj = engine::GameObject::Create("AtkPanel");
    auto* atk = obj->AddComponent<AtkPanel>();
    ui->UIObjDic[UITw::AtkPanel] = engine::Ref<engine::GameObject>(obj);
    EXPECT_EQ(ui->GetUIBase(UITw::AtkPanel), atk);
    // The entry is left in the dictionary on purpose; the lookup has to notice that its object is
    // gone and return null.
    engine::GameObject::Destroy(obj);
    driver.step();
    EXPECT_EQ(ui->GetUIBase(UITw::AtkPanel), nullptr);
}

TEST_F(IncidentOpsTest, PausedTimersResumeWithTheTimeTheyHadLeft) {
    TwSceneTimeSev* sev = TwSceneTimeSev::Instance();
    EXPECT_EQ(TwSceneTimeSev::Current(), sev);
    EXPECT_NE(engine::GameObject::Find("TwSceneTools"), nullptr);
    auto countdown = std::make_shared<ReTimer>();
    countdown->leftTime = 5000;
    auto slot = std::make_shared<ReTimer>();
    slot->leftTime = 9000;
    sev->evtReTimerLst.push_back(countdown);
    DebuffMgr::Inse()->linTimer[4] = slot;
    // Incident countdowns and penalty timers are held by different owners, so each owner needs its
    // own pause and its own resume call.
    sev->PauseAllEvtTimer();
    DebuffMgr::Inse()->PauseDebuffTimer();
    EXPECT_TRUE(countdown->isPaused && slot->isPaused);
    driver.runFor(3.0f);
    sev->GoOnAllEvtTimer();
    DebuffMgr::Inse()->GoOnDebuffTimer();
    EXPECT_FALSE(countdown->isPaused || slot->isPaused);
    // totalTime is the end on the timer clock, set anew from leftTime on resume. Had the 3 paused
    // seconds counted, the countdown would end 2000 ms from now instead of 5000.
    EXPECT_NEAR(countdown->totalTime, TimerClockMs() + 5000, 1e-6);
    EXPECT_NEAR(slot->totalTime, TimerClockMs() + 9000, 1e-6);
}

TEST_F(IncidentOpsTest, SavingWritesPendingIncidentsPenaltiesAndCooldowns) {
    TwSceneTimeSev* sev = TwSceneTimeSev::Instance();
    sev->SaveData();
    EXPECT_TRUE(engine::SaveStore::KeyExists("TwEvtSave")) << "an empty list is written too";
    auto countdown = std::make_shared<ReTimer>();
    countdown->timerId = 7;
    countdown->leftTime = 500000;
    sev->evtReTimerLst.push_back(countdown);
    // The 7 matches the timerId of the countdown above; through it the save finds the remaining
    // time for this incident.
    sev->evtSaveLst.emplace_back(3, 7, 0, 12, 40);
    sev->SaveData();
    const auto saved = engine::SaveStore::LoadList<TwEvtSave>("TwEvtSave");
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].lefttime, 500000);
    // 500000 ms left become 500 seconds, added to the current time in seconds; lefttime itself
    // stays in milliseconds.
    EXPECT_EQ(saved[0].curDataTime, TimeNetSev::Instance()->GetTimeFrom1971() + 500);

    DebuffMgr* d = DebuffMgr::Inse();
    auto slot = std::make_shared<ReTimer>();
    slot->leftTime = 200000;
    d->linTimer[5] = slot;
    d->linDebuff[5] = true;
    d->v[5] = -10;
    d->linTimer[6] = std::make_shared<ReTimer>(); // ran out: not saved
    d->SaveData();
    const auto debuffs = engine::SaveStore::LoadList<DeBuffData>("DebuffSave");
    ASSERT_EQ(debuffs.size(), 1u);
    EXPECT_EQ(debuffs[0].id, 5);
    EXPECT_EQ(debuffs[0].v, -10.0f);
    // The expected sum is cast to float as well, so that both sides round alike at this size.
    EXPECT_EQ(debuffs[0].CurDataTime, static_cast<float>(TimeNetSev::Instance()->GetTimeFrom1971() + 200));

    AtkPanel atk;
    // Unlike the timers, a cooldown is already counted in seconds: 300 is added to the current
    // time without a division.
    atk.plcdList.push_back(PlCD{2, 300});
    atk.SaveDataCD();
    EXPECT_FALSE(engine::SaveStore::KeyExists("PlCD")) << "nothing during the incident tutorial";
    // The same AtkPanel with the same list now writes its key, so this saved value alone decides
    // whether cooldowns are stored.
    engine::SaveStore::Save("NewGameGruide", 1);
    atk.SaveDataCD();
    const auto cds = engine::SaveStore::LoadList<PlCD>("PlCD");
    ASSERT_EQ(cds.size(), 1u);
    EXPECT_EQ(cds[0].timeCD, TimeNetSev::Instance()->GetTimeFrom1971() + 300);
}

// The line economy's focus handler pauses, saves and resumes the incident mode once it runs.
TEST_F(IncidentOpsTest, FocusChangesPauseAndResumeTheIncidentMode) {
    GamePlayerPrefs::SetInt(GameGamePlayerPrefsKey::UserGuideComplete, 1);
    engine::GameObject* host = engine::GameObject::Create("PL");
    PLDataMgr* pl = host->AddComponent<PLDataMgr>();
    TwSceneTimeSev* sev = TwSceneTimeSev::Instance();
    auto countdown = std::make_shared<ReTimer>();
    sev->evtReTimerLst.push_back(countdown);

    pl->OnApplicationFocus(false);
    EXPECT_FALSE(countdown->isPaused) << "the mode has not started";
    EXPECT_FALSE(sev->isOnAppfouces);

    engine::SaveStore::Save("NewGameGruide", 1);
    // The handler acts only after this flag and the saved value are both set; the first focus loss
    // above, with neither, left the timer running.
    sev->isInitNew = true;
    pl->OnApplicationFocus(false);
    EXPECT_TRUE(countdown->isPaused);
    EXPECT_TRUE(sev->isOnAppfouces);
    EXPECT_TRUE(engine::SaveStore::KeyExists("TwEvtSave"));
    EXPECT_TRUE(engine::SaveStore::KeyExists("DebuffSave"));
    EXPECT_TRUE(logged("新功能存档oooooooooooooooooo"));
    pl->OnApplicationFocus(true);
    EXPECT_FALSE(countdown->isPaused);
    EXPECT_FALSE(sev->isOnAppfouces);
}

} // namespace
} // namespace prison::testing
