// The engine's debug log: every line goes to one replaceable sink; tests capture it.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

// Debug is the engine's debug log. Lines are kept in memory while capture is on (tests),
// and always handed to the sink (stderr by default). Never throws.
class Debug {
public:
    static void Log(std::string_view text);
    static void LogWarning(std::string_view text);
    static void LogError(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Replaces the sink; an empty function restores the default (stderr).
    static void SetSink(std::function<void(const LogLine&)> sink);
    // Silences the default sink (lines are still captured when capture is on).
    static void SetQuiet(bool quiet);
    // True when lines do not reach standard error (quiet, or a sink replaces the default).
    static bool IsQuiet();

    static void StartCapture();
    static void StopCapture();
    static const std::vector<LogLine>& Captured();
    static void ClearCaptured();
    // Number of captured lines that contain the given text.
    static int CountContaining(std::string_view needle);
    static bool Contains(std::string_view needle) { return CountContaining(needle) > 0; }
};

} // namespace engine
