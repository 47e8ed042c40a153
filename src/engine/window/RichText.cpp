// Rich-text parsing: a stack per tag kind so that nested tags close in order.
#include "engine/window/RichText.h"

#include <charconv>
#include <cstdint>

namespace engine::window {
namespace {

// Returns -1 for anything that is no hex digit, which the caller tests before it uses the value.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

struct Named {
    std::string_view name;
    Color color;
};
// Names are compared exactly, lower case included, and before the '#' forms are tried.
constexpr Named kNames[] = {{"white", {1, 1, 1, 1}},      {"black", {0, 0, 0, 1}},
                            {"red", {1, 0, 0, 1}},        {"green", {0, 0.5f, 0, 1}},
                            {"blue", {0, 0, 1, 1}},       {"yellow", {1, 0.92f, 0.016f, 1}},
                            {"orange", {1, 0.65f, 0, 1}}, {"grey", {0.5f, 0.5f, 0.5f, 1}}};

} // namespace

// `out` is written only on success, so a caller's colour survives a malformed text.
bool ParseColor(std::string_view text, Color& out) {
    for (const Named& n : kNames)
        if (text == n.name) {
            out = n.color;
            return true;
        }
    if (text.empty() || text[0] != '#') return false;
    text.remove_prefix(1);
    const size_t n = text.size();
    if (n != 3 && n != 4 && n != 6 && n != 8) return false;
    const bool shortForm = n <= 4;
    const size_t channels = shortForm ? n : n / 2;
    // Alpha starts at 1, so the forms without an alpha digit come out opaque.
    float v[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < channels; ++i) {
        int value = 0;
        if (shortForm) {
            const int d = hexDigit(text[i]);
            if (d < 0) return false;
            // Times 17 doubles the digit: 8 becomes 136, which is 0x88, and f becomes 255, so
            // "#f80" equals "#ff8800".
            value = d * 17;
        } else {
            const int hi = hexDigit(text[2 * i]), lo = hexDigit(text[2 * i + 1]);
            if (hi < 0 || lo < 0) return false;
            value = hi * 16 + lo;
        }
        v[i] = static_cast<float>(value) / 255.0f;
    }
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

// Walks the text once, gathering characters in `current` and closing that run at each break or
// known tag. "a<color=#f00>b</color>c" gives three runs: "a" in the base colour, "b" in red, "c"
// in the base colour again.
std::vector<TextRun> ParseRichText(std::string_view text, Color color, int size) {
    std::vector<TextRun> runs;
    // The bottom entry of each stack is the caller's own value. The closing tags pop only while
    // more than one entry is left, so back() always has something to return.
    std::vector<Color> colors{color};
    std::vector<int> sizes{size};
    TextRun current{"", color, size, false};
    // Starts the next run from the tops of the stacks as they are at that moment. The tag branches
    // flush first, so that the text so far keeps its old style, and must then set the changed
    // field of `current` themselves.
    auto flush = [&](bool breakAfter) {
        if (!current.text.empty() || current.newLine) runs.push_back(current);
        current = TextRun{"", colors.back(), sizes.back(), breakAfter};
    };
    // The next '>' at or after the current '<', found once for every stretch of text: a text of
    // unclosed '<' costs one pass, not one search to the end per '<'.
    size_t nextClose = 0;
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        // "a\n\nb" gives "a", an empty run with a break, and "b" with a break, so the blank line
        // survives.
        if (c == '\n' || (c == '\\' && i + 1 < text.size() && text[i + 1] == 'n')) {
            flush(true);
            i += c == '\n' ? 1 : 2;
            continue;
        }
        if (c == '\t') {
            // The font has no tab glyph: a tab is an indent of four spaces.
            current.text += "    ";
            ++i;
            continue;
        }
        if (c == '<') {
            // In "a < b <b>c" the first '<' finds the '>' at index 8, but " b <b" is no tag. The
            // second '<', at index 6, reuses index 8 and reads the tag "b". Once no '>' is left,
            // npos stays and the search is not repeated.
            if (nextClose != std::string_view::npos && nextClose <= i) nextClose = text.find('>', i);
            const size_t close = nextClose;
            if (close != std::string_view::npos) {
                const std::string_view tag = text.substr(i + 1, close - i - 1);
                bool known = true;
                if (tag.starts_with("color=")) {
                    Color parsed;
                    std::string_view value = tag.substr(6);
                    // The length test keeps a lone quote from counting as both the opening and the
                    // closing one.
                    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
                        value = value.substr(1, value.size() - 2);
                    known = ParseColor(value, parsed);
                    if (known) {
                        flush(false);
                        colors.push_back(parsed);
                        current.color = parsed;
                    }
                } else if (tag.starts_with("size=")) {
                    int parsed = 0;
                    const std::string_view value = tag.substr(5);
                    const auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), parsed);
                    // The whole value must be a number from 1 to 1000: "24px" stops early at the
                    // 'p' and is refused, as are 0 and numbers too large for an int.
                    known = ec == std::errc() && ptr == value.data() + value.size() && parsed > 0 && parsed <= 1000;
                    if (known) {
                        flush(false);
                        sizes.push_back(parsed);
                        current.size = parsed;
                    }
                } else if (tag == "/color" && colors.size() > 1) {
                    // Colours and sizes close independently, so a size opened inside the colour
                    // stays in force. A closing tag with nothing open is not matched here and
                    // appears as text.
                    flush(false);
                    colors.pop_back();
                    current.color = colors.back();
                } else if (tag == "/size" && sizes.size() > 1) {
                    flush(false);
                    sizes.pop_back();
                    current.size = sizes.back();
                } else if (tag == "b" || tag == "/b" || tag == "i" || tag == "/i") {
                    // Drawn in the regular face: the tag itself is not shown.
                } else {
                    known = false;
                }
                if (known) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // For an unknown tag just the '<' is taken here; the rest of it follows character by
        // character, so a known tag further on is still recognised.
        current.text += c;
        ++i;
    }
    // Delivers the last run; an empty text yields no runs at all.
    flush(false);
    return runs;
}

} // namespace engine::window
