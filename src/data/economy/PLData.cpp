// Reading, checking and writing the line economy's record.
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

using Json = nlohmann::json;

bool readValue(const Json& j, int& out) {
    if (!j.is_number_integer()) return false;
    if (j.is_number_unsigned()) {
        const auto v = j.get<uint64_t>();
        if (v > static_cast<uint64_t>(std::numeric_limits<int>::max())) return false;
        out = static_cast<int>(v);
        return true;
    }
    const auto v = j.get<int64_t>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(v);
    return true;
}

bool readValue(const Json& j, double& out) {
    if (!j.is_number()) return false;
    const double v = j.get<double>();
    if (!std::isfinite(v)) return false;
    out = v;
    return true;
}

bool readValue(const Json& j, bool& out) {
    if (!j.is_boolean()) return false;
    out = j.get<bool>();
    return true;
}

// A member that is missing or null keeps the default silently; one of the wrong type is logged.
template <class T>
void readMember(const Json& j, const char* name, T& field, const std::string& where) {
    const auto it = j.find(name);
    if (it == j.end() || it->is_null()) return;
    if (!readValue(*it, field)) engine::Debug::LogWarning("pldata.json: " + where + name + " 类型不对，使用默认值");
}

void fix(PLData::ReadReport* report, const std::string& text) {
    engine::Debug::LogWarning("pldata.json: " + text);
    if (report) ++report->fixes;
}

// Clamps `value` into [lo, hi]; logs when it moved.
void clampField(int& value, int lo, int hi, const std::string& what, PLData::ReadReport* report) {
    const int clamped = std::clamp(value, lo, hi);
    if (clamped == value) return;
    fix(report, what + " " + std::to_string(value) + " 超出范围，改为 " + std::to_string(clamped));
    value = clamped;
}

} // namespace

nlohmann::ordered_json ProductLineItem::ToJson() const {
    nlohmann::ordered_json j;
    j["LineNo"] = LineNo;
    j["LineLv"] = LineLv;
    j["TimeLv"] = TimeLv;
    j["NumOfLine"] = NumOfLine;
    j["DollarPerMin"] = std::isfinite(DollarPerMin) ? DollarPerMin : 0.0;
    j["BSpecial"] = BSpecial;
    j["PermanentEffectLv_1"] = PermanentEffectLv_1;
    j["PermanentEffectLv_2"] = PermanentEffectLv_2;
    return j;
}

bool ProductLineItem::FromJson(const nlohmann::json& j, ProductLineItem& out) {
    if (!j.is_object()) return false;
    ProductLineItem r;
    const std::string where = "line.";
    readMember(j, "LineNo", r.LineNo, where);
    readMember(j, "LineLv", r.LineLv, where);
    readMember(j, "TimeLv", r.TimeLv, where);
    readMember(j, "NumOfLine", r.NumOfLine, where);
    readMember(j, "DollarPerMin", r.DollarPerMin, where);
    readMember(j, "BSpecial", r.BSpecial, where);
    readMember(j, "PermanentEffectLv_1", r.PermanentEffectLv_1, where);
    readMember(j, "PermanentEffectLv_2", r.PermanentEffectLv_2, where);
    out = r;
    return true;
}

nlohmann::ordered_json ProductLinePermanentEffect::ToJson() const {
    nlohmann::ordered_json j;
    j["PermanentEffectLv_1"] = PermanentEffectLv_1;
    j["PermanentEffectLv_2"] = PermanentEffectLv_2;
    return j;
}

bool ProductLinePermanentEffect::FromJson(const nlohmann::json& j, ProductLinePermanentEffect& out) {
    if (!j.is_object()) return false;
    ProductLinePermanentEffect r;
    const std::string where = "effect.";
    readMember(j, "PermanentEffectLv_1", r.PermanentEffectLv_1, where);
    readMember(j, "PermanentEffectLv_2", r.PermanentEffectLv_2, where);
    out = r;
    return true;
}

PLData PLData::NewRecord() {
    PLData d;
    for (int no = 0; no < LineDic<ProductLinePermanentEffect>::kSize; ++no)
        d.m_parmanentDic.Set(no, ProductLinePermanentEffect{});
    return d;
}

nlohmann::ordered_json PLData::ToJson() const {
    nlohmann::ordered_json j;
    nlohmann::ordered_json lines = nlohmann::ordered_json::object();
    nlohmann::ordered_json effects = nlohmann::ordered_json::object();
    for (int no = 0; no < LineDic<ProductLineItem>::kSize; ++no) {
        if (const ProductLineItem* item = m_productLineDic.Find(no)) lines[std::to_string(no)] = item->ToJson();
        if (const ProductLinePermanentEffect* e = m_parmanentDic.Find(no)) effects[std::to_string(no)] = e->ToJson();
    }
    j["m_productLineDic"] = std::move(lines);
    j["m_parmanentDic"] = std::move(effects);
    j["profitMaxLineNo"] = profitMaxLineNo;
    j["profitMinLineNo"] = profitMinLineNo;
    j["profitMaxPerMin"] = std::isfinite(profitMaxPerMin) ? profitMaxPerMin : 0.0;
    j["profitMinPerMin"] = std::isfinite(profitMinPerMin) ? profitMinPerMin : 0.0;
    j["profitInterval"] = std::isfinite(profitInterval) ? profitInterval : 0.0;
    return j;
}

bool PLData::FromJson(const nlohmann::json& j, PLData& out, ReadReport* report) {
    if (!j.is_object()) return false;
    const auto lines = j.find("m_productLineDic");
    const auto effects = j.find("m_parmanentDic");
    if (lines == j.end() || !lines->is_object() || effects == j.end() || !effects->is_object()) return false;

    PLData d;
    for (const auto& [key, value] : lines->items()) {
        const std::optional<int> no = LineDic<ProductLineItem>::ParseKey(key);
        if (!no) {
            fix(report, "产线键 \"" + key + "\" 不在 \"0\" 到 \"10\" 之间，已丢弃");
            continue;
        }
        ProductLineItem item;
        if (!ProductLineItem::FromJson(value, item)) {
            fix(report, "产线 \"" + key + "\" 不是对象，已丢弃");
            continue;
        }
        const std::string name = "产线 " + key;
        if (item.LineNo != *no) {
            fix(report, name + " 的 LineNo " + std::to_string(item.LineNo) + " 与键不符，改为 " + key);
            item.LineNo = *no;
        }
        const bool special = ProductLineConfig::IsSpecialLine(*no);
        if (item.BSpecial != special) {
            fix(report, name + " 的 BSpecial 与产线不符，改为 " + (special ? "true" : "false"));
            item.BSpecial = special;
        }
        clampField(item.LineLv, 0, PLDataMgr::maxLineLv, name + " 的 LineLv", report);
        clampField(item.TimeLv, 0, PLDataMgr::maxTimeLv, name + " 的 TimeLv", report);
        clampField(item.NumOfLine, 1, PLDataMgr::maxLineNumArr[*no], name + " 的 NumOfLine", report);
        if (item.DollarPerMin < 0) {
            fix(report, name + " 的 DollarPerMin 为负，改为 0");
            item.DollarPerMin = 0;
        }
        d.m_productLineDic.Set(*no, item);
    }
    for (const auto& [key, value] : effects->items()) {
        const std::optional<int> no = LineDic<ProductLinePermanentEffect>::ParseKey(key);
        if (!no) {
            fix(report, "永久效果键 \"" + key + "\" 不在 \"0\" 到 \"10\" 之间，已丢弃");
            continue;
        }
        ProductLinePermanentEffect e;
        if (!ProductLinePermanentEffect::FromJson(value, e))
            fix(report, "永久效果 \"" + key + "\" 不是对象，改为未购买");
        const std::string name = "永久效果 " + key;
        clampField(e.PermanentEffectLv_1, -1, ProductLineConfig::GetMaxLvOfPermernentEffect(*no, 0),
                   name + " 的 PermanentEffectLv_1", report);
        clampField(e.PermanentEffectLv_2, -1, 0, name + " 的 PermanentEffectLv_2", report);
        d.m_parmanentDic.Set(*no, e);
    }
    for (int no = 0; no < LineDic<ProductLinePermanentEffect>::kSize; ++no) {
        if (d.m_parmanentDic.ContainsKey(no)) continue;
        fix(report, "缺少永久效果 \"" + std::to_string(no) + "\"，补为未购买");
        d.m_parmanentDic.Set(no, ProductLinePermanentEffect{});
    }

    readMember(j, "profitMaxLineNo", d.profitMaxLineNo, "");
    readMember(j, "profitMinLineNo", d.profitMinLineNo, "");
    readMember(j, "profitMaxPerMin", d.profitMaxPerMin, "");
    readMember(j, "profitMinPerMin", d.profitMinPerMin, "");
    readMember(j, "profitInterval", d.profitInterval, "");
    // The best and worst lines are announced to the screens by number: only built lines count.
    if (d.profitMaxLineNo != -1 && !d.m_productLineDic.ContainsKey(d.profitMaxLineNo)) {
        fix(report, "profitMaxLineNo " + std::to_string(d.profitMaxLineNo) + " 不是已建产线，改为 -1");
        d.profitMaxLineNo = -1;
        d.profitMaxPerMin = 0;
    }
    if (d.profitMinLineNo != -1 && !d.m_productLineDic.ContainsKey(d.profitMinLineNo)) {
        fix(report, "profitMinLineNo " + std::to_string(d.profitMinLineNo) + " 不是已建产线，改为 -1");
        d.profitMinLineNo = -1;
        d.profitMinPerMin = 0;
    }
    out = std::move(d);
    return true;
}

} // namespace prison
