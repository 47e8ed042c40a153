// The incident tables: the rows the mode reads, the spawn rule of the unlocked guards, lookups without a row.
#include <gtest/gtest.h>

#include <stdexcept>

#include "framework/storage/GamePlayerPrefs.h"
#include "incidents/IncidentSetup.h"
#include "incidents/model/TwDataMgr.h"
#include "support/GameTest.h"

namespace prison::testing {
namespace {

// Reads the incident tables through their lookups and compares them with the values the mode
// depends on. The set-up fills the tables, after which lookups go through indexes into the rows.
// The unlocked guards come from the player preferences and select the spawn rule, and the rule
// selects the incident types that may appear. A missing entry is reported in two ways, by null or
// by an exception, and the tests pin which lookup does which.
class TwDataMgrTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        IncidentSetup::InitIncidentMode();
        data = TwDataMgr::Inse();
    }
    static void unlock(std::initializer_list<int> ids) {
        // All six guards are locked first, because the preferences keep the previous case's
        // unlocks.
        for (int g = 1; g <= 6; ++g) GamePlayerPrefs::SetInt("Hero" + std::to_string(g) + "LockOff", 0);
        for (int g : ids) GamePlayerPrefs::SetInt("Hero" + std::to_string(g) + "LockOff", 1);
    }
    TwDataMgr* data = nullptr;
};

TEST_F(TwDataMgrTest, SpawnRuleFollowsTheHighestUnlockedGuard) {
    struct Case {
        // The highest unlocked guard alone decides: guard 2 without guard 1 still gives rule 2.
        // With none unlocked the rule is 0, which has no types but is not logged as an error.
        std::initializer_list<int> unlocked;
        int rule;
        std::vector<int> types; // empty: no array
    } cases[] = {
        {{1, 2, 3}, 3, {1, 2, 3, 4}},
        {{1, 2, 3, 4, 5, 6}, 6, {1, 2, 3, 4, 5, 6, 7, 8}},
        {{2}, 2, {1, 2, 3}},
        {{}, 0, {}},
    };
    for (const Case& c : cases) {
        unlock(c.unlocked);
        // Clears earlier messages, so the check for the error concerns this case only.
        engine::Debug::ClearCaptured();
        const int rule = TwDataMgr::GetEvtRuleID();
        EXPECT_EQ(rule, c.rule);
        const std::vector<int>* types = data->GetEvtArray(rule);
        EXPECT_EQ(types ? *types : std::vector<int>{}, c.types) << rule;
        EXPECT_FALSE(logged("错误不存在改事件规则id")) << rule;
    }
    // Rule 7 has no row either, but unlike 0 it is logged as an error.
    EXPECT_EQ(data->GetEvtArray(7), nullptr);
    EXPECT_TRUE(logged("错误不存在改事件规则id"));
}

TEST_F(TwDataMgrTest, RowsTheModeReads) {
    // Specialties by guard and level.
    struct Hero {
        int id, level;
        std::vector<int> types; // empty: none
    } heroes[] = {{5, 80, {5}}, {6, 100, {6}}, {1, 1, {1}}, {1, 41, {}}, {3, 0, {}}, {3, 61, {}}};
    for (const Hero& h : heroes) {
        // Null means that the guard has no specialty at that level. Guard 1 has rows for levels 1
        // to 40, so 41 finds none, and neither does level 0.
        const std::vector<int>* t = data->GetHeroEvtType(h.id, h.level);
        EXPECT_EQ(t ? *t : std::vector<int>{}, h.types) << h.id << "@" << h.level;
    }
    EXPECT_EQ(data->heroEvtType->list.size(), 380u);
    for (int g = 1; g <= 6; ++g) EXPECT_EQ(data->GetPLcd(g), 600.0f) << g;

    // Incidents: penalty target and percent, specialties, the shared constants.
    struct Evt {
        int id;
        float line;
        float eff;
        std::vector<int> specialties;
    } evts[] = {{1, 1, -10, {1, 2}}, {2, 5, -10, {3}},    {3, 1, -20, {1, 4}}, {4, 13, -10, {3, 5}},
                {5, 1, -10, {4, 5}}, {6, 1, -10, {5, 1}}, {7, 1, -10, {2, 4}}, {8, 4, -10, {3, 2}}};
    for (const Evt& e : evts) {
        const EvtCell& c = data->GetEvtCell(e.id);
        // The target line stands in two columns and the percentage in three; comparing them as one
        // list shows the whole row when one differs.
        EXPECT_EQ((std::vector<float>{c.LineID, c.EvtDef, c.DefEff, static_cast<float>(c.Accident_Debuff),
                                      static_cast<float>(c.RewardDebuff)}),
                  (std::vector<float>{e.line, e.line, e.eff, e.eff, e.eff}))
            << e.id;
        EXPECT_EQ(c.RewardTyp, std::to_string(static_cast<int>(e.line)));
        EXPECT_EQ(c.SpecialtyTyp, e.specialties);
        // These constants are the same for each incident. They set the fight's arithmetic: 75 ×
        // 1.1 for a covering squad, and 0.63 of the needed power as the accident limit.
        EXPECT_EQ((std::vector<float>{c.Specialty_addition, c.influence_01, c.influence_02, c.influence_03,
                                      c.CheckSuss, c.SussID, c.CheckFail, c.HeroTime}),
                  (std::vector<float>{1.1f, 0.9f, 1.1f, 1.5f, 1, 10, 0.63f, 120}));
        EXPECT_EQ(c.EventTyp, e.id);
        const AchCell& a = data->GetAchCell(e.id);
        EXPECT_EQ(a.ImageID, e.id);
        EXPECT_EQ(a.BuffEffect, 0.01f);
    }
    EXPECT_EQ(data->GetEvtCell(1).EventLocal, "举报称，有囚犯在偷懒睡觉，引起其他囚犯的不满，快去处理，否则其他囚犯会罢工");
    // The {0} is a placeholder in the stored text, so the row must keep it unfilled.
    EXPECT_EQ(data->GetAchCell(8).Effect, "武器生产线 收益已提升<color=red>{0}%</color>");

    // Ids without a row fail; the callers pass checked ids.
    EXPECT_THROW(data->GetEvtCell(9), std::out_of_range);
    EXPECT_THROW(data->GetAchCell(0), std::out_of_range);
    EXPECT_THROW(data->GetPLcd(7), std::out_of_range);
    // An unknown guard throws, whereas a known guard at a level without a row gives null.
    EXPECT_THROW(data->GetHeroEvtType(7, 1), std::out_of_range);
}

// The loading scene starts twice at the first consent: the second set-up rebuilds the indexes.
TEST_F(TwDataMgrTest, SecondInitRebuildsTheTables) {
    // The fixture has already initialised once, so this is the second run. Rows added on top of
    // the old ones would show as doubled sizes.
    IncidentSetup::InitIncidentMode();
    EXPECT_EQ(data->cellDic.size(), 8u);
    EXPECT_EQ(data->cell2Dic.size(), 6u);
    EXPECT_EQ(data->achDic.size(), 8u);
    EXPECT_EQ(data->HeroEvtDic.at(6).size(), 100u);
    EXPECT_EQ(data->HeroEvtDic.at(1).size(), 40u);
    // The index refers to the row itself, so after a rebuild it must lead into the new list; id 4
    // is the fourth row, position 3.
    EXPECT_EQ(&data->GetEvtCell(4), &data->evtData->list[3]) << "indexes point at the new rows";
    EXPECT_EQ(data->GetEvtCell(4).LineID, 13.0f);
}

} // namespace
} // namespace prison::testing
