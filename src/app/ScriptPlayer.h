// The scripted player of the executable: reads commands and plays them through the driver.
#pragma once

#include <functional>
#include <istream>
#include <ostream>
#include <string>

#include "engine/Driver.h"

namespace prison {

// One command a line; blank lines and lines starting with '#' are skipped:
//   wait SECONDS                  run the game for that long
//   waitfor PATH [SECONDS]        run until the node is shown (default at most 30 s)
//   press PATH                    click through the hit test
//   hold PATH SECONDS             press and hold
//   tap X Y                       a touch at a screen point (pixels, origin bottom-left)
//   tapobject PATH                a touch where the main camera shows a scene object
//   drag X1 Y1 X2 Y2 [SECONDS]    a drag between two screen points
//   text PATH                     prints the node's text
//   rect PATH                     prints the node's screen rectangle: x y width height (pixels, origin bottom-left)
//   screenshot FILE               draws the screen as it is now into FILE (PNG)
//   dump [PATH]                   prints the UI tree
//   expect text PATH = VALUE      the node's text is VALUE exactly
//   expect shown PATH | expect hidden PATH | expect interactable PATH | expect missing PATH
//   expect scene NAME
// Paths are the driver's (see engine/Driver.h); `dump PATH`, `rect PATH` and every `expect` on a path
// but `expect missing` fail when the path names nothing. Output goes to `out`; the first failing command
// stops the script with a message naming its line on `err`.
// Times are finite seconds from 0 to kMaxSeconds (ten years, the longest --seconds); any other
// number fails its line.
class ScriptPlayer {
public:
    // Draws the screen into a PNG at the path: "" when written, else why not.
    using Screenshot = std::function<std::string(const std::string& path)>;
    static constexpr double kMaxSeconds = 10.0 * 365.25 * 24.0 * 3600.0;

    ScriptPlayer(engine::Driver& driver, std::ostream& out, std::ostream& err)
        : driver_(driver), out_(out), err_(err) {}
    // Without one, `screenshot` fails, saying `noScreenshot`.
    void setScreenshot(Screenshot shoot, std::string noScreenshot = {}) {
        shoot_ = std::move(shoot);
        noScreenshot_ = std::move(noScreenshot);
    }
    // True when every command succeeded.
    bool Run(std::istream& script);
    // One line; false (after a message) when it fails.
    bool RunLine(const std::string& line, int lineNumber);

private:
    bool fail(int lineNumber, const std::string& line, const std::string& why);
    engine::Driver& driver_;
    std::ostream& out_;
    std::ostream& err_;
    Screenshot shoot_;
    std::string noScreenshot_;
};

} // namespace prison
