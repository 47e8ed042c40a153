// The special guards' save file: first start, read-back, repairs of what a damaged file lacks.
#include <gtest/gtest.h>

#include "framework/storage/SaveDataMgr.h"
#include "support/GameTest.h"
#include "world/characters/SpecialPGPanelModel.h"
#include "world/characters/SqpathManager.h"

namespace prison {
namespace {

// Checks the guards' save record from both ends: a test stores raw text or a model edited in
// memory, then compares what Load, LoadOrCreate and GetLevel make of it. Write is the raw route,
// for broken or partial JSON, while Save takes a whole model. Guard n sits at index n - 1 of
// pgModelList, so the list must hold six records in id order before a test indexes it.
class SpecialPGPanelModelTest : public testing::GameTest {
protected:
    static void Write(const std::string& text) {
        // A failed ASSERT returns from this helper only; the calling test goes on with whatever is
        // stored.
        ASSERT_TRUE(SaveDataMgr::getInstance()->SaveText(kSpecialPGDataFile, text));
    }
};

TEST_F(SpecialPGPanelModelTest, AFirstStartWritesTheDefaultsAtOnce) {
    // This has to come before LoadOrCreate, which writes the file and would make Load succeed.
    EXPECT_FALSE(SpecialPGPanelModel::Load());
    const SpecialPGPanelModel first = SpecialPGPanelModel::LoadOrCreate();
    ASSERT_EQ(first.pgModelList.size(), 6u);
    EXPECT_TRUE(first.buyList.empty());
    for (int id = 1; id <= 6; ++id) {
        EXPECT_EQ(first.pgModelList[id - 1].id, id);
        EXPECT_EQ(first.pgModelList[id - 1].level, 1);
    }
    const auto back = SpecialPGPanelModel::Load();
    ASSERT_TRUE(back);
    // Comparing the JSON forms covers whatever fields the conversion writes, including those this
    // test never names.
    EXPECT_EQ(nlohmann::ordered_json(*back), nlohmann::ordered_json(first));
    // Later starts read the file as it is.
    SpecialPGPanelModel bought = first;
    bought.buyList = {1, 2};
    bought.pgModelList[1].level = 7;
    ASSERT_TRUE(SpecialPGPanelModel::Save(bought));
    EXPECT_EQ(nlohmann::ordered_json(SpecialPGPanelModel::LoadOrCreate()), nlohmann::ordered_json(bought));
}

TEST_F(SpecialPGPanelModelTest, StrengthIsTheSumOfTheThreeValues) {
    SqpathManager* m = SqpathManager::Instance();
    EXPECT_EQ(m->GetLevel(3), 75) << "no file";
    SpecialPGPanelModel model = SpecialPGPanelModel::Defaults();
    model.pgModelList[2].endurance = 20;
    model.pgModelList[2].chase = 30;
    model.pgModelList[2].fight = 25;
    ASSERT_TRUE(SpecialPGPanelModel::Save(model));
    EXPECT_EQ(m->GetLevel(3), 75);
}

TEST_F(SpecialPGPanelModelTest, MissingRecordsAreMadeAndTheRestKept) {
    const SpecialPGPanelModel defaults = SpecialPGPanelModel::Defaults();
    struct Case {
        const char* text;
        std::vector<int> levels; // of guards 1 to 6 after the repair
    } cases[] = {
        {R"({"buyList": [1, 2], "pgModelList": null})", {1, 1, 1, 1, 1, 1}},
        {R"({"buyList": [1, 2], "pgModelList": [{"id": 1, "level": 9}, {"id": 2, "level": 4}]})", {9, 4, 1, 1, 1, 1}},
        {R"({"buyList": [1, 2], "pgModelList": [{"id": 2, "level": 4}]})", {1, 4, 1, 1, 1, 1}},
        {R"({"buyList": [1, 2], "pgModelList": [{"id": 1, "level": 41}, {"id": 2, "level": 0},
            {"id": 3, "level": 60}, {"id": 4, "level": -5}, {"id": 5, "level": 81}, {"id": 6, "level": 150}]})",
         {40, 1, 60, 1, 80, 100}},
    };
    // Levels are pulled into the range from 1 to the guard's own cap. In the last case 41 becomes
    // 40 for guard 1, 0 and -5 become 1, guard 3 keeps 60, and 81 and 150 drop to 80 and 100 for
    // guards 5 and 6.
    for (const Case& c : cases) {
        Write(c.text);
        const auto m = SpecialPGPanelModel::Load();
        ASSERT_TRUE(m) << c.text;
        EXPECT_EQ(m->buyList, (std::vector<int>{1, 2})) << c.text;
        ASSERT_EQ(m->pgModelList.size(), 6u) << c.text;
        for (int id = 1; id <= 6; ++id) {
            const SpecialPGModel& g = m->pgModelList[id - 1];
            EXPECT_EQ(g.id, id) << c.text;
            // Records are matched by id, not by position: in the third case guard 2 is stored
            // first, yet its level 4 must end up at index 1, behind a newly made guard 1.
            EXPECT_EQ(g.level, c.levels[id - 1]) << c.text << " guard " << id;
        }
    }
    // A made record is the table's guard, so its strength is the table's, not the no-file answer.
    Write(R"({"buyList": [1], "pgModelList": [{"id": 1, "level": 3, "chase": 1, "fight": 1, "endurance": 1}]})");
    const SpecialPGModel& three = defaults.pgModelList[2];
    EXPECT_EQ(SqpathManager::Instance()->GetLevel(3), three.chase + three.fight + three.endurance);
    // Guard 1 is in the file, so its stored 1 + 1 + 1 counts, even though guard 3 beside it had to
    // be made.
    EXPECT_EQ(SqpathManager::Instance()->GetLevel(1), 3);
}

TEST_F(SpecialPGPanelModelTest, AnUnreadableFileIsKeptAsideAndReplacedByTheDefaults) {
    Write("{\"pgModelList\": [1, 2");
    const SpecialPGPanelModel m = SpecialPGPanelModel::LoadOrCreate();
    EXPECT_EQ(m.pgModelList.size(), 6u);
    EXPECT_TRUE(std::filesystem::exists(dataDir() / "GameData" / "specialPGData.json.corrupt"));
    // Load succeeds here only because LoadOrCreate has put the defaults in place of the cut-off
    // text.
    EXPECT_TRUE(SpecialPGPanelModel::Load());
}

} // namespace
} // namespace prison
