// The task list: rows for the current slots, the close and the task bar's switch.
#include "features/tasks/TaskPanel.h"

#include <nlohmann/json.hpp>

#include "data/economy/PLDataMgr.h"
#include "data/state/GameDataMgr.h"
#include "engine/Log.h"
#include "engine/Template.h"
#include "engine/TemplateProperties.h"
#include "engine/Transform.h"
#include "engine/ui/Binder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "features/tasks/TaskBar.h"
#include "features/tasks/TaskItemGrid.h"
#include "framework/services/AudioMgr.h"
#include "framework/storage/GameGamePlayerPrefsKey.h"
#include "framework/storage/GamePlayerPrefs.h"
#include "ui/MainPanel.h"
#include "ui/UIManager.h"
#include "ui/panels/PanelParts.h"

namespace prison {
namespace {

// An empty reference is skipped, so callers can pass widgets or HUD objects that may be absent.
void Show(const engine::Ref<engine::GameObject>& g, bool on) {
    if (engine::GameObject* o = g.get()) o->SetActive(on);
}

} // namespace

void TaskPanel::ReadTemplateProperties(TaskPanel& c, const nlohmann::json& p, const engine::TemplateContext&) {
    engine::ReadTemplate(p, "TaskItemGrid", c.TaskItemGrid);
}

void TaskPanel::Awake() {
    Instance = engine::Ref<TaskPanel>(this);
    engine::Binder bind(this, "UI/TaskPanel");
    bind.Optional("txt_title", "txt_title", txt_title)
        .Optional("txt_inst", "txt_inst", txt_inst)
        .Optional("txt_switch", "txt_switch", txt_switch)
        .Required("switch_on", "switch_on", switch_on)
        .Required("switch_off", "switch_off", switch_off);
    if (engine::GameObject* view = engine::Binder::FindChild(gameObject(), "ScrollView"))
        scrollContent = engine::Ref<engine::GameObject>(engine::Binder::FindChild(view, "Content"));
    // Without this parent AddRow returns before creating anything, so the panel opens with no rows
    // and this line is the only report.
    if (!scrollContent) engine::Debug::LogError("TaskPanel: no ScrollView/Content for the rows");
    panels::BindButton(this, "UI/TaskPanel", "btn_close", &TaskPanel::OnCloseButtonClicked);
    panels::BindButton(this, "UI/TaskPanel", "btn_switch", &TaskPanel::OnSwitchButtonClicked);
}

void TaskPanel::Start() {
    if (GameDataMgr* data = GameDataMgr::Instance.get()) {
        data->DropIssuedFromUnfinished();
        // Copied because IssueNextTask runs inside the loop on the same data manager; the loop
        // walks the slots as they stood on opening. With slots {5, -1, -1}, task 5 gets a row and
        // IssueNextTask is asked twice, each non-negative answer adding a row.
        const std::vector<int> slots = data->data.curTasks;
        for (const int id : slots) {
            const int shown = id >= 0 ? id : data->IssueNextTask();
            if (shown >= 0) AddRow(shown);
        }
    }
    // With no stored choice the switch starts at 1, which shows the task bar.
    switchOnOff = GamePlayerPrefs::GetInt(GameGamePlayerPrefsKey::TaskBarSwitch, 1);
    SwitchState();
}

void TaskPanel::OnDestroy() {
    // Cleared only while it still points here, so a panel that woke later and took over Instance
    // stays registered.
    if (Instance.get() == this) Instance = {};
    if (PLDataMgr* lines = PLDataMgr::Instance.get()) lines->SavePldataFile();
    if (GameDataMgr* data = GameDataMgr::Instance.get()) data->SaveGamedataFile();
}

void TaskPanel::AddRow(int taskId) {
    engine::GameObject* content = scrollContent.get();
    // Inside this class the plain name TaskItemGrid is the row template member, which is why the
    // component type is written prison::TaskItemGrid below.
    if (!TaskItemGrid || !content) return;
    engine::GameObject* go = TaskItemGrid->Instantiate(content);
    if (!go) return;
    go->transform()->setLocalScale(engine::Vector3{1, 1, 1});
    go->transform()->setLocalPosition(engine::Vector3{});
    if (auto* row = go->GetComponent<prison::TaskItemGrid>())
        row->InitTaskItemGrid(taskId, this);
    else
        engine::Debug::LogError("TaskPanel: the row template has no TaskItemGrid");
}

void TaskPanel::RemoveRow(prison::TaskItemGrid* row) {
    if (row) engine::GameObject::Destroy(row->gameObject());
}

// Compares each filled slot with the rows on screen and appends only what is missing. With slots
// {3, 7, -1} and a row for 3, only 7 gets a new row; existing rows keep their place.
void TaskPanel::MoveToNextTask() {
    const GameDataMgr* data = GameDataMgr::Instance.get();
    engine::GameObject* content = scrollContent.get();
    if (!data || !content) return;
    for (const int id : data->data.curTasks) {
        if (id < 0) continue;
        bool shown = false;
        for (engine::GameObject* c : content->children())
            if (auto* row = c->GetComponent<prison::TaskItemGrid>(); row && !c->isDestroyPending())
                shown = shown || row->jailTask.taskId == id;
        if (!shown) AddRow(id);
    }
}

// Unlike Start, this leaves negative slots empty and issues no new tasks.
void TaskPanel::RedrawRows() {
    if (engine::GameObject* content = scrollContent.get())
        for (engine::GameObject* c : content->children()) engine::GameObject::Destroy(c);
    if (const GameDataMgr* data = GameDataMgr::Instance.get())
        for (const int id : data->data.curTasks)
            if (id >= 0) AddRow(id);
}

void TaskPanel::OnCloseButtonClicked() {
    AudioMgr::getInstance()->PlaySound("btnClicked");
    engine::GameObject::Destroy(gameObject());
    const GameDataMgr* data = GameDataMgr::Instance.get();
    // The comparison is strict: 4 diamonds open nothing, 5 open the guide.
    if (data && data->GetPlayerDiamonds() > kGuideDiamonds)
        if (UIManager* ui = UIManager::Instance.get()) ui->ShowGuidePermanetPanel();
}

void TaskPanel::OnSwitchButtonClicked() {
    AudioMgr::getInstance()->PlaySound("btnClicked");
    // Any stored value other than 1 counts as off, so the first press turns it to 1.
    switchOnOff = switchOnOff == 1 ? 0 : 1;
    GamePlayerPrefs::SetInt(GameGamePlayerPrefsKey::TaskBarSwitch, switchOnOff);
    SwitchState();
}

void TaskPanel::SwitchState() {
    Show(switch_on, switchOnOff == 1);
    Show(switch_off, switchOnOff != 1);
    if (MainPanel* hud = MainPanel::Instance.get()) {
        // The bar must be activated before the refresh, because RefreshShownTaskBar skips a bar
        // that is not active in the hierarchy. Without a HUD only the switch's own faces change.
        Show(hud->TaskBarGo, switchOnOff == 1);
        if (switchOnOff == 1) RefreshShownTaskBar();
    }
}

void TaskPanel::RefreshShownTaskBar() {
    TaskBar* bar = TaskBar::Instance.get();
    if (bar && bar->gameObject()->activeInHierarchy()) bar->RefreshTaskContent();
}

} // namespace prison
