// Skeletal UI animation tracks and their completion notices.
#include "engine/presentation/SkeletonGraphic.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/detail/Lifecycle.h"
#include "engine/presentation/PackedStep.h"
#include "engine/presentation/RowPool.h"

namespace engine {

namespace {
using Rows = detail::RowPool<detail::SkeletonRow, SkeletonGraphic>;
using Entries = detail::RowPool<TrackEntry>;
} // namespace

// The pool keeps `this` as the row's owner, which is how skeletonCompletes gets from a bare row
// back to its component.
SkeletonGraphic::SkeletonGraphic() : row_(Rows::Get().Acquire(this)), timeScale(row_->timeScale) {
    state_.graphic_ = this;
    World::setPackedUpdate(this, detail::packedEntry(row_, detail::kPackedSkeleton));
}

float SkeletonGraphic::animationLength(std::string_view name) const {
    auto it = animations.find(name);
    return it == animations.end() ? 0.0f : it->second;
}

TrackEntry* SkeletonGraphic::State::SetAnimation(int trackIndex, std::string_view name, bool loop) {
    auto it = graphic_->animations.find(name);
    // Checked before anything is touched, so an unknown name leaves the tracks, the settled state
    // and the count as they were.
    if (it == graphic_->animations.end()) {
        Debug::LogWarning("SkeletonGraphic: no animation '" + std::string(name) + "' on " + detail::describe(graphic_));
        return nullptr;
    }
    ++sets_;
    // Must come before the list is edited: a settled entry's time lives in the row, and the row's
    // link carries a flag bit.
    graphic_->unsettle();
    TrackEntry* entry = Entries::Get().Acquire();
    entry->trackIndex = trackIndex;
    entry->animation = it->first;
    entry->loop = loop;
    entry->duration = it->second;
    detail::SkeletonRow& row = *graphic_->row_;
    TrackEntry* before = nullptr;
    TrackEntry* at = row.tracks();
    // Stops at the first index not below trackIndex. With tracks 0 and 2, setting 1 links the new
    // entry between them; setting 2 finds the old entry in `held`, and the new one takes over its
    // next_.
    for (; at && at->trackIndex < trackIndex; at = at->next_) before = at;
    TrackEntry* held = at && at->trackIndex == trackIndex ? at : nullptr;
    entry->next_ = held ? held->next_ : at;
    if (before)
        before->next_ = entry;
    else
        row.link = reinterpret_cast<uintptr_t>(entry);
    retire(held);
    return entry;
}

TrackEntry* SkeletonGraphic::State::GetCurrent(int trackIndex) const {
    for (TrackEntry* e = graphic_->row_->tracks(); e; e = e->next_)
        if (e->trackIndex == trackIndex) return e;
    return nullptr;
}

void SkeletonGraphic::State::ClearTrack(int trackIndex) {
    graphic_->unsettle();
    detail::SkeletonRow& row = *graphic_->row_;
    TrackEntry* before = nullptr;
    for (TrackEntry* e = row.tracks(); e;) {
        // Read first, because retire may hand the entry back to the pool.
        TrackEntry* next = e->next_;
        if (e->trackIndex != trackIndex) {
            before = e;
        } else {
            if (before)
                before->next_ = next;
            else
                row.link = reinterpret_cast<uintptr_t>(next);
            retire(e);
        }
        e = next;
    }
}

void SkeletonGraphic::State::retire(TrackEntry* e) {
    if (!e) return;
    // completes() still holds pointers to entries while it tells listeners. Released now, a row
    // could be taken again by a listener's SetAnimation and overwritten under those pointers.
    if (telling_ > 0)
        retired_.push_back(e);
    else
        Entries::Get().Release(e);
}

void SkeletonGraphic::State::AddComplete(Component* owner, std::function<void(TrackEntry*)> fn) {
    listeners_.push_back({Ref<Component>(owner), std::move(fn)});
}

// The world steps the row itself (PackedStep.h); this is the same step for a direct call.
void SkeletonGraphic::Update() {
    // A direct call has no place in the update walk to hand over, so beforeCall does nothing.
    detail::StepSkeleton(*row_, Time::deltaTime(), [] {});
}

void detail::skeletonCompletes(SkeletonRow& row, TrackEntry* entry, float before, float dt) {
    SkeletonGraphic* g = Rows::Get().ownerOf(&row);
    callGuarded(g, "Update", [&] { g->completes(entry, before, dt); });
}

void SkeletonGraphic::completes(TrackEntry* entry, float before, float dt) {
    std::vector<TrackEntry*> completed; // an entry once for each of its completions, in track order
    auto record = [&](TrackEntry* e, float from) {
        // A loop of 0.5 s going from 0.4 to 1.6 passes three ends (floor 3.2 - floor 0.8), so it
        // is recorded three times.
        for (long n = detail::trackCompletions(*e, from); n > 0; --n) completed.push_back(e);
    };
    // StepSkeleton has already advanced this entry and those before it, so only the later ones are
    // moved below. All times are up to date before the first listener runs.
    record(entry, before);
    for (TrackEntry* e = entry->next_; e; e = e->next_) {
        const float from = e->time_;
        e->time_ += dt;
        record(e, from);
    }
    std::erase_if(state_.listeners_, [](const State::Listener& l) { return !l.owner; });
    const auto listeners = state_.listeners_; // a listener may add listeners or set animations
    // Counts nested notices, since a listener may step this graphic again; only the outermost one
    // releases the retired entries. Being a destructor, it also runs when the scope is left by an
    // exception.
    struct Telling {
        State& s;
        explicit Telling(State& state) : s(state) { ++s.telling_; }
        ~Telling() {
            if (--s.telling_ > 0) return;
            for (TrackEntry* e : s.retired_) Entries::Get().Release(e);
            s.retired_.clear();
        }
    } telling(state_);
    for (TrackEntry* e : completed) {
        // Raised one at a time, so a listener told of three loops in one step sees the count grow
        // with each. An entry replaced by a listener still has its remaining completions told.
        ++e->completions;
        // The owner is looked up again for every call, as an earlier listener may have destroyed
        // it.
        for (const auto& l : listeners)
            if (Component* owner = l.owner.get(); owner && !owner->isDestroyPending())
                detail::callGuarded(owner, "animation complete", [&] { l.fn(e); });
    }
    settle();
}

// Completions happen only here, so this is where an entry can stop completing: an empty animation
// after its one completion, a one-shot once its time has reached its length (a step never takes
// the time back). Alone on its tracks, it is settled.
void SkeletonGraphic::settle() {
    TrackEntry* e = row_->tracks();
    if (!e || e->next_ || row_->settled()) return;
    // A looping animation with a positive length is never done.
    const bool done = e->duration <= 0.0f ? e->completions > 0 : !e->loop && e->time_ >= e->duration;
    if (!done) return;
    // From here on steps move only settledTime and the entry's own time_ goes stale; settledIn_
    // makes trackTime() read the row instead.
    row_->settledTime = e->time_;
    row_->link |= detail::SkeletonRow::kSettled;
    e->settledIn_ = row_;
}

// The settled entry takes its time back before the tracks change.
void SkeletonGraphic::unsettle() {
    if (!row_->settled()) return;
    TrackEntry* e = row_->tracks();
    // A one-shot settled at 0.85 whose row has since run to 2.0 gets 2.0 back; without this its
    // track time would jump back to 0.85.
    e->time_ = row_->settledTime;
    e->settledIn_ = nullptr;
    // The plain address carries no kSettled bit, so this also clears the flag.
    row_->link = reinterpret_cast<uintptr_t>(e);
}

SkeletonGraphic::~SkeletonGraphic() {
    for (TrackEntry* e = row_->tracks(); e;) {
        TrackEntry* next = e->next_;
        Entries::Get().Release(e);
        e = next;
    }
    // Retired entries were unlinked from the tracks first, so none is released twice. The row goes
    // last because the loop above starts from its link.
    for (TrackEntry* e : state_.retired_) Entries::Get().Release(e);
    Rows::Get().Release(row_);
}

} // namespace engine
