// Name parts of paths, by plain searches for the separators.
#include "framework/storage/FilePathHelper.h"

namespace prison::Tools {
namespace {

// Gives a view into the caller's text, not a copy. Only a backslash separates here, so "Res/Pack"
// comes back whole.
std::string_view LastBackslashPart(std::string_view path) {
    const size_t slash = path.rfind('\\');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// Turns an empty part, such as a path ending in its separator leaves, into no value; otherwise
// copies it, so the result outlives the view.
std::optional<std::string> NonEmpty(std::string_view part) {
    if (part.empty()) return std::nullopt;
    return std::string(part);
}

} // namespace

std::optional<std::string> FilePathHelper::GetPackName(std::string_view path) {
    const std::string_view part = LastBackslashPart(path);
    if (part.find('.') != std::string_view::npos) return std::nullopt;
    return NonEmpty(part);
}

std::optional<std::string> FilePathHelper::GetTableName(std::string_view path) {
    const std::string_view part = LastBackslashPart(path);
    const size_t dot = part.find('.');
    if (dot == std::string_view::npos) return std::nullopt;
    return NonEmpty(part.substr(0, dot));
}

std::optional<std::string> FilePathHelper::GetFileName(std::string_view path) {
    size_t separator = path.rfind('\\');
    // "/" is tried only when the path holds no backslash: "a\\b/c.txt" gives "b/c.txt".
    if (separator == std::string_view::npos) separator = path.rfind('/');
    if (separator == std::string_view::npos) return std::nullopt;
    return NonEmpty(path.substr(separator + 1));
}

std::optional<std::string> FilePathHelper::GetExName(std::string_view path) {
    const auto name = GetFileName(path);
    if (!name) return std::nullopt;
    const size_t dot = name->rfind('.');
    if (dot == std::string::npos) return std::nullopt;
    // The last dot counts: "Data/x.tar.gz" gives "gz", while "Data/x." leaves nothing after it and
    // so gives no value.
    return NonEmpty(std::string_view(*name).substr(dot + 1));
}

std::optional<std::string> FilePathHelper::RemoveExName(std::string_view path) {
    if (path.empty()) return std::nullopt;
    // Without a dot, find returns npos and substr stops at the path's end.
    return std::string(path.substr(0, path.find('.')));
}

} // namespace prison::Tools
