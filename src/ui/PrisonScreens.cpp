// The prison scene's calls on the camera and the panels; the camera, gate and idle-prisoner ones are stand-ins for now.
#include "ui/PrisonScreens.h"

#include "engine/GameObject.h"
#include "engine/WorldLocal.h"
#include "ui/effects/TaskShouzhi.h"
#include "ui/UIManager.h"

namespace prison::screens {

void StopFollow() {}
void ShowGatePanel() {}
void ShowPrisonIdlePanel() {}
void ShowYinShouPanel() { requests().push_back("ShowYinShouPanel"); }
void ShowProductLineMgrPanel() { requests().push_back("ShowProductLineMgrPanel"); }
engine::Ref<TaskShouzhi> FindTaskShouzhi(engine::GameObject* finger) {
    return engine::Ref<TaskShouzhi>(finger ? finger->GetComponent<TaskShouzhi>() : nullptr);
}
std::vector<std::string>& requests() {
    static engine::WorldLocal<std::vector<std::string>> held;
    return *held;
}

void ShowJailCeilPanel() {
    if (UIManager* ui = UIManager::Instance.get()) ui->ShowPanelSync("CeilPanel", E_UI_Layer::Mid, false);
}

void ShowSafetyLevelGuide() {
    if (UIManager* ui = UIManager::Instance.get())
        ui->ShowPanelSync("Guide/GuideSafetyLevel1", E_UI_Layer::System, false);
}

} // namespace prison::screens
