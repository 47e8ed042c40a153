// Injected key and touch state, cleared frame by frame.
#include "engine/Input.h"

#include <map>

#include "engine/World.h"
#include "engine/WorldLocal.h"

namespace engine {
namespace {

// Keeps injected keyboard, mouse and touch state for each world and answers the input queries from
// it. SetKey and SetMouseButton compare the new state with the held one to record down and up
// edges, and a touch by finger 0 is also written into the mouse fields. EndFrame must run after
// the frame's readers, since it drops edges and touches while held state and the mouse position
// carry over.
struct InputState {
    std::map<KeyCode, bool> held;
    std::map<KeyCode, bool> down;
    std::map<KeyCode, bool> up;
    std::vector<Touch> touches;
    bool mouseHeld = false;
    bool mouseDown = false;
    bool mouseUp = false;
    Vector2 mouse;
};

InputState& state() {
    static WorldLocal<InputState> s;
    return s.get();
}

bool lookup(const std::map<KeyCode, bool>& m, KeyCode k) {
    auto it = m.find(k);
    return it != m.end() && it->second;
}

} // namespace

bool Input::GetKey(KeyCode key) { return lookup(state().held, key); }
bool Input::GetKeyDown(KeyCode key) { return lookup(state().down, key); }
bool Input::GetKeyUp(KeyCode key) { return lookup(state().up, key); }
bool Input::anyKey() {
    // A released key stays in the map with the value false, so a non-empty map doesn't mean a key
    // is held.
    for (const auto& [k, held] : state().held)
        if (held) return true;
    return state().mouseHeld;
}
int Input::touchCount() { return static_cast<int>(state().touches.size()); }
Touch Input::GetTouch(int index) {
    auto& t = state().touches;
    if (index < 0 || index >= static_cast<int>(t.size())) return {};
    return t[static_cast<size_t>(index)];
}
bool Input::GetMouseButton(int button) { return button == 0 && state().mouseHeld; }
bool Input::GetMouseButtonDown(int button) { return button == 0 && state().mouseDown; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && state().mouseUp; }
Vector2 Input::mousePosition() { return state().mouse; }

// Repeating the same state adds no edge. A press and release within one frame leaves both edges
// set with the key no longer held, so a short tap is still seen.
void Input::SetKey(KeyCode key, bool down) {
    auto& s = state();
    const bool was = lookup(s.held, key);
    s.held[key] = down;
    if (down && !was) s.down[key] = true;
    if (!down && was) s.up[key] = true;
}

void Input::AddTouch(int fingerId, Vector2 position, Vector2 delta, TouchPhase phase) {
    Touch t;
    t.fingerId = fingerId;
    t.position = position;
    t.deltaPosition = delta;
    t.phase = phase;
    AddTouch(t);
}

void Input::AddTouch(const Touch& touch) {
    auto& s = state();
    s.touches.push_back(touch);
    // Moved and Stationary only update the position. Began sets the down edge even if the button
    // is already held.
    if (touch.fingerId == 0) {
        s.mouse = touch.position;
        if (touch.phase == TouchPhase::Began) {
            s.mouseDown = true;
            s.mouseHeld = true;
        } else if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
            s.mouseUp = true;
            s.mouseHeld = false;
        }
    }
}

void Input::SetMousePosition(Vector2 position) { state().mouse = position; }

void Input::SetMouseButton(int button, bool down) {
    if (button != 0) return;
    auto& s = state();
    // Both edges are worked out from the old mouseHeld, so it is overwritten last.
    if (down && !s.mouseHeld) s.mouseDown = true;
    if (!down && s.mouseHeld) s.mouseUp = true;
    s.mouseHeld = down;
}

void Input::EndFrame() {
    auto& s = state();
    s.down.clear();
    s.up.clear();
    s.touches.clear();
    s.mouseDown = false;
    s.mouseUp = false;
}

void Input::Reset() {
    auto& s = state(); // keeps its frame hook
    s.held.clear();
    s.down.clear();
    s.up.clear();
    s.touches.clear();
    s.mouseHeld = s.mouseDown = s.mouseUp = false;
    s.mouse = {};
}

} // namespace engine
