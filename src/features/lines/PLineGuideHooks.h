// What the line panels ask of the tutorial steps that point into them.
#pragma once

namespace prison {

// The first-line tutorial's level-up step (the component on the object tagged
// "GuidePLineUpgrade") implements this beside its Component: the panel of line 0 calls it when
// it is filled, shown or pre-created, to move the step on to the level button.
class PLineUpgradeGuide {
public:
    virtual ~PLineUpgradeGuide() = default;
    virtual void OnGotoSjStage() = 0;
};

} // namespace prison
