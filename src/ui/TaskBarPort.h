// What the HUD asks of the task strip on its "TaskBarGo"; the task feature's bar implements it.
#pragma once

namespace prison {

// Found on the strip's object with GetComponent.
class TaskBarPort {
public:
    virtual ~TaskBarPort() = default;
    // Redraws the strip for the first current task (hides it when none is current).
    virtual void RefreshTaskContent() = 0;
};

} // namespace prison
