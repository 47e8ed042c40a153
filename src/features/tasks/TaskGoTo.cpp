// The task screens' shared parts: progress texts by type and the go-to table.
#include "features/tasks/TaskGoTo.h"

#include "data/economy/PLDataMgr.h"
#include "data/state/GameDataMgr.h"
#include "data/tasks/TaskConfig.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/ui/Binder.h"
#include "engine/ui/ScrollRect.h"
#include "features/renovation/RebuildPanel.h"
#include "ui/CamMoveManager.h"
#include "ui/UIManager.h"
#include "ui/effects/TaskShouzhi.h"
#include "ui/effects/UIEffect.h"
#include "world/characters/SqpathManager.h"
#include "world/facilities/VendingMachineMgr.h"

namespace prison::tasks {
namespace {

// Turns a task into its texts and into navigation to the place where it is worked on. GoTo picks
// the screen by task type, opens it and hands the panel to AimAt, which looks up the task's button
// and points the shared hand at it through AimHand. Type 7 opens no panel but moves the camera to
// a machine with earnings. The result tells the caller which of these happened, so that it can
// decide what to do with its own panel.
void AimHand(engine::Transform* button, engine::Vector3 offset = {}) {
    if (!button) return;
    SqpathManager* sq = SqpathManager::Instance();
    if (TaskShouzhi* hand = sq ? sq->tsz.get() : nullptr) hand->SetTar(button, offset);
}

void AimAt(engine::GameObject* panel, const JailTask& task, engine::Vector3 offset = {}) {
    if (!panel) return;
    if (engine::Transform* button = TaskConfig::GetBtn(task.taskType, panel, task)) {
        AimHand(button, offset);
        return;
    }
    // Lists make their rows when they start, in the frame after opening: look once more then.
    SqpathManager* sq = SqpathManager::Instance();
    TaskShouzhi* hand = sq ? sq->tsz.get() : nullptr;
    if (!hand) return;
    // The panel may be gone by the time this runs, so it is held by a Ref and checked again; the
    // task is copied because the caller's reference may have ended. There is no third look: if the
    // button is still missing, AimHand gets null and does nothing.
    hand->Invoke(
        [opened = engine::Ref<engine::GameObject>(panel), task, offset] {
            if (engine::GameObject* p = opened.get()) AimHand(TaskConfig::GetBtn(task.taskType, p, task), offset);
        },
        0.0f);
}

// The first machine, in the manager's order, that carries the collectable-earnings effect.
engine::Transform* MachineWithEarnings() {
    VendingMachineMgr* mgr = VendingMachineMgr::Instance.get();
    if (!mgr) return nullptr;
    // Only direct children of the manager count as machines; the effect is looked up by name below
    // each one.
    for (engine::GameObject* machine : mgr->gameObject()->children())
        if (engine::Binder::FindChild(machine, kVenCanGet)) return machine->transform();
    return nullptr;
}

} // namespace

const JailTask* TaskById(int taskId) {
    // The id is used directly as the table index, so the range check has to come first; -1 for an
    // empty slot gives nullptr.
    if (taskId < 0 || taskId >= TaskConfig::kTaskCount) return nullptr;
    return &TaskConfig::tasks()[static_cast<size_t>(taskId)];
}

bool IsComplete(const JailTask& task) {
    const GameDataMgr* data = GameDataMgr::Instance.get();
    // Without a game state no task counts as complete.
    return data && data->IsTaskComplete(task);
}

// Types 2, 4 and 5 store progress one below the shown value: progress 4 of target 10 reads "5/10".
// Types 7 and 9 are capped, so 30 of 20 reads "20/20". The remaining counted types show the raw
// number, which may exceed the target.
std::string ProgressText(const JailTask& task) {
    const GameDataMgr* data = GameDataMgr::Instance.get();
    const int p = data ? data->GetTaskProgress(task) : 0;
    const int target = task.targetN;
    int shown = p;
    switch (task.taskType) {
    // An on/off task: targetN is ignored, and only a progress of exactly 1 counts as done.
    case 1: return std::string(p == 1 ? "1" : "0") + "/1";
    case 2:
    case 4:
    case 5: shown = p + 1; break;
    case 7:
    case 9: shown = std::min(p, target); break;
    default: break;
    }
    return std::to_string(shown) + "/" + std::to_string(target);
}

GoToResult GoTo(const JailTask& task, const std::function<void()>& beforeVendingMove) {
    UIManager* ui = UIManager::Instance.get();
    switch (task.taskType) {
    case 1:
        if (ui) AimAt(ui->ShowProductLineMgrPanel(), task);
        return GoToResult::Opened;
    case 2:
    case 3: {
        if (!ui) return GoToResult::Opened;
        const PLDataMgr* lines = PLDataMgr::Instance.get();
        const auto built = lines ? lines->GetLinesAlreadyBuild() : std::nullopt;
        // Missing line data counts as no lines. For lineNo 3, three built lines open the detail
        // panel with index 2, while two open the line manager panel.
        const int count = built ? static_cast<int>(built->size()) : 0;
        // The line's own panel once that many lines stand, else the building tab at the line's row.
        AimAt(count >= task.lineNo ? ui->ShowProductLineDetailPanel(task.lineNo - 1) : ui->ShowProductLineMgrPanel(), task);
        return GoToResult::Opened;
    }
    case 4:
        if (ui) AimAt(ui->ShowJailCeilPanel(), task);
        return GoToResult::Opened;
    case 5:
        if (ui) AimAt(ui->ShowJiJianPanel(), task);
        return GoToResult::Opened;
    case 6:
        if (ui) {
            engine::GameObject* panel = ui->ShowGatePanel();
            // The list is moved before AimAt looks for the button, so the hand is aimed after the
            // scroll.
            if (engine::GameObject* view = panel ? engine::Binder::FindChild(panel, "ScrollView") : nullptr)
                if (auto* scroll = view->GetComponent<engine::ScrollRect>()) scroll->setVerticalNormalizedPosition(0);
            AimAt(panel, task);
        }
        return GoToResult::Opened;
    case 7: {
        engine::Transform* machine = MachineWithEarnings();
        if (!machine) {
            if (UIEffect* fx = UIEffect::Instance.get()) fx->ShowTip("暂时没有可收取的售货机收益");
            return GoToResult::NoVending;
        }
        // Runs only once a machine is known, so with nothing to collect the caller's list stays
        // open under the tip.
        if (beforeVendingMove) beforeVendingMove();
        CamMoveManager::Instance()->Move2VenBox(machine);
        return GoToResult::VendingMove;
    }
    case 8:
        if (ui) {
            engine::GameObject* panel = ui->ShowPanelGo2("RebuildPanel", E_UI_Layer::Mid);
            // Its pages at once, so that the hand finds the last one's button now.
            if (RebuildPanel* rebuild = panel ? panel->GetComponent<RebuildPanel>() : nullptr) rebuild->Init();
            if (engine::GameObject* view = panel ? engine::Binder::FindChild(panel, "ScrollView") : nullptr)
                if (auto* scroll = view->GetComponent<engine::ScrollRect>()) {
                    // With both axes off the list can't be dragged away from under the hand, whose
                    // offset is a fixed one.
                    scroll->horizontal = false;
                    scroll->vertical = false;
                }
            AimAt(panel, task, engine::Vector3{0, -638.22f, 0});
        }
        return GoToResult::Opened;
    default: return GoToResult::Nothing;
    }
}

} // namespace prison::tasks
