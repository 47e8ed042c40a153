// "pldata.json": round trip, key order, load checks, unreadable files kept aside, failed writes.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Application.h"
#include "engine/AtomicFile.h"
#include "data/economy/EconomyFixture.h"
#include "framework/services/TimeNetSev.h"

namespace prison::testing {
namespace {

class PLDataFileTest : public EconomyTest {
protected:
    std::filesystem::path File() const { return dataDir() / "GameData" / "pldata.json"; }
    void WriteFile(const std::string& text) {
        std::filesystem::create_directories(File().parent_path());
        std::ofstream(File()) << text;
    }
    std::string ReadFile(const std::filesystem::path& p) const {
        std::ifstream in(p);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // A new scene reads the file (its Start, which recomputes the incomes, not yet run).
    void Reload() {
        engine::GameObject::Destroy(gd->gameObject());
        driver.step();
        MakeScene(false);
    }
};

TEST_F(PLDataFileTest, RoundTripKeepsEveryLineInNumericOrder) {
    MakeScene();
    gd->data.jailItem.jailConstructLv = 5;
    BuildUpTo(10);
    SetLine(3, 250, 17, 4);
    pl->data.m_parmanentDic.Find(9)->PermanentEffectLv_1 = 6;
    pl->data.m_parmanentDic.Find(9)->PermanentEffectLv_2 = 0;
    pl->refreshProfitForAllLines();
    pl->SavePldataFile();
    const PLData saved = pl->data;
    const std::string text = ReadFile(File());
    EXPECT_LT(text.find("\"9\":{\"LineNo\":9"), text.find("\"10\":{\"LineNo\":10")) << text;
    EXPECT_LT(text.find("\"m_productLineDic\""), text.find("\"profitInterval\""));
    Reload();
    EXPECT_EQ(pl->data, saved);
    EXPECT_EQ(pl->profitInterval, static_cast<float>(saved.profitInterval));
}

TEST_F(PLDataFileTest, LoadChecksMendEveryBadValueWithALogLine) {
    WriteFile(R"({"m_productLineDic":{
        "0":{"LineNo":4,"LineLv":5000,"TimeLv":-3,"NumOfLine":20,"DollarPerMin":-7,"BSpecial":true},
        "2":{"LineNo":2,"LineLv":10,"TimeLv":150,"NumOfLine":0,"BSpecial":false},
        "11":{"LineNo":11},"01":{},"x":{},"-1":{}},
      "m_parmanentDic":{"0":{"PermanentEffectLv_1":40,"PermanentEffectLv_2":3},"2":{"PermanentEffectLv_1":-9},"12":{}},
      "profitMaxLineNo":7,"profitMinLineNo":2,"profitMaxPerMin":5,"profitMinPerMin":1,"profitInterval":3.5})");
    MakeScene(false);
    const ProductLineItem* l0 = pl->GetProductLineItem(0);
    const ProductLineItem* l2 = pl->GetProductLineItem(2);
    ASSERT_TRUE(l0 && l2);
    EXPECT_EQ(*pl->GetLinesAlreadyBuild(), (std::vector<int>{0, 2}));
    EXPECT_EQ(l0->LineNo, 0);
    EXPECT_FALSE(l0->BSpecial);
    EXPECT_EQ(l0->LineLv, 1999);
    EXPECT_EQ(l0->TimeLv, 0);
    EXPECT_EQ(l0->NumOfLine, 9);
    EXPECT_EQ(l0->DollarPerMin, 0.0);
    EXPECT_TRUE(l2->BSpecial);
    EXPECT_EQ(l2->TimeLv, 99);
    EXPECT_EQ(l2->NumOfLine, 1);
    EXPECT_EQ(pl->data.m_parmanentDic.Count(), 11);
    EXPECT_EQ(pl->data.m_parmanentDic.Find(0)->PermanentEffectLv_1, 9);
    EXPECT_EQ(pl->data.m_parmanentDic.Find(0)->PermanentEffectLv_2, 0);
    EXPECT_EQ(pl->data.m_parmanentDic.Find(2)->PermanentEffectLv_1, -1);
    EXPECT_EQ(pl->data.profitMaxLineNo, -1);
    EXPECT_EQ(pl->data.profitMinLineNo, 2);
    EXPECT_EQ(pl->profitInterval, 3.5f);
    // 4 dropped line keys, LineNo, BSpecial x2, LineLv, TimeLv x2, NumOfLine x2, DollarPerMin,
    // 1 dropped effect key, 3 effect levels, 9 missing effects, the best line.
    EXPECT_EQ(loggedCount("pldata.json: "), 4 + 1 + 2 + 1 + 2 + 2 + 1 + 1 + 3 + 9 + 1);
    driver.step();
    EXPECT_GT(pl->GetProductLineItem(0)->DollarPerMin, 0.0) << "incomes are recomputed at start";
}

TEST_F(PLDataFileTest, UnreadableOrIncompleteFilesAreKeptAsideAndANewRecordStarts) {
    const std::string files[] = {
        R"({"m_productLineDic":{"0":{"LineNo":0,"Line)", // torn
        "not json at all",
        R"({"m_productLineDic":{"0":{"LineNo":0}}})", // no permanent effects
        R"([1,2,3])",
    };
    for (const std::string& text : files) {
        ResetProcessState();
        engine::Application::SetPersistentDataPath(dataDir().string());
        GamePlayerPrefs::SetInt(GameGamePlayerPrefsKey::UserGuideComplete, 1);
        std::filesystem::remove(File().string() + ".corrupt");
        WriteFile(text);
        MakeScene(false);
        EXPECT_EQ(pl->data, PLData::NewRecord()) << text;
        EXPECT_EQ(pl->data.m_parmanentDic.Count(), 11);
        EXPECT_EQ(ReadFile(File().string() + ".corrupt"), text);
        EXPECT_FALSE(std::filesystem::exists(File())) << "nothing overwrote it";
    }
}

TEST_F(PLDataFileTest, FailedWriteKeepsTheOldFile) {
    MakeScene();
    BuildUpTo(0);
    pl->SavePldataFile();
    const std::string before = ReadFile(File());
    BuildUpTo(1);
    engine::AtomicFile::SetFaultInjector([](engine::WriteStep s) { return s != engine::WriteStep::Rename; });
    pl->SavePldataFile();
    engine::AtomicFile::SetFaultInjector(nullptr);
    EXPECT_EQ(ReadFile(File()), before);
    EXPECT_TRUE(logged("保存 pldata.json 失败"));
}

TEST_F(PLDataFileTest, DestructionStoresTheLeaveTimeOnly) {
    MakeScene();
    BuildUpTo(0);
    AdvanceClock(100);
    engine::GameObject::Destroy(pl->gameObject());
    driver.step();
    EXPECT_EQ(GamePlayerPrefs::GetString(GameGamePlayerPrefsKey::lastFocusTime),
              std::to_string(TimeNetSev::Instance()->GetTimeFrom1971()));
    EXPECT_FALSE(std::filesystem::exists(File()));
    EXPECT_FALSE(PLDataMgr::Instance);
}

TEST_F(PLDataFileTest, GameClockAddsTheStoredOffset) {
    GamePlayerPrefs::SetString("TimeOffSet", "28800");
    EXPECT_EQ(TimeNetSev::Instance()->GetTimeFrom1971(), static_cast<int64_t>(kTestEpoch) + 28800);
    GamePlayerPrefs::SetString("TimeOffSet", "junk");
    EXPECT_EQ(TimeNetSev::Instance()->GetTimeFrom1971(), static_cast<int64_t>(kTestEpoch));
}

} // namespace
} // namespace prison::testing
