// Whole-file writes that either replace the old file completely or leave it untouched.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The steps of a write, in order. FolderFlush comes after the rename: when it fails the new file
// is in place but its name may not survive a power cut (logged; the write still counts as done).
enum class WriteStep { Open, Write, Flush, Rename, FolderFlush };

class AtomicFile {
public:
    // Far above anything the game writes (a full prison's save files are a few KB).
    static constexpr size_t kMaxReadBytes = size_t{8} << 20;

    // Writes to a temporary file in the same folder, flushes it to disk, renames it over `path`
    // and flushes the folder, so that the new name survives a power cut too. Creates the folder
    // if needed. On failure the old file is unchanged, the temporary file is removed and `error`
    // (if given) says what failed. A file that holds exactly these bytes already is left as it is
    // (no step is taken; the write counts as done).
    static bool Write(const std::filesystem::path& path, std::string_view bytes, std::string* error = nullptr);
    // The whole file, or nothing when it is missing, not a regular file (a FIFO is never opened,
    // so reading cannot block), larger than `maxBytes` or unreadable.
    static std::optional<std::string> Read(const std::filesystem::path& path, size_t maxBytes = kMaxReadBytes);

    // A failed save is told whatever the log's verbosity: the line goes to the debug log and,
    // when that is quiet, to standard error as well.
    static void ReportFailure(std::string_view text);
    // The files whose latest Write failed (a later successful Write of the same path clears it):
    // a run that ends with any of them has lost what it meant to save.
    static std::vector<std::string> FailingPaths();

    // For stores that start afresh without their file: the text; none when the file is missing
    // (quietly) or cannot be read (then it is kept aside, see below).
    static std::optional<std::string> ReadOrKeepAside(const std::filesystem::path& path,
                                                      size_t maxBytes = kMaxReadBytes);

    // Moves an unreadable file to "<path>.corrupt" (replacing an older one) so that the next
    // save cannot destroy it, with one log line naming the file and `why`. False when the move
    // failed (also logged).
    static bool KeepAside(const std::filesystem::path& path, std::string_view why);

    // Tests: called before each step; returning false makes that step fail. Cleared at every
    // World::Reset.
    static void SetFaultInjector(std::function<bool(WriteStep)> injector);

private:
    static bool write(const std::filesystem::path& path, std::string_view bytes, std::string* error);
};

} // namespace engine
