// Temporary file, fsync, rename: the old file survives any failure part-way.
#include "engine/AtomicFile.h"

#include "engine/Log.h"
#include "engine/ProcessSettings.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace engine {
namespace {

std::function<bool(WriteStep)>& injector() {
    static ProcessSetting<std::function<bool(WriteStep)>> f("file fault injector", nullptr);
    return f.get();
}

bool allowed(WriteStep step) { return !injector() || injector()(step); }

bool fail(std::string* error, const std::string& what) {
    if (error) *error = what;
    return false;
}

} // namespace

void AtomicFile::SetFaultInjector(std::function<bool(WriteStep)> f) { injector() = std::move(f); }

bool AtomicFile::Write(const std::filesystem::path& path, std::string_view bytes, std::string* error) {
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    std::filesystem::path temp = path;
    temp += ".tmp";
    if (!allowed(WriteStep::Open)) return fail(error, "cannot open " + temp.string());
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail(error, "cannot open " + temp.string() + ": " + std::strerror(errno));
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
            if (errno == EINTR) continue;
            return abandon("write failed for " + temp.string() + ": " + std::strerror(errno));
        }
        done += static_cast<size_t>(n);
    }
    if (!allowed(WriteStep::Flush) || ::fsync(fd) != 0) return abandon("flush failed for " + temp.string());
    if (::close(fd) != 0) {
        std::filesystem::remove(temp, ec);
        return fail(error, "close failed for " + temp.string());
    }
    if (!allowed(WriteStep::Rename) || std::rename(temp.c_str(), path.c_str()) != 0) {
        std::filesystem::remove(temp, ec);
        return fail(error, "rename failed for " + path.string());
    }
    return true;
}

bool AtomicFile::KeepAside(const std::filesystem::path& path, std::string_view why) {
    std::filesystem::path aside = path;
    aside += ".corrupt";
    std::error_code ec;
    std::filesystem::remove(aside, ec);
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

std::optional<std::string> AtomicFile::Read(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return out.str();
}

} // namespace engine
