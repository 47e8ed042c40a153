// The line economy: lifecycle and focus, builds, upgrades, renovation and the income records.
#include "data/economy/PLDataMgr.h"

#include <limits>

#include "data/state/GameDataMgr.h"
#include "data/tables/ProductLineConfig.h"
#include "engine/Log.h"
#include "engine/SaveStore.h"
#include "framework/events/EventCenter.h"
#include "framework/storage/GameGamePlayerPrefsKey.h"
#include "framework/storage/GamePlayerPrefs.h"
#include "framework/services/TimeNetSev.h"
#include "framework/services/TimeRealSev.h"
#include "incidents/IncidentEconomy.h"
#include "ui/MainPanel.h"
#include "world/characters/SqpathManager.h"

namespace prison {

namespace {

// Keeps the built lines, their levels and cached incomes in `data` and changes them on builds,
// renovations and upgrade events. Awake loads the record and must run before Start, which uses it.
// A change edits the item, then refreshProfitForLine recomputes its income and the best and worst
// lines, and sendTotal announces the new sum. Losing focus saves and regaining it checks offline
// earnings, both only once the user guide is complete.
constexpr std::string_view kUserGuideComplete = GameGamePlayerPrefsKey::UserGuideComplete;

} // namespace

void PLDataMgr::Awake() {
    Instance = engine::Ref<PLDataMgr>(this);
    subscriptions_.Listen<EventDefine::PLLineLvUp>(this, &PLDataMgr::OnProductLineLvUpgrade);
    subscriptions_.Listen<EventDefine::PLTimeLvUp>(this, &PLDataMgr::OnProductLineTimeLvUpgrade);
    subscriptions_.Listen<EventDefine::PLNumAdd>(this, &PLDataMgr::OnProductLineNumAdd);
    subscriptions_.Listen<EventDefine::PLPermanentEffect>(this, &PLDataMgr::OnPermanentEffect);
    subscriptions_.Listen<EventDefine::PLPrisonWorkingDoneOnce>(this, &PLDataMgr::OnPLPrisonWorkingDoneOnce);
    loadFile();
    // Taken after the load, because checkProfitTime compares against this member and not against
    // the value in `data`.
    profitInterval = static_cast<float>(data.profitInterval);
}

void PLDataMgr::Start() {
    InspectStartCountDown_PLine();
    // Calls the return path directly, so the offline check also runs when the scene starts and not
    // just on a focus change.
    OnApplicationFocus(true);
    // Replaces the incomes read from the file with freshly computed ones.
    refreshProfitForAllLines();
}

void PLDataMgr::OnDestroy() {
    // Dropped first, so no upgrade event reaches a manager that is being taken down.
    subscriptions_.Clear();
    // The next scene's manager resumes the period from AdsDoubleTimer; this one's countdown
    // must not outlive it.
    if (curTimerId != 0) TimeRealSev::Instance()->RemoveTimer(curTimerId);
    curTimerId = 0;
    curTimer.reset();
    const int64_t now = TimeNetSev::Instance()->GetTimeFrom1971();
    engine::Debug::Log(std::to_string(now));
    storeLeaveTime(now);
}

void PLDataMgr::OnApplicationFocus(bool hasFocus) {
    // Stops both directions: before the guide is complete, leaving saves nothing here and
    // returning checks no offline earnings.
    if (GamePlayerPrefs::GetInt(kUserGuideComplete) != 1) return;
    if (!hasFocus) {
        engine::Debug::Log("离开游戏");
        IncidentEconomy::SaveOnLeave();
        SavePldataFile();
        // The engine's device clock keeps counting real time while the game is away, so it
        // needs no notice of the leave.
        return;
    }
    engine::Debug::Log("检查离线收益");
    InspectOfflineEarnings();
    IncidentEconomy::ResumeOnReturn();
}

void PLDataMgr::sendTotal() {
    EventCenter::Send<EventDefine::PlayerDollarsPerMinChange>(GetAllLinesProfitForAWhile(60.0f, true));
}

// The save-store flags "ul1" .. "ul<lineNo + 1>" say which lines have ever been built; the
// special-character manager keeps them.
void PLDataMgr::resetLineLst(int lineNo) { SqpathManager::Instance()->ResetLineLst(lineNo); }

void PLDataMgr::checkTaskIconState() {
    if (MainPanel* main = MainPanel::Instance.get()) main->CheckTaskIconState();
}

// Inserts the line at its starting values without checking price or order. BuildAProductLine does
// its checks first, while a renovation calls this directly.
void PLDataMgr::addLine(int lineNo) {
    ProductLineItem item;
    item.LineNo = lineNo;
    item.LineLv = 0;
    item.TimeLv = 0;
    item.NumOfLine = 1;
    item.BSpecial = ProductLineConfig::IsSpecialLine(lineNo);
    data.m_productLineDic.Set(lineNo, item);
    // Fills only a missing entry, so effects bought before a renovation still apply when the line
    // is built again.
    if (!data.m_parmanentDic.ContainsKey(lineNo)) data.m_parmanentDic.Set(lineNo, ProductLinePermanentEffect{});
    // The call gets only the line number, so the item and its effect entry are stored before it.
    data.m_productLineDic.Find(lineNo)->DollarPerMin = GetRewardPerMinOfLine(lineNo);
    checkProfitTime(lineNo, 0);
    // Sent before refreshProfitForLine updates the best and worst lines.
    EventCenter::Send<EventDefine::PLLineBuild>(lineNo);
    refreshProfitForLine(lineNo);
    sendTotal();
    checkTaskIconState();
}

bool PLDataMgr::BuildAProductLine(int lineNo) {
    // Must stay ahead of the flag update, so that a number outside the range never reaches it.
    if (lineNo < 0 || lineNo > maxLineNo) return false;
    // Before the remaining checks: a refused build still sets the flags.
    resetLineLst(lineNo);
    E_PL_STATE sta;
    // The state is dropped here; the caller learns only that the build was refused.
    if (IsProductLineAlreadyBuild(lineNo) || !IsProductLineCanBeBuilt(lineNo, sta)) return false;
    addLine(lineNo);
    return true;
}

void PLDataMgr::OnJailReConstruct(int /*jailConstructLv*/) {
    // Only the built lines go. The permanent effects stay in their own dictionary and survive the
    // renovation.
    data.m_productLineDic.Clear();
    data.profitMaxLineNo = -1;
    data.profitMinLineNo = -1;
    // Zero incomes let the first refreshed line that earns something become both best and worst.
    data.profitMaxPerMin = 0.0;
    data.profitMinPerMin = 0.0;
    data.profitInterval = 0.0;
    // The renovation has just taken its price from the wallet: line 0 comes back whatever is left.
    resetLineLst(0);
    addLine(0);
    refreshProfitForAllLines();
}

void PLDataMgr::refreshProfitForLine(int lineNo) {
    ProductLineItem* item = data.m_productLineDic.Find(lineNo);
    if (!item) return;
    item->DollarPerMin = GetRewardPerMinOfLine(lineNo);
    const double income = item->DollarPerMin;
    if (data.profitMinLineNo == lineNo) {
        int best = -1;
        double bestVal = 0.0;
        for (int no = 0; no <= maxLineNo; ++no) {
            const ProductLineItem* it = data.m_productLineDic.Find(no);
            if (!it) continue;
            // The strict comparison leaves a tie with the lowest line number.
            if (best < 0 || it->DollarPerMin < bestVal) {
                best = no;
                bestVal = it->DollarPerMin;
            }
        }
        data.profitMinPerMin = bestVal;
        data.profitMinLineNo = best;
        EventCenter::Send<EventDefine::PLMinProfitLineChange>(best);
    }
    if (data.profitMaxLineNo == lineNo) {
        int best = -1;
        double bestVal = 0.0;
        for (int no = 0; no <= maxLineNo; ++no) {
            const ProductLineItem* it = data.m_productLineDic.Find(no);
            if (!it) continue;
            if (best < 0 || it->DollarPerMin > bestVal) {
                best = no;
                bestVal = it->DollarPerMin;
            }
        }
        data.profitMaxPerMin = bestVal;
        data.profitMaxLineNo = best;
        EventCenter::Send<EventDefine::PLMaxProfitLineChange>(best);
    }
    // Catches a line that was not the best but now is: at 60 it overtakes a best of 50. After the
    // scan above the income cannot exceed the maximum, so the event is not sent twice.
    if (income > data.profitMaxPerMin) {
        data.profitMaxPerMin = income;
        data.profitMaxLineNo = lineNo;
        EventCenter::Send<EventDefine::PLMaxProfitLineChange>(lineNo);
    }
    // denorm_min is the smallest positive double, so the first test means that the stored minimum
    // is 0 or less and counts as unset.
    if (data.profitMinPerMin <= std::numeric_limits<double>::denorm_min() || income < data.profitMinPerMin) {
        data.profitMinPerMin = income;
        data.profitMinLineNo = lineNo;
        EventCenter::Send<EventDefine::PLMinProfitLineChange>(lineNo);
    }
}

void PLDataMgr::refreshProfitForAllLines() {
    for (int no = 0; no <= maxLineNo; ++no)
        if (data.m_productLineDic.ContainsKey(no)) refreshProfitForLine(no);
    // One total after the loop, rather than one for each line.
    sendTotal();
}

// Replaces the whole record, so bought permanent effects are lost too, unlike in
// OnJailReConstruct.
void PLDataMgr::InitPLData() { data = PLData::NewRecord(); }

void PLDataMgr::OnProductLineLvUpgrade(int lineNo, int /*curLineLv*/) {
    ProductLineItem* item = data.m_productLineDic.Find(lineNo);
    if (!item) return;
    // The stored level counts, not the one in the event. At the maximum it stays put, yet income,
    // total and task icon are still refreshed.
    if (item->LineLv < maxLineLv) ++item->LineLv;
    refreshProfitForLine(lineNo);
    sendTotal();
    checkTaskIconState();
}

void PLDataMgr::OnProductLineTimeLvUpgrade(int lineNo, int curTimeLv) {
    ProductLineItem* item = data.m_productLineDic.Find(lineNo);
    // At the maximum nothing else runs, unlike in the line level handler.
    if (!item || item->TimeLv >= maxTimeLv) return;
    ++item->TimeLv;
    checkProfitTime(lineNo, curTimeLv);
    refreshProfitForLine(lineNo);
    sendTotal();
}

void PLDataMgr::OnProductLineNumAdd(int lineNo) {
    ProductLineItem* item = data.m_productLineDic.Find(lineNo);
    if (!item) return;
    // Finding the item proves that lineNo is a valid key from 0 to 10. A full line skips the
    // refresh but still reaches the task icon check.
    if (item->NumOfLine < maxLineNumArr[lineNo]) {
        ++item->NumOfLine;
        refreshProfitForLine(lineNo);
        sendTotal();
    }
    checkTaskIconState();
}

void PLDataMgr::OnPermanentEffect(int lineNo, int effectNo, int effectLv) {
    if (!IsProductLineAlreadyBuild(lineNo)) return;
    ProductLinePermanentEffect* e = data.m_parmanentDic.Find(lineNo);
    if (!e) e = data.m_parmanentDic.Set(lineNo, ProductLinePermanentEffect{});
    if (effectNo == 1) {
        // This effect has a single step, from -1 to 0; buying it again changes nothing, and
        // effectLv is not used.
        if (e->PermanentEffectLv_2 < 0) e->PermanentEffectLv_2 = 0;
    } else if (effectNo == 0) {
        const int top = ProductLineConfig::GetMaxLvOfPermernentEffect(lineNo, 0);
        // The level is set, not added, so the event must carry the final level. With a top of 4, a
        // 6 becomes 4 and is logged.
        const int level = std::clamp(effectLv, -1, top);
        if (level != effectLv)
            engine::Debug::LogWarning("永久效果等级 " + std::to_string(effectLv) + " 超出范围，改为 " +
                                      std::to_string(level));
        e->PermanentEffectLv_1 = level;
    }
    // Goes over all built lines, not just the one whose effect changed, before the incomes are
    // refreshed.
    for (int no = 0; no <= maxLineNo; ++no)
        if (const ProductLineItem* item = data.m_productLineDic.Find(no)) checkProfitTime(no, item->TimeLv);
    refreshProfitForAllLines();
}

void PLDataMgr::OnPLPrisonWorkingDoneOnce(int lineNo) {
    const ProductLineItem* item = data.m_productLineDic.Find(lineNo);
    // A special line is paid for all its stations at once: 3 stations at 20 per round give 60.
    // Other lines get 20 per event, however many stations they have.
    const int k = (item && item->BSpecial) ? item->NumOfLine : 1;
    const double amount = SafeIncome(k * GetPLRevenuePerRound(lineNo), "产线收益");
    if (GameDataMgr* gd = GameDataMgr::Instance.get()) gd->AddPlayerDollars(BigInteger::FromDouble(amount));
}

void PLDataMgr::checkProfitTime(int lineNo, int /*timeLv*/) {
    // Uses the time at level 0 whatever the line's TimeLv; only the second permanent effect
    // shortens it here.
    float t = ProductLineConfig::GetBaseTimeAccordingTimeLv(lineNo, 0);
    const ProductLinePermanentEffect* e = effectOf(lineNo);
    if (e && e->PermanentEffectLv_2 >= 0) {
        const int cut = ProductLineConfig::GetCutTimeRatioForPermernentEffect2(lineNo, e->PermanentEffectLv_2);
        // The cut is a percentage: 10 with a cut of 20 gives 10 * 80 / 100 = 8.
        t = t * static_cast<float>(100 - cut) / 100.0f;
    }
    // The interval only shrinks, so it follows the shortest time seen: at 2, a time of 8 changes
    // nothing and 1.5 replaces it. A value of 0 counts as unset and takes any time.
    if (profitInterval <= std::numeric_limits<float>::denorm_min() || t < profitInterval) profitInterval = t;
}

} // namespace prison
