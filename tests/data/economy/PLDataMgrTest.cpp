// Line economy: income per minute, payouts, milestones, build checks, upgrades, best and worst lines, renovation.
#include <cmath>
#include <vector>

#include "data/state/GameDataLinks.h"
#include "data/tables/ProductLineConfig.h"
#include "engine/SaveStore.h"
#include "framework/events/EventCenter.h"
#include "incidents/model/DebuffMgr.h"
#include "incidents/ui/JailerOrAchievementPanel.h"
#include "incidents/ui/NewUIManger.h"
#include "data/economy/EconomyFixture.h"
#include "support/EventRecorder.h"

namespace prison::testing {
namespace {

using Cfg = ProductLineConfig;

TEST_F(EconomyTest, IncomePerMinuteFollowsLevelsStationsTimesAndEffects) {
    MakeScene();
    BuildUpTo(2);
    const float t0 = Cfg::GetBaseTimeAccordingTimeLv(0, 0);
    // Special lines add a fixed 10 s to this time, 30 + 10 = 40 s here. A time cut halves the 30
    // but not the 10, so the last case expects 291 * 40 / 25 = 465.6.
    const float t0s = Cfg::GetBaseTimeAccordingTimeLv(2, 0);
    struct Case {
        int line, lv, timeLv, stations, eff1, eff2;
        double expected;
    } cases[] = {
        {0, 0, 0, 1, -1, -1, 60.0},   // one station at level 1
        {0, 24, 0, 1, -1, -1, 408.0}, // display level 25: first milestone x2
        {0, 0, 0, 3, -1, -1, 180.0},
        {0, 0, 10, 1, -1, -1,
         60.0 * static_cast<double>(t0) / static_cast<double>(Cfg::GetBaseTimeAccordingTimeLv(0, 10))},
        {0, 0, 0, 1, -1, 0, 120.0},                                            // time cut of 50 % doubles a normal line
        {0, 0, 0, 1, 3, -1, 60.0 * static_cast<double>(1.0f + 8.0f / 100.0f)}, // income bonus level 3: +8 %
        {2, 0, 0, 3, -1, -1, 291.0}, // special line: base 97 a station, 40 s batch
        {2, 0, 0, 3, -1, 0, 97.0 * 3 * static_cast<double>(t0s + 10) / static_cast<double>(t0s * 0.5f + 10)},
    };
    for (const Case& c : cases) {
        // The effects are written before SetLine, because its refresh computes the stored income
        // from them.
        pl->data.m_parmanentDic.Find(c.line)->PermanentEffectLv_1 = c.eff1;
        pl->data.m_parmanentDic.Find(c.line)->PermanentEffectLv_2 = c.eff2;
        SetLine(c.line, c.lv, c.timeLv, c.stations);
        EXPECT_DOUBLE_EQ(pl->GetRewardPerMinOfLine(c.line), c.expected)
            << "line " << c.line << " lv " << c.lv << " time " << c.timeLv << " n " << c.stations;
        // The stored income has to agree with the computed one, since payouts work from the stored
        // value.
        EXPECT_EQ(pl->GetProductLineItem(c.line)->DollarPerMin, pl->GetRewardPerMinOfLine(c.line));
        pl->data.m_parmanentDic.Find(c.line)->PermanentEffectLv_1 = -1;
        pl->data.m_parmanentDic.Find(c.line)->PermanentEffectLv_2 = -1;
    }
}

// The comparison is exact on purpose: the factor is a float widened to double. Working it out in
// double precision would change the last digits and fail.
TEST_F(EconomyTest, RenovationMultiplierIsTheSinglePrecisionFactor) {
    MakeScene();
    BuildUpTo(0);
    for (int level = 0; level <= 5; ++level) {
        gd->data.jailItem.jailConstructLv = level;
        pl->refreshProfitForLine(0);
        const float c = gd->GetRewardAddtionRatioForConstruct();
        EXPECT_EQ(pl->GetRewardPerMinOfLine(0), 60.0 * static_cast<double>(c)) << level;
    }
}

TEST_F(EconomyTest, MilestonesCountFromTheirDisplayLevel) {
    MakeScene();
    BuildUpTo(0);
    const auto& m = Cfg::targetLvReward()[0];
    double product = 1;
    for (int i = 0; i < 17; ++i) {
        // Stored levels count from 0 and displayed ones from 1: display level 25 is stored as 24,
        // so 23 must still give the old product.
        const int atLv = m.targetLv[i] - 1; // stored level where milestone i is reached
        EXPECT_DOUBLE_EQ(pl->GetRewardAddtionRatio(0, atLv - 1), product) << "before " << m.targetLv[i];
        // Goes through float at every step, as the expected result carries single-precision
        // rounding from one milestone to the next.
        product = static_cast<double>(static_cast<float>(product) * static_cast<float>(m.rewardAdditionTimes[i]));
        EXPECT_DOUBLE_EQ(pl->GetRewardAddtionRatio(0, atLv), product) << "at " << m.targetLv[i];
    }
}

// The speed-up shows in the profit over a time span, not in the income per minute of a normal line
// or in the pay of one cycle. Code that shows or adds up incomes has to pick the matching method.
TEST_F(EconomyTest, ProductionSpeedUpKeepsNormalIncomeAndCyclePay) {
    MakeScene();
    BuildUpTo(2);
    SetLine(0, 0, 5, 1);
    SetLine(2, 0, 5, 1);
    const double normal = pl->GetRewardPerMinOfLine(0);
    const double special = pl->GetRewardPerMinOfLine(2);
    const double payNormal = pl->GetPLRevenuePerRound(0);
    gd->bInJiasuShengchan = true;
    EXPECT_DOUBLE_EQ(pl->GetRewardPerMinOfLine(0), normal);
    EXPECT_NE(pl->GetRewardPerMinOfLine(2), special); // the added 10 s do not halve
    EXPECT_FLOAT_EQ(pl->GetProduceTimeOfLine(0, true), Cfg::GetBaseTimeAccordingTimeLv(0, 5));
    EXPECT_DOUBLE_EQ(pl->GetPLRevenuePerRound(0), payNormal); // a cycle pays the same, twice as often
    EXPECT_DOUBLE_EQ(pl->GetOneLineProfitForAWhile(60, 0, true), 2 * normal);
}

TEST_F(EconomyTest, CyclePayoutsReachTheWallet) {
    MakeScene();
    BuildUpTo(2);
    SetLine(2, 0, 0, 3);
    struct Case {
        int line, adt;
        double pay;
    } cases[] = {{0, 1, 12}, {2, 1, 582}, {0, 2, 24}, {2, 2, 1164}, {7, 1, 0}};
    for (const Case& c : cases) {
        pl->AdtMutiply = c.adt;
        // Starting from nothing makes the wallet equal to this one payout.
        gd->SetMoney(BigInteger(0));
        EventCenter::Send<EventDefine::PLPrisonWorkingDoneOnce>(c.line);
        EXPECT_EQ(Wallet(), c.pay) << "line " << c.line << " x" << c.adt;
    }
    EXPECT_EQ(pl->GetPLRevenuePerRoundString(2), "194"); // one station's share of the 582 batch
}

TEST_F(EconomyTest, IncidentPenaltiesAndBonusesScaleCyclePayAndNeverTakeMoney) {
    MakeScene();
    BuildUpTo(1);
    const double base = pl->GetPLRevenuePerRound(1); // line 1 is slot 2
    DebuffMgr* debuffs = DebuffMgr::Inse();
    debuffs->linDebuff[2] = true;
    debuffs->v[2] = -10;
    EXPECT_DOUBLE_EQ(pl->GetPLRevenuePerRound(1), base) << "before the incident mode has started";

    engine::SaveStore::Save("NewGameGruide", 1);
    auto* panelObj = engine::GameObject::Create("JailerOrAchievementPanel");
    auto* panel = panelObj->AddComponent<JailerOrAchievementPanel>();
    // The panel is registered by hand under its key; entry 1 of its list then supplies the 3 %
    // bonus seen in the factors below.
    NewUIManger::Instance()->UIObjDic[UITw::JailerOrAchievementPanel] = engine::Ref<engine::GameObject>(panelObj);
    panel->completeList[1] = AchievementMode{1, 3, 3, 3.0f, 0.03f};
    struct Case {
        float penalty;
        double factor;
    } cases[] = {{0, 1.03}, {-10, 0.93}, {-103, 0}, {-250, 0}};
    // Bonus and penalty are added before they scale the pay: 1 + 0.03 - 0.10 = 0.93, not 1.03 *
    // 0.9 = 0.927. At -103 the factor is just 0, and at -250 it would be -1.47 but is held at 0.
    for (const Case& c : cases) {
        debuffs->linDebuff[2] = c.penalty != 0;
        debuffs->v[2] = c.penalty;
        EXPECT_NEAR(pl->GetPLRevenuePerRound(1), base * c.factor, 1e-4) << c.penalty;
        // A wallet that is not empty makes a negative payout visible as a balance below 100.
        gd->SetMoney(BigInteger(100));
        EventCenter::Send<EventDefine::PLPrisonWorkingDoneOnce>(1);
        EXPECT_GE(Wallet(), 100) << c.penalty;
    }
    EXPECT_DOUBLE_EQ(pl->GetPLRevenuePerRound(0), 60.0 * static_cast<double>(12.0f / 60.0f)) << "line 0 has no slot";

    // The cash penalty of slot 13 scales the total, floored at nothing.
    const double total = pl->GetAllLinesProfitForAWhile(60, true);
    // Slot 2 still holds its last penalty from the loop. Nothing below changes it, so it has no
    // effect on the comparison of the totals.
    const double cycle = pl->GetPLRevenuePerRound(0);
    debuffs->linDebuff[13] = true;
    debuffs->v[13] = -20;
    EXPECT_DOUBLE_EQ(pl->GetAllLinesProfitForAWhile(60, true), total * static_cast<double>(0.8f));
    EXPECT_DOUBLE_EQ(pl->GetPLRevenuePerRound(0), cycle) << "slot 13 leaves every single cycle alone";
    debuffs->v[13] = -100;
    EXPECT_EQ(pl->GetAllLinesProfitForAWhile(60, true), 0.0);
    // Without the floor the factor would be 1 - 4 = -3 and the total negative.
    debuffs->v[13] = -400;
    EXPECT_EQ(pl->GetAllLinesProfitForAWhile(60, true), 0.0);
}

TEST_F(EconomyTest, NonFiniteIncomeIsPaidAsNothing) {
    MakeScene();
    BuildUpTo(0);
    // Written without a refresh, which would compute a finite income again. The payout takes the
    // stored value as it is.
    pl->GetProductLineItem(0)->DollarPerMin = INFINITY;
    // With 5 in the wallet, a payout of nothing can be told from a wallet set to 0.
    gd->SetMoney(BigInteger(5));
    EventCenter::Send<EventDefine::PLPrisonWorkingDoneOnce>(0);
    EXPECT_EQ(Wallet(), 5);
    EXPECT_TRUE(logged("产线收益 不是有效金额"));
}

// The game state's task checks ask the scene's line economy itself; nothing links the two.
TEST_F(EconomyTest, GameStateReadsTheScenesLines) {
    EXPECT_FALSE(GameDataLinks::IsLineBuilt(0)) << "no line economy in the scene";
    EXPECT_EQ(GameDataLinks::LineLevel(0), -1);
    MakeScene();
    BuildUpTo(1);
    SetLine(1, 6, 0, 3);
    EXPECT_TRUE(GameDataLinks::IsLineBuilt(1));
    EXPECT_EQ(GameDataLinks::LineLevel(1), 6);
    EXPECT_EQ(GameDataLinks::LineStations(1), 3);
    EXPECT_EQ(GameDataLinks::BuiltLines(), (std::vector<int>{0, 1}));
    EXPECT_FALSE(GameDataLinks::IsLineBuilt(2));
}

TEST_F(EconomyTest, BuildChecksInOrder) {
    MakeScene();
    // Far more than the lines cost, so that the refusals in the first table have other reasons
    // than money.
    gd->SetMoney(BigInteger::FromDouble(1e30));
    E_PL_STATE sta;
    struct Case {
        int line;
        bool ok;
        E_PL_STATE sta;
    } before[] = {
        {11, false, E_PL_STATE::E_CAN_BE_BUILD},  {-1, false, E_PL_STATE::E_CAN_BE_BUILD},
        {1, false, E_PL_STATE::E_LAPL_NOT_BUILD}, {3, false, E_PL_STATE::E_NEED_CONSTRUCT},
        {0, true, E_PL_STATE::E_CAN_BE_BUILD},
    };
    for (const Case& c : before) {
        // For numbers outside 0..10 the state still reads E_CAN_BE_BUILD although the answer is
        // false. Callers must go by the returned value and use the state just as the reason.
        EXPECT_EQ(pl->IsProductLineCanBeBuilt(c.line, sta), c.ok) << c.line;
        EXPECT_EQ(sta, c.sta) << c.line;
    }
    ASSERT_TRUE(pl->BuildAProductLine(0));
    EXPECT_FALSE(pl->IsProductLineCanBeBuilt(0, sta));
    EXPECT_EQ(sta, E_PL_STATE::E_ALREADY_BUILD);
    gd->data.jailItem.jailConstructLv = 0;
    ASSERT_TRUE(pl->BuildAProductLine(1));
    ASSERT_TRUE(pl->BuildAProductLine(2));
    const double price = Cfg::lines()[3].unlockCoin;
    gd->data.jailItem.jailConstructLv = 1;
    // One below the price is refused, the exact price is enough.
    gd->SetMoney(BigInteger::FromDouble(price) - 1);
    EXPECT_FALSE(pl->IsProductLineCanBeBuilt(3, sta));
    EXPECT_EQ(sta, E_PL_STATE::E_MONEY_SHORT);
    gd->SetMoney(BigInteger::FromDouble(price));
    EXPECT_TRUE(pl->IsProductLineCanBeBuilt(3, sta));
    EXPECT_EQ(Wallet(), std::trunc(price)) << "the check takes no money";
}

TEST_F(EconomyTest, BuildingSetsFlagsEvenWhenRefusedAndAnnounces) {
    MakeScene();
    EventRecorder rec;
    rec.Record<EventDefine::PLLineBuild>();
    EXPECT_FALSE(pl->BuildAProductLine(4));
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(engine::SaveStore::Load("ul" + std::to_string(k), 0), 1) << k;
    EXPECT_EQ(engine::SaveStore::Load("ul6", 0), 0);
    // Without built lines the result has no value, rather than an empty list, so it must be tested
    // before it is dereferenced.
    EXPECT_FALSE(pl->GetLinesAlreadyBuild().has_value());
    EXPECT_EQ(pl->GetAllLinesProfitForAWhile(60, true), 0.0);
    EXPECT_EQ(pl->GetProfitMaxLineNo(), -1);
    BuildUpTo(1);
    EXPECT_EQ(rec.Values<EventDefine::PLLineBuild>(), (std::vector<int>{0, 1}));
    EXPECT_EQ(*pl->GetLinesAlreadyBuild(), (std::vector<int>{0, 1}));
    const ProductLineItem* item = pl->GetProductLineItem(1);
    EXPECT_EQ(item->NumOfLine, 1);
    EXPECT_EQ(item->LineLv, 0);
    EXPECT_FALSE(item->BSpecial);
    EXPECT_TRUE(pl->GetProductLineItem(1) && !pl->GetProductLineItem(2));
}

TEST_F(EconomyTest, UnbuiltLinesAnswerNeutrally) {
    MakeScene();
    // -1 and 11 are out of range, 0 and 10 are valid but not built; both kinds get the same
    // answers.
    for (int line : {-1, 0, 10, 11}) {
        EXPECT_EQ(pl->GetNumOfLine(line), 0);
        // -1 rather than 0, because 0 is the level of a newly built line.
        EXPECT_EQ(pl->GetLvOfLine(line), -1);
        EXPECT_EQ(pl->GetTimeLvOfLine(line), 0);
        EXPECT_EQ(pl->GetLvOfEffect(line, 0), 0);
        EXPECT_EQ(pl->GetLvOfEffect(line, 2), -1);
        EXPECT_EQ(pl->GetProduceTimeOfLine(line, true), 0.0f);
        EXPECT_EQ(pl->GetCoolTimeOfLine(line), 0.0f);
        // A ratio of 1 leaves a time unchanged when multiplied by it.
        EXPECT_EQ(pl->GetPLProduceTimeCutRatio(line), 1.0f);
        EXPECT_EQ(pl->GetOneLineProfitForAWhile(60, line, true), 0.0);
    }
}

TEST_F(EconomyTest, UpgradeHandlersAtTheirLimits) {
    MakeScene();
    BuildUpTo(2);
    EventRecorder rec;
    rec.Record<EventDefine::PlayerDollarsPerMinChange>();
    auto totals = [&] { return rec.Values<EventDefine::PlayerDollarsPerMinChange>(); };

    SetLine(0, 1999, 99, 9);
    EventCenter::Send<EventDefine::PLLineLvUp>(0, 5);
    EXPECT_EQ(pl->GetLvOfLine(0), 1999);
    // The three handlers differ here: at its limit a level-up still announces the total, while
    // time and station upgrades stay silent.
    EXPECT_EQ(totals().size(), 1u) << "the total is announced even at the top level";
    EventCenter::Send<EventDefine::PLTimeLvUp>(0, 99);
    EventCenter::Send<EventDefine::PLNumAdd>(0);
    EXPECT_EQ(pl->GetTimeLvOfLine(0), 99);
    EXPECT_EQ(pl->GetNumOfLine(0), 9);
    EXPECT_EQ(totals().size(), 1u);

    EventCenter::Send<EventDefine::PLLineLvUp>(1, 77);
    EventCenter::Send<EventDefine::PLTimeLvUp>(1, 77);
    EventCenter::Send<EventDefine::PLNumAdd>(1);
    // Each event raises the value by one step. The 77 sent along is not taken as the new level.
    EXPECT_EQ(pl->GetLvOfLine(1), 1);
    EXPECT_EQ(pl->GetTimeLvOfLine(1), 1);
    EXPECT_EQ(pl->GetNumOfLine(1), 2);
    EXPECT_EQ(totals().back(), pl->GetAllLinesProfitForAWhile(60, true));

    // The cases build on each other. Effect 1 stops at level 0, so 7 becomes 0; effect 0 is held
    // between -1 and 9, so 15 becomes 9 and -5 becomes -1. Effect 2 does not exist and changes
    // nothing.
    struct Case {
        int effect, level, lv1, lv2;
    } cases[] = {{1, 7, -1, 0}, {0, 3, 3, 0}, {0, 15, 9, 0}, {2, 4, 9, 0}, {0, -5, -1, 0}};
    for (const Case& c : cases) {
        EventCenter::Send<EventDefine::PLPermanentEffect>(2, c.effect, c.level);
        EXPECT_EQ(pl->GetLvOfEffect(2, 0), c.lv1) << c.effect << "/" << c.level;
        EXPECT_EQ(pl->GetLvOfEffect(2, 1), c.lv2) << c.effect << "/" << c.level;
    }
    EXPECT_EQ(pl->GetPLProduceTimeCutRatio(2), 0.5f);
    // The time cut bought above also halves the cooling time.
    EXPECT_FLOAT_EQ(pl->GetCoolTimeOfLine(2), Cfg::GetCoolTimeAccordingTimeLv(2, 0) * 0.5f);
    EventCenter::Send<EventDefine::PLPermanentEffect>(5, 0, 3); // not built: nothing
    EXPECT_EQ(pl->data.m_parmanentDic.Find(5)->PermanentEffectLv_1, -1);
}

TEST_F(EconomyTest, BestAndWorstLines) {
    MakeScene();
    EventRecorder rec;
    rec.Record<EventDefine::PLMaxProfitLineChange, EventDefine::PLMinProfitLineChange>();
    BuildUpTo(1);
    EXPECT_EQ(pl->GetProfitMinLineNo(), pl->GetRewardPerMinOfLine(1) < 60 ? 1 : 0);
    SetLine(0, 100, 0, 1);
    EXPECT_EQ(pl->GetProfitMaxLineNo(), 0);
    EXPECT_EQ(pl->GetProfitMinLineNo(), 1);
    EXPECT_EQ(pl->data.profitMaxPerMin, pl->GetRewardPerMinOfLine(0));

    // Equal incomes: the rescan keeps the earlier line.
    pl->GetProductLineItem(0)->DollarPerMin = pl->GetRewardPerMinOfLine(1);
    pl->refreshProfitForLine(1);
    EXPECT_EQ(pl->GetProfitMinLineNo(), 0);
    EXPECT_EQ(rec.Values<EventDefine::PLMinProfitLineChange>().back(), 0);
    EXPECT_FALSE(rec.Values<EventDefine::PLMaxProfitLineChange>().empty());
}

TEST_F(EconomyTest, RenovationKeepsEffectsAndRebuildsLineZeroWhateverTheWallet) {
    MakeScene();
    BuildUpTo(2);
    SetLine(0, 40, 3, 4);
    EventCenter::Send<EventDefine::PLPermanentEffect>(1, 0, 4);
    gd->SetMoney(BigInteger(0));
    pl->OnJailReConstruct(1);
    EXPECT_EQ(*pl->GetLinesAlreadyBuild(), (std::vector<int>{0}));
    EXPECT_EQ(pl->GetLvOfLine(0), 0);
    EXPECT_EQ(pl->GetNumOfLine(0), 1);
    EXPECT_EQ(pl->GetTimeLvOfLine(0), 0);
    EXPECT_EQ(pl->data.profitInterval, 0.0);
    EXPECT_EQ(pl->GetProfitMaxLineNo(), 0);
    EXPECT_EQ(pl->data.m_parmanentDic.Find(1)->PermanentEffectLv_1, 4);
    gd->SetMoney(BigInteger::FromDouble(1e20));
    ASSERT_TRUE(pl->BuildAProductLine(1));
    EXPECT_EQ(pl->GetLvOfEffect(1, 0), 4);
    // At level 0 no milestone is reached, so what remains is the effect's factor times the
    // renovation factor.
    EXPECT_DOUBLE_EQ(pl->GetRewardAddtionRatio(1, 0),
                     static_cast<double>(Cfg::GetRewardAdditionRatioForPermernentEffect1(1, 4)) *
                         gd->GetRewardAddtionRatioForConstruct());
}

} // namespace
} // namespace prison::testing
