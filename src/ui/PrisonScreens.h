// What the prison scene asks of the camera and the panels: one call each, filled in by the camera and panel code.
#pragma once

#include <string>
#include <vector>

#include "engine/GameObject.h"

namespace prison {
class TaskShouzhi;
}

namespace prison::screens {

// The camera stops following the tutorial's first prisoner (CameraCtrl.StopFollow).
void StopFollow();
// The gate panel (UIManager.ShowGatePanel).
void ShowGatePanel();
// The idle-prisoner offer (UIManager.ShowPrisonIdlePanel).
void ShowPrisonIdlePanel();
// The prison centre on its statistics tab (UIManager.ShowYinShouPanel).
void ShowYinShouPanel();
// The prison centre on its line-building tab (UIManager.ShowProductLineMgrPanel).
void ShowProductLineMgrPanel();
// The task pointer finger's component on the object made from "Prefabs/MoveUI/TaskShouzhi"; none while
// the finger's screen code is not there.
engine::Ref<TaskShouzhi> FindTaskShouzhi(engine::GameObject* finger);
// The prison-centre openings asked so far in this world, by operation name (until the panels land).
std::vector<std::string>& requests();
// The cell panel "CeilPanel" on the Mid layer (UIManager.ShowJailCeilPanel).
void ShowJailCeilPanel();
// The tutorial step "Guide/GuideSafetyLevel1" on the System layer, after the first vending collection.
void ShowSafetyLevelGuide();

} // namespace prison::screens
