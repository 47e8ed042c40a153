// Stand-ins until the camera controller and the gate and idle-prisoner panels exist: nothing visible happens.
#include "ui/PrisonScreens.h"

#include "engine/WorldLocal.h"

namespace prison::screens {

void StopFollow() {}
void ShowGatePanel() {}
void ShowPrisonIdlePanel() {}
void ShowYinShouPanel() { requests().push_back("ShowYinShouPanel"); }
void ShowProductLineMgrPanel() { requests().push_back("ShowProductLineMgrPanel"); }
engine::Ref<TaskShouzhi> FindTaskShouzhi(engine::GameObject*) { return {}; }
std::vector<std::string>& requests() {
    static engine::WorldLocal<std::vector<std::string>> held;
    return *held;
}

} // namespace prison::screens
