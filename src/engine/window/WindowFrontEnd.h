// The desktop window: draws every frame, takes the mouse as touch, and paces frames in real time.
#pragma once

#include <memory>
#include <string>

#include "engine/Math.h"

struct SDL_Window;
struct SDL_Renderer;

namespace engine {
class Driver;
}

namespace engine::window {

class SceneRenderer;

// The screen (Screen::width x height) is drawn at that logical size and scaled to fit the window,
// letterboxed; the window can be resized. Input: the left button is finger 0 (down, drag, up); a
// wheel notch is a short two-finger pinch about the cursor (up spreads the fingers); F1 prints the
// UI tree; F12 writes a PNG screenshot to the data folder. Focus changes of the window reach the
// game as focus notices. Closing the window or Escape sends a focus loss, plays one more frame (the
// game saves as when a phone leaves it) and asks the application to quit.
class WindowFrontEnd {
public:
    WindowFrontEnd();
    ~WindowFrontEnd();
    WindowFrontEnd(const WindowFrontEnd&) = delete;
    WindowFrontEnd& operator=(const WindowFrontEnd&) = delete;

    // False (and error()) when there is no display or SDL cannot open a window.
    bool Open(int width, int height, const std::string& title);
    const std::string& error() const { return error_; }

    // Frames of real time at `fps` until the window closes or the game quits.
    void Run(Driver& driver, int fps = 30);
    // True once Run ended by closing (the focus loss has been sent).
    bool closed() const { return closed_; }

private:
    void handleEvents();
    void injectPointer();
    void draw();
    Vector2 toScreen(float windowX, float windowY) const;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SceneRenderer> scene_;
    std::string error_;
    bool closed_ = false;
    bool videoInit_ = false;
    // Finger 0 from the left button.
    bool down_ = false, pressed_ = false, released_ = false;
    Vector2 at_, last_;
    // A running wheel pinch: frames left (3 = begin, 2 = move, 1 = end) and the distances.
    int pinchFrames_ = 0;
    Vector2 pinchCenter_;
    float pinchFrom_ = 0, pinchTo_ = 0;
};

} // namespace engine::window
