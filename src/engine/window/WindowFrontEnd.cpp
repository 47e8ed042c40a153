// SDL events to touches, keys and focus notices; frames paced to real time.
#include "engine/window/WindowFrontEnd.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/Application.h"
#include "engine/Driver.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/window/Offscreen.h"
#include "engine/window/SceneRenderer.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace engine::window {
namespace {

// The display libraries SDL loads (and unloads again while probing) keep allocations they never
// free; a sanitizer build ignores what is allocated inside SDL's window, event and present calls.
struct IgnoreSystemLeaks {
#if defined(__SANITIZE_ADDRESS__)
    IgnoreSystemLeaks() { __lsan_disable(); }
    ~IgnoreSystemLeaks() { __lsan_enable(); }
#endif
};

// The fingers of a wheel pinch start this far apart (screen pixels); a notch scales that by 1.15.
constexpr float kPinchStart = 300.0f;
constexpr float kPinchStepFactor = 1.15f;
// A frame longer than this (a stalled machine, a debugger) is played as this long.
constexpr double kMaxFrameSeconds = 1.0;

} // namespace

WindowFrontEnd::WindowFrontEnd() = default;

WindowFrontEnd::~WindowFrontEnd() {
    scene_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    // The video subsystem stays up until the process ends: shutting it down unloads the display
    // libraries, and what they keep (never freed by them) would then read as leaks.
}

bool WindowFrontEnd::Open(int width, int height, const std::string& title) {
#ifdef __linux__
    // Without either there is nothing to open; asking SDL would only probe (and complain) at length.
    // SDL_VIDEODRIVER=offscreen opens an invisible window (the window loop's tests use it).
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) {
        error_ = "no display: neither DISPLAY nor WAYLAND_DISPLAY is set";
        return false;
    }
#endif
    [[maybe_unused]] const IgnoreSystemLeaks ignore;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error_ = SDL_GetError();
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && std::string_view(driver) == "dummy") {
        error_ = "no display: SDL video driver " + std::string(driver);
        return false;
    }
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        error_ = SDL_GetError();
        return false;
    }
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        error_ = SDL_GetError();
        return false;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_RenderSetLogicalSize(renderer_, Screen::width(), Screen::height());
    scene_ = std::make_unique<SceneRenderer>(renderer_);
    return true;
}

unsigned WindowFrontEnd::windowId() const { return window_ ? SDL_GetWindowID(window_) : 0; }

Vector2 WindowFrontEnd::toScreen(float windowX, float windowY) const {
    float x = 0, y = 0;
    SDL_RenderWindowToLogical(renderer_, static_cast<int>(windowX), static_cast<int>(windowY), &x, &y);
    return {x, static_cast<float>(Screen::height()) - y};
}

void WindowFrontEnd::handleEvents() {
    SDL_Event e;
    while ([&] {
        [[maybe_unused]] const IgnoreSystemLeaks ignore;
        return SDL_PollEvent(&e);
    }()) {
        switch (e.type) {
        case SDL_QUIT: closed_ = true; break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Application::SendFocus(false);
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) Application::SendFocus(true);
            break;
        case SDL_KEYDOWN:
            if (e.key.repeat) break;
            if (e.key.keysym.sym == SDLK_ESCAPE) closed_ = true;
            if (e.key.keysym.sym == SDLK_F1) std::fputs(Driver::dump().c_str(), stdout), std::fflush(stdout);
            if (e.key.keysym.sym == SDLK_F12) {
                const std::string path = (std::filesystem::path(Application::persistentDataPath()) /
                                          ("screenshot-" + std::to_string(Time::frameCount()) + ".png"))
                                             .string();
                std::error_code ec;
                std::filesystem::create_directories(Application::persistentDataPath(), ec);
                const std::string failed = WriteScreenshot(path);
                std::fprintf(stderr, "prison: %s\n", failed.empty() ? ("screenshot " + path).c_str() : failed.c_str());
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button != SDL_BUTTON_LEFT || e.button.which == SDL_TOUCH_MOUSEID) break;
            down_ = pressed_ = true;
            // Mouse events come in the renderer's logical pixels, top-down.
            at_ = last_ = {static_cast<float>(e.button.x), static_cast<float>(Screen::height() - e.button.y)};
            break;
        case SDL_MOUSEMOTION:
            if (down_) at_ = {static_cast<float>(e.motion.x), static_cast<float>(Screen::height() - e.motion.y)};
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button != SDL_BUTTON_LEFT || !down_) break;
            down_ = false;
            released_ = true;
            at_ = {static_cast<float>(e.button.x), static_cast<float>(Screen::height() - e.button.y)};
            break;
        case SDL_MOUSEWHEEL: {
            if (down_ || pinchFrames_ > 0 || e.wheel.preciseY == 0) break;
            int mx = 0, my = 0;
            SDL_GetMouseState(&mx, &my);
            pinchCenter_ = toScreen(static_cast<float>(mx), static_cast<float>(my));
            pinchFrom_ = kPinchStart;
            pinchTo_ = kPinchStart * std::pow(kPinchStepFactor, std::clamp(e.wheel.preciseY, -3.0f, 3.0f));
            pinchFrames_ = 3;
            break;
        }
        default: break;
        }
    }
}

void WindowFrontEnd::injectPointer() {
    if (pressed_) {
        // A click shorter than a frame still ends: the release waits for the next frame.
        Input::AddTouch(0, at_, {}, TouchPhase::Began);
        pressed_ = false;
    } else if (down_ || released_) {
        const Vector2 delta = at_ - last_;
        const bool moved = delta.x != 0 || delta.y != 0;
        Input::AddTouch(0, at_, delta,
                        released_ ? TouchPhase::Ended
                        : moved   ? TouchPhase::Moved
                                  : TouchPhase::Stationary);
        released_ = false;
    }
    last_ = at_;
    if (pinchFrames_ > 0) {
        const float d = pinchFrames_ == 3 ? pinchFrom_ : pinchTo_;
        const float delta = pinchFrames_ == 2 ? (pinchTo_ - pinchFrom_) / 2 : 0.0f;
        const TouchPhase phase = pinchFrames_ == 3   ? TouchPhase::Began
                                 : pinchFrames_ == 2 ? TouchPhase::Moved
                                                     : TouchPhase::Ended;
        Input::AddTouch(0, pinchCenter_ - Vector2{d / 2, 0}, {-delta, 0}, phase);
        Input::AddTouch(1, pinchCenter_ + Vector2{d / 2, 0}, {delta, 0}, phase);
        --pinchFrames_;
    }
}

void WindowFrontEnd::draw() {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    scene_->Draw();
    [[maybe_unused]] const IgnoreSystemLeaks ignore;
    SDL_RenderPresent(renderer_);
}

bool WindowFrontEnd::Frame(Driver& driver, float seconds) {
    handleEvents();
    if (closed_) {
        // As when a phone leaves the game: the focus loss first (the game saves), then quit.
        Application::SendFocus(false);
        driver.step(seconds);
        Application::Quit();
        return false;
    }
    injectPointer();
    driver.step(seconds);
    draw();
    return true;
}

void WindowFrontEnd::Run(Driver& driver, int fps) {
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const double frameSeconds = 1.0 / std::max(1, fps);
    Uint64 last = SDL_GetPerformanceCounter();
    draw();
    while (!Application::quitRequested()) {
        const Uint64 now = SDL_GetPerformanceCounter();
        const double elapsed = std::min(static_cast<double>(now - last) / frequency, kMaxFrameSeconds);
        last = now;
        if (!Frame(driver, static_cast<float>(elapsed))) return;
        const double used = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
        [[maybe_unused]] const IgnoreSystemLeaks ignore;
        if (used < frameSeconds) SDL_Delay(static_cast<Uint32>((frameSeconds - used) * 1000.0));
    }
}

} // namespace engine::window
