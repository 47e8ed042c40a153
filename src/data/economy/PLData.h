// The line economy's saved record ("pldata.json") and its line-keyed dictionaries.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "data/economy/ProductLineItem.h"
#include "data/economy/ProductLinePermanentEffect.h"

namespace prison {

// A dictionary keyed by the line number 0..10 (saved under the decimal text "0".."10").
// Entries are visited in numeric order, which is also the order lines can be built in.
template <class T>
class LineDic {
public:
    static constexpr int kSize = 11;
    using mapped_type = T;

    static bool ValidKey(int lineNo) { return lineNo >= 0 && lineNo < kSize; }
    // The line number of a key text: exactly "0".."10" (no sign, blank or leading zero).
    static std::optional<int> ParseKey(std::string_view key) {
        if (key.empty() || key.size() > 2) return std::nullopt;
        if (key.size() == 2 && key[0] == '0') return std::nullopt;
        int n = 0;
        for (char c : key) {
            if (c < '0' || c > '9') return std::nullopt;
            n = n * 10 + (c - '0');
        }
        if (!ValidKey(n)) return std::nullopt;
        return n;
    }

    bool ContainsKey(int lineNo) const { return ValidKey(lineNo) && slots_[lineNo].has_value(); }
    T* Find(int lineNo) { return ContainsKey(lineNo) ? &*slots_[lineNo] : nullptr; }
    const T* Find(int lineNo) const { return ContainsKey(lineNo) ? &*slots_[lineNo] : nullptr; }
    // Adds or replaces; a key outside 0..10 is refused (nullptr).
    T* Set(int lineNo, T value) {
        if (!ValidKey(lineNo)) return nullptr;
        slots_[lineNo] = std::move(value);
        return &*slots_[lineNo];
    }
    void Remove(int lineNo) {
        if (ValidKey(lineNo)) slots_[lineNo].reset();
    }
    void Clear() {
        for (auto& s : slots_) s.reset();
    }
    int Count() const {
        int n = 0;
        for (const auto& s : slots_) n += s.has_value();
        return n;
    }
    bool operator==(const LineDic&) const = default;

    // The save file's form (framework/storage/JsonRecord.h): text keys, in numeric order; a key
    // that is not a line number is refused.
    bool SetByKey(std::string_view key, T value) {
        const std::optional<int> no = ParseKey(key);
        return no && Set(*no, std::move(value));
    }
    template <class F>
    void ForEachByKey(F&& f) const {
        for (int no = 0; no < kSize; ++no)
            if (slots_[no]) f(std::to_string(no), *slots_[no]);
    }

private:
    std::array<std::optional<T>, kSize> slots_;
};

struct PLData {
    LineDic<ProductLineItem> m_productLineDic;          // built lines
    LineDic<ProductLinePermanentEffect> m_parmanentDic; // all eleven lines, built or not
    int profitMaxLineNo = -1;
    int profitMinLineNo = -1;
    double profitMaxPerMin = 0.0;
    double profitMinPerMin = 0.0;
    double profitInterval = 2.0;

    bool operator==(const PLData&) const = default;

    // A new record: no line, every permanent effect at -1/-1.
    static PLData NewRecord();

    PRISON_JSON_FIELDS(m_productLineDic, m_parmanentDic, profitMaxLineNo, profitMinLineNo, profitMaxPerMin,
                       profitMinPerMin, profitInterval)

    // What the load checks did.
    struct CheckReport {
        int fixes = 0; // corrections made, each logged once
    };
    // The checks after reading a file (its members in the order above, lines in numeric order,
    // read leniently): `LineNo` and `BSpecial` follow the key, levels, station counts and effect
    // levels are clamped to the tables' bounds, missing permanent-effect keys are filled,
    // negative cached incomes and best/worst lines that are not built are reset; one log line per
    // correction. `profitInterval` is held in single precision by the manager: a value beyond the
    // float range goes back to 2 (logged), others are rounded to float so that a save and a
    // second load give the same record.
    static void CheckLoaded(PLData& d, CheckReport* report = nullptr);
};

} // namespace prison
