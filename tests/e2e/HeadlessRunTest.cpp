// The real executable, run headless as the README's run command does.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <ctime>
#include <thread>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "engine/Application.h"
#include "engine/Http.h"
#include "engine/PlayerPrefs.h"
#include "support/GameTest.h"
#include "support/HttpTestServer.h"
#include "e2e/RunPrison.h"
#include "support/SavedGame.h"

namespace {

using prison::testing::RunResult;

RunResult run(const std::string& arguments, const std::string& environment = "") {
    return prison::testing::RunPrison(arguments, environment);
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
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(data) / "GameData" / "gamedata.json"));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(data) / "GameData" / "pldata.json"));

    // A second run starts without asking for consent again, and replays the tutorial's start.
    const RunResult again = run("--headless --seconds 10 --loopback-time --data " + data);
    EXPECT_EQ(again.exitCode, 0) << again.output;
    EXPECT_NE(again.output.find("scene Game"), std::string::npos) << again.output;
    EXPECT_NE(again.output.find("at the start: wallet 800$; income 0$ a minute; 0 prisoners; gates 1,"),
              std::string::npos)
        << again.output;
}

// The text after `label` up to the end of its line ("" when absent).
std::string after(const std::string& output, const std::string& label) {
    const size_t at = output.find(label);
    if (at == std::string::npos) return "";
    const size_t from = at + label.size();
    return output.substr(from, output.find('\n', from) - from);
}

// Once the tutorial is finished, each run continues the state the previous one saved; the
// simulation (prisoners, their places) is laid out afresh.
TEST_F(HeadlessRunTest, ASecondRunContinuesTheSavedGame) {
    if (!std::getenv("PRISON_TEST_BIN")) GTEST_SKIP() << "PRISON_TEST_BIN is not set";
    const std::filesystem::path data = dataDir() / "saved";
    prison::testing::SavedGame saved;
    saved.dollars = "3000";
    saved.gateLevels = {0, 0};
    saved.ceilLv = 2;
    saved.cellBuildCount = 2;
    saved.lines = {{0, 2}};
    saved.lineLevels = {{0, 3}};
    saved.WriteTo(data);
    const RunResult first = run("--headless --seconds 90 --loopback-time --data " + data.string());
    ASSERT_EQ(first.exitCode, 0) << first.output;
    const std::string startLine = after(first.output, "at the start: ");
    EXPECT_EQ(startLine.rfind("wallet 3K$; ", 0), 0u) << first.output;
    const std::string end = after(first.output, "at the end: wallet ");
    ASSERT_FALSE(end.empty()) << first.output;
    const std::string walletAtEnd = end.substr(0, end.find(';'));
    EXPECT_NE(walletAtEnd, "3K$") << first.output;

    const RunResult second = run("--headless --seconds 10 --loopback-time --data " + data.string());
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_EQ(after(second.output, "at the start: wallet ").substr(0, walletAtEnd.size() + 1), walletAtEnd + ";")
        << first.output << second.output;
    EXPECT_NE(second.output.find("gates 2, "), std::string::npos) << second.output;
    EXPECT_NE(second.output.find("lines 1 (2 workstations)"), std::string::npos) << second.output;
}

TEST_F(HeadlessRunTest, AScriptPlaysTheStartUpFromConsentToTheFirstTutorialStep) {
    if (!std::getenv("PRISON_TEST_BIN")) GTEST_SKIP() << "PRISON_TEST_BIN is not set";
    const std::string script = (dataDir() / "startup.txt").string();
    std::ofstream(script) << "# a new player: consent, then the tutorial's first step\n"
                             "waitfor goon_btn 10\n"
                             "expect scene KRVAN\n"
                             "expect interactable goon_btn\n"
                             "press goon_btn\n"
                             "waitfor tag:CanvasSystem/#0/content/txt_warden 30\n"
                             "expect scene Game\n"
                             "wait 0.1\n" // the step starts in the next frame and hides the HUD
                             "expect hidden tag:CanvasTop\n"
                             "wait 1\n" // the first line is typed in 0.8 s
                             "text tag:CanvasSystem/#0/content/Txt_jieshao\n"
                             "dump tag:CanvasSystem\n";
    const std::string data = (dataDir() / "run").string();
    const RunResult r = run("--loopback-time --data " + data + " --script " + script);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    // The talk line of the first step, in whichever language the device has.
    const bool talk = r.output.find("Txt_jieshao: Welcome, new warden!") != std::string::npos ||
                      r.output.find("Txt_jieshao: 欢迎你，新任监狱长！") != std::string::npos ||
                      r.output.find("Txt_jieshao: 歡迎你，新任監獄長！") != std::string::npos;
    EXPECT_TRUE(talk) << r.output;
    EXPECT_NE(r.output.find("system tag=CanvasSystem\n  Guide/GuidePanel1"), std::string::npos) << r.output;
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
        // Seconds are finite and within a run's ten years.
        {"wait inf\n", "script line 1: wait inf: wait takes seconds"},
        {"wait nan\n", "script line 1: wait nan: wait takes seconds"},
        {"wait 1\nwait 1e30\n", "script line 2: wait 1e30: wait takes seconds"},
        {"waitfor goon_btn -1e20\n", "script line 1: waitfor goon_btn -1e20: waitfor takes a path"},
        {"hold goon_btn nan\n", "script line 1: hold goon_btn nan: hold takes a path and seconds"},
        // A path that names nothing is neither hidden nor dumped as empty.
        {"waitfor goon_btn 5\nexpect hidden nowhere\n", "script line 2: expect hidden nowhere: no object at 'nowhere'"},
        {"dump tag:CanvasSystem/#7\n", "script line 1: dump tag:CanvasSystem/#7: no object at 'tag:CanvasSystem/#7'"},
        {"waitfor goon_btn 5\nexpect missing goon_btn\n", "script line 2: expect missing goon_btn: it is there"},
        {"rect nowhere\n", "script line 1: rect nowhere: no rectangle at 'nowhere'"},
        {"wait 0.1\nscreenshot /nonexistent-folder/shot.png\n",
         "script line 2: screenshot /nonexistent-folder/shot.png: cannot write /nonexistent-folder/shot.png"},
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
        {"--seconds nan", "--seconds takes"},
        {"--seconds inf", "--seconds takes"},
        {"--seconds 1e300", "--seconds takes"},
        {"--seconds 1e18", "--seconds takes"},
        {"--seconds 315576001", "--seconds takes"}, // just over ten years
        {"--seconds", "needs a value"},
        {"--data ''", "--data takes a folder"},
        {"--time-url ftp://127.0.0.1/", "--time-url takes"},
        {"--time-url file:///etc/passwd", "--time-url takes"},
        {"--time-url 127.0.0.1:80", "--time-url takes"},
        {"--time-url http://", "--time-url takes"},
        {"--seed x", "--seed takes"},
        {"--clock -1", "--clock takes"},
        {"--clock nan", "--clock takes"},
        {"--clock 1e300", "--clock takes"},
        {"--clock", "needs a value"},
        {"--ads maybe", "--ads takes ready or none"},
        {"--frobnicate", "unknown option"},
    };
    for (const auto& c : cases) {
        const RunResult r = run(c.arguments);
        EXPECT_EQ(r.exitCode, 2) << c.arguments;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << c.arguments << ": " << r.output;
        // One message, on standard error (the usage after an unknown option too); nothing on standard output.
        size_t messages = 0;
        for (size_t at = r.output.find("prison: "); at != std::string::npos; at = r.output.find("prison: ", at + 1))
            messages += at == 0 || r.output[at - 1] == '\n';
        EXPECT_EQ(messages, 1u) << c.arguments << ": " << r.output;
        EXPECT_EQ(prison::testing::RunPrison(c.arguments, "", false).output, "") << c.arguments;
    }
    // Asked for, the usage goes to standard output.
    const RunResult help = prison::testing::RunPrison("--help", "", false);
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(help.output.rfind("usage: prison", 0), 0u) << help.output;
}

// A long run reports its progress every ten simulated minutes while it plays: the last report comes before
// the summary, and the frame that leaves the game after the summary reports nothing.
TEST_F(HeadlessRunTest, ProgressIsReportedBeforeTheSummary) {
    if (!std::getenv("PRISON_TEST_BIN")) GTEST_SKIP() << "PRISON_TEST_BIN is not set";
    const RunResult r =
        run("--headless --seconds 600 --loopback-time --auto-consent --data " + (dataDir() / "run").string());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    const std::string last = "prison: 600 of 600 simulated seconds\n";
    const size_t progress = r.output.find(last);
    ASSERT_NE(progress, std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("simulated seconds", progress + last.size()), std::string::npos) << r.output;
    EXPECT_LT(progress, r.output.find("prison: simulated 600.0 s")) << r.output;
}

// A time site in real time, as a stock web server is: it answers after `delay` (and up to a
// second more) with the wall clock's Date; a negative delay never answers (until the test ends).
class RealTimeSite {
public:
    explicit RealTimeSite(std::chrono::milliseconds delay) {
        server_.server().Get("/", [this, delay](const httplib::Request&, httplib::Response& res) {
            ++requests;
            if (delay.count() < 0) {
                while (!stopping_) std::this_thread::sleep_for(std::chrono::milliseconds(10));
                return;
            }
            std::this_thread::sleep_for(delay);
            // Answered in the middle of a second: the Date header counts whole seconds, and a
            // device clock a few frames off must not fall on the other side of a second.
            using namespace std::chrono;
            const auto now = system_clock::now();
            const auto second = floor<seconds>(now);
            const auto mid = second + milliseconds(now - second < milliseconds(500) ? 500 : 1500);
            std::this_thread::sleep_until(mid);
            res.set_header(
                "Date", engine::FormatHttpDate(duration_cast<seconds>(floor<seconds>(mid).time_since_epoch()).count()));
            res.set_content("ok", "text/plain");
        });
    }
    ~RealTimeSite() { stopping_ = true; }
    std::string url() const { return server_.url("/"); }
    std::atomic<int> requests{0};

private:
    std::atomic<bool> stopping_{false};
    prison::testing::HttpTestServer server_;
};

// The stored preference of a finished run's data folder, read by the engine's own store.
std::string storedPreference(const std::string& dataDir, const char* key) {
    engine::Application::SetPersistentDataPath(dataDir);
    return engine::PlayerPrefs::GetString(key, "(absent)");
}

TEST_F(HeadlessRunTest, TimeCheckWaitsForASiteThatAnswersInRealTime) {
    if (!std::getenv("PRISON_TEST_BIN")) GTEST_SKIP() << "PRISON_TEST_BIN is not set";
    RealTimeSite site(std::chrono::milliseconds(300));
    struct Case {
        const char* zone; // TZ of the run
        const char* offset;
    } cases[] = {{"UTC", "0"}, {"CST-8", "28800"}, {"EST5", "-18000"}};
    for (const auto& c : cases) {
        const std::string data = (dataDir() / c.zone).string();
        // A fresh folder: the consent reloads the loading scene, so the check runs twice.
        const RunResult r =
            run(std::string("--headless --seconds 5 --auto-consent --time-url ") + site.url() + " --data " + data,
                std::string("TZ=") + c.zone);
        EXPECT_EQ(r.exitCode, 0) << r.output;
        EXPECT_NE(r.output.find("simulated 5.0 s in 150 frames; scene Game"), std::string::npos) << r.output;
        EXPECT_EQ(storedPreference(data, "TimeOffSet"), c.offset) << c.zone;
    }
    EXPECT_GE(site.requests.load(), 3);
}

TEST_F(HeadlessRunTest, SiteThatNeverAnswersGivesTheRetryAfterTheTimeOut) {
    if (!std::getenv("PRISON_TEST_BIN")) GTEST_SKIP() << "PRISON_TEST_BIN is not set";
    RealTimeSite site(std::chrono::milliseconds(-1));
    const std::string data = (dataDir() / "silent").string();
    const auto started = std::chrono::steady_clock::now();
    const RunResult r = run("--headless --seconds 16 --auto-consent --time-url " + site.url() + " --data " + data);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    EXPECT_EQ(r.exitCode, 3) << r.output;
    EXPECT_NE(r.output.find("scene KRVAN; loading 100% (waiting for network time; retry offered)"), std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("prison: the game scene was never reached\n"), std::string::npos) << r.output;
    // The request's 15 s ran out in real time, not in simulated frames.
    EXPECT_GE(wall, 15.0);
    EXPECT_EQ(storedPreference(data, "TimeOffSet"), "(absent)");
}

// --screenshot draws offscreen with no display at all: the PNG has the screen's (the canvas's)
// size and shows more than one colour, for the loading scene and for the game scene.
struct ScreenshotCase {
    const char* arguments;
    const char* scene;
    int exitCode; // a run that ends in the loading scene says so with 3
};

class ScreenshotRunTest : public prison::testing::GameTest, public ::testing::WithParamInterface<ScreenshotCase> {};

TEST_P(ScreenshotRunTest, WritesAScreenSizedPngThatIsNotBlank) {
    if (!std::getenv("PRISON_TEST_BIN")) GTEST_SKIP() << "PRISON_TEST_BIN is not set";
    const std::string png = (dataDir() / "shot.png").string();
    const RunResult r = run(std::string(GetParam().arguments) + " --loopback-time --screenshot " + png + " --data " +
                                (dataDir() / "run").string(),
                            "-u DISPLAY -u WAYLAND_DISPLAY");
    ASSERT_EQ(r.exitCode, GetParam().exitCode) << r.output;
    EXPECT_NE(r.output.find(std::string("scene ") + GetParam().scene), std::string::npos) << r.output;
    SDL_Surface* loaded = IMG_Load(png.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 1080);
    EXPECT_EQ(s->h, 1920);
    std::set<Uint32> colours;
    for (int y = 0; y < s->h; y += 7)
        for (int x = 0; x < s->w; x += 7)
            colours.insert(
                *reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4));
    SDL_FreeSurface(s);
    EXPECT_GT(colours.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Scenes, ScreenshotRunTest,
                         ::testing::Values(ScreenshotCase{"--seconds 2", "KRVAN", 3},
                                           ScreenshotCase{"--seconds 20 --auto-consent", "Game", 0}),
                         [](const auto& info) { return std::string(info.param.scene); });

// The headless executable links no display library and loads none: the window and the screenshots
// are its window build's work.
TEST_F(HeadlessRunTest, AHeadlessRunLoadsNoDisplayLibrary) {
    if (!std::getenv("PRISON_TEST_BIN")) GTEST_SKIP() << "PRISON_TEST_BIN is not set";
    const std::string data = (dataDir() / "lean").string();
    const RunResult r = run("--headless --seconds 6 --loopback-time --auto-consent --data " + data, "LD_DEBUG=libs");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("calling init"), std::string::npos) << "no report of the loaded libraries";
    const size_t sdl = r.output.find("libSDL2");
    EXPECT_EQ(sdl, std::string::npos) << r.output.substr(sdl == std::string::npos ? 0 : sdl, 200);
}

TEST_F(HeadlessRunTest, WithoutADisplayTheWindowedRunPlaysHeadlessAndSaysSo) {
    if (!std::getenv("PRISON_TEST_BIN")) GTEST_SKIP() << "PRISON_TEST_BIN is not set";
    const RunResult r =
        run("--seconds 6 --loopback-time --auto-consent --data " + (dataDir() / "run").string(),
            "-u DISPLAY -u WAYLAND_DISPLAY");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("running headless"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("simulated 6.0 s in 180 frames; scene Game"), std::string::npos) << r.output;
}

TEST_F(HeadlessRunTest, AScreenshotThatCannotBeWrittenFailsTheRun) {
    if (!std::getenv("PRISON_TEST_BIN")) GTEST_SKIP() << "PRISON_TEST_BIN is not set";
    const RunResult r = run("--seconds 0 --loopback-time --screenshot " + (dataDir() / "no/such/dir/x.png").string() +
                            " --data " + (dataDir() / "run").string());
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("cannot write"), std::string::npos) << r.output;
}

// The window loop on SDL's invisible window: frames run in real time, and closing (SDL turns the
// termination signal into a close) sends the focus loss, so the game saves before it quits. The window gets
// 5 s: a loaded machine can spend two of them starting the sanitizer build's window and fonts.
TEST_F(HeadlessRunTest, AClosedWindowSavesAfterPlayingInRealTime) {
    if (!std::getenv("PRISON_TEST_BIN")) GTEST_SKIP() << "PRISON_TEST_BIN is not set";
    const std::filesystem::path data = dataDir() / "window";
    const RunResult r =
        run("--loopback-time --data " + data.string(), "SDL_VIDEODRIVER=offscreen timeout --preserve-status -s TERM 5");
    EXPECT_EQ(r.exitCode, 0) << r.output; // closed and left as usual, not killed
    EXPECT_EQ(r.output.find("running headless"), std::string::npos) << r.output;
    double seconds = 0;
    const size_t at = r.output.find("simulated ");
    ASSERT_NE(at, std::string::npos) << r.output;
    seconds = std::atof(r.output.c_str() + at + 10);
    EXPECT_GT(seconds, 1.0) << r.output;
    EXPECT_LT(seconds, 5.0) << r.output; // real time, not as fast as it can
    EXPECT_TRUE(std::filesystem::exists(data / "savestore.json")) << r.output;
}

} // namespace
