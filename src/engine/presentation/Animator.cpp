// Animator parameters, states and clip ends.
#include "engine/presentation/Animator.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/detail/Lifecycle.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/presentation/PackedStep.h"
#include "engine/presentation/RowPool.h"

namespace engine {
namespace {

const char* typeName(Animator::ParameterType t) {
    switch (t) {
    case Animator::ParameterType::Bool: return "bool";
    case Animator::ParameterType::Float: return "float";
    case Animator::ParameterType::Int: return "int";
    }
    // Reached only by a value outside the three enumerators, since each case returns.
    return "?";
}

using Rows = detail::RowPool<detail::AnimatorRow, Animator>;

} // namespace

// Members are initialized in the order the class declares them, so row_ must be declared before
// speed, which reads through it.
Animator::Animator() : row_(Rows::Get().Acquire(this)), speed(row_->speed) {
    World::setPackedUpdate(this, detail::packedEntry(row_, detail::kPackedAnimator));
}

// Clip ends are looked for only while someone listens and the state's clip has a length.
void Animator::refreshEnd() {
    // The result is kept in the row, so this must run again after any change to playing,
    // listeners_, clips_ or state_. A negative or NaN length also ends up as 0.
    const float length = row_->playing && !listeners_.empty() ? clipLength(state_) : 0.0f;
    row_->endLength = length > 0.0f ? length : 0.0f;
}

void Animator::DeclareParameter(std::string name, ParameterType type) {
    // Declaring a name again resets its value and change count to 0 as well as setting the type.
    parameters_[std::move(name)] = Parameter{type, 0.0f, 0};
}

bool Animator::HasParameter(std::string_view name) const { return parameters_.find(name) != parameters_.end(); }

void Animator::AddClip(std::string name, float lengthSeconds) {
    // A known name gets the new length, which may belong to the state now playing, hence the
    // refresh.
    clips_[std::move(name)] = lengthSeconds;
    refreshEnd();
}

float Animator::clipLength(std::string_view state) const {
    auto it = clips_.find(state);
    return it == clips_.end() ? 0.0f : it->second;
}

const Animator::Parameter* Animator::find(std::string_view name, ParameterType type, const char* what) const {
    // Repeated calls with one name skip the map look-up. lastFound_ and ParameterRef both keep
    // pointers to entries, so parameters_ must be a container whose elements stay put while others
    // are added.
    const Parameters::value_type* found = lastFound_;
    if (!found || std::string_view(found->first) != name) {
        auto it = parameters_.find(name);
        if (it == parameters_.end()) {
            Debug::LogWarning(std::string("Animator.") + what + ": '" + std::string(name) + "' is no parameter of " +
                              detail::describe(this));
            return nullptr;
        }
        found = lastFound_ = &*it;
    }
    // Checked on every call, even for a remembered entry, because DeclareParameter can change the
    // type in place.
    if (found->second.type != type) {
        Debug::LogWarning(std::string("Animator.") + what + ": '" + std::string(name) + "' of " +
                          detail::describe(this) + " is a " + typeName(found->second.type) + " parameter");
        return nullptr;
    }
    return &found->second;
}

Animator::Parameter* Animator::find(std::string_view name, ParameterType type, const char* what) {
    // Casting const away is sound here because this overload runs only on a non-const Animator,
    // whose parameters are writable.
    return const_cast<Parameter*>(static_cast<const Animator*>(this)->find(name, type, what));
}

void Animator::set(std::string_view name, ParameterType type, float value, const char* what) {
    if (Parameter* p = find(name, type, what)) setValue(*p, value);
}

void Animator::setValue(Parameter& p, float value) {
    // Setting an equal value is not a change: 0.5 set twice on a fresh parameter leaves changes at
    // 1.
    if (p.value == value) return;
    p.value = value;
    ++p.changes;
}

Animator::ParameterRef Animator::FindParameter(std::string_view name, ParameterType type) {
    ParameterRef ref;
    // Unlike find, this logs nothing: an unknown name or another type just leaves ref without an
    // entry.
    if (auto it = parameters_.find(name); it != parameters_.end() && it->second.type == type) ref.p_ = &*it;
    return ref;
}

// A parameter declared again with another type since it was found answers as its name would.
void Animator::SetBool(ParameterRef ref, bool value) {
    // ref must come from a FindParameter that found its parameter, as p_ is dereferenced without a
    // test.
    auto& [name, p] = *static_cast<Parameters::value_type*>(ref.p_);
    if (p.type == ParameterType::Bool)
        setValue(p, value ? 1.0f : 0.0f);
    else
        SetBool(name, value);
}

void Animator::SetBool(std::string_view name, bool value) {
    set(name, ParameterType::Bool, value ? 1.0f : 0.0f, "SetBool");
}
void Animator::SetFloat(std::string_view name, float value) { set(name, ParameterType::Float, value, "SetFloat"); }
// All types share one float value, so integers are exact only up to 2^24: 16777217 reads back as
// 16777216.
void Animator::SetInteger(std::string_view name, int value) {
    set(name, ParameterType::Int, static_cast<float>(value), "SetInteger");
}

bool Animator::GetBool(std::string_view name) const {
    const Parameter* p = find(name, ParameterType::Bool, "GetBool");
    return p && p->value != 0.0f;
}
float Animator::GetFloat(std::string_view name) const {
    const Parameter* p = find(name, ParameterType::Float, "GetFloat");
    return p ? p->value : 0.0f;
}
int Animator::GetInteger(std::string_view name) const {
    const Parameter* p = find(name, ParameterType::Int, "GetInteger");
    return p ? static_cast<int>(p->value) : 0;
}

// Quiet for an unknown name, and takes a parameter of any type.
int Animator::changeCount(std::string_view name) const {
    auto it = parameters_.find(name);
    return it == parameters_.end() ? 0 : it->second.changes;
}

void Animator::Play(std::string_view state, int /*layer*/, float normalizedTime) {
    auto it = clips_.find(state);
    if (it == clips_.end()) {
        Debug::LogWarning("Animator.Play: no state '" + std::string(state) + "' on " + detail::describe(this));
        return;
    }
    state_ = it->first;
    // The row keeps seconds: 0.5 on a 2 second clip starts at 1. Negative input starts at 0, while
    // input above 1 is not wrapped here, so 1.5 gives 3.
    row_->time = std::max(0.0f, normalizedTime) * it->second;
    row_->playing = !state_.empty();
    refreshEnd();
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int /*layer*/) const {
    AnimatorStateInfo info;
    info.name = state_;
    info.length = clipLength(state_);
    info.normalizedTime = info.length > 0.0f ? row_->time / info.length : 0.0f;
    return info;
}

void Animator::AddClipEndListener(Component* owner, std::function<void(const std::string&)> fn) {
    listeners_.push_back({Ref<Component>(owner), std::move(fn)});
    // The first listener is what turns the search for clip ends on.
    refreshEnd();
}

// The world steps the row itself (PackedStep.h); this is the same step for a direct call.
void Animator::Update() {
    detail::StepAnimator(*row_, Time::deltaTime(), [] {});
}

void detail::animatorClipEnds(AnimatorRow& row, long ends) {
    // The step knows only the row, so the pool leads back to the Animator that acquired it.
    Animator* a = Rows::Get().ownerOf(&row);
    callGuarded(a, "Update", [&] { a->clipEnds(ends); });
}

void Animator::clipEnds(long ends) {
    // Listeners whose owner is gone are dropped before refreshEnd, so losing the last one turns
    // the search off.
    std::erase_if(listeners_, [](const Listener& l) { return !l.owner; });
    refreshEnd();
    // Copied so that every listener hears the state that ended, even after an earlier one calls
    // Play.
    const std::string state = state_;
    const auto listeners = listeners_; // a listener may add listeners or play another state
    // One step can pass several ends; with 2 ends and listeners A and B the calls run A, B, A, B.
    // The owner is tested before each call because an earlier listener may have destroyed it.
    for (long i = 0; i < ends; ++i)
        for (const auto& l : listeners)
            if (Component* owner = l.owner.get(); owner && !owner->isDestroyPending())
                detail::callGuarded(owner, "clip end", [&] { l.fn(state); });
}

// Returns the row acquired in the constructor, so nothing may use row_ afterwards.
Animator::~Animator() { Rows::Get().Release(row_); }

} // namespace engine
