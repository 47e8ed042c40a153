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
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Reads the include lines of the source tree into a list and checks them against a ranking of the
// top folders. Each check returns the offending lines, so an empty result means that the rule
// holds and a failure can print them. A path's first folder decides its layer, for the including
// file as well as for the header. The checks take the tree or the list as arguments, which lets
// the last test run them on a small tree made to break the rules.
struct Layer {
    std::string_view folder;
    // Only the order counts. Folders of equal rank may include each other, as features and ads do
    // at 5.
    int rank;
};

// A new folder directly under src/ needs an entry here. Without one its headers pass for library
// headers, and its own includes of game headers count as upward, since its rank is then -1.
constexpr Layer kLayers[] = {
    {"engine", 0},   {"framework", 1}, {"data", 2},   {"world", 3},     {"lines", 3}, {"ui", 4},
    {"features", 5}, {"ads", 5},       {"guides", 5}, {"incidents", 5}, {"app", 6},
};

// An upward edge the design asks for: files whose path (from src/) starts with `from` may include
// headers whose path starts with `to`.
struct Allowed {
    // A plain text prefix, so it may name one file or a whole folder. The closing slash in
    // "world/" keeps it from matching a folder whose name merely begins with world.
    std::string_view from;
    std::string_view to;
    // Must not be empty; a test checks it.
    std::string_view reason;
};

// An entry has to go upward and match at least one include, or NoUpwardIncludeOutsideTheAllowList
// fails, so it must be removed together with the include it permits. Where two entries fit the
// same include, the later one gets the count, and a broad entry placed after a narrow one can
// leave the narrow one unmatched.
constexpr Allowed kAllowList[] = {
    {"data/economy/PLDataMgr.cpp", "incidents/IncidentEconomy.h",
     "the incident mode's facade: its timers are saved, paused and resumed with the economy's focus changes"},
    {"data/economy/PLDataMgrQueries.cpp", "incidents/IncidentEconomy.h",
     "the incident mode's facade: line penalties and bonuses scale a cycle's pay"},
    {"data/economy/PLDataMgrOffline.cpp", "ui/UIManager.h",
     "the economy opens the welcome-back panel for offline earnings"},
    {"data/economy/PLDataMgrOffline.cpp", "ads/WecPanel.h",
     "the welcome-back panel it opened gets the offline earnings"},
    {"data/economy/PLDataMgr.cpp", "ui/MainPanel.h", "a finished build or upgrade refreshes the HUD's task icon"},
    {"data/economy/PLDataMgr.cpp", "world/characters/SqpathManager.h",
     "a build request first sets the special-character manager's line flags"},
    {"data/state/GameDataMgr.cpp", "ui/UIManager.h",
     "a new player's first tutorial step opens at scene start; the UI manager's log switch"},
    {"data/state/GameDataMgr.cpp", "ui/MainPanel.h", "a changed task refreshes the HUD's task icon"},
    {"data/state/GameDataMgrRelocation.cpp", "ui/UIManager.h", "a relocation shows its transition effect"},
    {"data/state/GameDataMgrRelocation.cpp", "ads/MyMetaVelm.h",
     "the ads facade header: a relocation reports the end and the start of a level"},
    {"data/state/GameDataMgrRelocation.cpp", "world/characters/SqpathManager.h",
     "a relocation hands its flags, the line record and the paid-out wallet across the reload"},
    {"world/GameCtrl.cpp", "ads/MyMetaVelm.h", "the ads facade header: the scene start reports the level"},
    {"data/tasks/TaskConfigLookups.cpp", "ui/JailCenter.h",
     "a task's go-to button is found in the jail centre's line-building tab"},
    {"data/tasks/TaskConfigLookups.cpp", "ui/PlItemGrid.h", "the line a task names is found among the tab's rows"},
    {"lines/NormalPLMgr.cpp", "ui/UIManager.h", "a tap on a line's area opens that line's panel"},
    {"ui/UIManagerGuides.cpp", "features/lines/PLPanelMgr.h", "the line panel shortcut asks the line panels' manager"},
    {"ui/UIManagerGuides.cpp", "features/renovation/TwEffectForJz.h",
     "the renovation banner hands over to the relocation effect when it hides"},
    {"ui/CameraCtrl.cpp", "incidents/", "the camera's creation prepares the incident mode's panels and timers"},
    {"ui/JailCenter.cpp", "ads/MyMetaVelm.h", "the ads facade: the centre's tabs and closing show and hide the banner"},
    {"ui/PlItemGrid.cpp", "incidents/model/TwSceneTimeSev.h",
     "the first build of the car-repair line starts the incident mode unless its timers already run"},
    {"ui/MainPanelButtons.cpp", "incidents/ui/NewUIManger.h",
     "the HUD's two incident buttons open the incident list and the guard roster"},
    {"ui/LoadingScene.cpp", "incidents/IncidentSetup.h",
     "the incident mode's facade: the loading scene's start sets up its tables, its save and its fight manager"},
    {"ui/CamMoveManager.cpp", "incidents/fight/FightManger.h",
     "the scripted moves keep the overlay up while the fight's camera follows its front-runner"},
    {"ui/CamMoveManager.cpp", "incidents/ui/NewUIManger.h", "the scripted moves show the incident overlay CamMove"},
    {"world/characters/SpecPG.cpp", "incidents/IncidentPoints.h",
     "a guard looks up the incident point it is sent to and reports its arrival there"},
    {"lines/SpecProLineMgr.cpp", "ui/UIManager.h", "a tap on a special line's area opens that line's panel"},
    {"ui/panels/PanelParts.cpp", "ads/MyMetaVelm.h",
     "the ads facade header: the facility panels show the banner while open and try an interstitial on closing"},
    {"world/", "ui/PrisonScreens.h",
     "prisoners, gates, cells and vending machines open their panels and stop the camera's follow through the "
     "screens' one facade"},
};

int rankOf(std::string_view folder) {
    for (const Layer& l : kLayers)
        if (l.folder == folder) return l.rank;
    // Lower than any real rank, and used by the callers as the sign of a folder that is not a
    // layer.
    return -1;
}

// "ui/panels/PanelParts.cpp" gives "ui". A path without a slash comes back whole, so "vector" is
// looked up as a folder and found to be no layer. The result points into the caller's text and
// must not outlive it.
std::string_view firstFolder(std::string_view path) { return path.substr(0, path.find('/')); }

// substr stops at the end of a shorter text, so a text shorter than the prefix simply compares
// unequal.
bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

struct Include {
    std::string file; // from src/
    // Counted from 1, as editors do.
    int line;
    std::string target; // as written
};

fs::path sourceRoot() { return fs::path(PRISON_SOURCE_DIR) / "src"; }

// The header of an include line ("#include", spaces allowed around "#"), or nothing.
std::optional<std::string> includedHeader(std::string_view line) {
    auto skipBlanks = [&] {
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    };
    skipBlanks();
    // An include behind // starts with a slash and is passed over here. The check goes by the text
    // of a single line, so an include inside an #if branch is counted whether or not the branch is
    // compiled.
    if (line.empty() || line.front() != '#') return std::nullopt;
    line.remove_prefix(1);
    skipBlanks();
    constexpr std::string_view kInclude = "include";
    if (!startsWith(line, kInclude)) return std::nullopt;
    line.remove_prefix(kInclude.size());
    skipBlanks();
    // Also turns away an include that names a macro and words that only begin with "include", such
    // as include_next.
    if (line.empty() || (line.front() != '"' && line.front() != '<')) return std::nullopt;
    // The closing sign must belong to the opening one. Whatever follows it, such as a comment, is
    // ignored.
    const char close = line.front() == '"' ? '"' : '>';
    line.remove_prefix(1);
    const std::size_t end = line.find(close);
    if (end == std::string_view::npos || end == 0) return std::nullopt;
    // Copied, because the view points into the line buffer that the reader fills again for the
    // next line.
    return std::string(line.substr(0, end));
}

// Every #include "..." and #include <...> line of the tree under `root`.
std::vector<Include> readIncludes(const fs::path& root) {
    std::vector<Include> out;
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file()) files.push_back(entry.path());
    // Directory iteration has no fixed order. Sorting makes the reports come out by path and then
    // by line, which the last test relies on when it compares whole lists.
    std::sort(files.begin(), files.end());
    for (const fs::path& path : files) {
        const std::string ext = path.extension().string();
        if (ext != ".h" && ext != ".cpp" && ext != ".inc") continue;
        std::ifstream in(path);
        std::string text;
        int n = 0;
        while (std::getline(in, text)) {
            ++n;
            // Paths are stored relative to the root and with forward slashes, the form that
            // firstFolder and the allow list's prefixes expect on any platform.
            if (auto header = includedHeader(text))
                out.push_back({fs::relative(path, root).generic_string(), n, std::move(*header)});
        }
    }
    return out;
}

// Gives for example "src/engine/E.h:2 framework/F.h".
std::string where(const Include& inc) { return "src/" + inc.file + ":" + std::to_string(inc.line) + " " + inc.target; }

// Judged by the folder alone, whether or not the file exists: "data/Missing.h" is a game header,
// while "G.h" is not.
bool isGameHeader(const Include& inc) { return rankOf(firstFolder(inc.target)) >= 0; }

// Folders of the tree that the layer order does not name.
std::vector<std::string> foldersWithoutLayer(const fs::path& root) {
    std::vector<std::string> unknown;
    // Looks at the direct children only, since deeper folders take the layer of the first one.
    // Loose files are skipped.
    for (const auto& entry : fs::directory_iterator(root))
        if (entry.is_directory() && rankOf(entry.path().filename().string()) < 0)
            unknown.push_back(entry.path().filename().string());
    std::sort(unknown.begin(), unknown.end());
    return unknown;
}

// Include lines name full paths from src/, so that a header's folder (and layer) shows in the line.
std::vector<std::string> notFullPaths(const fs::path& root, const std::vector<Include>& all) {
    std::vector<std::string> bad;
    for (const Include& inc : all) {
        // Two kinds of short path are told apart. A target without a layer folder is at fault only
        // if it exists beside the including file, as "G.h" does in framework/; otherwise it is
        // taken for a library header. A target with one must exist under src/.
        if (!isGameHeader(inc)) {
            // A system or library header (<vector>, <nlohmann/json.hpp>) is not found beside the file.
            if (fs::exists(root / fs::path(inc.file).parent_path() / inc.target)) bad.push_back(where(inc));
            continue;
        }
        if (!fs::exists(root / inc.target)) bad.push_back(where(inc) + " (no such file under src/)");
    }
    return bad;
}

// These lines are upward includes too and appear in that check as well. The separate rule reports
// them under their own message.
std::vector<std::string> engineIncludesOfTheGame(const std::vector<Include>& all) {
    std::vector<std::string> bad;
    for (const Include& inc : all)
        if (firstFolder(inc.file) == "engine" && isGameHeader(inc) && firstFolder(inc.target) != "engine")
            bad.push_back(where(inc));
    return bad;
}

// Upward includes no entry names (an entry never covers the engine); `used` counts each entry's
// matches.
std::vector<std::string> upwardIncludes(const std::vector<Include>& all, std::span<const Allowed> allowed,
                                        std::map<const Allowed*, int>& used) {
    std::vector<std::string> bad;
    for (const Include& inc : all) {
        if (!isGameHeader(inc)) continue;
        const int from = rankOf(firstFolder(inc.file));
        const int to = rankOf(firstFolder(inc.target));
        // Same layer or lower is fine: ui (4) may include data (2), and lines may include world,
        // both 3. Only something like world (3) to ui (4) goes on to the allow list.
        if (to <= from) continue;
        const Allowed* match = nullptr;
        // Runs through to the end without stopping, so the last fitting entry is the one that
        // counts.
        for (const Allowed& a : allowed)
            if (startsWith(inc.file, a.from) && startsWith(inc.target, a.to)) match = &a;
        // For a file of the engine even a fitting entry is neither counted nor honoured, and the
        // include is reported.
        if (match && firstFolder(inc.file) != "engine")
            ++used[match];
        else
            bad.push_back(where(inc));
    }
    return bad;
}

// Each item starts on a new line below the message; an empty list adds nothing.
std::string lines(const std::vector<std::string>& items) {
    std::string text;
    for (const std::string& item : items) text += "\n  " + item;
    return text;
}

// The tree is read at the first call and kept for the rest of the run, so the tests on the real
// tree share one pass over the files.
const std::vector<Include>& includes() {
    static const std::vector<Include> all = readIncludes(sourceRoot());
    return all;
}

TEST(IncludeLayersTest, EverySourceFolderHasALayer) {
    // With an empty list the include rules would all pass without having checked anything, so this
    // is asserted first.
    ASSERT_FALSE(includes().empty()) << "no sources under " << sourceRoot();
    const auto unknown = foldersWithoutLayer(sourceRoot());
    EXPECT_TRUE(unknown.empty()) << "folders of src/ missing from the layer order:" << lines(unknown);
}

TEST(IncludeLayersTest, QuotedIncludesAreFullPathsFromSrc) {
    const auto bad = notFullPaths(sourceRoot(), includes());
    EXPECT_TRUE(bad.empty()) << "include lines that are not full paths from src/:" << lines(bad);
}

TEST(IncludeLayersTest, TheEngineIncludesNothingOfTheGame) {
    const auto bad = engineIncludesOfTheGame(includes());
    EXPECT_TRUE(bad.empty()) << "the engine layer must stand without the game:" << lines(bad);
}

TEST(IncludeLayersTest, NoUpwardIncludeOutsideTheAllowList) {
    // Keyed by the address of the entry, so the lookups below must go over the same kAllowList
    // array that was passed in.
    std::map<const Allowed*, int> used;
    const auto bad = upwardIncludes(includes(), kAllowList, used);
    EXPECT_TRUE(bad.empty()) << "upward includes: go through the event bus or a facade header of the higher folder, "
                                "or name the edge with its reason in kAllowList:"
                             << lines(bad);
    for (const Allowed& a : kAllowList) {
        EXPECT_FALSE(a.reason.empty()) << a.from << " -> " << a.to;
        // Also catches a misspelt target folder, because its rank of -1 is never above the other.
        EXPECT_GT(rankOf(firstFolder(a.to)), rankOf(firstFolder(a.from)))
            << a.from << " -> " << a.to << " is not an upward edge";
        // A key exists only if upwardIncludes counted a match for it, so its mere presence is
        // enough.
        EXPECT_TRUE(used.count(&a)) << "allow-list entry " << a.from << " -> " << a.to
                                    << " matches no include any more: remove it";
    }
}

// The checks themselves, on a small tree that breaks each rule once.
TEST(IncludeLayersTest, ChecksFindEveryKindOfFault) {
    // The process id keeps test runs at the same time apart, and clearing the folder first removes
    // what an earlier run with the same id may have left.
    const fs::path root = fs::temp_directory_path() / ("layers-check-" + std::to_string(::getpid()));
    fs::remove_all(root);
    // The stream is a temporary that closes at the end of its statement, so the text is in the
    // file before the tree is read.
    auto write = [&](const std::string& file, const std::string& text) {
        fs::create_directories((root / file).parent_path());
        std::ofstream(root / file) << text;
    };
    write("engine/E.h", "#include <vector>\n#include \"framework/F.h\"\n");
    write("framework/F.h", "#include \"engine/E.h\"\n  #  include \"ui/U.h\"\n#include \"G.h\"\n");
    write("framework/G.h", "");
    // The first include is upward but permitted by the test's own allow list. The second stays in
    // its layer and breaks only the rule that the file must exist.
    write("data/D.cpp", "#include \"ui/U.h\"\n#include \"data/Missing.h\"\n");
    // A downward include, which no check may report.
    write("ui/U.h", "#include \"data/D.h\"\n");
    write("data/D.h", "");
    write("tools/T.cpp", "");
    const std::vector<Include> all = readIncludes(root);

    EXPECT_EQ(foldersWithoutLayer(root), (std::vector<std::string>{"tools"}));
    // data comes before framework because the files were sorted.
    EXPECT_EQ(notFullPaths(root, all),
              (std::vector<std::string>{"src/data/D.cpp:2 data/Missing.h (no such file under src/)",
                                        "src/framework/F.h:3 G.h"}));
    EXPECT_EQ(engineIncludesOfTheGame(all), (std::vector<std::string>{"src/engine/E.h:2 framework/F.h"}));
    // The second entry fits the include in engine/E.h, yet that line must still be reported below.
    const Allowed allowed[] = {{"data/D.cpp", "ui/", "a reason"}, {"engine/", "framework/", "never honoured"}};
    std::map<const Allowed*, int> used;
    EXPECT_EQ(upwardIncludes(all, allowed, used),
              (std::vector<std::string>{"src/engine/E.h:2 framework/F.h", "src/framework/F.h:2 ui/U.h"}));
    // The line from data/D.cpp is missing from the result above because this entry covered it,
    // exactly once.
    EXPECT_EQ(used[&allowed[0]], 1);
    // Reached even after a failed check, since the expectations above do not end the test.
    fs::remove_all(root);
}

} // namespace
