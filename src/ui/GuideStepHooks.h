// What a panel may ask of a tutorial or feature guide step it takes over (the guides implement it).
#pragma once

namespace prison {

// On the component of every guide step. A panel that finds a step by its tag calls
// killAllTweens before destroying it: the step's hands, talk and blink stop at once.
class GuideStepHooks {
public:
    virtual ~GuideStepHooks() = default;
    virtual void killAllTweens() = 0;
};

} // namespace prison
