// Internal: the state of one animation, shared by its handles and the running list.
#pragma once

#include <functional>
#include <limits>
#include <vector>

#include "engine/anim/Tween.h"

namespace engine::detail {

struct TweenCore {
    virtual ~TweenCore() = default;

    Ref<Object> target; // empty and unused when hasTarget is false
    bool hasTarget = false;
    float duration = 0;
    float delay = 0;
    Ease ease = Ease::OutQuad;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool autoKill = true;
    bool relative = false;
    bool unscaled = false;
    bool playing = true;
    bool killed = false;
    bool complete = false;
    bool started = false;
    bool inSequence = false;
    float position = 0; // seconds played, loops included
    float delayElapsed = 0;
    std::function<void()> onComplete;
    // Takes the start values (once, when first advanced) and applies the eased progress.
    std::function<void(TweenCore&)> startup;
    std::function<void(float eased)> apply;

    float total() const {
        return loops < 0 ? std::numeric_limits<float>::infinity() : duration * static_cast<float>(loops);
    }
    bool targetAlive() const {
        if (!hasTarget) return true;
        Object* o = target.get();
        return o && !o->isDestroyPending();
    }
    // Shows the animation at `time` (clamped to its length).
    virtual void Goto(float time);
    void ensureStarted();
};

// Registers a core with the running list (started, playing).
void addTween(const std::shared_ptr<TweenCore>& core);

} // namespace engine::detail
