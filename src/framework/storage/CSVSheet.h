// Positional CSV text split into rows of cells, and the locale-free conversion of a cell.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace prison {

// Text format: a leading byte-order mark and every carriage return are removed, lines split at
// line feeds with empty lines dropped (so they are not counted), cells split at every comma,
// keeping empty cells (no quoting). Cells are views into the sheet's own copy of the text: they
// stay valid as long as the sheet, also when the sheet is moved.
class CSVSheet {
public:
    using Row = std::span<const std::string_view>;

    CSVSheet() = default;
    explicit CSVSheet(std::string_view text);

    // The text resource "Data/" + tableName; none when it is missing (no log line: the caller
    // knows what a missing table means).
    static std::optional<CSVSheet> Load(std::string_view tableName);

    std::size_t rowCount() const { return rowStarts_.empty() ? 0 : rowStarts_.size() - 1; }
    bool empty() const { return rowCount() == 0; }
    // Row r (0 is the header); r must be below rowCount().
    Row row(std::size_t r) const { return Row(cells_.data() + rowStarts_[r], rowStarts_[r + 1] - rowStarts_[r]); }
    // All rows as strings, header and labels included.
    std::vector<std::vector<std::string>> ToStrings() const;

    // Cell conversions: the whole cell, after spaces, tabs and byte-order marks around it, must
    // be the number. Integers are decimal digits with an optional sign; floats and doubles decimal
    // numbers ("." as the decimal point whatever the machine's locale) with an optional exponent;
    // infinities, NaN and out-of-range values are refused. `out` is untouched on failure.
    static bool ParseCell(std::string_view cell, int& out);
    static bool ParseCell(std::string_view cell, float& out);
    static bool ParseCell(std::string_view cell, double& out);
    // The same conversion with only spaces and tabs around the number allowed (the named-column
    // tables' cells).
    static bool ParseNumber(std::string_view text, int& out);
    static bool ParseNumber(std::string_view text, float& out);
    static bool ParseNumber(std::string_view text, double& out);

private:
    std::unique_ptr<std::string> text_; // on the heap so that views survive a move
    std::vector<std::string_view> cells_;
    std::vector<std::size_t> rowStarts_; // row r is cells_[rowStarts_[r], rowStarts_[r + 1])
};

} // namespace prison
