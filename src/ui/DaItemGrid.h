// A row of the jail centre's statistics tab: one built line's figures and its marks.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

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

// Templates "UI/DaItemGrid" (normal line) and "UI/DaItemGridSE" (special line). Children by name:
// "txt_h_name", "txt_h_sy", "txt_h_xl", "txt_h_num", "Img_pline", the marks "Img_zuigao" and
// "Img_zuidi", the go button "btn_go" with "img_btnGo" and the effect "go_lv_sj_circle_light" two
// levels below it, "go_btngoch". Properties "sprs_zuigao", "sprs_zuidi", "sprs_go". The figures
// are fixed when the row is set up.
class DaItemGrid : public engine::Component {
public:
    static void ReadTemplateProperties(DaItemGrid& r, const nlohmann::json& p, const engine::TemplateContext& ctx);

    static constexpr float kGoDelay = 0.3f;

    int lineNo = 0;
    engine::Ref<engine::Text> txt_h_name, txt_h_sy, txt_h_xl, txt_h_num;
    engine::Ref<engine::Image> Img_pline, Img_zuigao, Img_zuidi, img_btnGo;
    engine::Ref<engine::Button> btn_go;
    engine::Ref<engine::GameObject> go_btngoch, go_lv_sj_circle_light;
    std::vector<std::string> sprs_zuigao, sprs_zuidi, sprs_go;

    void Awake() override;

    void InitDaItemGrid(int line);
    void ShowMaxMark(bool show);
    void ShowMinMark(bool show);
    bool maxMarkShown() const;
    bool minMarkShown() const;

    void OnBtnGoClicked();

private:
    bool bound_ = false;
};

} // namespace prison
