// Packed resources addressed by the game's own paths ("Data/LineTimes", "JsonConfig/std_language").
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Resources live as files under one root folder. A path names a resource without its file
// extension, exactly as the game spells it; the file on disk carries one of the known
// extensions of its kind. A missing path yields nothing and one log line naming it.
class Resources {
public:
    // The root folder; defaults to the source tree's resources/ folder.
    static void SetRoot(std::string root);
    static const std::string& Root();

    // Text resources: tried as <path>.csv, <path>.json, <path>.txt, then <path> itself.
    static std::optional<std::string> LoadText(std::string_view path);
    // As LoadText, without the log line for a missing path.
    static std::optional<std::string> TryLoadText(std::string_view path);
};

}  // namespace engine
