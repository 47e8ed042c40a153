// Whole-file writes that either replace the old file completely or leave it untouched.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class WriteStep { Open, Write, Flush, Rename };

class AtomicFile {
public:
    // Writes to a temporary file in the same folder, flushes it to disk and renames it over
    // `path`. Creates the folder if needed. On failure the old file is unchanged, the
    // temporary file is removed and `error` (if given) says what failed.
    static bool Write(const std::filesystem::path& path, std::string_view bytes, std::string* error = nullptr);
    // The whole file, or nothing when it is missing or unreadable.
    static std::optional<std::string> Read(const std::filesystem::path& path);

    // Moves an unreadable file to "<path>.corrupt" (replacing an older one) so that the next
    // save cannot destroy it, with one log line naming the file and `why`. False when the move
    // failed (also logged).
    static bool KeepAside(const std::filesystem::path& path, std::string_view why);

    // Tests: called before each step; returning false makes that step fail. Cleared at every
    // World::Reset.
    static void SetFaultInjector(std::function<bool(WriteStep)> injector);
};

} // namespace engine
