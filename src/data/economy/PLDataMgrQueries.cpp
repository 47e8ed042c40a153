// The line economy's queries: lines built, levels, incomes, cycle times and revenues.
#include "data/economy/PLDataMgr.h"

#include "data/state/GameDataMgr.h"
#include "data/tables/ProductLineConfig.h"
#include "framework/text/BigData.h"
#include "incidents/IncidentEconomy.h"

namespace prison {

namespace {

// (b + d) / 100 + 1 in single precision; a penalty of 100 % or more stops the income, never
// turns it negative.
float percentFactor(float percent) { return IncidentEconomy::Factor(percent); }

} // namespace

// A line counts as built simply because its number is a key of the dictionary; there is no
// separate flag to keep in step.
bool PLDataMgr::IsProductLineAlreadyBuild(int lineNo) const { return data.m_productLineDic.ContainsKey(lineNo); }

// Walks the numbers 0 to 10 instead of the dictionary, so the result is ascending whatever order
// the dictionary holds. The empty case becomes nullopt, which lets InspectOfflineEarnings test the
// optional alone.
std::optional<std::vector<int>> PLDataMgr::GetLinesAlreadyBuild() const {
    std::vector<int> built;
    for (int no = 0; no <= maxLineNo; ++no)
        if (data.m_productLineDic.ContainsKey(no)) built.push_back(no);
    if (built.empty()) return std::nullopt;
    return built;
}

// The order of the tests decides which single reason is reported when several apply. `sta` starts
// as E_CAN_BE_BUILD and keeps that value for a number out of range, so callers must go by the
// return value first.
bool PLDataMgr::IsProductLineCanBeBuilt(int lineNo, E_PL_STATE& sta) const {
    sta = E_PL_STATE::E_CAN_BE_BUILD;
    // Must come before the table lookups below, which index by `lineNo` unchecked.
    if (lineNo < 0 || lineNo > maxLineNo) return false;
    if (IsProductLineAlreadyBuild(lineNo)) {
        sta = E_PL_STATE::E_ALREADY_BUILD;
        return false;
    }
    const GameDataMgr* gd = GameDataMgr::Instance.get();
    const int constructLv = gd ? gd->GetJailConstructLv() : 0;
    if (constructLv < constructConditionForBuildLine[lineNo]) {
        sta = E_PL_STATE::E_NEED_CONSTRUCT;
        return false;
    }
    if (lineNo >= 1 && !IsProductLineAlreadyBuild(lineNo - 1)) {
        sta = E_PL_STATE::E_LAPL_NOT_BUILD;
        return false;
    }
    // The comparison is made in whole BigInteger dollars, and a wallet exactly equal to the price
    // is enough. Without a GameDataMgr the wallet is 0.
    const BigInteger price = BigInteger::FromDouble(ProductLineConfig::lines()[lineNo].unlockCoin);
    const BigInteger wallet = gd ? gd->GetPlayerDollars() : BigInteger(0);
    if (price > wallet) {
        sta = E_PL_STATE::E_MONEY_SHORT;
        return false;
    }
    return true;
}

int PLDataMgr::GetNumOfLine(int lineNo) const {
    const ProductLineItem* item = data.m_productLineDic.Find(lineNo);
    return item ? item->NumOfLine : 0;
}

int PLDataMgr::GetLvOfLine(int lineNo) const {
    const ProductLineItem* item = data.m_productLineDic.Find(lineNo);
    return item ? item->LineLv : -1;
}

int PLDataMgr::GetTimeLvOfLine(int lineNo) const {
    const ProductLineItem* item = data.m_productLineDic.Find(lineNo);
    return item ? item->TimeLv : 0;
}

// A built line with no effect record also gives -1, the same as not bought. The 0 of an unbuilt
// line equals the first bought level, so check that the line is built before reading 0 as bought.
int PLDataMgr::GetLvOfEffect(int lineNo, int eid) const {
    if (eid != 0 && eid != 1) return -1;
    if (!IsProductLineAlreadyBuild(lineNo)) return 0;
    const ProductLinePermanentEffect* e = effectOf(lineNo);
    if (!e) return -1;
    return eid == 0 ? e->PermanentEffectLv_1 : e->PermanentEffectLv_2;
}

bool PLDataMgr::speedUp() const {
    const GameDataMgr* gd = GameDataMgr::Instance.get();
    return gd && gd->bInJiasuShengchan;
}

// Income is B * R * N scaled by T0 / T, the level-0 cycle time over the present one, so a shorter
// cycle pays proportionally more. With B * R * N = 100, T0 = 20 and a 50 % cut of an equal T, an
// ordinary line gets 100 * 20 / 10 = 200.
double PLDataMgr::GetRewardPerMinOfLine(int lineNo) const {
    const ProductLineItem* item = data.m_productLineDic.Find(lineNo);
    if (!item) return 0.0;
    const double B = ProductLineConfig::GetBaseRewardOfLine(lineNo, item->LineLv);
    float T0 = ProductLineConfig::GetBaseTimeAccordingTimeLv(lineNo, 0);
    float T = ProductLineConfig::GetBaseTimeAccordingTimeLv(lineNo, item->TimeLv);
    const ProductLinePermanentEffect* e = effectOf(lineNo);
    // Only T is cut. Cutting T0 as well would cancel the effect's gain.
    if (e && e->PermanentEffectLv_2 >= 0) {
        const int cut = ProductLineConfig::GetCutTimeRatioForPermernentEffect2(lineNo, e->PermanentEffectLv_2);
        T = T * static_cast<float>(100 - cut) / 100.0f;
    }
    // Added after the cut and to both times, so these ten seconds are never shortened and soften
    // the gain: the 20 / 10 above becomes 30 / 20, or 150 instead of 200.
    if (item->BSpecial) {
        T0 = T0 + 10.0f;
        T = T + 10.0f;
    }
    // Written as a negation so that NaN is caught together with zero and negative times, before
    // the division.
    if (!(T > 0.0f)) return 0.0; // a table without a time for this level earns nothing
    const double R = GetRewardAddtionRatio(lineNo, item->LineLv);
    const int N = item->NumOfLine;
    return B * R * N * static_cast<double>(T0) / static_cast<double>(T);
}

// Multiplies the factors for line level, renovation and the bought income bonus; a missing manager
// or an effect not bought counts as 1. The level is a parameter, so a level other than the stored
// one can be priced too.
double PLDataMgr::GetRewardAddtionRatio(int lineNo, int lineLv) const {
    const float M = ProductLineConfig::GetRewardAdditionRatioForLineLv(lineNo, lineLv);
    const GameDataMgr* gd = GameDataMgr::Instance.get();
    const float C = gd ? gd->GetRewardAddtionRatioForConstruct() : 1.0f;
    const ProductLinePermanentEffect* e = effectOf(lineNo);
    const float E = (e && e->PermanentEffectLv_1 >= 0)
                        ? ProductLineConfig::GetRewardAdditionRatioForPermernentEffect1(lineNo, e->PermanentEffectLv_1)
                        : 1.0f;
    return static_cast<double>(M) * static_cast<double>(C) * static_cast<double>(E);
}

// Without `useEffect` only the time level counts. The ten seconds that GetRewardPerMinOfLine adds
// for special lines are not part of this time.
float PLDataMgr::GetProduceTimeOfLine(int lineNo, bool useEffect) const {
    const ProductLineItem* item = data.m_productLineDic.Find(lineNo);
    if (!item) return 0.0f;
    float t = ProductLineConfig::GetBaseTimeAccordingTimeLv(lineNo, item->TimeLv);
    const ProductLinePermanentEffect* e = effectOf(lineNo);
    if (useEffect && e && e->PermanentEffectLv_2 >= 0) {
        const int cut = ProductLineConfig::GetCutTimeRatioForPermernentEffect2(lineNo, e->PermanentEffectLv_2);
        t = t * static_cast<float>(100 - cut) / 100.0f;
    }
    return t;
}

// A cut of 30 gives 0.7. The neutral answer is 1, so GetCoolTimeOfLine can multiply by it
// unconditionally.
float PLDataMgr::GetPLProduceTimeCutRatio(int lineNo) const {
    if (!IsProductLineAlreadyBuild(lineNo)) return 1.0f;
    const ProductLinePermanentEffect* e = effectOf(lineNo);
    if (!e || e->PermanentEffectLv_2 < 0) return 1.0f;
    const int cut = ProductLineConfig::GetCutTimeRatioForPermernentEffect2(lineNo, e->PermanentEffectLv_2);
    return static_cast<float>(100 - cut) / 100.0f;
}

float PLDataMgr::GetCoolTimeOfLine(int lineNo) const {
    const ProductLineItem* item = data.m_productLineDic.Find(lineNo);
    if (!item) return 0.0f;
    return ProductLineConfig::GetCoolTimeAccordingTimeLv(lineNo, item->TimeLv) * GetPLProduceTimeCutRatio(lineNo);
}

// Works from the cached DollarPerMin, so it is only as fresh as the last recomputation. AdtMutiply
// always applies, while the speed-up doubles the result only when `noDouble` is true: 600 per
// minute over 30 s gives 300, or 600 when sped up.
double PLDataMgr::GetOneLineProfitForAWhile(float time, int lineNo, bool noDouble) const {
    const ProductLineItem* item = data.m_productLineDic.Find(lineNo);
    if (!item) return 0.0;
    double r = item->DollarPerMin * static_cast<double>(time / 60.0f) * AdtMutiply;
    if (noDouble && speedUp()) r *= 2.0;
    return r;
}

// Sums the cached incomes and applies the debuff shared by all lines; line bonuses and the
// speed-up play no part. With `useMultiply`, the AdtMutiply of this moment covers the whole span.
double PLDataMgr::GetAllLinesProfitForAWhile(float time, bool useMultiply) const {
    double S = 0.0;
    for (int no = 0; no <= maxLineNo; ++no)
        if (const ProductLineItem* item = data.m_productLineDic.Find(no)) S += item->DollarPerMin;
    const float d = IncidentEconomy::AllLinesDebuff();
    double r = S * static_cast<double>(time) / 60.0 * static_cast<double>(percentFactor(d));
    if (useMultiply) r *= AdtMutiply;
    return r;
}

// Expresses bonus, debuff and speed-up as a longer paid time instead of a higher rate. A 6 s cycle
// with b + d = 50 counts as 9 s, and as 18 s when sped up; at 600 per minute that pays 180 before
// AdtMutiply.
double PLDataMgr::GetPLRevenuePerRound(int lineNo) const {
    // The incident queries take the line number plus one.
    const int slot = lineNo + 1;
    const float d = IncidentEconomy::LineDebuff(slot);
    const float b = IncidentEconomy::LineBonus(slot);
    float t = GetProduceTimeOfLine(lineNo, true);
    if (b + d != 0.0f) t = t * percentFactor(b + d);
    if (speedUp()) t = 2.0f * t;
    // Passes false because the speed-up is already in `t`; true would double it twice.
    return GetOneLineProfitForAWhile(t, lineNo, false);
}

std::string PLDataMgr::GetPLRevenuePerRoundString(int lineNo) const {
    const double r = SafeIncome(GetPLRevenuePerRound(lineNo), "单轮收益");
    return BigData::FormatBigInteger(BigInteger::FromDouble(r), true);
}

// Both caps must leave room: the line's fixed maximum and the limit its current level allows.
// Without a GameDataMgr the answer is no, since there is no wallet to compare.
bool PLDataMgr::IsNumOfLineCanBeAdded(int lineNo) const {
    const ProductLineItem* item = data.m_productLineDic.Find(lineNo);
    if (!item) return false;
    if (item->NumOfLine >= maxLineNumArr[lineNo]) return false;
    if (item->NumOfLine >= ProductLineConfig::GetLimitNumOfCurLineLv(lineNo, item->LineLv)) return false;
    const GameDataMgr* gd = GameDataMgr::Instance.get();
    if (!gd) return false;
    // The price is looked up by the count after the addition: a line with 3 asks for the cost of
    // number 4.
    const BigInteger cost =
        BigInteger::FromDouble(ProductLineConfig::GetCostForAddNumOfLine(lineNo, item->NumOfLine + 1));
    return gd->GetPlayerDollars() >= cost;
}

} // namespace prison
