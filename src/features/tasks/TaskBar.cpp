// The HUD's task strip: the first current task's text and progress, one button that claims or goes to it.
#include "features/tasks/TaskBar.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "data/state/GameDataMgr.h"
#include "data/tasks/TaskConfig.h"
#include "engine/Log.h"
#include "engine/TemplateProperties.h"
#include "engine/ui/Binder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "features/tasks/TaskGoTo.h"
#include "features/tasks/TaskPanel.h"
#include "framework/services/AudioMgr.h"
#include "ui/effects/UIEffect.h"
#include "ui/panels/PanelParts.h"

namespace prison {

// Draws the first current task on the HUD and gives its single button the matching action. Awake
// binds the widgets and subscribes to language changes; Start, that event and a claim all lead to
// RefreshTaskContent, which copies the task into jailTask and rewires the button. The click
// handlers then work from that copy, so what is claimed or opened is the task last drawn.
void TaskBar::ReadTemplateProperties(TaskBar& c, const nlohmann::json& p, const engine::TemplateContext&) {
    engine::ReadProperty(p, "sprs_claim_en", c.sprs_claim_en);
    engine::ReadProperty(p, "sprs_claim_dn", c.sprs_claim_dn);
}

void TaskBar::Awake() {
    Instance = engine::Ref<TaskBar>(this);
    strVenCanGet = tasks::kVenCanGet;
    engine::Binder bind(this, "TaskBarGo");
    bind.Required("txt_des", "txt_des", txt_des)
        .Required("txt_diamond", "txt_diamond", txt_diamond)
        .Required("go_btn_linqu", "go_btn_linqu", go_btn_linqu)
        .Optional("go_lq_circle_light", "go_lq_circle_light", go_lq_circle_light);
    if (engine::GameObject* b = go_btn_linqu.get()) button_ = engine::Ref<engine::Button>(b->GetComponent<engine::Button>());
    subscriptions_.Listen<EventDefine::LanguageSettingChange>(this, &TaskBar::RefreshTaskContent);
}

void TaskBar::OnDestroy() {
    subscriptions_.Clear();
    // Clears the shared reference only while it still points here, so a newer bar that has
    // registered itself in the meantime is kept.
    if (Instance.get() == this) Instance = {};
}

std::string TaskBar::CutLineWord(std::string description) {
    static const std::string word = "Production Line";
    const size_t at = description.find(word);
    if (at != std::string::npos && at > 0) description.erase(at, word.size());
    return description;
}

void TaskBar::RefreshTaskContent() {
    const GameDataMgr* data = GameDataMgr::Instance.get();
    // No game state, an empty task list and an id outside the table all give a null task, and each
    // hides the strip.
    const JailTask* task = data && !data->data.curTasks.empty() ? tasks::TaskById(data->data.curTasks[0]) : nullptr;
    if (!task) {
        gameObject()->SetActive(false);
        return;
    }
    jailTask = *task;
    // lineNo counts from 1 and the description takes an index from 0. Without a description the
    // text is just the progress line.
    const std::string description =
        CutLineWord(TaskConfig::GetTaskDescription(jailTask.taskType, jailTask.targetN, jailTask.lineNo - 1).value_or(""));
    txt_curNum = tasks::ProgressText(jailTask);
    const size_t slash = txt_curNum.find('/');
    // ProgressText puts a slash between two integers in every case, which the split and both
    // conversions rely on. It does not cap each type: type 5 with progress 12 and target 10 gives
    // "13/10", which is shown here as (10/10).
    int done = std::stoi(txt_curNum.substr(0, slash));
    const int target = std::stoi(txt_curNum.substr(slash + 1));
    done = std::min(done, target);
    if (engine::Text* t = txt_des.get())
        t->setText(description + "\n(" + std::to_string(done) + "/" + std::to_string(target) + ")");
    bComplete = tasks::IsComplete(jailTask);
    if (engine::Text* t = txt_diamond.get()) t->setText(bComplete ? std::to_string(jailTask.award) : "");
    engine::Button* button = button_.get();
    if (!button) return;
    if (engine::Image* face = button->gameObject()->GetComponent<engine::Image>())
        face->sprite = panels::LanguageSprite(bComplete ? sprs_claim_en : sprs_claim_dn);
    // Each redraw adds a listener, so the old ones go first; otherwise one press would run the
    // handlers of earlier redraws too, and could both claim and navigate.
    button->RemoveAllListeners();
    engine::Ref<TaskBar> self(this);
    if (bComplete)
        button->AddListener([self] {
            if (TaskBar* bar = self.get()) bar->OnLingquButtonClicked();
        });
    else
        button->AddListener([self] {
            if (TaskBar* bar = self.get()) bar->GotoTaskDetailPanel();
        });
}

void TaskBar::OnLingquButtonClicked() {
    AudioMgr::getInstance()->PlaySound("diamondFetch");
    if (UIEffect* fx = UIEffect::Instance.get()) fx->PlayBombDiamondEffect();
    panels::RestartButtonEffect(go_lq_circle_light.get());
    if (GameDataMgr* data = GameDataMgr::Instance.get()) data->ClaimTaskAward(jailTask.taskId);
    // Redrawn whatever the claim issued: the strip hides only when no task is current.
    RefreshTaskContent();
}

void TaskBar::GotoTaskDetailPanel() { tasks::GoTo(jailTask); }

} // namespace prison
