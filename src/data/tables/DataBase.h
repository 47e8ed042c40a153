// Base of the named-column configuration rows: cell parsing and the table text layout.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace prison {

// Where a row came from, for log lines: the table's resource path and the 0-based line index.
struct DataRowPlace {
    std::string_view table;
    int line = -1;
};

// One named column of a row class: the header name and the field it fills.
template <class Row>
struct DataColumn {
    std::string_view name;
    std::variant<int Row::*, float Row::*, double Row::*, std::string Row::*> field;
};

// A table's text split as the named-column format lays it out: lines 0 and 1 are free,
// line 2 is the header, non-empty lines from 3 on are data rows.
// Names and cells are views into the table's own copy of the text (kept on the heap, so that
// they survive a move).
struct DataTableText {
    struct Row {
        int line = 0; // 0-based line index in the text
        std::vector<std::string_view> cells;
    };
    std::unique_ptr<std::string> text;
    std::vector<std::string_view> names;
    std::vector<Row> rows;
};

// Base of every row class. Numbers always use "." as the decimal point, whatever the
// locale; a cell that is not a number of its column's type leaves the field at 0 and
// writes a log line.
class DataBase {
public:
    virtual ~DataBase() = default;

    // List-valued cells: split at "|", empty pieces dropped, pieces parsed in order
    // (a piece that is not a number gives 0 and a log line).
    static std::vector<int> GetArrayInt(std::string_view cell);
    static std::vector<float> GetArrayFloat(std::string_view cell);
    static std::vector<std::string> GetArrayString(std::string_view cell);

    // Whole-cell number parsing; blanks around the number and one leading "+" are allowed.
    // Nothing for text, trailing characters, values out of the type's range, inf and nan.
    static std::optional<int> ParseInt(std::string_view cell);
    static std::optional<float> ParseFloat(std::string_view cell);
    static std::optional<double> ParseDouble(std::string_view cell);

    // Splits a table's text: carriage returns removed, lines split at line feeds with empty
    // lines counted, header on line 2, empty data lines skipped, cells split at every comma
    // (no quoting). Nothing, with a log line, when the text has no header line.
    static std::optional<DataTableText> SplitTable(std::string_view text, std::string_view table);
    // Views into `line`.
    static std::vector<std::string_view> SplitCells(std::string_view line);

    // Fills one field from its cell; numbers that do not parse leave 0 and are logged.
    static void ParseCell(std::string_view cell, int& field, std::string_view column, const DataRowPlace& place);
    static void ParseCell(std::string_view cell, float& field, std::string_view column, const DataRowPlace& place);
    static void ParseCell(std::string_view cell, double& field, std::string_view column, const DataRowPlace& place);
    static void ParseCell(std::string_view cell, std::string& field, std::string_view column,
                          const DataRowPlace& place);

    // Logs "数据格式不对！" and where it happened.
    static void LogBadFormat(const DataRowPlace& place, std::size_t cells, std::size_t names);

protected:
    // A row's Init: when the counts of cells and names differ the row keeps its defaults and
    // "数据格式不对！" is logged; otherwise each cell whose name is a column fills its field.
    // Names match exactly (case included); unknown names are ignored.
    template <class Row>
    static void FillRow(Row& row, const std::vector<std::string_view>& cells,
                        const std::vector<std::string_view>& names, const DataRowPlace& place) {
        if (cells.size() != names.size()) {
            LogBadFormat(place, cells.size(), names.size());
            return;
        }
        const std::span<const DataColumn<Row>> columns = Row::Columns();
        for (std::size_t i = 0; i < names.size(); ++i) {
            for (const DataColumn<Row>& column : columns) {
                if (column.name != names[i]) continue;
                std::visit([&](auto member) { ParseCell(cells[i], row.*member, column.name, place); }, column.field);
                break;
            }
        }
    }
};

} // namespace prison
