// The jail centre's statistics tab: income per hour, arrival speed, one row per built line with the marks.
#pragma once

#include <memory>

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

class DaItemGrid;

// On the centre's `da_tab`. Widgets by child name "txt_sysudu", "txt_qfsudu"; properties
// "scrollContent" (node path of the row container) and the row templates "daItemGrid",
// "daItemGridSE". The row of line n is the container's child n (lines are built strictly in
// order). Rows are made at the tab's start and per build; the marks follow the economy's events.
class DaCenter : public engine::Component {
public:
    static void ReadTemplateProperties(DaCenter& d, const nlohmann::json& p, const engine::TemplateContext& ctx);

    engine::Ref<engine::Text> txt_sysudu, txt_qfsudu;
    engine::Ref<engine::GameObject> scrollContent;
    std::shared_ptr<const engine::Template> daItemGrid, daItemGridSE;
    int maxProfitLineNo = -1;
    int minProfitLineNo = -1;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The row of line n, or nullptr when the list has none.
    DaItemGrid* Row(int lineNo) const;

private:
    void refreshSpeed();
    void addRow(int lineNo);
    void OnPlayerDollarsPerMinChange(double perMin);
    void OnSpeedChange();
    void OnJailUpgrade(int lv);
    void OnPLMaxProfitLineChange(int lineNo);
    void OnPLMinProfitLineChange(int lineNo);
    void OnPLLineBuild(int lineNo);
    EventCenter::Subscriptions subscriptions_;
};

} // namespace prison
