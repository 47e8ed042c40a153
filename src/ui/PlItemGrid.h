// A row of the jail centre's line-building list.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "data/economy/PLDataMgr.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace engine {
class Button;
class Image;
class Text;
class TemplateContext;
} // namespace engine

namespace prison {

class FaCenter;
class InterFaceClick;

// Templates "UI/PlItemGrid" (normal line) and "UI/PlItemGridSE" (special line). The row object is
// a button (opens the built line's panel); children by name: "txt_plname", "txt_cost", "plIcon",
// the build button "btn_jz" (with its InterFaceClick, effect "go_lv_sj_circle_light" two levels
// below it), "btn_go" with "img_btnGo" (effect "go_pline_circle_light"), "img_complete",
// "tipConstruct", "tipBuild" and "hand". Properties: "sprs_btn_en", "sprs_btn_dn", "sprs_btn_go"
// (one sprite name per UI language). Carries the economy line number (0..10) of its line.
class PlItemGrid : public engine::Component {
public:
    static void ReadTemplateProperties(PlItemGrid& r, const nlohmann::json& p, const engine::TemplateContext& ctx);

    static constexpr float kBuildDelay = 0.34f; // the build follows the press's ring effect
    static constexpr float kGoDelay = 0.3f;

    int lineNo = 0;
    double buildCost = 0.0;
    bool frozen = false; // a build is pending
    engine::Ref<FaCenter> owner;

    engine::Ref<engine::Text> txt_plname, txt_cost;
    engine::Ref<engine::Image> plIcon, img_btnGo;
    engine::Ref<engine::Button> btn_jz, btn_go, rowButton;
    engine::Ref<InterFaceClick> jzClick;
    engine::Ref<engine::GameObject> img_complete, tipConstruct, tipBuild, hand;
    engine::Ref<engine::GameObject> go_lv_sj_circle_light, go_pline_circle_light;
    std::vector<std::string> sprs_btn_en, sprs_btn_dn, sprs_btn_go;

    void Awake() override;

    void InitPlItemGrid(int line, E_PL_STATE sta);
    void PlItemGridStateChange(E_PL_STATE sta);

    void OnBuildPLButtonClicked();
    void OnBtnGoClicked();
    void OnPLItemClicked();

    void DoStartLine2BuildGuide();
    void DoEndLine2BuildGuide();

private:
    void OnPlBuild();
    void GotoPLDetailPanel();
    static void unlockGuard(int line);
    bool bound_ = false;
};

} // namespace prison
