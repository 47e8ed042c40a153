// The special-character manager without a scene: creation, unlocks, line flags, strength numbers, the guard file.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SaveStore.h"
#include "framework/storage/GamePlayerPrefs.h"
#include "framework/storage/SaveDataMgr.h"
#include "support/GameTest.h"
#include "world/characters/SpecialPGPanelModel.h"
#include "world/characters/SqpathManager.h"

namespace prison {
namespace {

// Drives the manager through stored values alone: a test seeds preferences, save keys or the guard
// file, calls the manager, and reads back both its fields and what it stored. Make fetches the
// singleton and runs Init, and since creation reads and repairs stored flags, seeding has to come
// before it. Within a test, stored values carry over from one Make to the next unless
// ResetProcessState is called, so table loops either reset or set the starting field themselves.
class SqpathManagerTest : public testing::GameTest {
protected:
    SqpathManager* Make() {
        SqpathManager* m = SqpathManager::Instance();
        m->Init();
        return m;
    }
};

// A first run: "NF" absent leaves nVar at 16 until the first write, which stores 6 at most;
// the roster button follows a finished incident tutorial.
TEST_F(SqpathManagerTest, CreationStepsOnAFirstRunAndAfterTheIncidentTutorial) {
    engine::SaveStore::Save("NewGameGruide", 1);
    SqpathManager* m = Make();
    EXPECT_EQ(m->PlayType, 1);
    EXPECT_EQ(m->nVar, 16);
    // Reading the missing key must not write it: the 16 lives only in the field until SetNvar
    // stores a value.
    EXPECT_FALSE(GamePlayerPrefs::HasKey("NF"));
    EXPECT_EQ(m->superCount, 0);
    EXPECT_EQ(engine::SaveStore::Load("NewGameGUI", 0), 1);
    ASSERT_EQ(m->LineLst.size(), 11u);
    EXPECT_EQ(m->LineLst.front(), "ul1");
    EXPECT_EQ(m->LineLst.back(), "ul11");
    EXPECT_TRUE(m->isOnAdsPlayJz);
    EXPECT_FALSE(m->isJz);
    EXPECT_FALSE(m->isPlayJzEff);
    m->SetNvar();
    EXPECT_EQ(GamePlayerPrefs::GetInt("NF"), 6);
    EXPECT_EQ(m->nVar, 6);
}

// A save where guard 3 is unlocked but "ul6" is missing gets it when the manager is made.
TEST_F(SqpathManagerTest, UnlockedGuardsBackFillTheirLineFlagAtCreation) {
    GamePlayerPrefs::SetInt("Hero3LockOff", 1);
    Make();
    EXPECT_EQ(engine::SaveStore::Load("ul6", 0), 1);
    // The back-fill sets guard 3's own flag and leaves the one below it at 0, unlike ResetLineLst,
    // which fills up to its number.
    EXPECT_EQ(engine::SaveStore::Load("ul5", 0), 0);
}

TEST_F(SqpathManagerTest, DestructionLocksTheRosterButtonOfAnUnfinishedTutorial) {
    struct Case {
        int guide, gui, expected;
    } cases[] = {{0, 1, 0}, {1, 1, 1}, {0, 0, 0}};
    for (const Case& c : cases) {
        // The previous case destroyed its manager, so each case starts over with a new one and its
        // own two keys.
        testing::ResetProcessState();
        engine::SaveStore::Save("NewGameGruide", c.guide);
        engine::SaveStore::Save("NewGameGUI", c.gui);
        SqpathManager* m = Make();
        engine::SaveStore::Save("NewGameGUI", c.gui); // creation may have set it
        engine::GameObject::Destroy(m->gameObject());
        // The result is read after a step, so that the destruction has been carried out by then.
        driver.step();
        // The default of -1 tells a missing key from a stored 0. Only an unfinished guide (0)
        // turns a stored 1 into 0; a finished one leaves it alone.
        EXPECT_EQ(engine::SaveStore::Load("NewGameGUI", -1), c.expected) << c.guide << " " << c.gui;
    }
}

TEST_F(SqpathManagerTest, DifficultyFactorAfterWinsAndUpgrades) {
    struct Case {
        int start, afterWinStored;
    } cases[] = {{16, 6}, {7, 5}, {6, 5}, {1, 0}, {0, 0}, {-3, 0}};
    // A win takes one step down and never ends below 0: 6 gives 5, 1 gives 0, and -3 is raised to
    // 0. Values above 6 count as 6 first, so 7 also gives 5. The exception is 16, the value before
    // any write, which lands on 6 without the step.
    for (const Case& c : cases) {
        SqpathManager* m = Make();
        m->nVar = c.start;
        m->WinRefreshNvar();
        EXPECT_EQ(GamePlayerPrefs::GetInt("NF"), c.afterWinStored) << c.start;
        EXPECT_EQ(m->nVar, c.afterWinStored) << c.start;
    }
    SqpathManager* m = Make();
    m->SetNvar(2);
    // An upgrade puts the factor back to 6 from 2 in one go; it does not climb step by step.
    m->RefreshNvar();
    EXPECT_EQ(GamePlayerPrefs::GetInt("NF"), 6);
    m->superCount = 3;
    m->RefreshSuperCount();
    EXPECT_EQ(GamePlayerPrefs::GetInt("SC"), 4);
    m->SetSuperCount(9);
    EXPECT_EQ(m->GetSuperCount(), 9);
    // SetSuperCount changes what GetSuperCount answers but not the field, which still holds the 4
    // left by RefreshSuperCount.
    EXPECT_EQ(m->superCount, 4);
}

TEST_F(SqpathManagerTest, WorkLineSaveBackFillsUnlocks) {
    struct Case {
        int line;
        bool guard1Before;
        int unlockedUpTo; // guards 1..n unlocked afterwards (0: none)
    } cases[] = {{2, false, 0}, {3, false, 1}, {5, false, 3}, {8, false, 6}, {8, true, 1}};
    for (const Case& c : cases) {
        testing::ResetProcessState();
        if (c.guard1Before) GamePlayerPrefs::SetInt("Hero1LockOff", 1);
        SqpathManager* m = Make();
        m->CheckWorkLineSave(c.line);
        for (int k = 1; k <= 6; ++k) EXPECT_EQ(m->CanHeroBron(k), k <= c.unlockedUpTo) << c.line << " guard " << k;
    }
    SqpathManager* m = Make();
    // Numbers outside 1 to 6 answer false.
    EXPECT_FALSE(m->CanHeroBron(0));
    EXPECT_FALSE(m->CanHeroBron(7));
    m->SetCanBronHero2();
    EXPECT_TRUE(m->CanBronHero2());
    EXPECT_EQ(GamePlayerPrefs::GetInt("Hero2LockOff"), 1);
}

// Line flags are cumulative; numbers off the eleven keys are ignored instead of indexing past them.
TEST_F(SqpathManagerTest, LineFlags) {
    SqpathManager* m = Make();
    m->ResetLineLst(5);
    // The argument counts from 0 while the keys count from 1, so 5 switches on ul1 to ul6, and 10
    // is the highest valid number, reaching ul11.
    for (int k = 1; k <= 11; ++k) EXPECT_EQ(m->GetLineIsOn(k), k <= 6 ? 1 : 0) << k;
    m->ResetLineLst(-1);
    m->ResetLineLst(11);
    // These are the keys that -1 and 11 would have made if they were turned into names unchecked.
    EXPECT_FALSE(engine::SaveStore::KeyExists("ul0"));
    EXPECT_FALSE(engine::SaveStore::KeyExists("ul12"));
    EXPECT_EQ(m->GetLineIsOn(7), 0);
    m->ResetLineLst(10);
    EXPECT_EQ(m->GetLineIsOn(11), 1);
    EXPECT_EQ(m->GetLineIsOn(0), 0);
    EXPECT_EQ(m->GetLineIsOn(12), 0);
}

TEST_F(SqpathManagerTest, WanderRectangleByBuiltLines) {
    SqpathManager* m = Make();
    struct Case {
        int n;
        float x1;
    } cases[] = {{0, -4}, {2, -4}, {3, -21}, {4, -21}, {5, -37}, {6, -37}, {7, -53}};
    // The low x edge moves out at 3, 5 and 7 lines and stays put in between, so 3 and 4 share -21.
    // Whole numbers are exact in a float, which is why plain equality is enough here.
    for (const Case& c : cases) EXPECT_EQ(m->GetPosRange(c.n).x1, c.x1) << c.n;
    const SqRandomPos r1 = m->GetPosRange(1);
    EXPECT_FLOAT_EQ(r1.z1, 1.7f);
    EXPECT_FLOAT_EQ(r1.x2, 11.0f);
    EXPECT_FLOAT_EQ(r1.z2, 42.0f);
}

// The strength of a guard is chase + fight + endurance of its record; a missing, unreadable or
// short file answers 75 instead of reading past the list.
TEST_F(SqpathManagerTest, GuardStrengthFromTheGuardFile) {
    SqpathManager* m = Make();
    EXPECT_EQ(m->GetLevel(3), 75);
    SpecialPGPanelModel model = SpecialPGPanelModel::Defaults();
    ASSERT_EQ(model.pgModelList.size(), 6u);
    EXPECT_TRUE(model.buyList.empty());
    for (const SpecialPGModel& g : model.pgModelList) EXPECT_EQ(g.level, 1);
    model.pgModelList[2].chase = 20;
    model.pgModelList[2].fight = 30;
    model.pgModelList[2].endurance = 40;
    ASSERT_TRUE(SpecialPGPanelModel::Save(model));
    // 20 + 30 + 40 is 90, which cannot be mistaken for the fallback of 75.
    EXPECT_EQ(m->GetLevel(3), 90);
    EXPECT_EQ(m->GetLevel(0), 75);
    EXPECT_EQ(m->GetLevel(7), 75);
    // Hostile values: the sum holds within int instead of overflowing.
    model.pgModelList[2].chase = 2147483647;
    model.pgModelList[2].fight = 1;
    model.pgModelList[2].endurance = 1;
    ASSERT_TRUE(SpecialPGPanelModel::Save(model));
    EXPECT_EQ(m->GetLevel(3), 2147483647);

    ASSERT_TRUE(SaveDataMgr::getInstance()->SaveText(kSpecialPGDataFile, "{\"pgModelList\": [1, 2"));
    EXPECT_EQ(m->GetLevel(1), 75);
    EXPECT_EQ(SpecialPGPanelModel::LevelCap(1), 40);
    EXPECT_EQ(SpecialPGPanelModel::LevelCap(6), 100);
}

TEST_F(SqpathManagerTest, SavedGuardIdsReadLeniently) {
    struct Case {
        const char* text;
        std::vector<int> ids;
    } cases[] = {{"", {}},         {"   ", {}},       {"[2,1]", {2, 1}},           {"[]", {}},
                 {"not json", {}}, {"[1,\"x\"]", {}}, {"{}", {}},                  {"[0,7,-1,3]", {3}},
                 {"[2,2,1,2]", {2, 1}}, {"[4294967297, 5]", {5}}};
    // A wrong type anywhere voids the whole list, as in the case with "x", whereas a number out of
    // range is dropped alone. Repeats keep the first place, so [2,2,1,2] reads as 2, 1. The value
    // 4294967297 is 2^32 + 1 and would turn into guard 1 if cut to 32 bits; it must be dropped
    // instead.
    for (const Case& c : cases) EXPECT_EQ(SqpathManager::ReadHeroIds(c.text), c.ids) << c.text;
    // A hundred thousand ids are at most the six guards.
    std::string many = "[";
    for (int i = 0; i < 100000; ++i) many += (i ? "," : "") + std::to_string(i % 9);
    EXPECT_EQ(SqpathManager::ReadHeroIds(many + "]"), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    // The ids run through 0 to 8 over and over; six are kept, so the other 100000 - 6 = 99994 are
    // reported in one count.
    EXPECT_TRUE(engine::Debug::Contains("HeroId: 99994 id(s) outside 1..6 or repeated dropped"));
}

TEST_F(SqpathManagerTest, RelocationHandOver) {
    SqpathManager* m = Make();
    PLData data;
    m->SetData(&data);
    EXPECT_TRUE(m->isPlayJzEff);
    EXPECT_TRUE(m->adsjzPlData.has_value());
    m->SetData(nullptr);
    EXPECT_FALSE(m->isPlayJzEff);
    m->SetSaveMoney(BigInteger(1234));
    // The flag is true after creation, as the first-run test checks, so it is SetSaveMoney that
    // clears it.
    EXPECT_FALSE(m->isOnAdsPlayJz);
    EXPECT_EQ(m->playerMoney, BigInteger(1234));
}

} // namespace
} // namespace prison
