// The game executable: plays in a window, or headless for a simulated time (then prints a summary).
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ads/LocalAdService.h"
#include "app/GameTypes.h"
#include "app/ScriptPlayer.h"
#include "engine/Application.h"
#include "engine/AtomicFile.h"
#include "engine/CivilDate.h"
#include "engine/Driver.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#if PRISON_WINDOW
#include "engine/window/Offscreen.h"
#include "engine/window/WindowFrontEnd.h"
#else
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#endif
#include "framework/services/TimeNetSev.h"
#include "app/GameScenes.h"
#include "app/RunSummary.h"

#if defined(__SANITIZE_ADDRESS__)
#define PRISON_FULL_TEARDOWN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PRISON_FULL_TEARDOWN 1
#endif
#endif
#ifndef PRISON_FULL_TEARDOWN
#define PRISON_FULL_TEARDOWN 0
#endif

namespace {

struct Options {
    double seconds = 60.0;
    unsigned seed = 1;
    std::string dataDir;
    std::string timeUrl;
    bool loopbackTime = false;
    bool autoConsent = false;
    bool headless = false;
    std::string screenshot; // a PNG written after the run
    bool verbose = false;
    std::string script;          // "-" for standard input
    std::optional<double> clock; // the device clock's start, UTC seconds since 1970
    prison::AdFill ads = prison::AdFill::Ready;
};

// The usage text: on standard output when asked for (--help), on standard error after a bad option.
void usage(std::FILE* out) {
    std::fprintf(out, "usage: prison [--headless] [--seconds N] [--seed N] [--data DIR] [--time-url URL]\n"
                "              [--loopback-time] [--auto-consent] [--verbose] [--script FILE]\n"
                "              [--screenshot FILE] [--clock SECONDS] [--ads ready|none]\n"
                "  --headless       run without a window for --seconds of simulated time (the run without\n"
                "                   a display does so too, and says so)\n"
                "  --seconds N      simulated seconds to play headless (default 60)\n"
                "  --seed N         random seed (default 1)\n"
                "  --data DIR       folder for save files and preferences (default: the user's data folder)\n"
                "  --time-url URL   web site whose Date header sets the game clock\n"
                "  --loopback-time  serve the Date header from this process on 127.0.0.1 (no internet needed)\n"
                "  --auto-consent   press the consent panel's continue button, as a scripted player\n"
                "  --verbose        print the game's log lines\n"
                "  --script FILE    play the commands of FILE (- for standard input) instead of --seconds;\n"
                "                   exit code 1 when a command fails (see src/app/ScriptPlayer.h); its\n"
                "                   screenshot command draws offscreen as --screenshot does\n"
                "  --screenshot FILE  play headless, then draw the screen offscreen (no display needed)\n"
                "                   and write it to FILE as PNG\n"
                "  --clock SECONDS  start the device's clock at this UTC time (seconds since 1970) instead of\n"
                "                   the system's, for reproducible runs and for a return after an absence\n"
                "  --ads ready|none the local advertising stand-in: ready (default) has a video and an\n"
                "                   interstitial ready a second after each load and plays them for 3 s;\n"
                "                   none never has one, so rewarded offers show their no-advert tip\n"
                "exit status: 0 played; 1 a script command, the screenshot or the final save failed; 2 a bad\n"
                "  command line; 3 a headless run that ended before the game scene (the summary says why)\n");
}

#if PRISON_WINDOW
// The window's first size: half the canvas's reference resolution, scaled to fit when resized.
constexpr int kWindowWidth = 540;
constexpr int kWindowHeight = 960;
#endif

// The exit status of a headless run that never reached the game scene.
constexpr int kNoGameExit = 3;

// Longest run accepted: ten years of simulated time (the frame count stays far inside 64 bits).
constexpr double kMaxSeconds = 10.0 * 365.25 * 24.0 * 3600.0;

template <class T>
bool parseNumber(std::string_view text, T& out) {
    const auto* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// A finite number of seconds from 0 to kMaxSeconds ("nan", "inf" and huge values are not).
bool parseSeconds(std::string_view text, double& out) {
    double v = 0;
    if (!parseNumber(text, v) || !std::isfinite(v) || v < 0 || v > kMaxSeconds) return false;
    out = v;
    return true;
}

// An http:// or https:// address with something after the scheme (the client asks nothing else).
bool isHttpUrl(std::string_view url) {
    auto startsWith = [&](std::string_view scheme) {
        if (url.size() <= scheme.size()) return false;
        for (size_t i = 0; i < scheme.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
        return true;
    };
    return startsWith("http://") || startsWith("https://");
}

// Returns false (after printing why) on a bad command line.
bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        auto value = [&](std::string_view& out) {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "prison: %s needs a value\n", argv[i]);
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string_view v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--verbose") {
            o.verbose = true;
        } else if (a == "--loopback-time") {
            o.loopbackTime = true;
        } else if (a == "--auto-consent") {
            o.autoConsent = true;
        } else if (a == "--time-url") {
            if (!value(v)) return false;
            if (!isHttpUrl(v)) {
                std::fprintf(stderr, "prison: --time-url takes an http:// or https:// address\n");
                return false;
            }
            o.timeUrl = std::string(v);
        } else if (a == "--seconds") {
            if (!value(v)) return false;
            if (!parseSeconds(v, o.seconds)) {
                std::fprintf(stderr, "prison: --seconds takes a number of seconds from 0 to %.0f (ten years)\n",
                             kMaxSeconds);
                return false;
            }
        } else if (a == "--seed") {
            if (!value(v)) return false;
            if (!parseNumber(v, o.seed)) {
                std::fprintf(stderr, "prison: --seed takes a whole number\n");
                return false;
            }
        } else if (a == "--clock") {
            double utc = 0;
            if (!value(v)) return false;
            if (!parseNumber(v, utc) || !std::isfinite(utc) || utc < 0 ||
                utc > static_cast<double>(engine::kLastCalendarSecond)) {
                std::fprintf(stderr, "prison: --clock takes UTC seconds since 1970 from 0 to year 9999\n");
                return false;
            }
            o.clock = utc;
        } else if (a == "--ads") {
            if (!value(v)) return false;
            if (v != "ready" && v != "none") {
                std::fprintf(stderr, "prison: --ads takes ready or none\n");
                return false;
            }
            o.ads = v == "ready" ? prison::AdFill::Ready : prison::AdFill::None;
        } else if (a == "--script") {
            if (!value(v)) return false;
            o.script = std::string(v);
        } else if (a == "--screenshot") {
            if (!value(v)) return false;
            if (v.empty()) {
                std::fprintf(stderr, "prison: --screenshot takes a file name, not an empty text\n");
                return false;
            }
            o.screenshot = std::string(v);
        } else if (a == "--data") {
            if (!value(v)) return false;
            if (v.empty()) {
                std::fprintf(stderr, "prison: --data takes a folder, not an empty text\n");
                return false;
            }
            o.dataDir = std::string(v);
        } else if (a == "--help" || a == "-h") {
            usage(stdout);
            std::exit(0);
        } else {
            std::fprintf(stderr, "prison: unknown option %s\n", argv[i]);
            usage(stderr);
            return false;
        }
    }
    return true;
}

// The consent panel's continue button, when it is showing. The panel belongs to the loading
// scene: once the game scene is playing it is gone, and looking for it (a search of every object)
// stops. True while it is worth looking.
bool pressConsentIfShown() {
    auto* object = engine::GameObject::Find("goon_btn");
    if (auto* button = object ? object->GetComponent<engine::Button>() : nullptr) button->Click();
    return engine::SceneManager::ActiveScene() != prison::kGameSceneName;
}

#if !PRISON_WINDOW
// `prison` itself links no display library, so that a headless run loads none. A window or a
// screenshot is the work of its window build beside it ("prison-window", the same program with the
// window front end): it takes over this process with the same arguments. Returns only when it
// could not, with the reason.
std::string runWindowBuild(char** argv) {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return "cannot find the executable's folder: " + error.message();
    const std::string bin = (self.parent_path() / "prison-window").string();
    ::execv(bin.c_str(), argv);
    return "cannot start " + bin + ": " + std::strerror(errno);
}
#endif

} // namespace

// The whole run; returns the exit status.
int play(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) return 2;
    // The window unless asked for a headless run, a script or a screenshot.
    bool windowed = !options.headless && options.script.empty() && options.screenshot.empty();
#if !PRISON_WINDOW
    // A script may take screenshots at any of its lines, so it plays in the window build too.
    std::string noWindow;
    if (windowed || !options.screenshot.empty() || !options.script.empty()) noWindow = runWindowBuild(argv);
#endif
    engine::Debug::SetQuiet(!options.verbose);
    engine::World& world = engine::World::Get();
    world.Reset(options.seed);
    if (!options.dataDir.empty()) engine::Application::SetPersistentDataPath(options.dataDir);
    if (!options.timeUrl.empty()) prison::TimeNetSev::SetTimeSiteUrl(options.timeUrl);
    if (options.loopbackTime && prison::TimeNetSev::StartLoopbackDateSource().empty()) {
        std::fprintf(stderr, "prison: could not start the loopback date source\n");
        return 1;
    }

    if (options.clock) engine::DeviceClock::SetUtcNowSeconds(*options.clock);
    prison::LocalAdService::SetFill(options.ads);

    prison::RegisterGameTypes();
    prison::RegisterGameScenes();
    prison::RunSummary summary;
    summary.Begin();
    engine::SceneManager::LoadScene(prison::kLoadingSceneName);

    engine::Driver driver(1.0f / 30.0f);
    driver.setStopOnQuit(true);
    long framesPlayed = 0;
    const long progressEvery = 30L * 60L * 10L; // every ten simulated minutes
    bool playing = true;                        // the leaving frame after the summary reports no progress
    bool lookForConsent = options.autoConsent;
    driver.setAfterFrame([&] {
        if (lookForConsent) lookForConsent = pressConsentIfShown();
        summary.AfterFrame();
        if (!playing) return;
        ++framesPlayed;
        if (framesPlayed % progressEvery == 0)
            std::fprintf(stderr, "prison: %.0f of %.0f simulated seconds\n", engine::Time::unscaledTime(),
                         options.seconds);
    });
    bool scriptOk = true;
    bool closedWindow = false;
#if PRISON_WINDOW
    engine::window::WindowFrontEnd window;
    const bool opened = windowed && window.Open(kWindowWidth, kWindowHeight, "Prison");
    const std::string noWindow = windowed && !opened ? window.error() : "";
#endif
    if (windowed && !noWindow.empty()) {
        std::fprintf(stderr, "prison: no window (%s); running headless for %.0f simulated seconds\n", noWindow.c_str(),
                     options.seconds);
        windowed = false;
    }
    if (windowed) {
#if PRISON_WINDOW
        window.Run(driver);
        closedWindow = window.closed();
#endif
    } else if (!options.script.empty()) {
        prison::ScriptPlayer player(driver, std::cout, std::cerr);
#if PRISON_WINDOW
        player.setScreenshot(engine::window::WriteScreenshot);
#else
        player.setScreenshot(nullptr, "no screenshot: " + noWindow);
#endif
        if (options.script == "-") {
            scriptOk = player.Run(std::cin);
        } else {
            std::ifstream file(options.script);
            if (!file) {
                std::fprintf(stderr, "prison: cannot read the script %s\n", options.script.c_str());
                return 2;
            }
            scriptOk = player.Run(file);
        }
        std::cout.flush();
    } else {
        driver.runFor(static_cast<float>(options.seconds));
    }
    playing = false;
    // Drawn before the final save's frame, so that it shows the run as played; a failure to write
    // it still lets the game save.
    bool shotOk = true;
    if (!options.screenshot.empty()) {
#if PRISON_WINDOW
        const std::string failed = engine::window::WriteScreenshot(options.screenshot);
#else
        const std::string failed = "no screenshot: " + noWindow;
#endif
        if (!failed.empty()) std::fprintf(stderr, "prison: %s\n", failed.c_str());
        shotOk = failed.empty();
    }
    summary.Print(stdout);
    std::fflush(stdout);
    // Leaving the game as a phone does: the managers save on losing focus, then the game quits
    // (a closed window has done both already).
    if (!closedWindow) {
        engine::Application::SendFocus(false);
        driver.step();
        engine::Application::Quit();
    }
    // A run whose last save failed has lost what it played: say so, and fail.
    const std::vector<std::string> unsaved = engine::AtomicFile::FailingPaths();
    for (const std::string& path : unsaved) std::fprintf(stderr, "prison: the final save of %s failed\n", path.c_str());
    if (!unsaved.empty()) return 1;
    if (!scriptOk || !shotOk) return 1;
    // A headless run that ended before the game (no network time, no consent, or too short to load) says
    // so with its own status; the summary's first line tells where the start waited.
    if (!windowed && options.script.empty() && !summary.reachedGame()) {
        std::fprintf(stderr, "prison: the game scene was never reached\n");
        return kNoGameExit;
    }
    return 0;
}

int main(int argc, char** argv) {
    const int status = play(argc, argv);
    // Everything the run keeps is written by now (the final save, the summary). Taking apart the
    // world and the tables only frees memory, a tenth of a short run's time: the process ends
    // without it. Sanitizer builds take everything apart, so that their leak check sees the run.
#if !PRISON_FULL_TEARDOWN
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    std::_Exit(status);
#endif
    return status;
}
