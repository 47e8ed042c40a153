// The gate panel: filling, the next slot after a build, closing.
#include "ui/panels/GatePanel.h"

#include <nlohmann/json.hpp>

#include "data/state/GameDataMgr.h"
#include "engine/Log.h"
#include "engine/Template.h"
#include "engine/TemplateProperties.h"
#include "engine/Transform.h"
#include "engine/ui/Binder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/text/BigData.h"
#include "framework/text/Localization.h"
#include "ui/panels/GateItemGrid.h"
#include "ui/panels/PanelParts.h"

namespace prison {

// Shows the admission fee and arrival speed, then lists one row for each built gate and one more
// for the next slot. Awake binds the widgets and subscribes to GateBuild. The rows come from
// Start, or earlier from Init, both through Fill and AddRow. Each later GateBuild event refreshes
// the slot rows that the gate count has passed and appends the next slot until maxGateNum is
// reached. OnDestroy ends the subscription that Awake began.
void GatePanel::ReadTemplateProperties(GatePanel& g, const nlohmann::json& p, const engine::TemplateContext&) {
    engine::ReadTemplate(p, "GateItemGrid", g.GateItemGrid);
}

void GatePanel::Awake() {
    engine::Ref<engine::Button> close;
    engine::Binder bind(this, "UI/GatePanel");
    bind.Required("txt_ruyufei", "txt_ruyufei", txt_ruyufei)
        .Required("txt_qfsudu", "txt_qfsudu", txt_qfsudu)
        .Required("btn_close", "btn_close", close);
    // Content is looked up below ScrollView rather than below the panel, so a child of the same
    // name elsewhere in the panel is not taken.
    if (engine::GameObject* view = engine::Binder::FindChild(gameObject(), "ScrollView"))
        scorllContent = engine::Ref<engine::GameObject>(engine::Binder::FindChild(view, "Content"));
    if (!scorllContent) engine::Debug::LogError("GatePanel: no ScrollView/Content for the rows");
    // The listener holds a Ref instead of the bare pointer, so a click that arrives after the
    // panel is gone finds null and does nothing.
    engine::Ref<GatePanel> self(this);
    if (engine::Button* b = close.get())
        b->AddListener([self] {
            if (GatePanel* panel = self.get()) panel->OnCloseButtonClicked();
        });
    subscriptions_.Listen<EventDefine::GateBuild>(this, &GatePanel::OnGateBuild);
}

void GatePanel::Start() {
    // When Init has already filled the panel, a second Fill here would add every row twice.
    if (isInit) return;
    panels::ShowBanner();
    Fill();
}

void GatePanel::Init() {
    if (isInit) return;
    Fill();
    isInit = true;
}

void GatePanel::OnDestroy() {
    subscriptions_.Clear();
    panels::CloseTaskHand();
}

void GatePanel::Fill() {
    // This runs before the game state is checked, so the guides are handled even when no rows can
    // be made. GuideGateCrowed is removed only when there was no GuideGateUpgrade1 step to hand
    // over.
    if (!panels::HandOverGuide("GuideGateUpgrade1", "Guide/GuideGateUpgrade2")) panels::RemoveGuide("GuideGateCrowed");
    GameDataMgr* data = GameDataMgr::Instance.get();
    if (!data) return;
    if (engine::Text* fee = txt_ruyufei.get())
        fee->setText(BigData::FormatBigInteger(BigInteger::FromDouble(data->GetImprisonmentProfit()), true) + "$");
    if (engine::Text* speed = txt_qfsudu.get())
        speed->setText(std::to_string(data->GetPrisonerComeInSpeed(true)) + Localization::Get("BuildPanel_name13"));
    const int n = data->GetNumOfGates();
    // Rows are numbered from 0, so n is the number of the first unbuilt gate. With 2 gates, rows 0
    // and 1 are built and row 2 is the slot; with 6 no slot is added.
    for (int gate = 0; gate < n; ++gate) AddRow(gate);
    if (n < maxGateNum) AddRow(n);
}

void GatePanel::AddRow(int gateNo) {
    engine::GameObject* content = scorllContent.get();
    if (!GateItemGrid || !content) return;
    engine::GameObject* go = GateItemGrid->Instantiate(content);
    if (!go) return;
    go->transform()->setLocalScale(engine::Vector3{1, 1, 1});
    go->transform()->setLocalPosition(engine::Vector3{});
    // The prison:: qualifier is needed because the member GateItemGrid, the row template, hides
    // the class of the same name in here.
    if (auto* row = go->GetComponent<prison::GateItemGrid>())
        row->InitGateItemGrid(gateNo);
    else
        engine::Debug::LogError("GatePanel: the row template has no GateItemGrid");
}

std::vector<prison::GateItemGrid*> GatePanel::rows() const {
    std::vector<prison::GateItemGrid*> out;
    if (engine::GameObject* content = scorllContent.get())
        for (engine::GameObject* c : content->children())
            if (auto* row = c->GetComponent<prison::GateItemGrid>()) out.push_back(row);
    return out;
}

void GatePanel::OnGateBuild(int /*gateNo*/) {
    GameDataMgr* data = GameDataMgr::Instance.get();
    if (!data) return;
    // Every slot row now below the count shows its gate: with two panels open, the other
    // panel's slot for this gate turns too instead of offering it again.
    for (prison::GateItemGrid* row : rows())
        if (!row->bBuild && row->gateNo < data->GetNumOfGates()) row->RefreshGateState();
    // The count must already include the new gate when the event arrives. Going from 2 to 3 gates
    // refreshes row 2 above and appends row 3 as the new slot.
    const int n = data->GetNumOfGates();
    if (n < maxGateNum) AddRow(n);
}

void GatePanel::OnCloseButtonClicked() { panels::ClosePanel(this); }

} // namespace prison
