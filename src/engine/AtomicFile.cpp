// Temporary file, fsync, rename: the old file survives any failure part-way.
#include "engine/AtomicFile.h"

#include "engine/Log.h"
#include "engine/ProcessSettings.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

// Replaces files as a whole and reads them back under a size limit. Write wraps the private write,
// which takes the steps, and keeps the set of paths whose latest attempt failed. Each WriteStep
// asks allowed first, so a test can make a chosen one fail. ReadOrKeepAside builds on Read and has
// KeepAside move a file that exists but cannot be read out of the way of the next save.
std::function<bool(WriteStep)>& injector() {
    static ProcessSetting<std::function<bool(WriteStep)>> f("file fault injector", nullptr);
    return f.get();
}

bool allowed(WriteStep step) { return !injector() || injector()(step); }

std::set<std::string>& failing() {
    // An ordered set, so FailingPaths lists each path once and sorted.
    static std::set<std::string> paths;
    return paths;
}

// The rename is only durable once the folder's entry is on disk.
void syncFolder(const std::filesystem::path& path) {
    // A bare file name such as save.json has no parent path; its folder is the current one.
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool ok = fd >= 0 && allowed(WriteStep::FolderFlush) && ::fsync(fd) == 0;
    if (fd >= 0) ::close(fd);
    if (!ok) Debug::LogWarning("folder of " + path.string() + " not flushed: the new file may not survive a power cut");
}

bool fail(std::string* error, const std::string& what) {
    if (error) *error = what;
    return false;
}

} // namespace

void AtomicFile::SetFaultInjector(std::function<bool(WriteStep)> f) { injector() = std::move(f); }

bool AtomicFile::Write(const std::filesystem::path& path, std::string_view bytes, std::string* error) {
    std::string why;
    if (!write(path, bytes, &why)) {
        failing().insert(path.string());
        if (error) *error = why;
        return false;
    }
    // The key is the path as given, so only a success under the same spelling clears an earlier
    // failure.
    failing().erase(path.string());
    return true;
}

void AtomicFile::ReportFailure(std::string_view text) {
    Debug::LogError(text);
    // The length is passed along because a string_view need not end in a null byte.
    if (Debug::IsQuiet()) std::fprintf(stderr, "[error] %.*s\n", static_cast<int>(text.size()), text.data());
}

std::vector<std::string> AtomicFile::FailingPaths() { return {failing().begin(), failing().end()}; }

bool AtomicFile::write(const std::filesystem::path& path, std::string_view bytes, std::string* error) {
    // A file that holds these bytes already is what the write would leave: nothing to write or flush
    // (a game leaving saves every store, most of them unchanged).
    if (const auto old = Read(path, bytes.size()); old && *old == bytes) return true;
    std::error_code ec;
    // The result is not checked here: if the folder cannot be made, the open below fails and
    // reports it.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    std::filesystem::path temp = path;
    // The name is extended, not replaced, so the temporary file stays in the target's folder;
    // rename cannot move a file across file systems.
    temp += ".tmp";
    if (!allowed(WriteStep::Open)) return fail(error, "cannot open " + temp.string());
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail(error, "cannot open " + temp.string() + ": " + std::strerror(errno));
    // The message is built before this body runs, so it still holds the errno of the failed call,
    // not one left by close or remove.
    auto abandon = [&](const std::string& what) {
        ::close(fd);
        std::filesystem::remove(temp, ec);
        return fail(error, what);
    };
    if (!allowed(WriteStep::Write)) {
        // A torn write: half the bytes reach the temporary file, never the real one.
        (void)!::write(fd, bytes.data(), bytes.size() / 2);
        return abandon("write failed for " + temp.string());
    }
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            // A signal came before any byte was written, so the same range is tried again.
            if (errno == EINTR) continue;
            return abandon("write failed for " + temp.string() + ": " + std::strerror(errno));
        }
        // write may take fewer bytes than asked: if it takes 4096 of 10000, the next call starts
        // at offset 4096 with 5904 left.
        done += static_cast<size_t>(n);
    }
    // The data must be on disk before the rename, or a power cut could leave the real name on an
    // empty or partial file.
    if (!allowed(WriteStep::Flush) || ::fsync(fd) != 0) return abandon("flush failed for " + temp.string());
    // abandon is not used from here on because it would close the descriptor a second time, and
    // that number may already belong to another file.
    if (::close(fd) != 0) {
        std::filesystem::remove(temp, ec);
        return fail(error, "close failed for " + temp.string());
    }
    if (!allowed(WriteStep::Rename) || std::rename(temp.c_str(), path.c_str()) != 0) {
        std::filesystem::remove(temp, ec);
        return fail(error, "rename failed for " + path.string());
    }
    syncFolder(path);
    return true;
}

bool AtomicFile::KeepAside(const std::filesystem::path& path, std::string_view why) {
    std::filesystem::path aside = path;
    aside += ".corrupt";
    std::error_code ec;
    std::filesystem::remove(aside, ec);
    // This call sets ec anew, so a failed removal of the older copy counts only if the rename
    // fails too.
    std::filesystem::rename(path, aside, ec);
    const std::string name = path.filename().string();
    if (ec) {
        Debug::LogError("save file " + name + " unreadable (" + std::string(why) +
                        ") and could not be kept aside: " + ec.message() + "; starting from defaults");
        return false;
    }
    Debug::LogError("save file " + name + " unreadable (" + std::string(why) + "), kept aside as " +
                    aside.filename().string() + "; starting from defaults");
    return true;
}

std::optional<std::string> AtomicFile::Read(const std::filesystem::path& path, size_t maxBytes) {
    // O_NONBLOCK: a FIFO put in the file's place between the check and the open must not block.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    // Type and size are taken from the open descriptor, so they belong to the file that is read
    // even if the path is replaced meanwhile.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || static_cast<uint64_t>(st.st_size) > maxBytes) {
        ::close(fd);
        return std::nullopt;
    }
    std::string text(static_cast<size_t>(st.st_size), '\0');
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::read(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break; // the file shrank, or a read error
        done += static_cast<size_t>(n);
    }
    ::close(fd);
    // A short read gives nothing, so callers never see a cut text.
    if (done != text.size()) return std::nullopt;
    return text;
}

} // namespace engine

namespace engine {

std::optional<std::string> AtomicFile::ReadOrKeepAside(const std::filesystem::path& path, size_t maxBytes) {
    std::error_code ec;
    // The link itself is examined, not its target, so a dangling link counts as present and is
    // kept aside instead of passing for a first start.
    const auto status = std::filesystem::symlink_status(path, ec);
    if (ec || status.type() == std::filesystem::file_type::not_found) return std::nullopt; // a first start
    std::optional<std::string> text = Read(path, maxBytes);
    if (!text) {
        const bool regular = std::filesystem::is_regular_file(path, ec);
        KeepAside(path, !regular ? "not a regular file"
                                 : "larger than " + std::to_string(maxBytes) + " bytes, or unreadable");
    }
    return text;
}

} // namespace engine
