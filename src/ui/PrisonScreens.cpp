// The prison scene's calls on the camera and the panels.
#include "ui/PrisonScreens.h"

#include "ui/CameraCtrl.h"
#include "ui/UIManager.h"

namespace prison::screens {

void StopFollow() {
    if (CameraCtrl* cam = CameraCtrl::Instance.get()) cam->StopFollow();
}
void ShowGatePanel() {
    if (UIManager* ui = UIManager::Instance.get()) ui->ShowGatePanel();
}
void ShowPrisonIdlePanel() {
    if (UIManager* ui = UIManager::Instance.get()) ui->ShowPrisonIdlePanel();
}

} // namespace prison::screens
