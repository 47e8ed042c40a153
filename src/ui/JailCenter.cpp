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
#include "ui/effects/TaskShouzhi.h"
#include "world/characters/SqpathManager.h"

namespace prison {

namespace {
void closeTaskHand() {
    if (TaskShouzhi* hand = SqpathManager::Instance()->tsz.get()) hand->CloseForUI();
}
} // namespace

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
    if (Instance.get() == this) Instance.reset();
    if (PLDataMgr* lines = PLDataMgr::Instance.get()) lines->SavePldataFile();
    if (GameDataMgr* data = GameDataMgr::Instance.get()) data->SaveGamedataFile();
    closeTaskHand();
}

std::string JailCenter::LanguageSprite(const std::vector<std::string>& sprites) {
    const int lang = UIManager::Instance ? UIManager::Instance->language : 1;
    if (lang < 0 || static_cast<size_t>(lang) >= sprites.size()) return sprites.empty() ? "" : sprites.front();
    return sprites[static_cast<size_t>(lang)];
}

void JailCenter::ClearPLBuildRedDot() {
    if (MainPanel* hud = MainPanel::Instance.get()) MainPanel::TagHongDian(hud->PLBuildIcon, false);
}

FaCenter* JailCenter::faCenter() const { return fa_tab ? fa_tab->GetComponent<FaCenter>() : nullptr; }
JaCenter* JailCenter::jaCenter() const { return ja_tab ? ja_tab->GetComponent<JaCenter>() : nullptr; }

void JailCenter::show(engine::GameObject* tab) {
    for (const auto* t : {&fa_tab, &ja_tab, &da_tab})
        if (engine::GameObject* g = t->get()) g->SetActive(g == tab);
}

void JailCenter::OnShowMe(int tabId) {
    BasePanel::OnShowMe(tabId);
    if (tabId == currentTab) return;
    if (engine::GameObject* step = engine::GameObject::FindWithTag("GuideSafetyLevel2")) {
        engine::GameObject::Destroy(step);
        if (UIManager* ui = UIManager::Instance.get())
            ui->ShowPanelSync("Guide/GuideSafetyLevel3", E_UI_Layer::System, false);
        return;
    }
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
    MyMetaVelm::Get().ShowBannerADS();
}

void JailCenter::OnDaTabButtonClicked() {
    if (JaCenter* ja = jaCenter()) ja->DoEndActivityGuide();
    if (FaCenter* fa = faCenter()) fa->DoEndBuildLine2Guide();
    AudioMgr::getInstance()->PlaySound("btnClicked");
    OnShowMe(2);
    MyMetaVelm::Get().ShowBannerADS();
}

void JailCenter::OnCloseButtonClicked() {
    MyMetaVelm& ads = MyMetaVelm::Get();
    ads.CloseBannerADS();
    ads.TryInterstitialOnClose();
    AudioMgr::getInstance()->PlaySound("btnClicked");
    closeTaskHand();
    if (JaCenter* ja = jaCenter()) ja->DoEndActivityGuide();
    if (FaCenter* fa = faCenter()) fa->DoEndBuildLine2Guide();
    engine::GameObject::Destroy(gameObject());
}

} // namespace prison
