// A task row: drawn from the live state by type, claimed through the game state after the ring effect.
#include "features/tasks/TaskItemGrid.h"

#include <nlohmann/json.hpp>

#include "data/state/GameDataMgr.h"
#include "data/tasks/TaskConfig.h"
#include "engine/Log.h"
#include "engine/TemplateProperties.h"
#include "engine/ui/Binder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "features/tasks/TaskGoTo.h"
#include "features/tasks/TaskPanel.h"
#include "framework/services/AudioMgr.h"
#include "ui/effects/UIEffect.h"
#include "ui/panels/PanelParts.h"

namespace prison {
namespace {

// Draws one task as a list row and carries out its claim and go-to buttons. Awake binds the
// widgets and listeners, and InitTaskItemGrid then copies the task and paints the row, so it needs
// the bound widgets. Both buttons first play their effect and act after a delay, except for type
// 7, which goes at once. A claim is decided by the game state when the delay ends, and the row
// then tells the owning panel to redraw or to drop it.
constexpr engine::Color kTitleUnfinished{104 / 255.0f, 61 / 255.0f, 45 / 255.0f, 1};
constexpr engine::Color kDescriptionUnfinished{141 / 255.0f, 94 / 255.0f, 78 / 255.0f, 1};

// This and the two helpers below skip an unbound widget, so a row with missing parts still draws
// the rest.
void SetText(const engine::Ref<engine::Text>& t, const std::string& s) {
    if (engine::Text* text = t.get()) text->setText(s);
}
void SetColor(const engine::Ref<engine::Text>& t, engine::Color c) {
    if (engine::Text* text = t.get()) text->color = c;
}
void Show(const engine::Ref<engine::GameObject>& g, bool on) {
    if (engine::GameObject* o = g.get()) o->SetActive(on);
}

// The bar of an unfinished row by type; a complete row's bar is full.
void DrawSlider(engine::Slider* s, const JailTask& t, int p, bool complete) {
    if (!s) return;
    if (complete) {
        s->setValue(1.0f);
        return;
    }
    // The maximum is set first, so that the new value is not measured against the range of the
    // previous one.
    const auto set = [s](int max, int value) {
        s->maxValue = static_cast<float>(max);
        s->setValue(static_cast<float>(value));
    };
    const int n = t.targetN;
    switch (t.taskType) {
    case 2:
        // Both numbers are shifted, so the bar still fills when the shown level p + 1 reaches n.
        // With n 10 and p 4 the bar stands at 7 of 12 while the text reads 5/10; with p 9 it is 12
        // of 12.
        if (p >= 0) set(n + 2, p + 3);
        break;
    case 4:
        // Small targets use the plain ratio: n 15 with p 4 gives 5 of 15. From 16 on both sides
        // grow by two, so n 16 with p 4 gives 7 of 18.
        if (n < 16)
            set(n, p + 1);
        else
            set(n + 2, p + 3);
        break;
    case 5: set(n, p); break;
    case 3:
    case 6:
    case 8:
        // Zero progress sets neither maximum nor value; the bar stays as it was.
        if (p != 0) set(n, p);
        break;
    case 7:
    case 9:
        if (p != 0) {
            // Shifting both sides by three lifts low progress on long bars and keeps the end
            // point: n 20 with p 1 gives 4 of 23, and p 20 gives 23 of 23.
            if (n < 16)
                set(n, p);
            else
                set(n + 3, p + 3);
        }
        break;
    default: break;
    }
}

} // namespace

void TaskItemGrid::ReadTemplateProperties(TaskItemGrid& c, const nlohmann::json& p, const engine::TemplateContext&) {
    engine::ReadProperty(p, "spr_icon_complete", c.spr_icon_complete);
    engine::ReadProperty(p, "spr_icon_incomplete", c.spr_icon_incomplete);
    engine::ReadProperty(p, "spr_di_se", c.spr_di_se);
    engine::ReadProperty(p, "sprs_claim_en", c.sprs_claim_en);
    engine::ReadProperty(p, "sprs_claim_dn", c.sprs_claim_dn);
    engine::ReadProperty(p, "sprs_go", c.sprs_go);
}

void TaskItemGrid::Awake() {
    strVenCanGet = tasks::kVenCanGet;
    engine::Binder bind(this, "UI/TaskItemGrid");
    bind.Required("icon", "icon", icon)
        .Required("slider", "slider", slider)
        .Required("txt_curNum", "txt_curNum", txt_curNum)
        .Required("txt_award", "txt_award", txt_award)
        .Required("txt_title", "txt_title", txt_title)
        .Required("txt_description", "txt_description", txt_description)
        .Required("txt_reward", "txt_reward", txt_reward)
        .Required("img_di", "img_di", img_di)
        .Required("img_go", "img_go", img_go)
        .Required("go_btn_linqu", "go_btn_linqu", go_btn_linqu)
        .Required("go_btngo", "go_btngo", go_btngo)
        .Optional("go_lq_circle_light", "go_lq_circle_light", go_lq_circle_light)
        .Optional("go_pline_circle_light", "go_pline_circle_light", go_pline_circle_light);
    engine::Ref<TaskItemGrid> self(this);
    if (engine::GameObject* b = go_btn_linqu.get()) {
        claimButton_ = engine::Ref<engine::Button>(b->GetComponent<engine::Button>());
        // The listener's handle is kept so that OnDestroy can remove exactly this one from the
        // button.
        if (engine::Button* button = claimButton_.get())
            claimListener_ = button->AddListener([self] {
                if (TaskItemGrid* row = self.get()) row->OnLingquButtonClicked();
            });
    }
    if (engine::GameObject* b = go_btngo.get()) {
        goButton_ = engine::Ref<engine::Button>(b->GetComponent<engine::Button>());
        if (engine::Button* button = goButton_.get())
            button->AddListener([self] {
                if (TaskItemGrid* row = self.get()) row->OnBtnGoClicked();
            });
    }
}

void TaskItemGrid::OnDestroy() {
    if (engine::Button* b = claimButton_.get()) b->RemoveListener(claimListener_);
}

// Takes over the owner first, then the task. An unknown id is logged and leaves the row's texts
// and jailTask as they were. The task is copied, so later clicks don't depend on the table entry.
void TaskItemGrid::InitTaskItemGrid(int taskID, TaskPanel* owner) {
    panel = engine::Ref<TaskPanel>(owner);
    const JailTask* task = tasks::TaskById(taskID);
    if (!task) {
        engine::Debug::LogError("TaskItemGrid: no task " + std::to_string(taskID));
        return;
    }
    jailTask = *task;
    SetText(txt_title, TaskConfig::GetTaskTitle(jailTask.taskType));
    SetText(txt_description, TaskConfig::GetTaskDescription(jailTask.taskType, jailTask.targetN, jailTask.lineNo - 1)
                                 .value_or(""));
    SetText(txt_award, std::to_string(jailTask.award));
    SetText(txt_curNum, tasks::ProgressText(jailTask));
    bComplete = tasks::IsComplete(jailTask);
    const GameDataMgr* data = GameDataMgr::Instance.get();
    DrawSlider(slider.get(), jailTask, data ? data->GetTaskProgress(jailTask) : 0, bComplete);
    engine::Image* claimFace = go_btn_linqu ? go_btn_linqu->GetComponent<engine::Image>() : nullptr;
    panels::SetPurchaseButton(claimButton_.get(), claimFace, sprs_claim_en, sprs_claim_dn, bComplete);
    Show(go_btngo, !bComplete);
    if (engine::Image* i = icon.get()) i->sprite = bComplete ? spr_icon_complete : spr_icon_incomplete;
    // Only an unfinished row is recoloured; a complete one keeps the background and text colours
    // it already has.
    if (!bComplete) {
        if (engine::Image* di = img_di.get()) di->sprite = spr_di_se;
        SetColor(txt_title, kTitleUnfinished);
        SetColor(txt_reward, kTitleUnfinished);
        SetColor(txt_description, kDescriptionUnfinished);
    }
    if (engine::Image* go = img_go.get()) go->sprite = panels::LanguageSprite(sprs_go);
}

void TaskItemGrid::OnLingquButtonClicked() {
    // Blocks further presses during the delay, which would otherwise queue a second claim and
    // replay the effects. Claim lifts the block on both of its ways out.
    if (frozen) return;
    frozen = true;
    AudioMgr::getInstance()->PlaySound("diamondFetch");
    if (UIEffect* fx = UIEffect::Instance.get()) fx->PlayBombDiamondEffect();
    panels::RestartButtonEffect(go_lq_circle_light.get());
    Invoke([self = engine::Ref<TaskItemGrid>(this)] {
        if (TaskItemGrid* row = self.get()) row->Claim();
    }, kClaimDelay);
}

void TaskItemGrid::Claim() {
    GameDataMgr* data = GameDataMgr::Instance.get();
    TaskPanel* list = panel.get();
    // Stays -1 unless the claim reports a follow-up task, so 0 is a valid id and the test below is
    // >= 0.
    int issued = -1;
    // The game state refuses a task that is no longer current (the bar may have claimed it in
    // the meantime): nothing is paid, and the list shows what is current.
    if (!data || !data->ClaimTaskAward(jailTask.taskId, &issued)) {
        frozen = false;
        if (list) list->RedrawRows();
        return;
    }
    if (list) {
        // The list moves on only when a new task was issued, and does so while this row is still
        // in it; the row is removed afterwards in either case.
        if (issued >= 0) list->MoveToNextTask();
        list->RemoveRow(this);
    }
    frozen = false;
    // The HUD strip draws from the same current tasks, so it has to be refreshed after a
    // successful claim.
    TaskPanel::RefreshShownTaskBar();
}

void TaskItemGrid::OnBtnGoClicked() {
    // Collecting earnings opens no panel, so this type skips the click sound, the ring effect and
    // the delay.
    if (jailTask.taskType == 7) {
        GoTo();
        return;
    }
    AudioMgr::getInstance()->PlaySound("btnClicked");
    panels::RestartButtonEffect(go_pline_circle_light.get());
    Invoke([self = engine::Ref<TaskItemGrid>(this)] {
        if (TaskItemGrid* row = self.get()) row->GoTo();
    }, kGoToDelay);
}

void TaskItemGrid::GoTo() {
    // Held in a local copy because the callback may close the panel, and the code after the call
    // must not depend on this row's own field.
    engine::Ref<TaskPanel> list = panel;
    const tasks::GoToResult r = tasks::GoTo(jailTask, [list] {
        if (TaskPanel* p = list.get()) p->OnCloseButtonClicked();
    });
    // After a camera move the callback has already closed the list, and with no machine to visit
    // it stays open; in the other two cases it is removed here.
    if (r == tasks::GoToResult::Opened || r == tasks::GoToResult::Nothing)
        if (TaskPanel* p = list.get()) engine::GameObject::Destroy(p->gameObject());
}

} // namespace prison
