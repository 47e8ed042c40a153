// Keys and touches for the frame; tests and front ends inject them (the mouse is finger 0).
#pragma once

#include <vector>

#include "engine/Math.h"

namespace engine {

enum class KeyCode : int { None = 0, A = 'a', D = 'd', S = 's', W = 'w', Escape = 27, Space = ' ' };

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

// State is per frame: what was injected before a frame is what that frame's callbacks read.
// Key-down and key-up edges and touches are cleared in each frame's UI step, after the event
// system has read them; a finger that stays down is injected again each frame (Stationary or
// Moved). The event system takes every touch as a pointer by finger id, and the mouse as
// pointer 0 while no finger is down.
class Input {
public:
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKey(); // any key or mouse button held
    static int touchCount();
    static Touch GetTouch(int index); // a default Touch out of range
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 mousePosition();

    // Injection.
    static void SetKey(KeyCode key, bool down);
    static void AddTouch(const Touch& touch);
    static void AddTouch(int fingerId, Vector2 position, Vector2 delta, TouchPhase phase);
    // Finger 0 also drives the mouse: Began = button down, Ended = button up.
    static void SetMousePosition(Vector2 position);
    static void SetMouseButton(int button, bool down); // button 0 only
    static void EndFrame();
    // Drops all injected state now (a fresh world starts without it anyway).
    static void Reset();
};

} // namespace engine
