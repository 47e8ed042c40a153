// The task list "UI/TaskPanel": a row per current task, the task bar's switch.
#pragma once

#include <memory>

#include <nlohmann/json_fwd.hpp>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace engine {
class Template;
class Text;
class TemplateContext;
} // namespace engine

namespace prison {

class TaskItemGrid;

// On the root of "UI/TaskPanel" (Mid layer). Widgets by child name: the rows' parent "Content"
// (under "ScrollView"), "txt_title", "txt_inst", "txt_switch", "switch_on", "switch_off", the
// buttons "btn_close" and "btn_switch". Template property "TaskItemGrid": the row template.
class TaskPanel : public engine::Component {
public:
    static void ReadTemplateProperties(TaskPanel& c, const nlohmann::json& p, const engine::TemplateContext& ctx);
    // Diamonds above which closing the list opens the permanent-effect guide.
    static constexpr int kGuideDiamonds = 4;

    static inline engine::Ref<TaskPanel> Instance;

    std::shared_ptr<const engine::Template> TaskItemGrid;
    engine::Ref<engine::GameObject> scrollContent;
    engine::Ref<engine::Text> txt_title, txt_inst, txt_switch;
    engine::Ref<engine::GameObject> switch_on, switch_off;
    int switchOnOff = 1;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // A row for every current task that has none yet (the one just issued).
    void MoveToNextTask();
    void OnCloseButtonClicked();
    void OnSwitchButtonClicked();
    // Applies switchOnOff: the switch's face and the HUD's task bar.
    void SwitchState();

    // Rows: one appended for a task; one taken away; all drawn again from the current slots.
    void AddRow(int taskId);
    void RemoveRow(prison::TaskItemGrid* row);
    void RedrawRows();
    // The task bar redrawn when it exists and is shown.
    static void RefreshShownTaskBar();
};

} // namespace prison
