// The golden run: a fixed saved game played headless for ten simulated minutes with a fixed seed and clock; its
// summary and every file it saves are compared with the expectation in tests/e2e/golden/.
//
// To accept a change of behaviour, rewrite the expectation and review its diff:
//   PRISON_UPDATE_GOLDEN=1 PRISON_TEST_BIN=<build>/prison <build>/test_e2e --gtest_filter='GoldenRunTest.*'
// (the test then reports itself skipped, naming the folder it wrote).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>

#include "e2e/RunPrison.h"
#include "support/GameTest.h"
#include "support/SavedGame.h"

namespace {

namespace fs = std::filesystem;
using prison::testing::SavedGame;

const fs::path kGoldenDir = fs::path(PRISON_RESOURCE_DIR) / ".." / "tests" / "e2e" / "golden";

// The saved game: two gates, four cell builds at cell level 3, two normal lines (line 0 at level 10) and a
// special one.
SavedGame goldenPrison() {
    SavedGame p;
    p.dollars = "25000";
    p.diamonds = 12;
    p.jailLv = 1;
    p.ceilLv = 3;
    p.cellBuildCount = 4;
    p.gateLevels = {2, 0};
    p.lines = {{0, 3}, {1, 2}, {2, 1}};
    p.lineLevels = {{0, 10}};
    return p;
}

// 2026-01-01 00:00:00 UTC.
constexpr const char* kArguments = "--headless --seconds 600 --seed 7 --clock 1767225600 --loopback-time";

std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The file in a stable form. The one value that follows the real clock: the time of leaving
// (game-clock seconds) moves with the real time that the network-time request waited, so it is
// replaced by a mark; everything else the run writes is deterministic. Members keep the order
// the game wrote them in.
std::string normalised(const fs::path& relative, const std::string& text) {
    if (relative.extension() != ".json") return text;
    nlohmann::ordered_json j = nlohmann::ordered_json::parse(text, nullptr, false);
    if (j.is_discarded()) return text;
    if (relative == "prefs.json" && j.contains("lastFocusTime")) j["lastFocusTime"] = "<time of leaving>";
    return j.dump(1) + "\n";
}

// Every file below `dir`, by its path relative to it, normalised.
std::map<std::string, std::string> savedFiles(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        if (!entry.is_regular_file()) continue;
        const fs::path relative = fs::relative(entry.path(), dir);
        files[relative.generic_string()] = normalised(relative, readText(entry.path()));
    }
    return files;
}

// The summary's own lines (the progress lines go to standard error).
std::string summaryLines(const std::string& output) {
    std::istringstream in(output);
    std::string line, kept;
    while (std::getline(in, line))
        if (line.rfind("prison: ", 0) == 0) kept += line + "\n";
    return kept;
}

using GoldenRunTest = prison::testing::GameTest;

TEST_F(GoldenRunTest, TenMinutesOfAFixedSavedGamePlayAsExpected) {
    if (!std::getenv("PRISON_TEST_BIN")) GTEST_SKIP() << "PRISON_TEST_BIN is not set";
    const fs::path data = dataDir() / "golden";
    goldenPrison().WriteTo(data);
    const prison::testing::RunResult r = prison::testing::RunPrison(
        std::string(kArguments) + " --data " + data.string(), "TZ=UTC LANG=en_US.UTF-8", false);
    ASSERT_EQ(r.exitCode, 0) << r.output;

    std::map<std::string, std::string> actual = savedFiles(data);
    actual["summary.txt"] = summaryLines(r.output);

    const fs::path expectedDir = kGoldenDir / "expected";
    if (const char* update = std::getenv("PRISON_UPDATE_GOLDEN"); update && std::string(update) == "1") {
        fs::remove_all(expectedDir);
        for (const auto& [name, text] : actual) {
            fs::create_directories((expectedDir / name).parent_path());
            std::ofstream(expectedDir / name, std::ios::binary) << text;
        }
        GTEST_SKIP() << "expectation rewritten in " << expectedDir.lexically_normal().string();
    }
    ASSERT_TRUE(fs::is_directory(expectedDir)) << "no expectation; write it with PRISON_UPDATE_GOLDEN=1";
    std::map<std::string, std::string> expected;
    for (const auto& entry : fs::recursive_directory_iterator(expectedDir))
        if (entry.is_regular_file())
            expected[fs::relative(entry.path(), expectedDir).generic_string()] = readText(entry.path());

    std::set<std::string> names;
    for (const auto& [name, text] : expected) names.insert(name);
    for (const auto& [name, text] : actual) names.insert(name);
    for (const std::string& name : names) {
        const auto want = expected.find(name);
        const auto got = actual.find(name);
        if (want == expected.end()) {
            ADD_FAILURE() << "the run wrote " << name << ", which the expectation lacks:\n" << got->second;
        } else if (got == actual.end()) {
            ADD_FAILURE() << "the run did not write " << name;
        } else {
            EXPECT_EQ(got->second, want->second) << name << " differs from the expectation";
        }
    }
}

} // namespace
