// String helpers built on regular expressions (ECMAScript syntax), paths and version texts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace prison::Tools {

// No value stands for "null": an operation that needs a string gives no value when that
// string is empty, and an invalid pattern gives no value and a log line. Texts are UTF-8.
class StringTools {
public:
    // Created on first use; every operation is static.
    static StringTools& Instance();

    // Every backslash replaced by "/".
    static std::optional<std::string> ChangePathFormat(std::string_view path);

    static std::optional<std::string> GetFirstMatch(std::string_view text, std::string_view pattern);
    // The values of all matches; no value when there are none.
    static std::optional<std::vector<std::string>> GetAllMatchs(std::string_view text, std::string_view pattern);
    static std::optional<std::vector<std::string>> GetAllMatchs2(std::string_view text, std::string_view pattern);

    // Replaces "{i}" by arguments[i] for each i below both the number of "{digits}"
    // placeholders in the text and the number of arguments, in order of i.
    static std::optional<std::string> Format(std::string_view text, const std::vector<std::string>& arguments);

    // The pieces between the matches, empty pieces kept.
    static std::optional<std::vector<std::string>> Split(std::string_view text, std::string_view pattern);
    static std::optional<std::vector<std::string>> Split2(std::string_view text, std::string_view pattern);
    // The pieces between occurrences of the character, empty pieces kept.
    static std::optional<std::vector<std::string>> SplitStr(std::string_view text, char separator);

    // Every match replaced ("$1" and the like refer to groups); no value when any of the three is empty.
    static std::optional<std::string> Replace(std::string_view text, std::string_view pattern,
                                              std::string_view replacement);
    // The text without any carriage return or line feed.
    static std::optional<std::string> RemoveReturn(std::string_view text);

    // Whether the remote version ("1.2.10") is newer than the local one; true when there is
    // no local version. Missing or non-numeric parts count 0.
    static bool isNeedUpdata(std::string_view remoteVersion, std::string_view localVersion);
    // Part i as an integer; 0 past the end or when it is not a number.
    static int GetValue(const std::vector<std::string>& parts, int i);

    // The text after the last "."; empty when there is none.
    static std::optional<std::string> GetExName(std::string_view path);
    // The text before the last "."; the path itself when there is none.
    static std::optional<std::string> RemoveExName(std::string_view path);

    // The text's UTF-16LE bytes b0, b1, ... as b0 + b1*256 + b2*256^2 + ..., wrapped to 32 bits.
    static int32_t String2Unicode(std::string_view text);
    // String2Unicode of each character (code point) of the text.
    static std::optional<std::vector<int32_t>> String2Unicodes(std::string_view text);

    // An optional "-", one or more digits, optionally "." and any digits: "-12", "3.", "0.50".
    static bool IsNumber(std::string_view text);

    // The game's one UTF-8 codec. Decoding: the code points of the text; a malformed or
    // truncated sequence, a surrogate or a value beyond U+10FFFF reads as one U+FFFD per byte
    // it could not use. Encoding appends the bytes of one code point.
    static std::u32string DecodeUtf8(std::string_view text);
    static void AppendUtf8(char32_t point, std::string& out);
    // The UTF-16 units of one code point (a surrogate pair above U+FFFF).
    static void AppendUtf16(char32_t point, std::u16string& units);

    // The text without the given blank characters at either end (by default the C locale's
    // white space); a view into `text`.
    static std::string_view Trim(std::string_view text, std::string_view blanks = " \t\n\v\f\r");

private:
    StringTools() = default;
};

} // namespace prison::Tools
