// What the jail centre asks of the HUD: its line-building red dot.
#pragma once

namespace prison {

// One place for the centre's calls into the HUD (MainPanel), so that the tabs do not reach into
// its icons themselves. Nothing happens without a HUD.
struct JailCenterHud {
    // Hides the red dot of the HUD's line-building icon.
    static void ClearPLBuildRedDot();
    // MainPanel.CheckPLHongDianTag: the red dot follows whether the next line can be built.
    static void CheckPLHongDianTag();
};

} // namespace prison
