// Skeletal UI animation tracks and their completion notices.
#include "engine/presentation/SkeletonGraphic.h"

#include <algorithm>
#include <cmath>

#include "engine/detail/Lifecycle.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace engine {

float SkeletonGraphic::animationLength(std::string_view name) const {
    auto it = animations.find(name);
    return it == animations.end() ? 0.0f : it->second;
}

TrackEntry* SkeletonGraphic::State::SetAnimation(int trackIndex, std::string_view name, bool loop) {
    auto it = graphic_->animations.find(name);
    if (it == graphic_->animations.end()) {
        Debug::LogWarning("SkeletonGraphic: no animation '" + std::string(name) + "' on " + detail::describe(graphic_));
        return nullptr;
    }
    ++sets_;
    auto entry = std::make_shared<TrackEntry>();
    entry->trackIndex = trackIndex;
    entry->animation = it->first;
    entry->loop = loop;
    entry->duration = it->second;
    TrackEntry* raw = entry.get();
    if (auto* held = track(trackIndex)) {
        *held = std::move(entry);
    } else {
        auto at = std::find_if(tracks_.begin(), tracks_.end(), [&](const auto& e) { return e->trackIndex > trackIndex; });
        tracks_.insert(at, std::move(entry));
    }
    return raw;
}

std::shared_ptr<TrackEntry>* SkeletonGraphic::State::track(int trackIndex) {
    for (auto& e : tracks_)
        if (e->trackIndex == trackIndex) return &e;
    return nullptr;
}

TrackEntry* SkeletonGraphic::State::GetCurrent(int trackIndex) const {
    for (const auto& e : tracks_)
        if (e->trackIndex == trackIndex) return e.get();
    return nullptr;
}

void SkeletonGraphic::State::ClearTrack(int trackIndex) {
    std::erase_if(tracks_, [&](const auto& e) { return e->trackIndex == trackIndex; });
}

void SkeletonGraphic::State::AddComplete(Component* owner, std::function<void(TrackEntry*)> fn) {
    listeners_.push_back({Ref<Component>(owner), std::move(fn)});
}

void SkeletonGraphic::Update() {
    const float dt = Time::deltaTime() * timeScale;
    if (dt <= 0.0f) return;
    std::vector<std::shared_ptr<TrackEntry>> completed;
    for (auto& entry : state_.tracks_) {
        TrackEntry& e = *entry;
        const float before = e.trackTime;
        e.trackTime += dt;
        if (e.duration <= 0.0f) {
            // An empty animation completes at once, and only once.
            if (before == 0.0f && e.completions == 0) completed.push_back(entry);
            continue;
        }
        if (e.loop) {
            const auto loops = static_cast<long>(std::floor(e.trackTime / e.duration)) -
                               static_cast<long>(std::floor(before / e.duration));
            for (long i = 0; i < loops; ++i) completed.push_back(entry);
        } else if (before < e.duration && e.trackTime >= e.duration) {
            completed.push_back(entry);
        }
    }
    if (completed.empty()) return;
    std::erase_if(state_.listeners_, [](const State::Listener& l) { return !l.owner; });
    const auto listeners = state_.listeners_; // a listener may add listeners or set animations
    for (const auto& entry : completed) {
        ++entry->completions;
        for (const auto& l : listeners)
            if (Component* owner = l.owner.get(); owner && !owner->isDestroyPending())
                detail::callGuarded(owner, "animation complete", [&] { l.fn(entry.get()); });
    }
}

SkeletonGraphic::~SkeletonGraphic() = default;

} // namespace engine
