// The facilities' panels, opened through the UI manager when it is there.
#include "ui/FacilityScreens.h"

#include "ui/UIManager.h"

namespace prison::screens {

void ShowJailCeilPanel() {
    if (UIManager* ui = UIManager::Instance.get()) ui->ShowPanelSync("CeilPanel", E_UI_Layer::Mid, false);
}

void ShowSafetyLevelGuide() {
    if (UIManager* ui = UIManager::Instance.get())
        ui->ShowPanelSync("Guide/GuideSafetyLevel1", E_UI_Layer::System, false);
}

} // namespace prison::screens
