// What a panel may ask of a tutorial or feature guide step it takes over (the guides implement it).
#pragma once

namespace engine {
class Transform;
}

namespace prison {

// On the component of every guide step. A panel that finds a step by its tag calls
// killAllTweens before destroying it: the step's hands, talk and blink stop at once.
class GuideStepHooks {
public:
    virtual ~GuideStepHooks() = default;
    virtual void killAllTweens() = 0;
    // A step that follows something in the scene (the first released prisoner) is told what,
    // right after it was opened; the others ignore it.
    virtual void Init(engine::Transform* /*target*/) {}
};

} // namespace prison
