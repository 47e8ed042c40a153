// Animator stand-in: typed parameters, playing speed, root motion, the current state and its clip's time, clip-end
// notices.
#pragma once

#include <cmath>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Component.h"

namespace engine {

class Animator;

namespace detail {
// What an animator's frame step touches, packed with every other animator's (PackedStep.h).
struct alignas(16) AnimatorRow { // four to a cache line, none across two; the owner is the pool's
    float time = 0.0f;           // seconds into the state
    float speed = 1.0f;          // Animator::speed
    float endLength = 0.0f;      // the state's clip length while clip-end listeners wait and it is positive; else 0
    bool playing = false;        // a state plays (its name is not empty)
};
// The step's slow part, out of line: the owner's listeners hear `ends` clip ends.
void animatorClipEnds(AnimatorRow& row, long ends);
} // namespace detail

// What GetCurrentAnimatorStateInfo reports.
struct AnimatorStateInfo {
    std::string name;            // "" before any state plays
    float normalizedTime = 0.0f; // clip loops done plus the fraction of the current one
    float length = 0.0f;         // the clip's length in seconds
    bool IsName(std::string_view n) const { return name == n; }
};

// Template type "Animator":
//   parameters      {"isWalk": "bool", "Blend": "float", "Act": "int", ...}  declared parameters
//   clips           {"other": 2.5, ...}  states by name with their clip length in seconds
//   speed           playing speed factor (default 1)
//   applyRootMotion bool (default false)
//   defaultState    the state playing from the start (default none)
//
// Presentation only: no bones, no transitions. Parameters keep the last value they were told;
// setting or reading a parameter that was not declared, or with the wrong type, logs a warning
// (naming the object and the parameter) and does nothing, so a missing flag shows up in the log.
// The current state changes only by Play. Its time advances by scaled frame time x speed in the
// animator's Update; each time it passes the end of the clip (the normalized time crosses a
// whole number) the clip-end listeners hear the state's name. A state without a positive length
// never ends.
class Animator : public Component {
    detail::AnimatorRow* row_; // before speed, which refers into it

public:
    enum class ParameterType { Bool, Float, Int };

    float& speed; // 1 unless told
    bool applyRootMotion = false;

    void DeclareParameter(std::string name, ParameterType type);
    bool HasParameter(std::string_view name) const;
    void AddClip(std::string name, float lengthSeconds);
    // The clip length of a state; 0 for an unknown one.
    float clipLength(std::string_view state) const;

    void SetBool(std::string_view name, bool value);
    // A parameter found once, for a caller that sets it often (parameters are never erased, so it
    // stays this animator's while it lives). Empty for an unknown name or another type (no warning).
    class ParameterRef {
    public:
        explicit operator bool() const { return p_ != nullptr; }

    private:
        friend class Animator;
        void* p_ = nullptr;
    };
    ParameterRef FindParameter(std::string_view name, ParameterType type);
    // As SetBool by name; ref is a bool parameter of this animator.
    void SetBool(ParameterRef ref, bool value);
    void SetFloat(std::string_view name, float value);
    void SetInteger(std::string_view name, int value);
    bool GetBool(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    // How many Set calls changed the parameter's value (repeating a value is not counted).
    int changeCount(std::string_view name) const;

    // Starts a state from normalizedTime (0 = the clip's start). An unknown state logs a
    // warning and nothing changes. The layer is accepted for the callers' sake; there is one.
    void Play(std::string_view state, int layer = -1, float normalizedTime = 0.0f);
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
    // The name GetCurrentAnimatorStateInfo reports, without working out the state's time.
    const std::string& currentStateName() const { return state_; }

    // fn(state name) at every clip end, while owner lives (a destroyed owner's listener is dropped).
    void AddClipEndListener(Component* owner, std::function<void(const std::string&)> fn);

    void Update() override;
    Animator();
    ~Animator() override;

private:
    struct Parameter {
        ParameterType type;
        float value = 0.0f; // bools and ints are stored exactly in a float
        int changes = 0;
    };
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    Parameter* find(std::string_view name, ParameterType type, const char* what);
    const Parameter* find(std::string_view name, ParameterType type, const char* what) const;
    void set(std::string_view name, ParameterType type, float value, const char* what);
    static void setValue(Parameter& p, float value);
    void refreshEnd();
    friend void detail::animatorClipEnds(detail::AnimatorRow& row, long ends);
    void clipEnds(long ends);

    using Parameters = std::unordered_map<std::string, Parameter, Hash, std::equal_to<>>;
    Parameters parameters_;
    // The parameter found last: callers mostly set the same one again (a walk flag), and comparing
    // its name costs less than hashing it. A map's elements keep their place until erased, and
    // parameters are never erased.
    mutable const Parameters::value_type* lastFound_ = nullptr;
    std::unordered_map<std::string, float, Hash, std::equal_to<>> clips_;
    std::string state_;
    struct Listener {
        Ref<Component> owner;
        std::function<void(const std::string&)> fn;
    };
    std::vector<Listener> listeners_;
};

namespace detail {

// A step without a clip end only moves the state's time. beforeCall() runs right before the
// listeners are told (the update walk hands over its place there); true when they were.
template <class BeforeCall>
inline bool StepAnimator(AnimatorRow& row, float frameDt, BeforeCall&& beforeCall) {
    if (!row.playing) return false;
    const float before = row.time;
    row.time += frameDt * row.speed;
    if (!(row.endLength > 0.0f)) return false;
    const float length = row.endLength;
    const auto ends = static_cast<long>(std::floor(row.time / length)) - static_cast<long>(std::floor(before / length));
    if (ends <= 0) return false;
    beforeCall();
    animatorClipEnds(row, ends);
    return true;
}

} // namespace detail

} // namespace engine
