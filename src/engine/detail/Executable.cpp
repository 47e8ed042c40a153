// The running executable's path, read once from the system.
#include "engine/detail/Executable.h"

namespace engine::detail {

const std::filesystem::path& ExecutablePath() {
    static const std::filesystem::path path = [] {
        std::error_code ec;
        auto p = std::filesystem::read_symlink("/proc/self/exe", ec);
        return ec ? std::filesystem::path() : p;
    }();
    return path;
}

std::string ExecutableName() {
    const auto name = ExecutablePath().filename().string();
    return name.empty() ? "engine" : name;
}

} // namespace engine::detail
