// A headless run whose final save fails says so on standard error, even without --verbose, and fails.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>

#include "support/GameTest.h"

namespace {

using SaveFailureRunTest = prison::testing::GameTest;

TEST_F(SaveFailureRunTest, AFinalSaveThatFailsIsToldAndTheRunExitsNonZero) {
    const char* bin = std::getenv("PRISON_TEST_BIN");
    if (!bin) GTEST_SKIP() << "PRISON_TEST_BIN is not set";
    // The data folder's path is taken by a plain file: nothing can be written below it.
    const std::filesystem::path blocked = dataDir() / "blocked";
    std::ofstream(blocked) << "a file, not a folder";
    const std::filesystem::path errors = dataDir() / "stderr.txt";
    const std::string command = std::string(bin) + " --headless --seconds 2 --data " + blocked.string() + " 2>" +
                                errors.string() + " >/dev/null";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_NE(WEXITSTATUS(status), 0);
    std::stringstream text;
    text << std::ifstream(errors).rdbuf();
    EXPECT_NE(text.str().find("preferences not saved"), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("the final save of"), std::string::npos) << text.str();
    EXPECT_EQ(text.str().find("preferences not saved", text.str().find("preferences not saved") + 1), std::string::npos)
        << "a write that keeps failing is told once: " << text.str();
}

} // namespace
