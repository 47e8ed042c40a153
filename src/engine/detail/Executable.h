// Internal: where the running executable lives, for the defaults that sit beside it or carry its name.
#pragma once

#include <filesystem>
#include <string>

namespace engine::detail {

// The running executable's full path; empty when the system does not tell.
const std::filesystem::path& ExecutablePath();
// Its file name ("app" for /opt/app/bin/app); "engine" when unknown.
std::string ExecutableName();

} // namespace engine::detail
