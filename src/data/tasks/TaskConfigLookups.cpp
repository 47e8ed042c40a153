// Task texts and the pointing hand's targets.
#include "data/tasks/TaskConfig.h"

#include "data/state/GameDataLinks.h"
#include "data/tables/ProductLineConfig.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "framework/text/ProjectTools.h"
#include "ui/JailCenter.h"
#include "ui/PlItemGrid.h"

namespace prison {

// Turns a task into its texts and into the transform the pointing hand aims at. Texts are looked
// up by a key that ends in the type number, then filled with the line name, the target or both.
// For the hand, GetBtn searches the opened panel for a child by name; for types 1 to 3 on a panel
// with a JailCenter it first asks GetLineId for the row, which also moves the list.
std::optional<std::string> TaskConfig::GetTaskDescription(int taskType, int targetN, int lineNo) {
    if (taskType < 1 || taskType > 9) return std::nullopt;
    const std::string text = GameDataLinks::Text("TasksPanel_Name" + std::to_string(taskType));
    if (taskType == 1) return GameDataLinks::Format(text, {ProductLineConfig::GetProductLineName(lineNo)});
    if (taskType <= 3)
        return GameDataLinks::Format(text, {ProductLineConfig::GetProductLineName(lineNo), std::to_string(targetN)});
    return GameDataLinks::Format(text, {std::to_string(targetN)});
}

std::string TaskConfig::GetTaskTitle(int taskType) {
    return GameDataLinks::Format(GameDataLinks::Text("TasksPanel_Tips" + std::to_string(taskType)), {});
}

engine::Transform* TaskConfig::GetBtn(int typeId, engine::GameObject* panel, const JailTask& task) {
    if (!panel) return nullptr;
    engine::Debug::Log("GetBtn " + std::to_string(typeId) + " " + panel->name());
    engine::Transform* root = panel->transform();
    // Looks only in the last child of Content, so with three rows the button comes from the third.
    // The empty check matters because back() on an empty list is undefined.
    auto lastRowButton = [root](const char* button) -> engine::Transform* {
        engine::Transform* content = ProjectTools::FindChildByName(root, "Content");
        if (!content || content->gameObject()->children().empty()) return nullptr;
        return ProjectTools::FindChildByName(content->gameObject()->children().back()->transform(), button);
    };
    JailCenter* centre = panel->GetComponent<JailCenter>();
    switch (typeId) {
    case 1:
    case 2:
    case 3:
        if (centre) {
            // Without a fa_tab the search for the list covers the whole panel.
            engine::Transform* tab = centre->fa_tab ? centre->fa_tab->transform() : root;
            engine::Transform* list = ProjectTools::FindChildByName(tab, "Content_cell");
            // A list that was not found needs no check here, since GetLineId answers nullptr for a
            // null container.
            engine::Transform* row = GetLineId(task, list);
            return row ? ProjectTools::FindChildByName(row, "btn_jz") : nullptr;
        }
        return ProjectTools::FindChildByName(root, typeId == 2 ? "btn_sj" : "btn_jz");
    case 4: return ProjectTools::FindChildByName(root, "btn_sj");
    case 5: return ProjectTools::FindChildByName(root, "btn_sjanquan");
    case 6: return lastRowButton("btn_sj");
    case 8: return lastRowButton("btn_jz");
    default: return nullptr;
    }
}

engine::Transform* TaskConfig::GetLineId(const JailTask& task, engine::Transform* container) {
    if (!container) return nullptr;
    engine::Debug::Log(std::to_string(task.lineNo));
    engine::Debug::Log(std::to_string(container->gameObject()->children().size()) + "子物体数量");
    engine::Transform* found = nullptr;
    for (PlItemGrid* row : container->gameObject()->GetComponentsInChildren<PlItemGrid>(true)) {
        engine::Debug::Log(std::to_string(row->lineNo));
        // Rows count lines from 0 and tasks from 1: the row with lineNo 4 matches a task with
        // lineNo 5.
        if (row->lineNo + 1 == task.lineNo) {
            found = row->transform();
            break;
        }
    }
    // This position holds for every lineNo outside 1 to 10, 0 included. The container is moved
    // even when no row matched.
    float y = 1149.208f;
    if (task.lineNo >= 1 && task.lineNo <= 5)
        y = 29.74f;
    else if (task.lineNo >= 6 && task.lineNo <= 10)
        y = 1215.0f;
    container->setLocalPosition(engine::Vector3(0.0f, y, 0.0f));
    return found;
}

} // namespace prison
