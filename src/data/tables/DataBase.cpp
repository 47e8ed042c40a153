// Cell parsing and text splitting shared by the named-column configuration tables.
#include "data/tables/DataBase.h"

#include <algorithm>

#include "engine/Log.h"
#include "framework/storage/CSVSheet.h"

namespace prison {
namespace {

// Turns table text into lines and cells, and cells into typed values. SplitTable makes a cleaned
// copy of the text and cuts it into views; rows then pass their cells to ParseCell, which picks
// the number type by overload. Scalar fields, list cells and the optional-returning parsers share
// parseNumber, so one set of number rules holds for all of them. Bad numbers are logged and become
// 0 in fields and lists, while the Parse functions return nothing and stay silent.
template <class Number>
std::optional<Number> parseNumber(std::string_view cell) {
    // Money tables meet the wallet's big integers; the conversion refuses non-finite values.
    Number value{};
    if (!CSVSheet::ParseNumber(cell, value)) return std::nullopt;
    return value;
}

// Line indices are 0-based but shown 1-based, so index 3 prints as 第4行; the default of -1 leaves
// the line out.
std::string placeText(const DataRowPlace& place) {
    std::string text(place.table);
    if (place.line >= 0) text += " 第" + std::to_string(place.line + 1) + "行";
    return text;
}

template <class Number>
void parseInto(std::string_view cell, Number& field, std::string_view column, const DataRowPlace& place) {
    if (auto value = parseNumber<Number>(cell)) {
        field = *value;
        return;
    }
    // Overwrites whatever the field held, so a bad cell gives 0 and not the previous value.
    field = Number{};
    engine::Debug::LogWarning(placeText(place) + ": 列 " + std::string(column) + " 的值 \"" + std::string(cell) +
                              "\" 不是数字，取默认值 0");
}

template <class Number>
std::vector<Number> parseArray(std::string_view cell) {
    std::vector<Number> out;
    for (const std::string& piece : DataBase::GetArrayString(cell)) {
        auto value = parseNumber<Number>(piece);
        if (!value) {
            engine::Debug::LogWarning("列表单元格 \"" + std::string(cell) + "\" 中的 \"" + piece +
                                      "\" 不是数字，取默认值 0");
        }
        // A bad piece still takes its place, so later entries keep their positions: "5|x|7" gives
        // 5, 0, 7.
        out.push_back(value.value_or(Number{}));
    }
    return out;
}

} // namespace

std::optional<int> DataBase::ParseInt(std::string_view cell) { return parseNumber<int>(cell); }
std::optional<float> DataBase::ParseFloat(std::string_view cell) { return parseNumber<float>(cell); }
std::optional<double> DataBase::ParseDouble(std::string_view cell) { return parseNumber<double>(cell); }

std::vector<int> DataBase::GetArrayInt(std::string_view cell) { return parseArray<int>(cell); }
std::vector<float> DataBase::GetArrayFloat(std::string_view cell) { return parseArray<float>(cell); }

// Empty pieces vanish, so "a||b|" gives a and b, and an empty cell gives an empty list.
std::vector<std::string> DataBase::GetArrayString(std::string_view cell) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start <= cell.size()) {
        std::size_t bar = cell.find('|', start);
        if (bar == std::string_view::npos) bar = cell.size();
        if (bar > start) out.emplace_back(cell.substr(start, bar - start));
        start = bar + 1;
    }
    return out;
}

// Empty cells are kept, unlike in GetArrayString, because cells pair with names by position:
// "a,,b" gives three cells, and an empty line gives one.
std::vector<std::string_view> DataBase::SplitCells(std::string_view line) {
    std::vector<std::string_view> cells;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = line.find(',', start);
        if (comma == std::string_view::npos) {
            cells.emplace_back(line.substr(start));
            return cells;
        }
        cells.emplace_back(line.substr(start, comma - start));
        start = comma + 1;
    }
}

std::optional<DataTableText> DataBase::SplitTable(std::string_view text, std::string_view table) {
    // The copy sits on the heap because names and cells point into it; moving the result moves the
    // pointer, not the characters.
    auto clean = std::make_unique<std::string>(text.size(), '\0');
    // Shrinks the copy to what is left without carriage returns. This must precede the splitting,
    // as the views need the final text.
    clean->resize(static_cast<std::size_t>(std::remove_copy(text.begin(), text.end(), clean->begin(), '\r') -
                                           clean->begin()));
    std::vector<std::string_view> lines;
    std::string_view rest = *clean;
    while (true) {
        const std::size_t feed = rest.find('\n');
        if (feed == std::string_view::npos) {
            // The remainder after the last feed counts as a line even when empty, so "a\nb\n"
            // makes three lines.
            lines.push_back(rest);
            break;
        }
        lines.push_back(rest.substr(0, feed));
        rest.remove_prefix(feed + 1);
    }
    if (lines.size() < 3) {
        engine::Debug::LogWarning(std::string(table) + ": 少于三行，没有表头，表为空");
        return std::nullopt;
    }
    if (lines[2].empty()) {
        engine::Debug::LogWarning(std::string(table) + ": 第3行的表头为空，表为空");
        return std::nullopt;
    }
    DataTableText out;
    out.text = std::move(clean);
    out.names = SplitCells(lines[2]);
    // Keeps the index in the text, so logged line numbers stay right after skipped empty lines.
    for (std::size_t i = 3; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        out.rows.push_back(DataTableText::Row{static_cast<int>(i), SplitCells(lines[i])});
    }
    return out;
}

void DataBase::ParseCell(std::string_view cell, int& field, std::string_view column, const DataRowPlace& place) {
    parseInto(cell, field, column, place);
}
void DataBase::ParseCell(std::string_view cell, float& field, std::string_view column, const DataRowPlace& place) {
    parseInto(cell, field, column, place);
}
void DataBase::ParseCell(std::string_view cell, double& field, std::string_view column, const DataRowPlace& place) {
    parseInto(cell, field, column, place);
}
// Text is taken as it stands, blanks included, so nothing can fail and the column and place go
// unused.
void DataBase::ParseCell(std::string_view cell, std::string& field, std::string_view, const DataRowPlace&) {
    field.assign(cell);
}

// Only logs; the caller returns without touching the row, which keeps its defaults.
void DataBase::LogBadFormat(const DataRowPlace& place, std::size_t cells, std::size_t names) {
    engine::Debug::LogError("数据格式不对！");
    engine::Debug::LogWarning(placeText(place) + ": " + std::to_string(cells) + " 个单元格, 表头 " +
                              std::to_string(names) + " 列；该行按默认值存入");
}

} // namespace prison
