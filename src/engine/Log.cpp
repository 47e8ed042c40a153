// Debug log sink and in-memory capture.
#include "engine/Log.h"

#include <cstdio>

namespace engine {
namespace {

// Formats log lines and passes each one to an optional in-memory capture, then to the installed
// sink or, without one, to stderr unless quiet. One process-wide state holds the settings and the
// captured lines, so they outlast a world.
struct LogState {
    std::function<void(const LogLine&)> sink;
    bool quiet = false;
    bool capturing = false;
    std::vector<LogLine> captured;
};

LogState& state() {
    static LogState s;
    return s;
}

const char* prefix(LogLevel level) {
    switch (level) {
    case LogLevel::Info: return "[log] ";
    case LogLevel::Warning: return "[warn] ";
    case LogLevel::Error: return "[error] ";
    }
    return "[?] ";
}

} // namespace

void Debug::Log(std::string_view text) { Write(LogLevel::Info, text); }
void Debug::LogWarning(std::string_view text) { Write(LogLevel::Warning, text); }
void Debug::LogError(std::string_view text) { Write(LogLevel::Error, text); }

void Debug::Write(LogLevel level, std::string_view text) {
    try {
        LogState& s = state();
        LogLine line{level, std::string(text)};
        // Captured before output, so quiet mode or a throwing sink doesn't lose the line.
        if (s.capturing) s.captured.push_back(line);
        if (s.sink) {
            // The sink gets the local line, not the captured element, so a sink that logs again
            // can grow the vector without invalidating its argument.
            s.sink(line);
        } else if (!s.quiet) {
            std::fprintf(stderr, "%s%s\n", prefix(level), line.text.c_str());
        }
    } catch (...) {
        // The log is the last resort of every error path; it must not throw itself.
    }
}

void Debug::SetSink(std::function<void(const LogLine&)> sink) { state().sink = std::move(sink); }
void Debug::SetQuiet(bool quiet) { state().quiet = quiet; }
bool Debug::IsQuiet() { return state().quiet || state().sink != nullptr; }
void Debug::StartCapture() { state().capturing = true; }
// Lines already captured stay readable until ClearCaptured.
void Debug::StopCapture() { state().capturing = false; }
const std::vector<LogLine>& Debug::Captured() { return state().captured; }
void Debug::ClearCaptured() { state().captured.clear(); }

// Counts lines, not occurrences: "a a" counts once for "a", and an empty needle matches each line.
int Debug::CountContaining(std::string_view needle) {
    int n = 0;
    for (const LogLine& l : state().captured)
        if (l.text.find(needle) != std::string::npos) ++n;
    return n;
}

} // namespace engine
