// The jail centre's calls into the HUD.
#include "ui/JailCenterHud.h"

#include "engine/Log.h"
#include "ui/MainPanel.h"

namespace prison {

// The HUD's icons and red-dot checks land with the HUD itself; until then the requests are logged.
void JailCenterHud::ClearPLBuildRedDot() {
    if (MainPanel::Instance) engine::Debug::Log("HUD: line-building red dot cleared");
}

void JailCenterHud::CheckPLHongDianTag() {
    if (MainPanel::Instance) engine::Debug::Log("HUD: CheckPLHongDianTag");
}

} // namespace prison
