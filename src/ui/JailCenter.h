// The prison-centre panel: line building, security level and statistics tabs.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "ui/BasePanel.h"

namespace engine {
class TemplateContext;
}

namespace prison {

class FaCenter;
class JaCenter;

// Template "UI/JailCenter", root tagged "JailCenter"; children "btn_close", "content/fa_tab",
// "content/ja_tab" (tagged "JaTab"), "content/da_tab" and the tab buttons "btn_tab_fa",
// "btn_tab_ja", "btn_tab_da". `fa_tab` carries the line-building list, whose rows lie under its
// child "Content_cell"; the security page's upgrade button is "btn_sjanquan". The template shows
// `ja_tab` until a tab is chosen (the security-level tutorial step looks it up at that moment).
// Destroying the centre writes both save files and closes the task pointing hand.
class JailCenter : public BasePanel {
public:
    static void ReadTemplateProperties(JailCenter& c, const nlohmann::json& p, const engine::TemplateContext& ctx);

    static inline engine::Ref<JailCenter> Instance;

    // Hides the red dot of the HUD's line-building icon (nothing without a HUD).
    static void ClearPLBuildRedDot();

    engine::Ref<engine::GameObject> fa_tab;
    engine::Ref<engine::GameObject> ja_tab;
    engine::Ref<engine::GameObject> da_tab;
    int currentTab = -1;

    void Awake() override;
    void OnDestroy() override;

    // 0 line building (clears the HUD's build red dot), 1 security and activities, anything else
    // statistics. The tab already shown does nothing; while the security-level tutorial's office
    // step is up it hands over to the next step instead and switches nothing.
    void OnShowMe(int tabId) override;
    void OnHideMe() override {}

    void OnFaTabButtonClicked();
    void OnJaTabButtonClicked();
    void OnDaTabButtonClicked();
    void OnCloseButtonClicked();

    FaCenter* faCenter() const;
    JaCenter* jaCenter() const;

private:
    void show(engine::GameObject* tab);
};

} // namespace prison
