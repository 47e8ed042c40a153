// The one header through which the line economy reads the incident mode.
#include "incidents/IncidentEconomy.h"

#include <memory>

#include "data/economy/PLDataMgr.h"
#include "engine/GameObject.h"
#include "engine/SaveStore.h"
#include "framework/storage/GameGamePlayerPrefsKey.h"
#include "framework/storage/GamePlayerPrefs.h"
#include "incidents/model/DebuffMgr.h"
#include "incidents/model/TwSceneTimeSev.h"
#include "incidents/ui/AtkPanel.h"
#include "incidents/ui/JailerOrAchievementPanel.h"
#include "incidents/ui/NewUIManger.h"
#include "support/GameTest.h"

namespace prison::testing {
namespace {

// Checks the numbers the line economy takes from the incident mode: a penalty and a bonus in
// percent for each line slot, one penalty for all lines, and the factor made from a percent.
// Penalties come from the DebuffMgr singleton, bonuses from the roster panel registered in
// NewUIManger, and the saved NewGameGruide value switches the per-line figures on. The last test
// drives PLDataMgr's focus handler, which needs both that value and the scene timer's isInitNew
// set before it acts.
class IncidentEconomyTest : public GameTest {};

TEST_F(IncidentEconomyTest, LinePercentsCountOnlyOnceTheModeHasStarted) {
    DebuffMgr* d = DebuffMgr::Inse();
    d->linDebuff[3] = true;
    d->v[3] = -10;
    d->v[4] = -30; // an idle slot's value does not count
    d->v[IncidentEconomy::kAllLinesSlot] = -20;
    engine::GameObject* obj = engine::GameObject::Create("JailerOrAchievementPanel");
    auto* roster = obj->AddComponent<JailerOrAchievementPanel>();
    // Entry 2 serves slot 3, and its last field is a fraction: 0.03 is read back as a bonus of 3
    // percent.
    roster->completeList[2] = AchievementMode{2, 3, 3, 3.0f, 0.03f};
    NewUIManger::Instance()->UIObjDic[UITw::JailerOrAchievementPanel] = engine::Ref<engine::GameObject>(obj);

    EXPECT_EQ(IncidentEconomy::LineDebuff(3), 0.0f) << "before the incident tutorial";
    EXPECT_EQ(IncidentEconomy::LineBonus(3), 0.0f);
    EXPECT_EQ(IncidentEconomy::AllLinesDebuff(), -20.0f) << "the all-lines slot is read always";

    engine::SaveStore::Save("NewGameGruide", 1);
    struct Case {
        // Slot 4 holds -30 but its linDebuff flag is off, so it reads 0; slots 1 and 14 were given
        // nothing.
        int slot;
        float debuff, bonus;
    } cases[] = {{3, -10.0f, 0.03f * 100.0f}, {4, 0.0f, 0.0f}, {1, 0.0f, 0.0f}, {14, 0.0f, 0.0f}};
    for (const Case& c : cases) {
        EXPECT_EQ(IncidentEconomy::LineDebuff(c.slot), c.debuff) << c.slot;
        EXPECT_EQ(IncidentEconomy::LineBonus(c.slot), c.bonus) << c.slot;
    }
    // The dictionary entry stays behind, but its Ref no longer leads to a live object, so the
    // bonus falls back to 0 and no dead panel is read.
    engine::GameObject::Destroy(obj);
    driver.step();
    EXPECT_EQ(IncidentEconomy::LineBonus(3), 0.0f) << "the roster panel is gone";
}

// Eleven stacked penalties of -10 used to make the factor negative: pay turned into a charge.
TEST_F(IncidentEconomyTest, StackedPenaltiesFloorTheFactorAtNothing) {
    engine::SaveStore::Save("NewGameGruide", 1);
    DebuffMgr* d = DebuffMgr::Inse();
    for (int k = 0; k < 11; ++k) {
        d->SetBoolLine(3, true, 300, -10);
        d->SetBoolLine(IncidentEconomy::kAllLinesSlot, true, 300, -10);
    }
    EXPECT_EQ(d->GetDebuffValByID(3), -110.0f) << "the slot keeps the summed percent";
    struct Case {
        // The factor is 1 plus percent / 100, held at 0 from below: -10 gives 0.9, 25 gives 1.25,
        // and -110 would give -0.1 but yields 0.
        float percent, factor;
    } cases[] = {
        {0, 1},     {-10, 0.9f}, {-100, 0}, {IncidentEconomy::LineDebuff(3), 0}, {IncidentEconomy::AllLinesDebuff(), 0},
        {25, 1.25f}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(IncidentEconomy::Factor(c.percent), c.factor) << c.percent;
}

// The line economy's focus handler pauses, saves and resumes the incident mode once it runs.
TEST_F(IncidentEconomyTest, FocusChangesPauseAndResumeTheIncidentMode) {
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
