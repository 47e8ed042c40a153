// The gate panel "GatePanel": the admission fee, the arrival speed and one row per gate plus the next slot to build.
#pragma once

#include <memory>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "framework/events/EventCenter.h"

namespace engine {
class Template;
class Text;
class TemplateContext;
} // namespace engine

namespace prison {

class GateItemGrid;

// On the root of "UI/GatePanel" (tag "GatePanel", Mid layer). Widgets by child name: "txt_ruyufei",
// "txt_qfsudu", the close button "btn_close", and "ScrollView" holding the row container
// "Content". Template property "GateItemGrid": the row template ("UI/GateItemGrid").
// The rows fill in at start, or at once through Init (the task shortcut scrolls and points at
// the last row's "btn_sj" right after it).
class GatePanel : public engine::Component {
public:
    static void ReadTemplateProperties(GatePanel& g, const nlohmann::json& p, const engine::TemplateContext& ctx);

    static constexpr int maxGateNum = 6; // the most gates a prison can have

    engine::Ref<engine::Text> txt_ruyufei, txt_qfsudu;
    engine::Ref<engine::GameObject> scorllContent;
    std::shared_ptr<const engine::Template> GateItemGrid;
    bool isInit = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void Init();
    void OnCloseButtonClicked();

    // The rows in the order they were made.
    std::vector<prison::GateItemGrid*> rows() const;

private:
    void Fill();
    void AddRow(int gateNo);
    void OnGateBuild(int gateNo);

    EventCenter::Subscriptions subscriptions_;
};

} // namespace prison
