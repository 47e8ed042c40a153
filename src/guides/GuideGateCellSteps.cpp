// The gate and cell steps of the tutorial.
#include "guides/GuideGateCellSteps.h"

#include <nlohmann/json.hpp>

#include "data/state/GameDataMgr.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/ui/Binder.h"
#include "engine/ui/Graphic.h"
#include "framework/events/EventCenter.h"
#include "ui/UIManager.h"
#include "ui/panels/CeilPanel.h"
#include "ui/panels/GateItemGrid.h"
#include "ui/panels/GatePanel.h"

namespace prison {
namespace {

// Leads the tutorial from the gate to the cells in two pairs of steps. The first step of a pair
// frames a place in the scene and points at it; the second lays copies over the opened panel's
// upgrade and close buttons and forwards the taps to that panel's own handlers. The pairs are
// joined by the GuideResumeGate event, and the last close opens the production line step. Both
// framing steps leave bInGuideUIStage raised when they are destroyed.
void setGuideStage(bool on) {
    if (GameDataMgr* data = GameDataMgr::Instance.get()) data->bInGuideUIStage = on;
}

// A null root gives null, so lookups can be nested without a check between them: with no row,
// child(child(row, "go_sj"), "btn_sj") is null as well.
engine::GameObject* child(engine::GameObject* root, std::string_view name) {
    return root ? engine::Binder::FindChild(root, name) : nullptr;
}

} // namespace

// ---- gate ----

void GuideGateUpgrade1::Start() {
    ShowSpeaker();
    setGuideStage(false);
    HoleOverSceneObject(FramedObject("GateTag"));
    TalkThenPoint("GuidePanel2_tips16");
}

void GuideGateUpgrade1::OnDestroy() {
    // Raised again whatever ends the step, so the scene taps opened in Start do not stay open
    // under the panel step.
    setGuideStage(true);
    GuideStep::OnDestroy();
}

void GuideGateUpgrade2::ReadTemplateProperties(GuideGateUpgrade2& g, const nlohmann::json& p,
                                               const engine::TemplateContext&) {
    ReadBuilds(g, p);
}

void GuideGateUpgrade2::Awake() {
    GuideCopyStep::Awake();
    // The shade's Graphic is kept because the close handler makes it transparent while the object
    // lives on.
    if (engine::GameObject* m = mask.get())
        imageMask = engine::Ref<engine::Graphic>(m->GetComponent<engine::Graphic>());
    OnClick("btn_skip", [this] { OnButtonSkipClicked(); });
}

void GuideGateUpgrade2::Start() {
    engine::GameObject* panel = engine::GameObject::FindWithTag("GatePanel");
    gatePanel = engine::Ref<engine::GameObject>(panel);
    GatePanel* gp = panel ? panel->GetComponent<GatePanel>() : nullptr;
    engine::GameObject* row = nullptr;
    // The list's first child is the row to upgrade. A missing panel or an empty list leaves the
    // row null, which ends in the warning below.
    if (gp && gp->scorllContent && !gp->scorllContent->children().empty()) row = gp->scorllContent->children()[0];
    engine::GameObject* sj = child(child(row, "go_sj"), "btn_sj");
    if (!sj) engine::Debug::LogWarning("GuideGateUpgrade2: no gate row to point at");
    Cover(sj, child(panel, "btn_close"));
}

void GuideGateUpgrade2::OnSjButtonClicked() {
    engine::GameObject* row = nullptr;
    if (engine::GameObject* sj = lo_btn_sj.get())
        for (engine::GameObject* g = sj; g && !row; g = g->parent())
            if (g->GetComponent<GateItemGrid>()) row = g;
    if (GateItemGrid* grid = row ? row->GetComponent<GateItemGrid>() : nullptr) grid->OnUpgradeLvButtonClicked();
    SwitchToClose();
}

void GuideGateUpgrade2::OnCloseButtonClosed() {
    StopHands();
    PlayClick();
    if (GatePanel* gp = gatePanel ? gatePanel->GetComponent<GatePanel>() : nullptr) gp->OnCloseButtonClicked();
    EventCenter::Send<EventDefine::GuideResumeGate>();
    // The object is emptied, not destroyed: GuideCeilUpgrade1 finds it later by its tag and
    // removes it.
    if (engine::Graphic* m = imageMask.get()) m->setAlpha(0.0f);
    if (engine::GameObject* box = content.get()) box->SetActive(false);
}

void GuideGateUpgrade2::OnButtonSkipClicked() {
    StopHands();
    PlayClick();
    if (UIManager* ui = UIManager::Instance.get()) ui->SkipNewUserGuide();
    engine::GameObject::Destroy(gameObject());
}

// ---- cells ----

void GuideCeilUpgrade1::Start() {
    // Finding nothing under the tag only means there is nothing to remove.
    if (engine::GameObject* gateStep = engine::GameObject::FindWithTag("GuideGateUpgrade2"))
        engine::GameObject::Destroy(gateStep);
    ShowSpeaker();
    engine::Ref<engine::GameObject> cells(FramedObject("CellTag"));
    Fly({FramingPoint(kCameraPoint, cells.get()), 1.2f, false, true},
        [this, cells] { HoleOverSceneObject(cells.get()); });
    TalkThenPoint("GuidePanel2_tips14");
}

void GuideCeilUpgrade1::OnDestroy() {
    setGuideStage(true);
    GuideStep::OnDestroy();
}

void GuideCeilUpgrade2::ReadTemplateProperties(GuideCeilUpgrade2& g, const nlohmann::json& p,
                                               const engine::TemplateContext&) {
    ReadBuilds(g, p);
}

void GuideCeilUpgrade2::Start() {
    engine::GameObject* panel = engine::GameObject::FindWithTag("CeilPanel");
    ceilPanel = engine::Ref<engine::GameObject>(panel);
    // There is no list of rows here: the upgrade button is looked up below the panel's child
    // "Ceil".
    Cover(child(child(panel, "Ceil"), "btn_sj"), child(panel, "btn_close"));
}

void GuideCeilUpgrade2::OnSjButtonClicked() {
    if (CeilPanel* cp = ceilPanel ? ceilPanel->GetComponent<CeilPanel>() : nullptr) cp->OnLvUpgradeButtonClicked();
    // Runs even when the panel is gone, so the step does not depend on the upgrade having been
    // asked for.
    SwitchToClose();
}

void GuideCeilUpgrade2::OnCloseButtonClosed() {
    StopHands();
    PlayClick();
    // The next step opens while this one and the cell panel still exist, so the tutorial hands
    // over without a gap.
    if (UIManager* ui = UIManager::Instance.get())
        ui->ShowPanelSync("Guide/GuidePLineBuild", E_UI_Layer::System, false);
    if (CeilPanel* cp = ceilPanel ? ceilPanel->GetComponent<CeilPanel>() : nullptr) cp->OnCloseButtonClicked();
    engine::GameObject::Destroy(gameObject());
}

} // namespace prison
