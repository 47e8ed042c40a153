// Skeletal UI animation stand-in: named animations with lengths played on tracks, with completion notices.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"

namespace engine {

class SkeletonGraphic;
struct TrackEntry;
namespace detail {
struct SkeletonRow;
template <class BeforeCall>
inline bool StepSkeleton(SkeletonRow& row, float frameDt, BeforeCall&& beforeCall);
inline long trackCompletions(const TrackEntry& e, float before);
} // namespace detail

// One animation playing on a track. A row of its own pool (see SkeletonRow): the frame step reads
// its first line (the time, the length and the link).
struct alignas(64) TrackEntry {
    float duration = 0.0f; // seconds
    int completions = 0;   // ends reached (loops of a looping animation)
    bool loop = false;
    int trackIndex = 0;
    std::string animation;

    float trackTime() const; // seconds since it started

private:
    friend class SkeletonGraphic;
    template <class BeforeCall>
    friend bool detail::StepSkeleton(detail::SkeletonRow& row, float frameDt, BeforeCall&& beforeCall);
    friend long detail::trackCompletions(const TrackEntry& e, float before);
    float time_ = 0.0f;          // the track time, unless settled
    TrackEntry* next_ = nullptr; // the graphic's track with the next higher index
    // While settled: the graphic's row, which keeps the time. Only trackTime() reads it, so it sits
    // on a line of its own.
    alignas(64) const detail::SkeletonRow* settledIn_ = nullptr;
};

namespace detail {
// What a skeleton's frame step touches, packed with every other skeleton's (PackedStep.h); the
// owner is the pool's. Its track entries are rows of their own pool, linked in ascending track index.
struct alignas(16) SkeletonRow { // four to a cache line, none across two
    static constexpr uintptr_t kSettled = 1;
    float timeScale = 1.0f;   // SkeletonGraphic::timeScale
    float settledTime = 0.0f; // the settled entry's track time, kept here while it is settled
    // The first track entry, with kSettled set while it is the only one and can complete no more (a
    // finished one-shot): a step then only moves settledTime, without touching the entry. Any
    // change to the tracks clears it.
    uintptr_t link = 0;
    TrackEntry* tracks() const { return reinterpret_cast<TrackEntry*>(link & ~kSettled); }
    bool settled() const { return (link & kSettled) != 0; }
};
// The step's slow part, out of line: `entry` (advanced from `before`) completes; the rest of the
// tracks are stepped, then the listeners hear every completion.
void skeletonCompletes(SkeletonRow& row, TrackEntry* entry, float before, float dt);
} // namespace detail

inline float TrackEntry::trackTime() const { return settledIn_ ? settledIn_->settledTime : time_; }

// Template type "SkeletonGraphic":
//   animations {"appear": 0.8, ...}  animation names with their length in seconds
//
// Tracks advance by scaled frame time x timeScale in the component's Update. An animation
// completes when its track time reaches its duration: a looping one at every loop, a one-shot
// one once (it then holds its last pose and stays the track's entry). Each completion calls
// the completion listeners (in the order they were added) with the entry.
class SkeletonGraphic : public Component {
    detail::SkeletonRow* row_; // before timeScale, which refers into it

public:
    std::map<std::string, float, std::less<>> animations;
    float& timeScale; // 1 unless told

    class State {
    public:
        // Replaces the track's animation. An unknown name logs a warning and gives nullptr
        // (the track keeps what it played). The entry stays valid until the track's next
        // SetAnimation or ClearTrack, or the component's end.
        TrackEntry* SetAnimation(int trackIndex, std::string_view name, bool loop);
        TrackEntry* GetCurrent(int trackIndex) const;
        void ClearTrack(int trackIndex);
        // Adds a listener (adding the same code twice calls it twice), dropped when owner goes.
        void AddComplete(Component* owner, std::function<void(TrackEntry*)> fn);
        int setAnimationCount() const { return sets_; }

    private:
        friend class SkeletonGraphic;
        SkeletonGraphic* graphic_ = nullptr;
        // An entry taken off its track while completions are being told stays until they end.
        void retire(TrackEntry* e);
        struct Listener {
            Ref<Component> owner;
            std::function<void(TrackEntry*)> fn;
        };
        std::vector<Listener> listeners_;
        std::vector<TrackEntry*> retired_;
        int telling_ = 0; // completion notices under way
        int sets_ = 0;
    };

    State& AnimationState() { return state_; }
    // The length in seconds of a named animation; 0 for an unknown one.
    float animationLength(std::string_view name) const;

    SkeletonGraphic();
    void Update() override;
    ~SkeletonGraphic() override;

private:
    friend void detail::skeletonCompletes(detail::SkeletonRow& row, TrackEntry* entry, float before, float dt);
    void completes(TrackEntry* entry, float before, float dt);
    void settle();
    void unsettle();
    State state_;
};

namespace detail {

// How many times the entry, just advanced from `before`, completes in this step.
inline long trackCompletions(const TrackEntry& e, float before) {
    if (e.duration <= 0.0f) return before == 0.0f && e.completions == 0 ? 1 : 0; // an empty animation: at once, once
    if (e.loop)
        return static_cast<long>(std::floor(e.time_ / e.duration)) - static_cast<long>(std::floor(before / e.duration));
    return before < e.duration && e.time_ >= e.duration ? 1 : 0;
}

// A step without a completion only moves the track times. beforeCall() runs right before the
// completions are told (the update walk hands over its place there); true when they were.
template <class BeforeCall>
inline bool StepSkeleton(SkeletonRow& row, float frameDt, BeforeCall&& beforeCall) {
    const float dt = frameDt * row.timeScale;
    if (dt <= 0.0f) return false;
    if (row.settled()) {
        row.settledTime += dt;
        return false;
    }
    for (TrackEntry* e = row.tracks(); e; e = e->next_) {
        const float before = e->time_;
        e->time_ += dt;
        if (trackCompletions(*e, before) > 0) {
            beforeCall();
            skeletonCompletes(row, e, before, dt);
            return true;
        }
    }
    return false;
}

} // namespace detail

} // namespace engine
