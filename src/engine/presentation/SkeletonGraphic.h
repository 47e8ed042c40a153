// Skeletal UI animation stand-in: named animations with lengths played on tracks, with completion notices.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"

namespace engine {

// One animation playing on a track.
struct TrackEntry {
    int trackIndex = 0;
    std::string animation;
    bool loop = false;
    float duration = 0.0f;  // seconds
    float trackTime = 0.0f; // seconds since it started
    int completions = 0;    // ends reached (loops of a looping animation)
};

// Template type "SkeletonGraphic":
//   animations {"appear": 0.8, ...}  animation names with their length in seconds
//
// Tracks advance by scaled frame time x timeScale in the component's Update. An animation
// completes when its track time reaches its duration: a looping one at every loop, a one-shot
// one once (it then holds its last pose and stays the track's entry). Each completion calls
// the completion listeners (in the order they were added) with the entry.
class SkeletonGraphic : public Component {
public:
    std::map<std::string, float, std::less<>> animations;
    float timeScale = 1.0f;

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
        std::shared_ptr<TrackEntry>* track(int trackIndex);
        std::vector<std::shared_ptr<TrackEntry>> tracks_; // by track index, ascending
        struct Listener {
            Ref<Component> owner;
            std::function<void(TrackEntry*)> fn;
        };
        std::vector<Listener> listeners_;
        int sets_ = 0;
    };

    State& AnimationState() { return state_; }
    // The length in seconds of a named animation; 0 for an unknown one.
    float animationLength(std::string_view name) const;

    SkeletonGraphic() { state_.graphic_ = this; }
    void Update() override;
    ~SkeletonGraphic() override;

private:
    State state_;
};

} // namespace engine
