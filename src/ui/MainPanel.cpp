// The HUD's task icon state.
#include "ui/MainPanel.h"

#include "data/state/GameDataMgr.h"

namespace prison {

void MainPanel::CheckTaskIconState() {
    GameDataMgr* mgr = GameDataMgr::Instance.get();
    taskRedDot = mgr && mgr->CheckTaskFetchState();
}

} // namespace prison
