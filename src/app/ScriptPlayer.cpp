// Script commands over the driver.
#include "app/ScriptPlayer.h"

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Scene.h"

namespace prison {
namespace {

// Reads a script line by line and turns each command into a call on the driver or a check of what
// the UI holds. Run passes every line to RunLine, which splits it into words, checks their number
// and values before acting, and returns false through fail at the first problem, which ends the
// script. Nothing is run between two lines, so an expect sees the game just as the command before
// it left it. Bad numbers, including those for which the parser throws, come back as a plain
// false.
bool number(const std::string& s, float& out) {
    try {
        size_t used = 0;
        out = std::stof(s, &used);
        // The whole word must be used up: "1.5x" parses as 1.5 with used = 3, but its size is 4,
        // so it is refused.
        return used == s.size() && std::isfinite(out);
    } catch (...) { return false; }
}

// Seconds of a command: a finite number from 0 to the longest run (as --seconds).
bool seconds(const std::string& s, float& out) {
    return number(s, out) && out >= 0 && out <= ScriptPlayer::kMaxSeconds;
}

} // namespace

// Returns false in every case, so that a caller can report and leave in one statement.
bool ScriptPlayer::fail(int lineNumber, const std::string& line, const std::string& why) {
    err_ << "prison: script line " << lineNumber << ": " << line << ": " << why << "\n";
    return false;
}

bool ScriptPlayer::Run(std::istream& script) {
    std::string line;
    int n = 0;
    while (std::getline(script, line)) {
        ++n;
        // Scripts with Windows line ends leave a '\r' here. Splitting into words would drop it,
        // but expect text compares the rest of the raw line and would never match.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!RunLine(line, n)) return false;
    }
    return true;
}

bool ScriptPlayer::RunLine(const std::string& line, int n) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    // The empty test must come first, since words[0] is read next. Leading blanks are already
    // gone, so an indented '#' is a comment too.
    if (words.empty() || words[0][0] == '#') return true;
    const std::string& cmd = words[0];
    auto argc = words.size() - 1;
    // Only e has a default that counts: it is the length of a drag when the script gives none.
    float a = 0, b = 0, c = 0, d = 0, e = 0.3f;

    if (cmd == "wait") {
        if (argc != 1 || !seconds(words[1], a)) return fail(n, line, "wait takes seconds (0 to ten years)");
        driver_.runFor(a);
    } else if (cmd == "waitfor") {
        float timeout = 30.0f;
        // The count is tested before words[2] is read, and the same order guards the word accesses
        // in the other commands. Without a second argument the time-out stays at 30.
        if (argc < 1 || argc > 2 || (argc == 2 && !seconds(words[2], timeout)))
            return fail(n, line, "waitfor takes a path and at most a time-out in seconds (0 to ten years)");
        const std::string path = words[1];
        // The condition is what the driver runs towards, so a node that shows up early ends the
        // wait early. The message cuts the time-out to whole seconds: 2.5 is reported as 2 s.
        if (!driver_.runUntil([&] { return engine::Driver::shown(path); }, timeout))
            return fail(n, line, "not shown within " + std::to_string(static_cast<int>(timeout)) + " s");
    } else if (cmd == "press") {
        if (argc != 1) return fail(n, line, "press takes a path");
        if (!driver_.click(words[1])) return fail(n, line, driver_.lastError());
    } else if (cmd == "hold") {
        if (argc != 2 || !seconds(words[2], a)) return fail(n, line, "hold takes a path and seconds");
        if (!driver_.hold(words[1], a)) return fail(n, line, driver_.lastError());
    } else if (cmd == "tap") {
        if (argc != 2 || !number(words[1], a) || !number(words[2], b)) return fail(n, line, "tap takes x and y");
        driver_.tap({a, b});
    } else if (cmd == "tapobject") {
        if (argc != 1) return fail(n, line, "tapobject takes a path");
        if (!driver_.tapObject(words[1])) return fail(n, line, driver_.lastError());
    } else if (cmd == "drag") {
        if ((argc != 4 && argc != 5) || !number(words[1], a) || !number(words[2], b) || !number(words[3], c) ||
            !number(words[4], d) || (argc == 5 && !seconds(words[5], e)))
            return fail(n, line, "drag takes x1 y1 x2 y2 and at most seconds");
        driver_.drag({a, b}, {c, d}, e);
    } else if (cmd == "text") {
        if (argc != 1) return fail(n, line, "text takes a path");
        if (!engine::Driver::Find(words[1])) return fail(n, line, "no object at '" + words[1] + "'");
        out_ << words[1] << ": " << engine::Driver::text(words[1]) << "\n";
    } else if (cmd == "rect") {
        if (argc != 1) return fail(n, line, "rect takes a path");
        const auto r = engine::Driver::rect(words[1]);
        if (!r) return fail(n, line, "no rectangle at '" + words[1] + "'");
        out_ << words[1] << ": " << r->x << " " << r->y << " " << r->width << " " << r->height << "\n";
    } else if (cmd == "screenshot") {
        if (argc != 1) return fail(n, line, "screenshot takes a file name");
        if (!shoot_) return fail(n, line, noScreenshot_.empty() ? "this build draws no screenshot" : noScreenshot_);
        // The screenshot function answers with the reason for a failure, so an empty answer means
        // the picture was written.
        if (const std::string failed = shoot_(words[1]); !failed.empty()) return fail(n, line, failed);
    } else if (cmd == "dump") {
        if (argc > 1) return fail(n, line, "dump takes at most a path");
        if (argc && !engine::Driver::Find(words[1])) return fail(n, line, "no object at '" + words[1] + "'");
        out_ << engine::Driver::dump(argc ? words[1] : std::string());
    } else if (cmd == "expect") {
        // Two arguments are the least any expectation has, which makes words[1] and words[2] valid
        // for all the branches below.
        if (argc < 2) return fail(n, line, "expect what?");
        const std::string& what = words[1];
        const std::string& path = words[2];
        if (what == "text") {
            // The value is cut from the raw line, not joined from the words, so its inner and
            // trailing spaces count. The first " = " is the divider: "expect text a/b = x = y"
            // looks for "x = y". At least one word must follow the sign, so an empty text cannot
            // be asked for.
            const auto eq = line.find(" = ");
            if (argc < 4 || words[3] != "=" || eq == std::string::npos)
                return fail(n, line, "expect text takes a path, '=' and the text");
            const std::string want = line.substr(eq + 3);
            const std::string got = engine::Driver::text(path);
            if (got != want) return fail(n, line, "the text is \"" + got + "\"");
        } else if (what == "shown" || what == "hidden" || what == "interactable") {
            if (argc != 2) return fail(n, line, "expect " + what + " takes a path");
            // Each needs a node: "hidden" holds for one that exists and is not shown, never for a missing one.
            if (!engine::Driver::Find(path)) return fail(n, line, "no object at '" + path + "'");
            const bool ok = what == "shown"    ? engine::Driver::shown(path)
                            : what == "hidden" ? !engine::Driver::shown(path)
                                               : engine::Driver::interactable(path);
            if (!ok) return fail(n, line, "it is not");
        } else if (what == "missing") {
            if (argc != 2) return fail(n, line, "expect missing takes a path");
            if (engine::Driver::Find(path)) return fail(n, line, "it is there");
        } else if (what == "scene") {
            if (argc != 2) return fail(n, line, "expect scene takes a name");
            // For this expectation the third word is a scene name, although the variable is called
            // path.
            if (engine::SceneManager::ActiveScene() != path)
                return fail(n, line, "the scene is " + engine::SceneManager::ActiveScene());
        } else {
            return fail(n, line, "unknown expectation '" + what + "'");
        }
    } else {
        return fail(n, line, "unknown command '" + cmd + "'");
    }
    return true;
}

} // namespace prison
