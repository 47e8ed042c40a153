// String helpers: regular expressions through std::regex, version texts, UTF-16 sums.
#include "framework/text/StringTools.h"

#include <algorithm>
#include <charconv>
#include <iterator>
// GCC 12 reports false "maybe uninitialized" warnings inside <regex> in optimised builds.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <regex>
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

#include "engine/Log.h"

namespace prison::Tools {
namespace {

// A pattern that does not compile is the caller's slip, not a reason to stop the game.
std::optional<std::regex> Compile(std::string_view pattern) {
    // std::regex reports a bad pattern by throwing. Turning that into nullopt lets the pattern
    // methods below return their own nullopt, so their callers see no exception from compiling.
    try {
        return std::regex(pattern.begin(), pattern.end());
    } catch (const std::regex_error& e) {
        engine::Debug::LogError("StringTools: invalid pattern \"" + std::string(pattern) + "\": " + e.what());
        return std::nullopt;
    }
}

using Matches = std::regex_iterator<std::string_view::const_iterator>;

std::vector<std::string> MatchValues(std::string_view text, const std::regex& re) {
    std::vector<std::string> values;
    // Collects whole matches, not capture groups, from left to right without overlap. The iterator
    // keeps a pointer to the expression, so `re` has to outlive the loop.
    for (Matches it(text.begin(), text.end(), re), end; it != end; ++it) values.push_back(it->str());
    return values;
}

// Reads the UTF-16 units as little-endian bytes and adds them up with weights 1, 256, 65536 and
// 256^3. "AB" is the bytes 41 00 42 00 in hex, so the sum is 65 + 66 * 65536 = 4325441. From the
// third unit on the weight is 0 and nothing more is added.
int32_t SumOfBytes(const std::u16string& units) {
    uint32_t sum = 0;
    uint32_t weight = 1; // 256^i, wrapping to 0 past the fourth byte as 32-bit arithmetic does
    for (uint16_t unit : units) {
        sum += (unit & 0xFFu) * weight;
        weight *= 256u;
        sum += static_cast<uint32_t>(unit >> 8) * weight;
        weight *= 256u;
    }
    // The sum is built unsigned, where wrapping is defined. A high byte of 0x80 or more in the
    // second unit makes the result negative.
    return static_cast<int32_t>(sum);
}

} // namespace

StringTools& StringTools::Instance() {
    static StringTools _instance;
    return _instance;
}

std::optional<std::string> StringTools::ChangePathFormat(std::string_view path) {
    if (path.empty()) return std::nullopt;
    std::string result(path);
    for (char& c : result)
        if (c == '\\') c = '/';
    return result;
}

std::optional<std::string> StringTools::GetFirstMatch(std::string_view text, std::string_view pattern) {
    if (text.empty() || pattern.empty()) return std::nullopt;
    auto re = Compile(pattern);
    if (!re) return std::nullopt;
    // Matching runs over the view's own iterators, which avoids a copy; the result refers to
    // `text` until str() copies the match out.
    std::match_results<std::string_view::const_iterator> match;
    if (!std::regex_search(text.begin(), text.end(), match, *re)) return std::nullopt;
    return match.str();
}

std::optional<std::vector<std::string>> StringTools::GetAllMatchs(std::string_view text, std::string_view pattern) {
    if (text.empty() || pattern.empty()) return std::nullopt;
    auto re = Compile(pattern);
    if (!re) return std::nullopt;
    auto values = MatchValues(text, *re);
    // No match is reported as nullopt, so a returned list has at least one element.
    if (values.empty()) return std::nullopt;
    return values;
}

std::optional<std::vector<std::string>> StringTools::GetAllMatchs2(std::string_view text, std::string_view pattern) {
    return GetAllMatchs(text, pattern);
}

std::optional<std::string> StringTools::Format(std::string_view text, const std::vector<std::string>& arguments) {
    if (text.empty()) return std::nullopt;
    static const std::regex placeholder(R"(\{\d+\})");
    // Counts the placeholder occurrences, repeats included, as an upper bound for the indices to
    // try. "{0} of {1}" gives 2, so marks "{0}" and "{1}" are filled, and surplus arguments are
    // ignored.
    const size_t count = static_cast<size_t>(std::distance(Matches(text.begin(), text.end(), placeholder), Matches()));
    std::string result(text);
    for (size_t i = 0; i < count && i < arguments.size(); ++i) {
        const std::string mark = std::string(1, '{').append(std::to_string(i)).append(1, '}');
        // The search resumes behind the inserted text; otherwise an argument containing its own
        // mark, such as "{0}" for index 0, would be replaced forever.
        for (size_t at = result.find(mark); at != std::string::npos; at = result.find(mark, at + arguments[i].size()))
            result.replace(at, mark.size(), arguments[i]);
    }
    return result;
}

std::optional<std::vector<std::string>> StringTools::Split(std::string_view text, std::string_view pattern) {
    if (text.empty() || pattern.empty()) return std::nullopt;
    auto re = Compile(pattern);
    if (!re) return std::nullopt;
    std::vector<std::string> pieces;
    auto last = text.begin();
    // Each piece runs from the end of the previous match to the start of this one, so adjacent
    // separators give an empty piece between them.
    for (Matches it(text.begin(), text.end(), *re), end; it != end; ++it) {
        pieces.emplace_back(last, (*it)[0].first);
        last = (*it)[0].second;
    }
    // The rest after the last match is added even when empty. Without a match the result is the
    // whole text as one piece.
    pieces.emplace_back(last, text.end());
    return pieces;
}

std::optional<std::vector<std::string>> StringTools::Split2(std::string_view text, std::string_view pattern) {
    return Split(text, pattern);
}

// Gives one piece more than there are separators, empty ones included: "a,,b," becomes "a", "",
// "b" and "".
std::optional<std::vector<std::string>> StringTools::SplitStr(std::string_view text, char separator) {
    if (text.empty()) return std::nullopt;
    std::vector<std::string> pieces;
    size_t start = 0;
    for (size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator, start)) {
        pieces.emplace_back(text.substr(start, at - start));
        start = at + 1;
    }
    pieces.emplace_back(text.substr(start));
    return pieces;
}

std::optional<std::string> StringTools::Replace(std::string_view text, std::string_view pattern,
                                                std::string_view replacement) {
    if (text.empty() || pattern.empty() || replacement.empty()) return std::nullopt;
    auto re = Compile(pattern);
    if (!re) return std::nullopt;
    std::string result;
    // The replacement follows the default std::regex_replace format, so "$1" inserts the first
    // group and "$&" the whole match. Text outside the matches is copied unchanged.
    std::regex_replace(std::back_inserter(result), text.begin(), text.end(), *re, std::string(replacement));
    return result;
}

std::optional<std::string> StringTools::RemoveReturn(std::string_view text) {
    // Replace refuses an empty replacement, so the line breaks are removed here directly.
    if (text.empty()) return std::nullopt;
    std::string result;
    result.reserve(text.size());
    for (char c : text)
        if (c != '\r' && c != '\n') result.push_back(c);
    return result;
}

// Compares versions part by part as numbers, the first difference deciding. Remote "1.10" against
// local "1.9" is true because 10 > 9, where a text comparison would say otherwise.
bool StringTools::isNeedUpdata(std::string_view remoteVersion, std::string_view localVersion) {
    // An empty local version counts as outdated whatever the remote one is.
    if (localVersion.empty()) return true;
    const auto remote = SplitStr(remoteVersion, '.').value_or(std::vector<std::string>{});
    const auto local = SplitStr(localVersion, '.').value_or(std::vector<std::string>{});
    // Running to the longer length lets GetValue supply 0 for missing parts, so "1.2" and "1.2.0"
    // are equal and need no update.
    const size_t parts = std::max(remote.size(), local.size());
    for (size_t i = 0; i < parts; ++i) {
        const int r = GetValue(remote, static_cast<int>(i));
        const int l = GetValue(local, static_cast<int>(i));
        if (r > l) return true;
        if (r < l) return false;
    }
    return false;
}

int StringTools::GetValue(const std::vector<std::string>& parts, int i) {
    if (i < 0 || static_cast<size_t>(i) >= parts.size()) return 0;
    const std::string& part = parts[static_cast<size_t>(i)];
    int value = 0;
    auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    // The whole part has to be consumed: "12a" stops at the letter and counts as 0, as do an empty
    // part and a number too large for int.
    if (error != std::errc() || end != part.data() + part.size()) {
        engine::Debug::LogWarning("StringTools: version part \"" + part + "\" is not a number, counted as 0");
        return 0;
    }
    return value;
}

// Takes what follows the last dot, without the dot: "a.tar.gz" gives "gz". A path without a dot
// gives the empty string, whereas an empty path gives nullopt.
std::optional<std::string> StringTools::GetExName(std::string_view path) {
    if (path.empty()) return std::nullopt;
    const size_t dot = path.rfind('.');
    if (dot == std::string_view::npos) return std::string();
    return std::string(path.substr(dot + 1));
}

std::optional<std::string> StringTools::RemoveExName(std::string_view path) {
    if (path.empty()) return std::nullopt;
    // Without a dot rfind returns npos, and substr then keeps the whole path.
    return std::string(path.substr(0, path.rfind('.')));
}

// Sums over the whole text at once, so characters take different weights by position; an empty
// text gives 0.
int32_t StringTools::String2Unicode(std::string_view text) {
    std::u16string units;
    for (char32_t point : DecodeUtf8(text)) AppendUtf16(point, units);
    return SumOfBytes(units);
}

std::optional<std::vector<int32_t>> StringTools::String2Unicodes(std::string_view text) {
    if (text.empty()) return std::nullopt;
    std::vector<int32_t> values;
    for (char32_t point : DecodeUtf8(text)) {
        // A fresh buffer for each code point restarts the weights, so "AB" gives 65 and 66 here
        // instead of one combined number.
        std::u16string units;
        AppendUtf16(point, units);
        values.push_back(SumOfBytes(units));
    }
    return values;
}

bool StringTools::IsNumber(std::string_view text) {
    static const std::regex number(R"(-?\d+(\.\d*)?)");
    // The whole text must match. "-3." and "3.5" pass, while ".5", "+5" and the empty text do not.
    return std::regex_match(text.begin(), text.end(), number);
}

std::u32string StringTools::DecodeUtf8(std::string_view text) {
    std::u32string points;
    points.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The leading bits give the sequence length. A continuation byte or another impossible
        // lead gets 0, which makes it invalid below.
        int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        char32_t point = length == 1 ? lead : length == 2 ? (lead & 0x1F) : length == 3 ? (lead & 0x0F) : (lead & 0x07);
        bool valid = length > 0 && i + static_cast<size_t>(length) <= text.size();
        for (int j = 1; valid && j < length; ++j) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(j)]);
            valid = (next >> 6) == 0x2;
            // Each continuation byte adds six bits. For E4 BD A0 the value goes 0x4, 0x13D,
            // 0x4F60.
            point = (point << 6) | (next & 0x3F);
        }
        // Surrogate values and values above 0x10FFFF are not characters, even when their bytes are
        // well formed.
        if (valid && (point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))) valid = false;
        if (!valid) {
            points.push_back(0xFFFD);
            // Advances by one byte, not by the announced length, so a valid character right after
            // a broken lead byte is still decoded.
            ++i;
            continue;
        }
        points.push_back(point);
        i += static_cast<size_t>(length);
    }
    return points;
}

// Chooses one to four bytes by size, with six bits in each byte after the first: U+20AC becomes E2
// 82 AC. The point is not checked, so the caller must pass a valid one.
void StringTools::AppendUtf8(char32_t point, std::string& out) {
    if (point < 0x80) {
        out.push_back(static_cast<char>(point));
    } else if (point < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (point >> 6)));
        out.push_back(static_cast<char>(0x80 | (point & 0x3F)));
    } else if (point < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (point >> 12)));
        out.push_back(static_cast<char>(0x80 | ((point >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (point & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (point >> 18)));
        out.push_back(static_cast<char>(0x80 | ((point >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((point >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (point & 0x3F)));
    }
}

void StringTools::AppendUtf16(char32_t point, std::u16string& units) {
    if (point < 0x10000) {
        units.push_back(static_cast<char16_t>(point));
    } else {
        // The offset leaves 20 bits, ten for each surrogate. U+1F600 becomes 0xF600, which splits
        // into 0x3D and 0x200 and gives D83D DE00.
        point -= 0x10000;
        units.push_back(static_cast<char16_t>(0xD800 + (point >> 10)));
        units.push_back(static_cast<char16_t>(0xDC00 + (point & 0x3FF)));
    }
}

// Returns a view into `text`, so the result must not outlive the characters behind it. Characters
// from `blanks` inside the text stay.
std::string_view StringTools::Trim(std::string_view text, std::string_view blanks) {
    const size_t first = text.find_first_not_of(blanks);
    // Text made up entirely of blanks ends here, so the search from the end below is sure to find
    // a character.
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

} // namespace prison::Tools
