// The prison scene's calls on the camera and the panels.
#include "ui/PrisonScreens.h"

#include "engine/GameObject.h"
#include "engine/WorldLocal.h"
#include "ui/CameraCtrl.h"
#include "ui/effects/TaskShouzhi.h"
#include "ui/UIManager.h"

namespace prison::screens {

// Like the other calls here, this does nothing when its target's Instance is empty, so the scene
// can call it without checking.
void StopFollow() {
    if (CameraCtrl* cam = CameraCtrl::Instance.get()) cam->StopFollow();
}
void ShowGatePanel() {
    if (UIManager* ui = UIManager::Instance.get()) ui->ShowGatePanel();
}
void ShowPrisonIdlePanel() {
    if (UIManager* ui = UIManager::Instance.get()) ui->ShowPrisonIdlePanel();
}
void ShowYinShouPanel() {
    // Noted before the manager is looked up, so the request is recorded even when no panel can
    // open.
    requests().push_back("ShowYinShouPanel");
    if (UIManager* ui = UIManager::Instance.get()) ui->ShowYinShouPanel();
}
void ShowProductLineMgrPanel() {
    requests().push_back("ShowProductLineMgrPanel");
    if (UIManager* ui = UIManager::Instance.get()) ui->ShowProductLineMgrPanel();
}
// A null finger and a finger without the component both give an empty reference.
engine::Ref<TaskShouzhi> FindTaskShouzhi(engine::GameObject* finger) {
    return engine::Ref<TaskShouzhi>(finger ? finger->GetComponent<TaskShouzhi>() : nullptr);
}
std::vector<std::string>& requests() {
    // One list per world, so requests from one world do not show up in another.
    static engine::WorldLocal<std::vector<std::string>> held;
    return *held;
}

void ShowJailCeilPanel() {
    if (UIManager* ui = UIManager::Instance.get()) ui->ShowJailCeilPanel();
}

void ShowSafetyLevelGuide() {
    // The false flag makes ShowPanelSync put "UI/" in front of the name.
    if (UIManager* ui = UIManager::Instance.get())
        ui->ShowPanelSync("Guide/GuideSafetyLevel1", E_UI_Layer::System, false);
}

} // namespace prison::screens
