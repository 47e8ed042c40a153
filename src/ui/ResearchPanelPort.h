// What the HUD and the UI manager ask of the research panel; the research feature's panel implements it.
#pragma once

namespace prison {

// Found on the research panel's object with GetComponent; a panel without it is only shown and hidden.
class ResearchPanelPort {
public:
    virtual ~ResearchPanelPort() = default;
    // Each time the HUD opens the panel.
    virtual void Init() = 0;
    // Shows or hides the panel's highlight.
    virtual void SetEffect(bool act) = 0;
};

} // namespace prison
