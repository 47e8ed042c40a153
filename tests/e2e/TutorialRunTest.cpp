// A new player plays the forced tutorial in the real executable, from the consent panel on, with a
// screenshot of every step; the saved files and the next start; the skip and a player who leaves midway.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/RunPrison.h"
#include "support/GameTest.h"

namespace {

namespace fs = std::filesystem;
using prison::testing::RunResult;

// The hole paths of the chain's steps, each over what the player must tap.
const std::string kGateHole = "tag:GuideGateUpgrade1/Target";
const std::string kCellHole = "tag:GuideCeilUpgrade1/Target";
const std::string kLineHole = "tag:GuidePLineUpgrade/go_clickArea/Target";
const std::string kMachineHole = "tag:GuideVendingMachine2/Target";
const std::string kJailHole = "tag:GuideSafetyLevel2/Target";
const std::string kTaskHole = "tag:GuideSafetyLevel4/mask";

// The tags of the chain's steps, 1 to 13.
const char* const kChain[] = {"GuidePanel1",       "GuideGateUpgrade1",    "GuideGateUpgrade2",    "GuideCeilUpgrade1",
                              "GuideCeilUpgrade2", "GuidePLineBuild",      "GuidePLineUpgrade",    "GuideVendingMachine1",
                              "GuideVendingMachine2", "GuideSafetyLevel1", "GuideSafetyLevel2",    "GuideSafetyLevel3",
                              "GuideSafetyLevel4"};

// A script under construction, with the screenshots it takes (and the hole each shows, if any).
class Script {
public:
    struct Shot {
        std::string file, hole;
    };
    explicit Script(fs::path shots) : shots_(std::move(shots)) {}
    Script& operator<<(const std::string& line) {
        text_ += line + "\n";
        return *this;
    }
    // A screenshot named after the step, a few frames on, as a player sees the screen (what a press
    // changed is drawn once the canvases have been laid out again); with a hole, its screen
    // rectangle is printed first.
    Script& shot(const std::string& name, const std::string& hole = "") {
        const std::string file = (shots_ / (name + ".png")).string();
        *this << "wait 0.1";
        if (!hole.empty()) *this << "rect " + hole;
        *this << "screenshot " + file;
        taken_.push_back({file, hole});
        return *this;
    }
    const std::string& text() const { return text_; }
    const std::vector<Shot>& taken() const { return taken_; }

private:
    fs::path shots_;
    std::string text_;
    std::vector<Shot> taken_;
};

// The consent, then steps 1 to 6 as a player does them: each waited for by its tag, shown, done.
void FirstSixSteps(Script& s) {
    s << "waitfor goon_btn 10" << "expect scene KRVAN";
    s.shot("00-consent");
    s << "press goon_btn";
    // Step 1: the warden's four lines by the continue button, then the fly-in to the gate.
    s << "waitfor tag:GuidePanel1/content/go_btn_continue 30" << "expect scene Game" << "expect hidden tag:CanvasTop";
    s.shot("01-warden");
    for (int line = 0; line < 4; ++line)
        s << "waitfor tag:GuidePanel1/content/go_btn_continue 3" << "press tag:GuidePanel1/content/go_btn_continue";
    // Step 2: the gate through its hole, with the first prisoner held there.
    s << "waitfor tag:GuideGateUpgrade1/Target/tr_hand 60" << "expect hidden tag:CanvasBot";
    s.shot("02-gate-hole", kGateHole);
    s << "tapobject Gate_1/GateArea";
    // Step 3: the gate panel's upgrade copy, then its close copy.
    s << "waitfor tag:GuideGateUpgrade2/content/hi_btn_sj 5" << "wait 0.5";
    s.shot("03-gate-upgrade-copy");
    s << "press tag:GuideGateUpgrade2/content/hi_btn_sj" << "expect shown tag:GuideGateUpgrade2/content/hi_btn_close";
    s.shot("03-gate-close-copy");
    s << "press tag:GuideGateUpgrade2/content/hi_btn_close";
    // Step 4: the cells through their hole, once the prisoner waits for a place.
    s << "waitfor tag:GuideCeilUpgrade1/Target/tr_hand 60";
    s.shot("04-cell-hole", kCellHole);
    s << "tapobject CellMgr/#2/CellArea";
    // Step 5: the cell panel's copies.
    s << "waitfor tag:GuideCeilUpgrade2/content/hi_btn_sj 5" << "wait 0.5";
    s.shot("05-cell-upgrade-copy");
    s << "press tag:GuideCeilUpgrade2/content/hi_btn_sj" << "press tag:GuideCeilUpgrade2/content/hi_btn_close";
    // Step 6: the HUD's top back, two talks, the line-building icon, the first row's build, the close.
    s << "waitfor tag:GuidePLineBuild/content/go_btn_continue 10" << "expect shown tag:CanvasTop";
    s.shot("06-follow-him");
    s << "press tag:GuidePLineBuild/touch";
    s << "waitfor tag:GuidePLineBuild/content/go_btn_continue 60";
    s.shot("06-no-work-yet");
    s << "press tag:GuidePLineBuild/content/go_btn_continue" << "waitfor tag:GuidePLineBuild/go_clickicon/tr_img_icon 1";
    s.shot("06-icon-copy");
    s << "press tag:GuidePLineBuild/go_clickicon/tr_img_icon" << "waitfor tag:GuidePLineBuild/go_jianzao/hi_btn_jz 3"
      << "wait 0.2";
    s.shot("06-build-copy");
    s << "press tag:GuidePLineBuild/go_jianzao/hi_btn_jz" << "waitfor tag:GuidePLineBuild/go_jianzao/hi_btn_close 3";
    s.shot("06-close-copy");
    s << "press tag:GuidePLineBuild/go_jianzao/hi_btn_close";
}

void StepSeven(Script& s) {
    // Step 7: after line 0's first cycle, its talk, the line through the hole, nine level presses.
    s << "waitfor tag:GuidePLineUpgrade/content/go_btn_continue 90";
    s.shot("07-first-cycle");
    s << "press tag:GuidePLineUpgrade/content/go_btn_continue" << "waitfor tag:GuidePLineUpgrade/go_clickArea/Target/tr_hand 1";
    s.shot("07-line-hole", kLineHole);
    s << "tapobject ProLine1Mgr/LineArea" << "waitfor tag:GuidePLineUpgrade/content/go_btn_continue 5";
    s << "press tag:GuidePLineUpgrade/content/go_btn_continue" << "waitfor tag:GuidePLineUpgrade/go_shenji/hi_btn_jz 1";
    s.shot("07-level-copy");
    // Two taps, then a hold whose repeats make the other seven presses.
    s << "press tag:GuidePLineUpgrade/go_shenji/hi_btn_jz" << "press tag:GuidePLineUpgrade/go_shenji/hi_btn_jz"
      << "hold tag:GuidePLineUpgrade/go_shenji/hi_btn_jz 9" << "expect hidden tag:GuidePLineUpgrade/go_shenji/hi_btn_jz"
      << "expect shown tag:GuidePLineUpgrade/go_shenji/hi_btn_close";
    s.shot("07-close-copy");
    s << "press tag:GuidePLineUpgrade/go_shenji/hi_btn_close";
}

void LastSteps(Script& s) {
    // Step 8: the flight to the vending machine and its talk.
    s << "waitfor tag:GuideVendingMachine1/content/go_btn_continue 10";
    s.shot("08-vending-talk");
    s << "press tag:GuideVendingMachine1/content/go_btn_continue";
    // Step 9: the machine holding the one-off money, through its hole.
    s << "waitfor tag:GuideVendingMachine2/Target 2" << "wait 0.2";
    s.shot("09-machine-hole", kMachineHole);
    s << "tapobject VendingMachineMgr/vm_1";
    // Step 10: the flight to the jail-centre building and its talk.
    s << "waitfor tag:GuideSafetyLevel1/content/go_btn_continue 10";
    s.shot("10-security-talk");
    s << "press tag:GuideSafetyLevel1/content/go_btn_continue";
    // Step 11: the building through its hole, the finger below it.
    s << "waitfor tag:GuideSafetyLevel2/Target/finger 2";
    s.shot("11-building-hole", kJailHole);
    s << "tapobject Prison/Taps/RoomYinXiao";
    // Step 12: the security tab's free upgrade copy, then its close copy.
    s << "waitfor tag:GuideSafetyLevel3/content/hi_btn_jz 3" << "wait 0.2";
    s.shot("12-security-copy");
    s << "press tag:GuideSafetyLevel3/content/hi_btn_jz" << "expect shown tag:GuideSafetyLevel3/content/hi_btn_close";
    s.shot("12-close-copy");
    s << "press tag:GuideSafetyLevel3/content/hi_btn_close";
    // Step 13: the task bar through its hole, then the closing talk.
    s << "waitfor tag:GuideSafetyLevel4/taskBtn 5" << "wait 0.2" << "expect shown tag:CanvasBot/BomIcons";
    s.shot("13-task-bar-hole", kTaskHole);
    s << "press tag:GuideSafetyLevel4/taskBtn" << "waitfor tag:GuideSafetyLevel4/layer_2/closeBtn 2";
    s.shot("13-closing-talk");
    s << "press tag:GuideSafetyLevel4/layer_2/closeBtn";
}

// The luminance of the PNG's pixels in a screen rectangle (pixels, origin bottom-left), clipped.
std::vector<int> Luminances(SDL_Surface* s, int x0, int y0, int x1, int y1) {
    std::vector<int> out;
    for (int y = std::max(y0, 0); y < std::min(y1, s->h); ++y)
        for (int x = std::max(x0, 0); x < std::min(x1, s->w); ++x) {
            const auto* p = static_cast<const Uint8*>(s->pixels) + (s->h - 1 - y) * s->pitch + x * 4;
            out.push_back((p[0] * 299 + p[1] * 587 + p[2] * 114) / 1000);
        }
    return out;
}
int Median(std::vector<int> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

// The hole's rectangle is brighter than the shade around it: the median of its inner part against
// the median of a band around it (medians, so that the hand over an edge does not decide).
void ExpectHoleBrighterThanShade(const std::string& png, const std::string& rectLine) {
    float x = 0, y = 0, w = 0, h = 0;
    std::istringstream in(rectLine);
    ASSERT_TRUE(in >> x >> y >> w >> h) << rectLine;
    SDL_Surface* loaded = IMG_Load(png.c_str());
    ASSERT_NE(loaded, nullptr) << png << ": " << IMG_GetError();
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(s, nullptr);
    const int l = static_cast<int>(x), b = static_cast<int>(y), r = static_cast<int>(x + w), t = static_cast<int>(y + h);
    const int inset = static_cast<int>(std::min(w, h) * 0.15f), gap = 8, band = 40;
    const int inside = Median(Luminances(s, l + inset, b + inset, r - inset, t - inset));
    std::vector<int> around;
    for (auto part : {Luminances(s, l - gap - band, t + gap, r + gap + band, t + gap + band),   // above
                      Luminances(s, l - gap - band, b - gap - band, r + gap + band, b - gap), // below
                      Luminances(s, l - gap - band, b - gap, l - gap, t + gap),             // left
                      Luminances(s, r + gap, b - gap, r + gap + band, t + gap)})            // right
        around.insert(around.end(), part.begin(), part.end());
    const int shade = Median(around);
    SDL_FreeSurface(s);
    EXPECT_GT(inside, shade + shade / 3 + 8) << png << ": the hole (median " << inside
                                             << ") is not brighter than the shade around it (" << shade << ")";
}

// The text after "label: " on its line of the output ("" when absent).
std::string After(const std::string& output, const std::string& label) {
    const size_t at = output.find(label + ": ");
    if (at == std::string::npos) return "";
    const size_t from = at + label.size() + 2;
    return output.substr(from, output.find('\n', from) - from);
}

nlohmann::json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    if (!in) return {};
    return nlohmann::json::parse(in, nullptr, false);
}
int Pref(const fs::path& data, const std::string& key) {
    const nlohmann::json prefs = ReadJson(data / "prefs.json");
    return prefs.contains(key) ? prefs[key].value("int", -1) : -1;
}

class TutorialRunTest : public prison::testing::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        if (!std::getenv("PRISON_TEST_BIN")) GTEST_SKIP() << "PRISON_TEST_BIN is not set";
        // The screenshots stay in the test's output folder, to be looked at.
        shots_ = fs::current_path() / "test-output" / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(shots_);
        fs::create_directories(shots_);
    }
    // Plays the script on the data folder: a fixed seed and device clock, offline network time.
    RunResult Play(const Script& script, const fs::path& data, const std::string& name) {
        const fs::path file = dataDir() / (name + ".txt");
        std::ofstream(file) << script.text();
        return prison::testing::RunPrison("--loopback-time --seed 7 --clock 1800000000 --data " + data.string() +
                                              " --script " + file.string(),
                                          "-u DISPLAY -u WAYLAND_DISPLAY");
    }
    // Every screenshot was written; each one with a hole shows it brighter than the shade.
    void CheckShots(const Script& script, const RunResult& r) {
        for (const Script::Shot& shot : script.taken()) {
            ASSERT_TRUE(fs::exists(shot.file)) << shot.file;
            if (!shot.hole.empty()) ExpectHoleBrighterThanShade(shot.file, After(r.output, shot.hole));
        }
    }
    fs::path shots_;
};

// The whole chain from the consent panel; every step's screenshot, the holes drawn; the HUD whole at
// the end, the files the leaving writes; then a second start on the same folder.
TEST_F(TutorialRunTest, ANewPlayerPlaysTheChainFromTheConsent) {
    const fs::path data = dataDir() / "player";
    Script script(shots_);
    FirstSixSteps(script);
    StepSeven(script);
    LastSteps(script);
    script << "wait 0.5";
    for (const char* part : {"tag:CanvasTop", "tag:CanvasBot/RightBanner", "tag:CanvasBot/BomIcons"})
        script << std::string("expect shown ") + part;
    script << "expect missing tag:CanvasSystem/#0";
    script.shot("14-the-end");
    const RunResult r = Play(script, data, "chain");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    CheckShots(script, r);
    EXPECT_EQ(Pref(data, "UserGuideComplete"), 1);
    // The leaving (focus loss, quit) wrote both files: the wallet as the run ended.
    const nlohmann::json game = ReadJson(data / "GameData" / "gamedata.json");
    const nlohmann::json lines = ReadJson(data / "GameData" / "pldata.json");
    ASSERT_TRUE(game.is_object() && lines.is_object()) << r.output;
    const std::string wallet = game["playerItem"].value("playerDollars", "");
    EXPECT_NE(r.output.find("; wallet " + wallet + "$;"), std::string::npos) << wallet << "\n" << r.output;
    EXPECT_EQ(game["gateDic"]["0"]["gateLv"], 1);
    EXPECT_EQ(game["ceilLv"], 1);
    EXPECT_EQ(game["jailItem"]["jailLv"], 0) << "the tutorial's security upgrade is free and stores nothing";
    EXPECT_EQ(lines["m_productLineDic"]["0"]["NumOfLine"], 1);
    EXPECT_EQ(lines["m_productLineDic"]["0"]["LineLv"], 9) << "nine presses, each within the tutorial's wallet";

    // The next start: no consent asked (nobody presses it), no step of the chain within a minute,
    // the HUD whole, the saved wallet and levels continued.
    Script again(shots_);
    again << "waitfor tag:CanvasBot/RightBanner 30" << "expect shown tag:CanvasBot/BomIcons" << "wait 60";
    for (const char* tag : kChain) again << std::string("expect missing tag:") + tag;
    again.shot("15-next-start");
    const RunResult next = Play(again, data, "chain-again");
    ASSERT_EQ(next.exitCode, 0) << next.output;
    EXPECT_NE(After(next.output, "prison: at the start").find("wallet " + wallet + "$;"), std::string::npos)
        << next.output;
    const nlohmann::json lines2 = ReadJson(data / "GameData" / "pldata.json");
    EXPECT_EQ(lines2["m_productLineDic"]["0"]["LineLv"], 9);
    EXPECT_EQ(ReadJson(data / "GameData" / "gamedata.json")["gateDic"]["0"]["gateLv"], 1);
}

// The skip button at step 3: the tutorial complete, line 0 built, the first prisoner at work and
// vans bringing more, the HUD whole; saved, and the next start replays nothing.
TEST_F(TutorialRunTest, TheSkipAtStepThree) {
    const fs::path data = dataDir() / "skipper";
    Script script(shots_);
    script << "waitfor goon_btn 10" << "press goon_btn";
    for (int line = 0; line < 4; ++line)
        script << "waitfor tag:GuidePanel1/content/go_btn_continue 30" << "press tag:GuidePanel1/content/go_btn_continue";
    script << "waitfor tag:GuideGateUpgrade1/Target/tr_hand 60" << "tapobject Gate_1/GateArea"
           << "waitfor tag:GuideGateUpgrade2/content/btn_skip 5";
    script.shot("03-skip");
    script << "press tag:GuideGateUpgrade2/content/btn_skip" << "wait 60";
    for (const char* part : {"tag:CanvasTop", "tag:CanvasBot/RightBanner", "tag:CanvasBot/BomIcons"})
        script << std::string("expect shown ") + part;
    script.shot("03-skip-a-minute-later");
    const RunResult r = Play(script, data, "skip");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    CheckShots(script, r);
    EXPECT_EQ(Pref(data, "UserGuideComplete"), 1);
    EXPECT_EQ(Pref(data, "FirstFinishWork"), 1) << "the first prisoner worked at line 0";
    EXPECT_EQ(Pref(data, "Guide_first_stage"), 1) << "the vans run";
    const std::string end = After(r.output, "prison: at the end");
    EXPECT_NE(end.find("lines 1 (1 workstations)"), std::string::npos) << end;
    EXPECT_EQ(end.find(" 1 prisoners in the prison"), std::string::npos) << "more than the first: " << end;
    EXPECT_TRUE(fs::exists(data / "GameData" / "gamedata.json"));
    EXPECT_TRUE(fs::exists(data / "GameData" / "pldata.json"));

    Script again(shots_);
    again << "waitfor tag:CanvasBot/RightBanner 30" << "wait 5";
    for (const char* tag : kChain) again << std::string("expect missing tag:") + tag;
    const RunResult next = Play(again, data, "skip-again");
    EXPECT_EQ(next.exitCode, 0) << next.output;
}

// A player who leaves at step 7: the tutorial is not complete and the next start replays it from step
// 1; the files saved when step 6 closed the jail centre stay.
TEST_F(TutorialRunTest, APlayerWhoLeavesAtStepSeven) {
    const fs::path data = dataDir() / "leaver";
    Script script(shots_);
    FirstSixSteps(script);
    script << "waitfor tag:GuidePLineUpgrade/content/go_btn_continue 90";
    const RunResult r = Play(script, data, "leave");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(Pref(data, "UserGuideComplete"), 0);
    const fs::path lineFile = data / "GameData" / "pldata.json";
    const std::string saved = ReadJson(lineFile).dump();
    EXPECT_EQ(ReadJson(lineFile)["m_productLineDic"]["0"]["NumOfLine"], 1) << "line 0 built, saved at step 6";
    EXPECT_TRUE(fs::exists(data / "GameData" / "gamedata.json"));

    Script again(shots_);
    again << "waitfor tag:GuidePanel1/content/go_btn_continue 30" << "expect hidden tag:CanvasTop";
    again.shot("01-replayed");
    const RunResult next = Play(again, data, "replay");
    ASSERT_EQ(next.exitCode, 0) << next.output;
    CheckShots(again, next);
    EXPECT_EQ(ReadJson(lineFile).dump(), saved) << "the unfinished tutorial's files stay as they were";
}

} // namespace
