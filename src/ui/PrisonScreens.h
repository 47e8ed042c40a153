// What the prison scene asks of the camera and the panels: one call each, filled in by the camera and panel code.
#pragma once

namespace prison::screens {

// The camera stops following the tutorial's first prisoner (CameraCtrl.StopFollow).
void StopFollow();
// The gate panel (UIManager.ShowGatePanel).
void ShowGatePanel();
// The idle-prisoner offer (UIManager.ShowPrisonIdlePanel).
void ShowPrisonIdlePanel();
// The cell panel "CeilPanel" on the Mid layer (UIManager.ShowJailCeilPanel).
void ShowJailCeilPanel();
// The tutorial step "Guide/GuideSafetyLevel1" on the System layer, after the first vending collection.
void ShowSafetyLevelGuide();

} // namespace prison::screens
