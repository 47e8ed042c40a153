// The real executable, run headless as the README's run command does.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/GameTest.h"

namespace {

struct RunResult {
    int exitCode = -1;
    std::string output;
};

RunResult run(const std::string& arguments) {
    const char* bin = std::getenv("PRISON_TEST_BIN");
    RunResult result;
    if (!bin) return result;
    const std::string command = std::string(bin) + " " + arguments + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return result;
    std::array<char, 512> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe)) result.output += buffer.data();
    const int status = ::pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

using HeadlessRunTest = prison::testing::GameTest;

TEST_F(HeadlessRunTest, PlaysOfflineIntoTheGameSceneAndRemembersTheConsent) {
    if (!std::getenv("PRISON_TEST_BIN")) GTEST_SKIP() << "PRISON_TEST_BIN is not set";
    const std::string data = (dataDir() / "run").string();
    const RunResult r = run("--headless --seconds 20 --loopback-time --auto-consent --data " + data);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("simulated 20.0 s in 600 frames; scene Game; wallet 800$"), std::string::npos) << r.output;
    // The state files are written on leaving only once the tutorial is complete; the
    // preferences (consent among them) always are.
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(data) / "prefs.json"));

    // A second run starts from the saved game without asking for consent again.
    const RunResult again = run("--headless --seconds 10 --loopback-time --data " + data);
    EXPECT_EQ(again.exitCode, 0) << again.output;
    EXPECT_NE(again.output.find("scene Game"), std::string::npos) << again.output;
}

TEST_F(HeadlessRunTest, AScriptPlaysTheStartUpFromConsentToTheFirstTutorialStep) {
    if (!std::getenv("PRISON_TEST_BIN")) GTEST_SKIP() << "PRISON_TEST_BIN is not set";
    const std::string script = (dataDir() / "startup.txt").string();
    std::ofstream(script) << "# a new player: consent, then the tutorial's first step\n"
                             "waitfor goon_btn 10\n"
                             "expect scene KRVAN\n"
                             "expect interactable goon_btn\n"
                             "press goon_btn\n"
                             "waitfor tag:CanvasSystem/#0/tips_tt 30\n"
                             "expect scene Game\n"
                             "wait 0.1\n" // the step starts in the next frame and hides the HUD
                             "expect hidden tag:CanvasTop\n"
                             "text tag:CanvasSystem/#0/tips_tt\n"
                             "dump tag:CanvasSystem\n";
    const std::string data = (dataDir() / "run").string();
    const RunResult r = run("--loopback-time --data " + data + " --script " + script);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    // The talk line of the first step, in whichever language the device has.
    const bool talk = r.output.find("tips_tt: Welcome, new warden!") != std::string::npos ||
                      r.output.find("tips_tt: 欢迎你，新任监狱长！") != std::string::npos ||
                      r.output.find("tips_tt: 歡迎你，新任監獄長！") != std::string::npos;
    EXPECT_TRUE(talk) << r.output;
    EXPECT_NE(r.output.find("CanvasSystem tag=CanvasSystem\n  Guide/GuidePanel1"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("scene Game"), std::string::npos) << r.output;
}

TEST_F(HeadlessRunTest, AFailingScriptCommandStopsTheRunWithItsLine) {
    if (!std::getenv("PRISON_TEST_BIN")) GTEST_SKIP() << "PRISON_TEST_BIN is not set";
    const std::string data = (dataDir() / "run").string();
    struct {
        const char* script;
        const char* message;
    } cases[] = {
        {"wait 1\npress nowhere\n", "script line 2: press nowhere: no object at 'nowhere'"},
        {"waitfor goon_btn 5\npress retry_btn\n", "script line 2: press retry_btn: 'retry_btn' is hidden"},
        {"expect text goon_tt = nothing like it\n",
         "script line 1: expect text goon_tt = nothing like it: the text is"},
        {"frobnicate\n", "unknown command 'frobnicate'"},
    };
    const std::string script = (dataDir() / "script.txt").string();
    for (const auto& c : cases) {
        std::ofstream(script) << c.script;
        // From standard input.
        const RunResult r = run("--data " + data + " --script - < " + script);
        EXPECT_EQ(r.exitCode, 1) << c.script << r.output;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << c.script << ": " << r.output;
    }
}

TEST_F(HeadlessRunTest, BadArgumentsAreRefused) {
    if (!std::getenv("PRISON_TEST_BIN")) GTEST_SKIP() << "PRISON_TEST_BIN is not set";
    struct {
        const char* arguments;
        const char* message;
    } cases[] = {
        {"--seconds -3", "--seconds takes"},
        {"--seconds", "needs a value"},
        {"--seed x", "--seed takes"},
        {"--frobnicate", "unknown option"},
    };
    for (const auto& c : cases) {
        const RunResult r = run(c.arguments);
        EXPECT_EQ(r.exitCode, 2) << c.arguments;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << c.arguments << ": " << r.output;
    }
}

} // namespace
