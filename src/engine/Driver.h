// Plays the running world by hand: frames, finds by path, reads widgets, presses through the hit test.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Math.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class GameObject;

// The same calls serve the tests, the scripted player of the executable and its plain run.
//
// Paths: names separated by '/'. The first part is any object of that name (active ones first,
// in creation order) or "tag:<Tag>" for an object with that tag (the first active one, else the first
// hidden one); each further part
// is a direct child by name (active or not), or "#n" for the n-th child (0-based). For example
// "GatePanel/ScrollView/Content/#0/btn_sj" or "tag:CanvasSystem/#0".
//
// Presses go through the real event system: `click` fails (returns false and says why in
// lastError) when the node is missing, hidden, has no rectangle, or is not the topmost hit at its
// centre (an overlay covers it); otherwise it injects a touch down at the centre, runs a frame,
// injects the release there and runs another frame.
class Driver {
public:
    explicit Driver(float frameSeconds = 1.0f / 30.0f) : frame_(frameSeconds) {}

    // ---- time ----
    void step(); // one frame of the driver's length
    void step(float seconds);
    void steps(int frames);
    // Whole frames until `seconds` have passed (rounded to the nearest frame).
    // A time that is no finite count of frames from 0 (NaN, infinite, negative, beyond any run)
    // is refused with a log line: runFor runs nothing, runUntil answers false.
    void runFor(float seconds);
    // Frames until pred() holds (checked before each frame); false on timeout.
    bool runUntil(const std::function<bool()>& pred, float timeoutSeconds);
    float frameSeconds() const { return frame_; }
    // Stops runFor and runUntil once the application asked to quit.
    void setStopOnQuit(bool stop) { stopOnQuit_ = stop; }
    // Called after every frame the driver runs (a scripted player's per-frame check).
    void setAfterFrame(std::function<void()> fn) { afterFrame_ = std::move(fn); }

    // ---- finding and reading ----
    static GameObject* Find(std::string_view path);
    // The text of the node's Text widget, or of the first one below it ("" when none).
    static std::string text(std::string_view path);
    static std::string sprite(std::string_view path); // the node's image sprite ("" when none)
    // Active in the hierarchy and not faded out by its groups.
    static bool shown(std::string_view path);
    // The node's selectable (button, toggle...) can be operated.
    static bool interactable(std::string_view path);
    // The rectangle on screen after a fresh layout pass; none for a missing node or one without
    // a rectangle.
    static std::optional<Rect> rect(std::string_view path);
    // The tree under the node (every canvas when empty) as indented text: name, hidden marks,
    // widgets with their texts, sprites and states.
    static std::string dump(std::string_view path = {});

    // ---- acting ----
    bool click(std::string_view path);
    // Down at the node's centre for `seconds`, then up (the same checks as click).
    bool hold(std::string_view path, float seconds);
    void tap(Vector2 screenPoint);
    // Taps a scene object where the main camera shows it: at the screen point of its position
    // (its first collider's centre when it has one). Fails (false, lastError says why) when the
    // node is missing, there is no main camera, the point is behind the camera or off screen, or
    // the tap ray through it meets another object first (something covers it).
    bool tapObject(std::string_view path);
    void holdAt(Vector2 screenPoint, float seconds);
    // Down at `from`, moved in even steps to `to` over `seconds` (at least two frames), up.
    void drag(Vector2 from, Vector2 to, float seconds = 0.3f);
    // Two fingers on a horizontal line through `center`, from `startDistance` apart to `endDistance`.
    void pinch(Vector2 center, float startDistance, float endDistance, float seconds = 0.3f);
    const std::string& lastError() const { return error_; }

private:
    std::optional<long> framesOf(float seconds) const;
    bool pressable(std::string_view path, Vector2& center);
    void afterFrame();

    float frame_;
    bool stopOnQuit_ = false;
    std::function<void()> afterFrame_;
    std::string error_;
};

} // namespace engine
