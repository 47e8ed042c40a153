// Text resource lookup under the resource root.
#include "engine/Resources.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Log.h"

namespace engine {
namespace {

std::string& rootFolder() {
    static std::string root = PRISON_RESOURCE_DIR;
    return root;
}

std::optional<std::string> readFile(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

}  // namespace

void Resources::SetRoot(std::string root) { rootFolder() = std::move(root); }
const std::string& Resources::Root() { return rootFolder(); }

std::optional<std::string> Resources::TryLoadText(std::string_view path) {
    // Paths come from game code, never from players; still, refuse anything that climbs out.
    if (path.empty() || path.find("..") != std::string_view::npos) return std::nullopt;
    const std::filesystem::path base = std::filesystem::path(rootFolder()) / std::string(path);
    for (const char* ext : {".csv", ".json", ".txt", ""}) {
        std::filesystem::path file = base;
        file += ext;
        if (auto text = readFile(file)) return text;
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    auto text = TryLoadText(path);
    if (!text) Debug::LogWarning("资源不存在: " + std::string(path));
    return text;
}

}  // namespace engine
