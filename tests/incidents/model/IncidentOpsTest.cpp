// The incident mode's state that the line economy reads: penalty slots, pause, resume and saving.
#include <memory>

#include "data/economy/PLDataMgr.h"
#include "engine/GameObject.h"
#include "engine/SaveStore.h"
#include "framework/services/TimeNetSev.h"
#include "framework/storage/GameGamePlayerPrefsKey.h"
#include "framework/storage/GamePlayerPrefs.h"
#include "framework/timers/TimerQueue.h"
#include "incidents/ui/AtkPanel.h"
#include "incidents/model/DebuffMgr.h"
#include "incidents/ui/JailerOrAchievementPanel.h"
#include "incidents/ui/NewUIManger.h"
#include "incidents/model/TwSceneTimeSev.h"
#include "support/GameTest.h"

namespace prison::testing {
namespace {

// Checks the penalty slots and incident countdowns as plain state, without building the incident
// scene. Tests write the managers' arrays and lists directly, then call pause, resume or save and
// read back the timers or the stored lists. Timers made by hand are not in the timer queue, so
// nothing but the code under test changes them.
class IncidentOpsTest : public GameTest {};

TEST_F(IncidentOpsTest, NoIncidentYetMeansNoPenalty) {
    DebuffMgr* d = DebuffMgr::Inse();
    // Includes ids outside the slots, such as -1 and 100: asking about them must answer "no
    // penalty" and not read beyond the arrays.
    for (int id : {-1, 0, 1, 2, 7, 13, 14, 100}) {
        EXPECT_FALSE(d->GetBoolIsDeBuff(id)) << id;
        EXPECT_EQ(d->GetDebuffValByID(id), 0.0f) << id;
    }
    d->linDebuff[13] = true;
    d->v[13] = -20;
    EXPECT_TRUE(d->GetBoolIsDeBuff(13));
    EXPECT_EQ(d->GetDebuffValByID(13), -20.0f);
}

TEST_F(IncidentOpsTest, PausedTimersResumeWithTheTimeTheyHadLeft) {
    TwSceneTimeSev* sev = TwSceneTimeSev::Instance();
    EXPECT_EQ(TwSceneTimeSev::Current(), sev);
    EXPECT_NE(engine::GameObject::Find("TwSceneTools"), nullptr);
    auto countdown = std::make_shared<ReTimer>();
    countdown->leftTime = 5000;
    auto slot = std::make_shared<ReTimer>();
    slot->leftTime = 9000;
    // Incident countdowns and penalty timers sit in different managers, so each needs its own
    // pause and resume call.
    sev->evtReTimerLst.push_back(countdown);
    DebuffMgr::Inse()->linTimer[4] = slot;
    sev->PauseAllEvtTimer();
    DebuffMgr::Inse()->PauseDebuffTimer();
    EXPECT_TRUE(countdown->isPaused && slot->isPaused);
    // Time that passes during the pause must not be charged to the timers.
    driver.runFor(3.0f);
    sev->GoOnAllEvtTimer();
    DebuffMgr::Inse()->GoOnDebuffTimer();
    EXPECT_FALSE(countdown->isPaused || slot->isPaused);
    // totalTime is the clock reading at which a timer ends, so resuming has to set it anew: with
    // 5000 ms left and the clock at 3000, it becomes 8000.
    EXPECT_NEAR(countdown->totalTime, TimerClockMs() + 5000, 1e-6);
    EXPECT_NEAR(slot->totalTime, TimerClockMs() + 9000, 1e-6);
}

TEST_F(IncidentOpsTest, SavingWritesPendingIncidentsPenaltiesAndCooldowns) {
    TwSceneTimeSev* sev = TwSceneTimeSev::Instance();
    sev->SaveData();
    EXPECT_TRUE(engine::SaveStore::KeyExists("TwEvtSave")) << "an empty list is written too";
    std::shared_ptr<ReTimer> countdown;
    const int id = sev->AddTimer(countdown, {}, 500000, TimeUnit::MilliSecond, 1);
    driver.step(); // running from this frame on
    // The step took a little off the countdown; setting it back makes the saved value exact.
    countdown->leftTime = 500000;
    sev->evtReTimerLst.push_back(countdown);
    // The pending record names its timer by id, and saving fills in the time left from that timer.
    sev->evtSaveLst.emplace_back(3, id, 0, 12, 40);
    sev->SaveData();
    const auto saved = engine::SaveStore::LoadList<TwEvtSave>("TwEvtSave");
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].lefttime, 500000);
    // The moment of expiry in seconds: 500000 ms is now + 500.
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
    // Expiry again, 200 seconds ahead. The expected sum is cast to float as well, since the field
    // cannot hold every whole second.
    EXPECT_EQ(debuffs[0].CurDataTime, static_cast<float>(TimeNetSev::Instance()->GetTimeFrom1971() + 200));

    // Built outside any scene, so the panel has no guard cards for the record to belong to.
    AtkPanel atk;
    atk.plcdList.push_back(PlCD{2, 300});
    atk.SaveDataCD();
    EXPECT_FALSE(engine::SaveStore::KeyExists("PlCD")) << "nothing during the incident tutorial";
    // With the tutorial done the list is written, though empty here.
    engine::SaveStore::Save("NewGameGruide", 1);
    atk.SaveDataCD();
    EXPECT_TRUE(engine::SaveStore::LoadList<PlCD>("PlCD").empty()) << "a record without its guard's card is not written";
}

} // namespace
} // namespace prison::testing
