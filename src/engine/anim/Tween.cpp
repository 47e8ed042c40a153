// Tween handles, sequences and the once-a-frame advance of the running list.
#include "engine/anim/Tween.h"

#include <cmath>

#include "engine/Barrier.h"
#include "engine/World.h"
#include "engine/WorldLocal.h"
#include "engine/anim/TweenCore.h"

namespace engine {
namespace detail {
namespace {

// Keeps the running animations in one list and moves them on once per Tick. Tick adds the frame's
// time to a core's position and calls its virtual Goto, which turns that total time into a loop
// and a progress and shows it; a sequence's Goto passes its own time on to its children instead.
// Handles and the list share cores through shared_ptr, so killing only sets a flag, and Tick drops
// flagged cores after its walk. A core that completes without being killed stays listed, which is
// what lets Restart revive it.
struct TweenList {
    std::vector<std::shared_ptr<TweenCore>> running;
};

TweenList& tweenList() {
    static WorldLocal<TweenList> list;
    return list.get();
}

void finish(TweenCore& c) {
    c.complete = true;
    c.playing = false;
    if (c.onComplete) {
        auto cb = c.onComplete; // the callback may restart or kill this tween
        Guard("tween OnComplete", cb);
    }
    // `complete` is tested again because a Restart inside the callback clears it; such a tween
    // plays on instead of being killed.
    if (c.autoKill && c.complete) c.killed = true;
}

} // namespace

void addTween(const std::shared_ptr<TweenCore>& core) { tweenList().running.push_back(core); }

// `started` is never cleared, so a restarted tween replays from the values it first read, not from
// where the target is now.
void TweenCore::ensureStarted() {
    if (started) return;
    started = true;
    if (startup) startup(*this);
}

void TweenCore::Goto(float time) {
    if (!targetAlive()) return; // the start values are read from the target too
    ensureStarted();
    const float end = total();
    if (time > end) time = end;
    if (time < 0) time = 0;
    float t = 1.0f;
    if (duration > 0) {
        // For a duration of 2 and 3 Yoyo loops, time 2.5 is loop 1 at local 0.5, so t = 0.25 and
        // is mirrored to 0.75. Time 6 would be loop 3, which does not exist, so it is shown as the
        // end of loop 2. Mirroring comes before easing, so the way back retraces the same curve.
        int loop = static_cast<int>(std::floor(time / duration));
        float local = time - static_cast<float>(loop) * duration;
        if (loops > 0 && loop >= loops) {
            loop = loops - 1;
            local = duration;
        }
        t = local / duration;
        if (loopType == LoopType::Yoyo && loop % 2 == 1) t = 1.0f - t;
    }
    if (apply) apply(EaseValue(ease, t));
}

// A sequence: children at start times, callbacks at times.
struct SequenceCore final : TweenCore {
    struct Child {
        std::shared_ptr<TweenCore> core;
        float start;
    };
    struct Callback {
        float time;
        std::function<void()> fn;
    };
    std::vector<Child> children;
    std::vector<Callback> callbacks;
    float lastAppendStart = 0;
    float lastLocal = -1; // loop-local time last shown; -1 before the first
    int lastLoop = 0;

    // Fires the callbacks in (from, to]. The open lower end stops one that was due exactly at the
    // last shown time from firing twice, and a lastLocal of -1 lets one at time 0 fire. They run
    // in the order added, not by time. The index and the copy of fn allow a callback to add
    // others.
    void fireCallbacks(float from, float to) {
        for (size_t i = 0; i < callbacks.size(); ++i)
            if (callbacks[i].time > from && callbacks[i].time <= to) {
                auto fn = callbacks[i].fn;
                Guard("sequence callback", fn);
                if (killed) return;
            }
    }
    void showChildren(float local) {
        for (auto& ch : children) {
            if (ch.core->killed) continue;
            // A child is left alone until its start time, so it reads its start value only then,
            // after earlier children have moved the target. Once started it is shown every time;
            // Goto clamps times before its start or past its end.
            if (local >= ch.start || ch.core->started) ch.core->Goto(local - ch.start);
        }
    }
    void Goto(float time) override {
        if (!targetAlive()) return;
        ensureStarted();
        const float end = total();
        if (time > end) time = end;
        if (time < 0) time = 0;
        int loop = 0;
        float local = time;
        if (duration > 0) {
            loop = static_cast<int>(std::floor(time / duration));
            local = time - static_cast<float>(loop) * duration;
            if (loops > 0 && loop >= loops) {
                loop = loops - 1;
                local = duration;
            }
        }
        const bool backwards = loopType == LoopType::Yoyo && loop % 2 == 1;
        if (loop != lastLoop) {
            // Finish the loop that ended, then begin the new one from its start.
            if (!(loopType == LoopType::Yoyo && lastLoop % 2 == 1)) {
                showChildren(duration);
                fireCallbacks(lastLocal, duration);
                if (killed) return;
            }
            lastLoop = loop;
            lastLocal = -1;
            if (loopType == LoopType::Restart)
                for (auto it = children.rbegin(); it != children.rend(); ++it)
                    if (it->core->started) it->core->Goto(0);
        }
        const float shown = backwards ? duration - local : local;
        showChildren(shown);
        if (!backwards) fireCallbacks(lastLocal, shown);
        lastLocal = shown;
    }
    void rewind() {
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            if (it->core->started) it->core->Goto(0);
        lastLocal = -1;
        lastLoop = 0;
    }
};

} // namespace detail

using detail::TweenCore;

float EaseValue(Ease ease, float t) {
    constexpr float kPi = 3.14159265358979f;
    // The exponential curves miss their ends, InExpo giving about 0.001 at 0 and OutExpo about
    // 0.999 at 1, so both ends are returned exactly.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return -t * (t - 2);
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: {
        const float u = t - 1;
        return u * u * u + 1;
    }
    case Ease::InExpo: return std::pow(2.0f, 10 * (t - 1));
    case Ease::OutExpo: return 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo:
        return t < 0.5f ? 0.5f * std::pow(2.0f, 20 * t - 10) : 1 - 0.5f * std::pow(2.0f, -20 * t + 10);
    case Ease::InSine: return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine: return std::sin(t * kPi / 2);
    }
    return t;
}

Tween& Tween::SetEase(Ease ease) {
    if (core_) core_->ease = ease;
    return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
    if (core_) {
        core_->loops = loops == 0 ? 1 : loops;
        core_->loopType = type;
    }
    return *this;
}
Tween& Tween::SetAutoKill(bool autoKill) {
    if (core_) core_->autoKill = autoKill;
    return *this;
}
Tween& Tween::SetRelative(bool relative) {
    if (core_) core_->relative = relative;
    return *this;
}
Tween& Tween::SetDelay(float seconds) {
    if (core_) core_->delay = seconds > 0 ? seconds : 0;
    return *this;
}
Tween& Tween::SetUpdate(bool unscaledTime) {
    if (core_) core_->unscaled = unscaledTime;
    return *this;
}
Tween& Tween::SetLink(Object* object) {
    if (core_) {
        // A core has one target, so the link replaces the earlier one, and Tweens::Kill then finds
        // the tween by the new object. Null removes the tie.
        core_->target = Ref<Object>(object);
        core_->hasTarget = object != nullptr;
    }
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> callback) {
    if (core_) core_->onComplete = std::move(callback);
    return *this;
}

void Tween::Play() {
    if (core_ && !core_->killed && !core_->complete) core_->playing = true;
}
void Tween::Pause() {
    if (core_ && !core_->killed) core_->playing = false;
}
void Tween::Restart() {
    if (!core_ || core_->killed) return;
    core_->position = 0;
    core_->delayElapsed = 0;
    core_->complete = false;
    core_->playing = true;
    // The handle may be a plain Tween holding a sequence, hence the cast. The children go back
    // first, then Goto(0) shows the start; a tween that never started is left untouched, so its
    // start value is still read at its first advance.
    if (auto* seq = dynamic_cast<detail::SequenceCore*>(core_.get())) seq->rewind();
    if (core_->started) core_->Goto(0);
}
void Tween::Rewind() {
    Restart();
    if (core_) core_->playing = false;
}
void Tween::Complete() {
    // An endless tween has no end to jump to.
    if (!core_ || core_->killed || core_->complete || core_->loops < 0) return;
    core_->position = core_->total();
    core_->Goto(core_->position);
    detail::finish(*core_);
}
void Tween::Kill(bool complete) {
    if (!core_ || core_->killed) return;
    if (complete) Complete();
    core_->killed = true;
    core_->playing = false;
}

bool Tween::IsActive() const { return core_ && !core_->killed && core_->targetAlive(); }
bool Tween::IsPlaying() const { return IsActive() && core_->playing && !core_->complete; }
bool Tween::IsComplete() const { return core_ && core_->complete; }
float Tween::Duration(bool includeLoops) const {
    if (!core_) return 0;
    if (!includeLoops) return core_->duration;
    return core_->loops < 0 ? -1.0f : core_->total();
}
float Tween::Elapsed() const { return core_ ? core_->position : 0; }

// ---- sequences ----

Sequence Sequence::Create() {
    auto core = std::make_shared<detail::SequenceCore>();
    core->ease = Ease::Linear; // the parts carry their own easing
    detail::addTween(core);
    return Sequence(core);
}

Sequence& Sequence::Insert(float atTime, const Tween& tween) {
    auto* seq = static_cast<detail::SequenceCore*>(core_.get());
    const auto& child = tween.core();
    if (!seq || !child || child == core_ || child->killed) return *this;
    if (child->loops < 0) child->loops = 1; // an endless part would never let the sequence end
    child->inSequence = true;
    child->playing = false;
    // The child's delay and length are taken into the time line here, so they must be set before
    // this call. Inserted at 1 with a delay of 0.5 and two loops of 2 s, a child starts at 1.5 and
    // stretches the sequence to at least 5.5.
    const float start = atTime + child->delay;
    seq->children.push_back({child, start});
    seq->duration = std::max(seq->duration, start + child->total());
    return *this;
}

Sequence& Sequence::Append(const Tween& tween) {
    if (auto* seq = static_cast<detail::SequenceCore*>(core_.get())) {
        // Stored before Insert lengthens the sequence. After appending 1 s and then 2 s, a joined
        // 3 s tween starts at 1 and the next append at 4. AppendInterval leaves this value alone,
        // so Join still lines up with the last appended tween.
        seq->lastAppendStart = seq->duration;
        Insert(seq->duration, tween);
    }
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (auto* seq = static_cast<detail::SequenceCore*>(core_.get())) Insert(seq->lastAppendStart, tween);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (core_ && seconds > 0) core_->duration += seconds;
    return *this;
}

Sequence& Sequence::InsertCallback(float atTime, std::function<void()> callback) {
    if (auto* seq = static_cast<detail::SequenceCore*>(core_.get())) {
        seq->callbacks.push_back({atTime, std::move(callback)});
        seq->duration = std::max(seq->duration, atTime);
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    return InsertCallback(core_ ? core_->duration : 0, std::move(callback));
}

// ---- the running list ----

int Tweens::Kill(const Object* target, bool complete) {
    int n = 0;
    for (auto& c : detail::tweenList().running) {
        if (c->killed || !c->hasTarget || c->target.raw() != static_cast<const void*>(target)) continue;
        Tween(c).Kill(complete);
        ++n;
    }
    return n;
}

int Tweens::KillAll() {
    int n = 0;
    for (auto& c : detail::tweenList().running)
        if (!c->killed) {
            // Only the flag is set: no OnComplete runs, and the next Tick empties the list.
            c->killed = true;
            ++n;
        }
    return n;
}

int Tweens::ActiveCount() {
    int n = 0;
    for (auto& c : detail::tweenList().running)
        if (!c->killed && !c->inSequence && c->targetAlive()) ++n;
    return n;
}

void Tweens::Tick(float scaledDelta, float unscaledDelta) {
    auto& list = detail::tweenList().running;
    // The size is read anew each round, so a tween added by a callback is reached in the same
    // Tick.
    for (size_t i = 0; i < list.size(); ++i) {
        std::shared_ptr<TweenCore> c = list[i]; // callbacks may add tweens
        if (c->killed || c->inSequence) continue;
        if (!c->targetAlive()) {
            c->killed = true; // dies with its target, silently
            continue;
        }
        if (!c->playing || c->complete) continue;
        float dt = c->unscaled ? unscaledDelta : scaledDelta;
        if (c->delayElapsed < c->delay) {
            c->delayElapsed += dt;
            if (c->delayElapsed < c->delay) continue;
            // Only the time beyond the delay is played: with a delay of 0.5, 0.45 waited and a
            // step of 0.1, the tween advances by 0.05.
            dt = c->delayElapsed - c->delay;
        }
        c->position += dt;
        c->Goto(c->position);
        if (!c->killed && c->loops > 0 && c->position >= c->total()) detail::finish(*c);
    }
    std::erase_if(list, [](const std::shared_ptr<TweenCore>& c) { return c->killed || c->inSequence; });
}

} // namespace engine
