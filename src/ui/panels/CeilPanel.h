// The cell-block panel "CeilPanel": the cell level, housed prisoners against capacity, the next level's price.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "framework/events/EventCenter.h"
#include "framework/text/BigInteger.h"

namespace engine {
class Button;
class Image;
class Slider;
class Text;
class TemplateContext;
} // namespace engine

namespace prison {

// On the root of "UI/CeilPanel" (tag "CeilPanel", Mid layer). Widgets by child name: "slider_lv",
// "txt_ceilLv", "txt_slotCeiLv", "txt_renshu", "txt_costLv", the upgrade button "btn_sj" under
// "Ceil", "go_sj_complete", the crowding tip "Tip" (its child "Text"), the effects
// "go_lv_sj_circle_light" and "go_fx_ui_SJ_circle_glow", the close button "btn_close".
// Template properties: the per-language sprite arrays "sprs_btn_en" and "sprs_btn_dn".
class CeilPanel : public engine::Component {
public:
    static void ReadTemplateProperties(CeilPanel& c, const nlohmann::json& p, const engine::TemplateContext& ctx);

    static constexpr int kShownLevels = 32; // the "/32" of the level text

    engine::Ref<engine::Slider> slider_lv;
    engine::Ref<engine::Text> txt_ceilLv, txt_slotCeiLv, txt_renshu, txt_costLv;
    engine::Ref<engine::GameObject> go_btnsj, go_sj_complete, Tip;
    engine::Ref<engine::GameObject> go_lv_sj_circle_light, go_fx_ui_SJ_circle_glow;
    std::vector<std::string> sprs_btn_en, sprs_btn_dn;
    double costLv = 0;
    int maxRs = 0;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Raises the cell level by one when the wallet covers the price and the top is not reached;
    // the tutorial's copy of the button calls it directly, so it checks both itself.
    void OnLvUpgradeButtonClicked();
    void OnCloseButtonClicked();
    void RefreshPanel();

private:
    void RefreshBtnSj();
    void ShowOccupancy();
    void OnPlayerDollarsChange(const BigInteger& dollars);
    void OnCellPrisonerCountChange(int count);
    void OnPrisonerLineUpThanCount(int reason);
    void OnPrisonerLineUpNotThanCount();

    engine::Ref<engine::Button> btnSj_, close_;
    engine::Ref<engine::Image> imgSj_;
    EventCenter::Subscriptions subscriptions_;
};

} // namespace prison
