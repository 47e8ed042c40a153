// One row of the task list: a current task's title, progress and award, with claim and go-to buttons.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "data/tasks/JailTask.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace engine {
class Button;
class Image;
class Slider;
class Text;
class TemplateContext;
} // namespace engine

namespace prison {

class TaskPanel;

// On the root of "UI/TaskItemGrid". Widgets by child name: "icon", "slider", "txt_curNum",
// "txt_award", "txt_title", "txt_description", "txt_reward", "img_di", "img_go" (the go-to
// button's face), "go_btn_linqu", "go_btngo", "go_lq_circle_light", "go_pline_circle_light".
// Template properties: "spr_icon_complete", "spr_icon_incomplete", "spr_di_se" and the
// per-language arrays "sprs_claim_en", "sprs_claim_dn", "sprs_go".
class TaskItemGrid : public engine::Component {
public:
    static void ReadTemplateProperties(TaskItemGrid& c, const nlohmann::json& p, const engine::TemplateContext& ctx);
    static constexpr float kClaimDelay = 0.34f;
    static constexpr float kGoToDelay = 0.3f;

    JailTask jailTask;
    engine::Ref<TaskPanel> panel;
    bool bComplete = false;
    bool frozen = false;
    engine::Ref<engine::Image> icon, img_di, img_go;
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Text> txt_curNum, txt_award, txt_title, txt_description, txt_reward;
    engine::Ref<engine::GameObject> go_btn_linqu, go_btngo, go_lq_circle_light, go_pline_circle_light;
    std::string spr_icon_complete, spr_icon_incomplete, spr_di_se;
    std::vector<std::string> sprs_claim_en, sprs_claim_dn, sprs_go;
    std::string strVenCanGet;

    void Awake() override;
    void OnDestroy() override;

    void InitTaskItemGrid(int taskID, TaskPanel* owner);
    // Claims the row's task 0.34 s after the press; a press during that time is ignored.
    void OnLingquButtonClicked();
    void OnBtnGoClicked();

private:
    void Claim();
    void GoTo();

    engine::Ref<engine::Button> claimButton_, goButton_;
    size_t claimListener_ = 0;
};

} // namespace prison
