// The layers of src/, checked over every #include line of the source tree.
//
// engine <- framework <- data <- world, lines <- ui <- features, ads, guides, incidents <- app
//
// A file includes headers of its own layer or of layers to its left. Where the design has a lower
// folder call a higher one, the edge is named below with its reason (or goes through the bus).
// The engine includes nothing of the game, ever: no entry may start in src/engine.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

struct Layer {
    std::string_view folder;
    int rank;
};

constexpr Layer kLayers[] = {
    {"engine", 0},   {"framework", 1}, {"data", 2},   {"world", 3},     {"lines", 3}, {"ui", 4},
    {"features", 5}, {"ads", 5},       {"guides", 5}, {"incidents", 5}, {"app", 6},
};

// An upward edge the design asks for: files whose path (from src/) starts with `from` may include
// headers whose path starts with `to`.
struct Allowed {
    std::string_view from;
    std::string_view to;
    std::string_view reason;
};

constexpr Allowed kAllowList[] = {
    {"data/economy/PLDataMgr.cpp", "incidents/IncidentEconomy.h",
     "the incident mode's facade: line penalties and bonuses scale a cycle's pay; its timers are saved, paused "
     "and resumed with the economy's focus changes"},
    {"data/economy/PLDataMgr.cpp", "ui/UIManager.h", "the economy opens the welcome-back panel for offline earnings"},
    {"data/economy/PLDataMgr.cpp", "ads/WecPanel.h", "the welcome-back panel it opened gets the offline earnings"},
    {"data/economy/PLDataMgr.cpp", "ui/MainPanel.h", "a finished build or upgrade refreshes the HUD's task icon"},
    {"data/state/GameDataMgr.cpp", "ui/UIManager.h",
     "a new player's first tutorial step opens at scene start; the UI manager's log switch"},
    {"data/state/GameDataMgr.cpp", "ui/MainPanel.h", "a changed task refreshes the HUD's task icon"},
    {"data/tasks/TaskConfigLookups.cpp", "ui/JailCenter.h",
     "a task's go-to button is found in the jail centre's line-building tab"},
    {"data/tasks/TaskConfigLookups.cpp", "ui/PlItemGrid.h", "the line a task names is found among the tab's rows"},
    {"ui/UIManager.cpp", "guides/GuidePanel1.h",
     "without its template the first tutorial step is made in code with its component"},
};

int rankOf(std::string_view folder) {
    for (const Layer& l : kLayers)
        if (l.folder == folder) return l.rank;
    return -1;
}

std::string_view firstFolder(std::string_view path) { return path.substr(0, path.find('/')); }

bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

struct Include {
    std::string file; // from src/
    int line;
    std::string target; // as written
};

fs::path sourceRoot() { return fs::path(PRISON_SOURCE_DIR) / "src"; }

// Every #include "..." and #include <...> line of the source tree.
std::vector<Include> readIncludes() {
    static const std::regex kInclude(R"(^\s*#\s*include\s*["<]([^">]+)[">])");
    std::vector<Include> out;
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(sourceRoot()))
        if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const fs::path& path : files) {
        const std::string ext = path.extension().string();
        if (ext != ".h" && ext != ".cpp" && ext != ".inc") continue;
        std::ifstream in(path);
        std::string text;
        int n = 0;
        while (std::getline(in, text)) {
            ++n;
            std::smatch m;
            if (std::regex_search(text, m, kInclude))
                out.push_back({fs::relative(path, sourceRoot()).generic_string(), n, m[1].str()});
        }
    }
    return out;
}

const std::vector<Include>& includes() {
    static const std::vector<Include> all = readIncludes();
    return all;
}

std::string where(const Include& inc) { return "src/" + inc.file + ":" + std::to_string(inc.line) + " " + inc.target; }

bool isGameHeader(const Include& inc) { return rankOf(firstFolder(inc.target)) >= 0; }

TEST(IncludeLayersTest, EverySourceFolderHasALayer) {
    ASSERT_FALSE(includes().empty()) << "no sources under " << sourceRoot();
    std::vector<std::string> unknown;
    for (const auto& entry : fs::directory_iterator(sourceRoot()))
        if (entry.is_directory() && rankOf(entry.path().filename().string()) < 0)
            unknown.push_back(entry.path().filename().string());
    EXPECT_TRUE(unknown.empty()) << "folders of src/ missing from the layer order: "
                                 << ::testing::PrintToString(unknown);
}

// Include lines name full paths from src/, so that a header's folder (and layer) shows in the line.
TEST(IncludeLayersTest, QuotedIncludesAreFullPathsFromSrc) {
    std::ostringstream bad;
    for (const Include& inc : includes()) {
        if (!isGameHeader(inc)) {
            // A system or library header (<vector>, <nlohmann/json.hpp>) is not found beside the file.
            const fs::path besides = sourceRoot() / fs::path(inc.file).parent_path() / inc.target;
            if (fs::exists(besides)) bad << "\n  " << where(inc);
            continue;
        }
        if (!fs::exists(sourceRoot() / inc.target)) bad << "\n  " << where(inc) << " (no such file under src/)";
    }
    EXPECT_TRUE(bad.str().empty()) << "include lines that are not full paths from src/:" << bad.str();
}

TEST(IncludeLayersTest, TheEngineIncludesNothingOfTheGame) {
    std::ostringstream bad;
    for (const Include& inc : includes())
        if (firstFolder(inc.file) == "engine" && isGameHeader(inc) && firstFolder(inc.target) != "engine")
            bad << "\n  " << where(inc);
    EXPECT_TRUE(bad.str().empty()) << "the engine layer must stand without the game:" << bad.str();
}

TEST(IncludeLayersTest, NoUpwardIncludeOutsideTheAllowList) {
    std::map<const Allowed*, int> used;
    std::ostringstream bad;
    for (const Include& inc : includes()) {
        if (!isGameHeader(inc)) continue;
        const int from = rankOf(firstFolder(inc.file));
        const int to = rankOf(firstFolder(inc.target));
        if (to <= from) continue;
        const Allowed* match = nullptr;
        for (const Allowed& a : kAllowList)
            if (startsWith(inc.file, a.from) && startsWith(inc.target, a.to)) match = &a;
        if (match && firstFolder(inc.file) != "engine")
            ++used[match];
        else
            bad << "\n  " << where(inc);
    }
    EXPECT_TRUE(bad.str().empty())
        << "upward includes: go through the event bus or a facade header of the higher folder, "
           "or name the edge with its reason in kAllowList:"
        << bad.str();
    for (const Allowed& a : kAllowList) {
        EXPECT_FALSE(a.reason.empty()) << a.from << " -> " << a.to;
        EXPECT_GT(rankOf(firstFolder(a.to)), rankOf(firstFolder(a.from)))
            << a.from << " -> " << a.to << " is not an upward edge";
        EXPECT_TRUE(used.count(&a)) << "allow-list entry " << a.from << " -> " << a.to
                                    << " matches no include any more: remove it";
    }
}

} // namespace
