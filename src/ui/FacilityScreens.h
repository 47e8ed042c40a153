// What the cell block and the vending machines ask of the panels: one call each.
#pragma once

namespace prison::screens {

// The cell panel "CeilPanel" on the Mid layer (UIManager.ShowJailCeilPanel).
void ShowJailCeilPanel();
// The tutorial step "Guide/GuideSafetyLevel1" on the System layer.
void ShowSafetyLevelGuide();

} // namespace prison::screens
