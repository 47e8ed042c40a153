// Name parts of backslash- or slash-separated paths.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace prison::Tools {

// Each operation gives no value for an empty path or when the part it looks for is absent.
class FilePathHelper {
public:
    // The last backslash-separated part, when it holds no ".": "Res\\Pack" -> "Pack".
    static std::optional<std::string> GetPackName(std::string_view path);
    // The last backslash-separated part up to its first ".": "Data\\Item.csv" -> "Item".
    static std::optional<std::string> GetTableName(std::string_view path);
    // The part after the last backslash or, when there is none, after the last "/".
    static std::optional<std::string> GetFileName(std::string_view path);
    // The extension (after the last ".") of GetFileName.
    static std::optional<std::string> GetExName(std::string_view path);
    // The part before the first "."; the path itself when there is none.
    static std::optional<std::string> RemoveExName(std::string_view path);
};

} // namespace prison::Tools
