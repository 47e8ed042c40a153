// One row of the gate panel: a built gate with its level, rate, queue and upgrade, or the next slot to build.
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
class Text;
class TemplateContext;
} // namespace engine

namespace prison {

class ButtonExtension;

// On the root of the row template "UI/GateItemGrid"; widgets by child name, bound when created:
// "go_GateLv" ("txt_GateLv"), "go_shengji" ("txt_qf_sudu", and "go_sj" holding the upgrade button
// "btn_sj" with "txt_sj_cost", and "go_sj_complete"), "go_slot_paidui" ("txt_paiduirenshu"),
// "go_jianzao" (the build button "btn_jz" with "txt_jz_cost"), "go_slot_jz", "img_di", and the
// effects "go_lv_sj_circle_light", "go_jz_sj_circle_light", "go_fx_ui_SJ_sz_circle_light".
// Template properties: the per-language sprite arrays "sprs_btn_en", "sprs_btn_dn",
// "sprs_btn_jz_en", "sprs_btn_jz_dn" and the backgrounds "spr_di_nor", "spr_di_se".
class GateItemGrid : public engine::Component {
public:
    static void ReadTemplateProperties(GateItemGrid& g, const nlohmann::json& p, const engine::TemplateContext& ctx);

    // Seconds between a paid build and the gate going up (the ring effect plays meanwhile).
    static constexpr float kBuildDelaySeconds = 0.34f;

    int gateNo = 0;
    int gateLv = 0;  // 0-based, the row's own copy
    double cost = 0; // the price on the row's active button
    bool bBuild = false;
    bool frozen = false; // a paid build is on its way

    engine::Ref<engine::GameObject> go_GateLv, go_shengji, go_sj_complete, go_slot_paidui, go_jianzao, go_slot_jz;
    engine::Ref<engine::Text> txt_GateLv, txt_qf_sudu, txt_sj_cost, txt_paiduirenshu, txt_jz_cost;
    engine::Ref<engine::GameObject> go_BtnSJ, go_jz_Btn;
    engine::Ref<engine::Image> img_di;
    engine::Ref<engine::GameObject> go_lv_sj_circle_light, go_jz_sj_circle_light, go_fx_ui_SJ_sz_circle_light;
    std::vector<std::string> sprs_btn_en, sprs_btn_dn, sprs_btn_jz_en, sprs_btn_jz_dn;
    std::string spr_di_nor, spr_di_se;

    void Awake() override;
    void OnDestroy() override;

    void InitGateItemGrid(int gateNo);
    void RefreshGateState();
    void OnUpgradeLvButtonClicked();
    void OnJianzaoButtonClicked();

    // Builds the paid gate `gateNo` when it is still the next free slot; otherwise (another build
    // took the slot, or six gates stand) gives `paid` back. Runs kBuildDelaySeconds after the
    // payment on the game state's timer, whether or not the row still exists; the row, if it
    // does, unfreezes and refreshes.
    static void BuildANewGate(int gateNo, BigInteger paid, engine::Ref<GateItemGrid> row);

private:
    void RefreshSjBtn();
    void RefreshJzBtn();
    void OnPlayerDollarsChange(const BigInteger& dollars);
    void OnGateWaitPrisonerCountChange(int gate, int count);

    engine::Ref<engine::Button> btnSJ_, btnJz_;
    engine::Ref<engine::Image> imgSJ_, imgJz_;
    EventCenter::Subscriptions subscriptions_;
};

} // namespace prison
