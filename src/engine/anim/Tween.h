// Value animations over time: tweens and sequences, with easing, loops, pause and kill.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/Object.h"

namespace engine {

// Easing of a tween's progress t in [0, 1].
enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InExpo, OutExpo, InOutExpo, InSine, OutSine };
float EaseValue(Ease ease, float t);

enum class LoopType {
    Restart, // every loop runs from the start
    Yoyo     // every second loop runs backwards
};

namespace detail {
struct TweenCore;
}

// A handle to a running animation. Handles are cheap to copy; every call on a handle whose
// animation was killed (or on an empty handle) does nothing. Rules:
// - A tween starts playing at once and is advanced once a frame by scaled game time (SetUpdate
//   for real time), after the routines and before LateUpdate. Its start value is taken when it
//   first advances, so a relative move starts from where its target is at that moment.
// - Defaults: easing OutQuad, one loop, killed when it completes (SetAutoKill(false) keeps it,
//   to be restarted).
// - A tween with a target dies with it: once the target object (or component) is destroyed the
//   tween is killed without completing and without calling back; a sequence linked to an object
//   likewise.
// - OnComplete runs when the last loop ends (never for endless loops), inside the barrier.
class Tween {
public:
    Tween() = default;

    Tween& SetEase(Ease ease);
    // loops: how many times it plays; -1 is endless.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetAutoKill(bool autoKill);
    // The end value is read as an offset from the start value.
    Tween& SetRelative(bool relative = true);
    Tween& SetDelay(float seconds);
    // True: advanced by real (unscaled) time.
    Tween& SetUpdate(bool unscaledTime);
    // Ties the animation's life to an object: killed when it is destroyed.
    Tween& SetLink(Object* object);
    Tween& OnComplete(std::function<void()> callback);

    void Play();
    void Pause();
    // Back to the start (start values shown) and playing again, delay included.
    void Restart();
    // Back to the start and paused.
    void Rewind();
    // Jumps to the end, calling OnComplete.
    void Complete();
    // Stops for good; with complete, jumps to the end first (calling OnComplete).
    void Kill(bool complete = false);

    bool IsActive() const;   // not killed
    bool IsPlaying() const;  // active, not paused, not complete
    bool IsComplete() const; // every loop has ended
    // One loop's duration, or with loops all of them (-1 for endless).
    float Duration(bool includeLoops = true) const;
    float Elapsed() const; // seconds played, loops included, delay excluded
    explicit operator bool() const { return IsActive(); }

    const std::shared_ptr<detail::TweenCore>& core() const { return core_; }
    explicit Tween(std::shared_ptr<detail::TweenCore> core) : core_(std::move(core)) {}

protected:
    std::shared_ptr<detail::TweenCore> core_;
};

// Tweens, intervals and callbacks on one time line. Tweens put into a sequence are played by it
// (not on their own); their loops must be finite.
class Sequence : public Tween {
public:
    // A new, empty sequence that starts playing at once (add its parts in the same frame).
    static Sequence Create();
    Sequence& Append(const Tween& tween);
    // Plays alongside the last appended tween (from its start time).
    Sequence& Join(const Tween& tween);
    Sequence& Insert(float atTime, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atTime, std::function<void()> callback);

private:
    using Tween::Tween;
};

// Every animation of a target; counts and kills, for owners and tests.
class Tweens {
public:
    // Kills every animation whose target (or link) is `target`; returns how many.
    static int Kill(const Object* target, bool complete = false);
    static int KillAll();
    static int ActiveCount();
    // Advances every playing animation; World::Step calls it once a frame.
    static void Tick(float scaledDelta, float unscaledDelta);
};

} // namespace engine
