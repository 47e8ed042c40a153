// Splitting positional CSV text over views, and locale-free cell numbers.
#include "framework/storage/CSVSheet.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>
#include <type_traits>

#include "engine/Resources.h"

namespace prison {
namespace {

// Turns CSV text into one flat list of cell views plus the index where each row starts, and
// converts single cells to numbers without using the locale. The constructor cleans the text into
// a heap string first and only then cuts views from it, so that string must not change afterwards.
// Loading a resource goes through the same constructor. The conversions differ only in the
// trimming done before the shared parser, which writes its output last.
constexpr std::string_view kBom = "\xEF\xBB\xBF";

// Spaces and tabs around a number: tested per character (the tables hold ~45,000 cells).
inline std::string_view trimBlanks(std::string_view s) {
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    size_t first = 0, end = s.size();
    while (first < end && blank(s[first])) ++first;
    while (end > first && blank(s[end - 1])) --end;
    return s.substr(first, end - first);
}

// Spaces, tabs and byte-order marks around a cell, in any mix.
std::string_view trimCell(std::string_view s) {
    // Removing a mark can expose blanks and the reverse, so trimming repeats until neither end
    // changes: blank, mark, blank, "12" takes two passes to reach "12".
    for (;;) {
        s = trimBlanks(s);
        if (s.substr(0, kBom.size()) == kBom) {
            s.remove_prefix(kBom.size());
        } else if (s.size() >= kBom.size() && s.substr(s.size() - kBom.size()) == kBom) {
            s.remove_suffix(kBom.size());
        } else {
            return s;
        }
    }
}

// from_chars takes no leading '+'; the tables may carry one.
std::string_view dropPlus(std::string_view s) {
    // "+5" becomes "5". "+-5" keeps its plus and is refused, since dropping it would let
    // from_chars read -5; a lone "+" fails as well.
    if (s.size() > 1 && s.front() == '+' && s[1] != '-' && s[1] != '+') s.remove_prefix(1);
    return s;
}

// `trimmed` has no blanks around it.
template <typename T>
bool parseNumber(std::string_view trimmed, T& out) {
    const std::string_view s = dropPlus(trimmed);
    if (s.empty()) return false;
    T value{};
    std::from_chars_result result;
    if constexpr (std::is_floating_point_v<T>) {
        result = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
    } else {
        result = std::from_chars(s.data(), s.data() + s.size(), value);
    }
    // from_chars stops at the first character it can't use and still reports success, so the end
    // pointer is checked too: "12abc", or "1.5" read as an int, is refused.
    if (result.ec != std::errc() || result.ptr != s.data() + s.size()) return false;
    if constexpr (std::is_floating_point_v<T>) {
        // from_chars accepts "inf" and "nan" as floating-point text; they are turned away here.
        if (!std::isfinite(value)) return false;
    }
    out = value;
    return true;
}

} // namespace

bool CSVSheet::ParseCell(std::string_view cell, int& out) { return parseNumber(trimCell(cell), out); }
bool CSVSheet::ParseCell(std::string_view cell, float& out) { return parseNumber(trimCell(cell), out); }
bool CSVSheet::ParseCell(std::string_view cell, double& out) { return parseNumber(trimCell(cell), out); }
bool CSVSheet::ParseNumber(std::string_view text, int& out) { return parseNumber(trimBlanks(text), out); }
bool CSVSheet::ParseNumber(std::string_view text, float& out) { return parseNumber(trimBlanks(text), out); }
bool CSVSheet::ParseNumber(std::string_view text, double& out) { return parseNumber(trimBlanks(text), out); }

CSVSheet::CSVSheet(std::string_view text) {
    if (text.substr(0, kBom.size()) == kBom) text.remove_prefix(kBom.size());
    // Carriage returns go wherever they stand, also inside a cell.
    if (text.find('\r') == std::string_view::npos) {
        text_ = std::make_unique<std::string>(text);
    } else {
        text_ = std::make_unique<std::string>(text.size(), '\0');
        text_->resize(static_cast<std::size_t>(std::remove_copy(text.begin(), text.end(), text_->begin(), '\r') -
                                               text_->begin()));
    }
    const std::string_view all = *text_;
    // The leading 0 lets row r run from entry r to entry r + 1. Text without rows leaves this
    // single entry, which counts as zero rows. "a,b\n\nc," gives the cells a, b, c and an empty
    // one, with row starts 0, 2, 4.
    rowStarts_.push_back(0);
    for (std::size_t start = 0; start < all.size();) {
        std::size_t end = all.find('\n', start);
        if (end == std::string_view::npos) end = all.size();
        const std::string_view line = all.substr(start, end - start);
        // Moved on before the empty-line test, so that continue can't loop on the same line. After
        // a last line without a line feed, start ends up past the size and the loop stops.
        start = end + 1;
        if (line.empty()) continue;
        for (std::size_t from = 0;;) {
            const std::size_t comma = line.find(',', from);
            cells_.push_back(
                line.substr(from, comma == std::string_view::npos ? std::string_view::npos : comma - from));
            if (comma == std::string_view::npos) break;
            from = comma + 1;
        }
        rowStarts_.push_back(cells_.size());
    }
}

std::optional<CSVSheet> CSVSheet::Load(std::string_view tableName) {
    auto text = engine::Resources::TryLoadText("Data/" + std::string(tableName));
    if (!text) return std::nullopt;
    // The constructor copies the text, so the views don't depend on the local string that is about
    // to go.
    return CSVSheet(*text);
}

std::vector<std::vector<std::string>> CSVSheet::ToStrings() const {
    std::vector<std::vector<std::string>> rows;
    rows.reserve(rowCount());
    for (std::size_t r = 0; r < rowCount(); ++r) {
        const Row cells = row(r);
        rows.emplace_back(cells.begin(), cells.end());
    }
    return rows;
}

} // namespace prison
