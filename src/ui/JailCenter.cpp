// The jail centre: tab choice, tab buttons, closing and what its destruction saves.
#include "ui/JailCenter.h"

#include "ads/MyMetaVelm.h"
#include "data/economy/PLDataMgr.h"
#include "data/state/GameDataMgr.h"
#include "engine/TemplateProperties.h"
#include "engine/ui/Binder.h"
#include "engine/ui/Button.h"
#include "framework/services/AudioMgr.h"
#include "ui/FaCenter.h"
#include "ui/JaCenter.h"
#include "ui/MainPanel.h"
#include "ui/UIManager.h"
#include "ui/panels/PanelParts.h"

namespace prison {

// Runs the jail centre panel: it shows one of three tabs at a time and keeps the tabs' hints, the
// banner and the saved data in step with that. Awake publishes the instance and wires the buttons.
// A tab button ends the hints of the other tabs and goes through OnShowMe, which switches the tab
// objects and records currentTab. Closing ends the hints before the panel is destroyed, and
// OnDestroy has both data managers write their files.
void JailCenter::ReadTemplateProperties(JailCenter& c, const nlohmann::json& p, const engine::TemplateContext& ctx) {
    engine::ReadNodeRef(p, "fa_tab", ctx, c.fa_tab);
    engine::ReadNodeRef(p, "ja_tab", ctx, c.ja_tab);
    engine::ReadNodeRef(p, "da_tab", ctx, c.da_tab);
}

void JailCenter::Awake() {
    Instance = engine::Ref<JailCenter>(this);
    engine::Binder bind(this, "UI/JailCenter");
    engine::Ref<engine::Button> fa, ja, da, close;
    bind.Optional("btn_tab_fa", "btn_tab_fa", fa)
        .Optional("btn_tab_ja", "btn_tab_ja", ja)
        .Optional("btn_tab_da", "btn_tab_da", da)
        .Optional("btn_close", "btn_close", close);
    // The handlers are called through this reference, looked up at each tap, so a tap after the
    // centre is gone does nothing.
    const engine::Ref<JailCenter> self(this);
    const std::pair<engine::Ref<engine::Button>*, void (JailCenter::*)()> actions[] = {
        {&fa, &JailCenter::OnFaTabButtonClicked},
        {&ja, &JailCenter::OnJaTabButtonClicked},
        {&da, &JailCenter::OnDaTabButtonClicked},
        {&close, &JailCenter::OnCloseButtonClicked}};
    for (const auto& [button, action] : actions)
        if (engine::Button* b = button->get())
            b->AddListener([self, action = action] {
                if (JailCenter* c = self.get()) (c->*action)();
            });
}

void JailCenter::OnDestroy() {
    // Cleared only if it still names this object, so a centre created before the old one is
    // destroyed keeps its place.
    if (Instance.get() == this) Instance.reset();
    if (PLDataMgr* lines = PLDataMgr::Instance.get()) lines->SavePldataFile();
    if (GameDataMgr* data = GameDataMgr::Instance.get()) data->SaveGamedataFile();
    panels::CloseTaskHand();
}

void JailCenter::ClearPLBuildRedDot() {
    if (MainPanel* hud = MainPanel::Instance.get()) MainPanel::TagHongDian(hud->PLBuildIcon, false);
}

FaCenter* JailCenter::faCenter() const { return fa_tab ? fa_tab->GetComponent<FaCenter>() : nullptr; }
JaCenter* JailCenter::jaCenter() const { return ja_tab ? ja_tab->GetComponent<JaCenter>() : nullptr; }

void JailCenter::show(engine::GameObject* tab) {
    // One pass turns the chosen tab on and the others off; a null `tab` hides all three.
    for (const auto* t : {&fa_tab, &ja_tab, &da_tab})
        if (engine::GameObject* g = t->get()) g->SetActive(g == tab);
}

void JailCenter::OnShowMe(int tabId) {
    BasePanel::OnShowMe(tabId);
    if (tabId == currentTab) return;
    // The security-level tutorial's office step hands over to its next step.
    if (panels::HandOverGuide("GuideSafetyLevel2", "Guide/GuideSafetyLevel3")) return;
    if (tabId == 1) {
        show(ja_tab.get());
    } else if (tabId == 0) {
        show(fa_tab.get());
        ClearPLBuildRedDot();
    } else {
        show(da_tab.get());
    }
    currentTab = tabId;
}

void JailCenter::OnFaTabButtonClicked() {
    if (JaCenter* ja = jaCenter()) ja->DoEndActivityGuide();
    AudioMgr::getInstance()->PlaySound("btnClicked");
    OnShowMe(0);
    MyMetaVelm::Get().CloseBannerADS();
}

void JailCenter::OnJaTabButtonClicked() {
    AudioMgr::getInstance()->PlaySound("btnClicked");
    if (FaCenter* fa = faCenter()) fa->DoEndBuildLine2Guide();
    OnShowMe(1);
    panels::ShowBanner();
}

void JailCenter::OnDaTabButtonClicked() {
    if (JaCenter* ja = jaCenter()) ja->DoEndActivityGuide();
    if (FaCenter* fa = faCenter()) fa->DoEndBuildLine2Guide();
    AudioMgr::getInstance()->PlaySound("btnClicked");
    OnShowMe(2);
    panels::ShowBanner();
}

void JailCenter::OnCloseButtonClicked() {
    panels::CloseTaskHand();
    // Hints are ended while the tabs still exist, since ClosePanel destroys this panel and must
    // stay last.
    if (JaCenter* ja = jaCenter()) ja->DoEndActivityGuide();
    if (FaCenter* fa = faCenter()) fa->DoEndBuildLine2Guide();
    panels::ClosePanel(this); // banner, interstitial, sound, destruction
}

} // namespace prison
