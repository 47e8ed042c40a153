// Runs the real executable (PRISON_TEST_BIN) and captures what it prints.
#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace prison::testing {

struct RunResult {
    int exitCode = -1;
    std::string output;
};

// Runs the executable with the arguments, and with environment settings ("NAME=value ...") if
// given. The output holds standard output, and standard error too unless told otherwise.
inline RunResult RunPrison(const std::string& arguments, const std::string& environment = "",
                           bool withStandardError = true) {
    const char* bin = std::getenv("PRISON_TEST_BIN");
    RunResult result;
    if (!bin) return result;
    const std::string command = (environment.empty() ? "" : "env " + environment + " ") + std::string(bin) + " " +
                                arguments + (withStandardError ? " 2>&1" : " 2>/dev/null");
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return result;
    std::array<char, 512> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe)) result.output += buffer.data();
    const int status = ::pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

} // namespace prison::testing
