// Animator stand-in: typed parameters, playing speed, root motion, the current state and its clip's time, clip-end
// notices.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Component.h"

namespace engine {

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
public:
    enum class ParameterType { Bool, Float, Int };

    float speed = 1.0f;
    bool applyRootMotion = false;

    void DeclareParameter(std::string name, ParameterType type);
    bool HasParameter(std::string_view name) const;
    void AddClip(std::string name, float lengthSeconds);
    // The clip length of a state; 0 for an unknown one.
    float clipLength(std::string_view state) const;

    void SetBool(std::string_view name, bool value);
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

    // fn(state name) at every clip end, while owner lives (a destroyed owner's listener is dropped).
    void AddClipEndListener(Component* owner, std::function<void(const std::string&)> fn);

    void Update() override;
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

    std::unordered_map<std::string, Parameter, Hash, std::equal_to<>> parameters_;
    std::unordered_map<std::string, float, Hash, std::equal_to<>> clips_;
    std::string state_;
    float stateTime_ = 0.0f; // seconds into the state
    struct Listener {
        Ref<Component> owner;
        std::function<void(const std::string&)> fn;
    };
    std::vector<Listener> listeners_;
};

} // namespace engine
