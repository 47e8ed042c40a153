// The task strip on the HUD's "TaskBarGo": the first current task, claimed or gone to with one button.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "data/tasks/JailTask.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "framework/events/EventCenter.h"
#include "ui/TaskBarPort.h"

namespace engine {
class Button;
class Text;
class TemplateContext;
} // namespace engine

namespace prison {

// Widgets by child name: "txt_des", "txt_diamond", the button "go_btn_linqu" with its ring
// "go_lq_circle_light", and "bg" (the strip's background, which the tutorial points at).
// Template properties: the per-language arrays "sprs_claim_en" and "sprs_claim_dn".
class TaskBar : public engine::Component, public TaskBarPort {
public:
    static void ReadTemplateProperties(TaskBar& c, const nlohmann::json& p, const engine::TemplateContext& ctx);

    static inline engine::Ref<TaskBar> Instance;

    JailTask jailTask;
    bool bComplete = false;
    engine::Ref<engine::Text> txt_des, txt_diamond;
    engine::Ref<engine::GameObject> go_btn_linqu, go_lq_circle_light;
    std::vector<std::string> sprs_claim_en, sprs_claim_dn;
    std::string txt_curNum;
    std::string strVenCanGet;

    void Awake() override;
    void Start() override { RefreshTaskContent(); }
    void OnDestroy() override;

    void RefreshTaskContent() override;
    // Claims the bar's task at once.
    void OnLingquButtonClicked();
    void GotoTaskDetailPanel();

    // The bar's text for a description: the first "Production Line" cut out unless it starts the text.
    static std::string CutLineWord(std::string description);

private:
    engine::Ref<engine::Button> button_;
    EventCenter::Subscriptions subscriptions_;
};

} // namespace prison
