// The line economy's new record and the checks after reading its file.
#include "data/economy/PLData.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "data/economy/PLDataMgr.h"
#include "data/tables/ProductLineConfig.h"
#include "engine/Log.h"

namespace prison {

namespace {

// Builds a fresh economy record and repairs a loaded one in place. CheckLoaded goes through the
// built lines, then the permanent effects, then the interval and the best and worst line numbers.
// Corrections are logged and counted through fix, which works without a report.
void fix(PLData::CheckReport* report, const std::string& text) {
    engine::Debug::LogWarning("pldata.json: " + text);
    if (report) ++report->fixes;
}

// Clamps `value` into [lo, hi]; logs when it moved.
void clampField(int& value, int lo, int hi, const std::string& what, PLData::CheckReport* report) {
    // Both bounds are allowed values. With bounds 0 and 5, a value of -3 becomes 0 and one of 5
    // returns below without a log line.
    const int clamped = std::clamp(value, lo, hi);
    if (clamped == value) return;
    fix(report, what + " " + std::to_string(value) + " 超出范围，改为 " + std::to_string(clamped));
    value = clamped;
}

} // namespace

PLData PLData::NewRecord() {
    PLData d;
    // Every line gets an entry, so bought effects can be looked up before the line is built.
    for (int no = 0; no < LineDic<ProductLinePermanentEffect>::kSize; ++no)
        d.m_parmanentDic.Set(no, ProductLinePermanentEffect{});
    return d;
}

void PLData::CheckLoaded(PLData& d, CheckReport* report) {
    for (int no = 0; no < LineDic<ProductLineItem>::kSize; ++no) {
        ProductLineItem* item = d.m_productLineDic.Find(no);
        if (!item) continue;
        const std::string key = std::to_string(no);
        const std::string name = "产线 " + key;
        if (item->LineNo != no) {
            fix(report, name + " 的 LineNo " + std::to_string(item->LineNo) + " 与键不符，改为 " + key);
            item->LineNo = no;
        }
        const bool special = ProductLineConfig::IsSpecialLine(no);
        if (item->BSpecial != special) {
            fix(report, name + " 的 BSpecial 与产线不符，改为 " + (special ? "true" : "false"));
            item->BSpecial = special;
        }
        clampField(item->LineLv, 0, PLDataMgr::maxLineLv, name + " 的 LineLv", report);
        clampField(item->TimeLv, 0, PLDataMgr::maxTimeLv, name + " 的 TimeLv", report);
        // A built line has at least one station, so the lower bound is 1 and a stored 0 becomes 1.
        clampField(item->NumOfLine, 1, PLDataMgr::maxLineNumArr[no], name + " 的 NumOfLine", report);
        if (item->DollarPerMin < 0) {
            fix(report, name + " 的 DollarPerMin 为负，改为 0");
            // This income is only a cached figure; PLDataMgr works it out again when it refreshes
            // the line.
            item->DollarPerMin = 0;
        }
    }
    for (int no = 0; no < LineDic<ProductLinePermanentEffect>::kSize; ++no) {
        ProductLinePermanentEffect* e = d.m_parmanentDic.Find(no);
        if (!e) continue;
        const std::string name = "永久效果 " + std::to_string(no);
        // -1 means not bought and 0 is the first level, so the lower bound must stay -1. The upper
        // bound depends on the line.
        clampField(e->PermanentEffectLv_1, -1, ProductLineConfig::GetMaxLvOfPermernentEffect(no, 0),
                   name + " 的 PermanentEffectLv_1", report);
        clampField(e->PermanentEffectLv_2, -1, 0, name + " 的 PermanentEffectLv_2", report);
    }
    for (int no = 0; no < LineDic<ProductLinePermanentEffect>::kSize; ++no) {
        if (d.m_parmanentDic.ContainsKey(no)) continue;
        fix(report, "缺少永久效果 \"" + std::to_string(no) + "\"，补为未购买");
        d.m_parmanentDic.Set(no, ProductLinePermanentEffect{});
    }

    // The manager keeps it as a float and saves that back.
    if (std::fabs(d.profitInterval) > static_cast<double>(std::numeric_limits<float>::max())) {
        fix(report, "profitInterval " + std::to_string(d.profitInterval) + " 超出单精度范围，改为 2");
        d.profitInterval = PLData{}.profitInterval;
    }
    // After one rounding the value is exact in float, so a later pass leaves it alone: 0.1 changes
    // slightly once, 2 not at all.
    d.profitInterval = static_cast<float>(d.profitInterval);
    // The best and worst lines are announced to the screens by number: only built lines count.
    if (d.profitMaxLineNo != -1 && !d.m_productLineDic.ContainsKey(d.profitMaxLineNo)) {
        fix(report, "profitMaxLineNo " + std::to_string(d.profitMaxLineNo) + " 不是已建产线，改为 -1");
        // Number and income are reset together. With the income at 0, the next refreshed line that
        // earns more than 0 takes the place.
        d.profitMaxLineNo = -1;
        d.profitMaxPerMin = 0;
    }
    if (d.profitMinLineNo != -1 && !d.m_productLineDic.ContainsKey(d.profitMinLineNo)) {
        fix(report, "profitMinLineNo " + std::to_string(d.profitMinLineNo) + " 不是已建产线，改为 -1");
        d.profitMinLineNo = -1;
        // An income of 0 marks the worst line as unset, so the next refreshed line fills it.
        d.profitMinPerMin = 0;
    }
}

} // namespace prison
