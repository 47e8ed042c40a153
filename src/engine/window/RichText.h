// The small rich-text subset the window draws: <color=#rgb[a]|#rrggbb[aa]>, <size=N>, <b>, and line breaks.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Graphic.h"

namespace engine::window {

// One run of text in one colour and size; `newLine` starts a new line before it.
struct TextRun {
    std::string text;
    Color color;
    int size = 24;
    bool newLine = false;
};

// Splits `text` into runs. Unknown or malformed tags are shown as they are written (as the
// platform does); a closing tag restores what the matching opening tag replaced; "\n" and a
// literal backslash-n both break the line; a tab is four spaces. Empty runs are dropped, except those that carry a break.
std::vector<TextRun> ParseRichText(std::string_view text, Color color, int size);

// "#rgb", "#rgba", "#rrggbb", "#rrggbbaa" or a few colour names; false for anything else.
bool ParseColor(std::string_view text, Color& out);

} // namespace engine::window
