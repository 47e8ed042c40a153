// Settings panel: switches, pages, contact row, language choice.
#include "ui/SetupPanel.h"

#include <string>
#include <utility>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/ui/Binder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "framework/events/EventCenter.h"
#include "framework/panels/securityprotocoltPanel.h"
#include "framework/services/AudioMgr.h"
#include "framework/storage/GamePlayerPrefs.h"
#include "framework/text/Localization.h"

namespace prison {

namespace {
void Show(const engine::Ref<engine::GameObject>& g, bool on) {
    if (engine::GameObject* o = g.get()) o->SetActive(on);
}
} // namespace

void SetupPanel::Awake() {
    Instance = engine::Ref<SetupPanel>(this);
    if (!uiManager) uiManager = UIManager::Instance;
    engine::Ref<engine::Button> music, sound, close, privacy, agreement;
    engine::Binder bind(this, "UI/Setup");
    bind.Optional("yinxue_on", "yinxue_on", yinxue_on)
        .Optional("yinxue_off", "yinxue_off", yinxue_off)
        .Optional("yinxiao_on", "yinxiao_on", yinxiao_on)
        .Optional("yinxiao_off", "yinxiao_off", yinxiao_off)
        .Optional("qqGo", "qqGo", qqGo)
        .Optional("copyBtn", "copy_btn", copyBtn)
        .Optional("copySuccessTxt", "copySuccess_tt", copySuccessTxt)
        .Optional("dropDown", "go_Dropdown", dropDown)
        .Optional("Arrow", "Arrow", Arrow)
        .Optional("yinyue_btn", "yinyue_btn", music)
        .Optional("yinxiao_btn", "yinxiao_btn", sound)
        .Optional("close_btn", "close_btn", close)
        .Optional("privacy_btn", "privacy_btn", privacy)
        .Optional("agreement_btn", "agreement_btn", agreement);
    if (!languageDropdown && dropDown) languageDropdown = engine::Ref<engine::GameObject>(dropDown->gameObject());
    engine::Ref<SetupPanel> self(this);
    const std::pair<engine::Ref<engine::Button>*, void (SetupPanel::*)()> actions[] = {
        {&music, &SetupPanel::OnYinyueButtonClicked},
        {&sound, &SetupPanel::OnYinxiaoButtonClicked},
        {&close, &SetupPanel::OnCloseButtonClicked},
        {&privacy, &SetupPanel::OpenUrl1},
        {&agreement, &SetupPanel::OpenUrl2}};
    for (const auto& [button, action] : actions)
        if (engine::Button* b = button->get())
            b->AddListener([self, action = action] {
                if (SetupPanel* panel = self.get()) (panel->*action)();
            });
    // Copies nothing: the contact value is only shown.
    if (engine::Button* copy = copyBtn.get()) copy->AddListener([] { engine::Debug::Log("CopyQQ"); });
    if (engine::Dropdown* list = dropDown.get())
        list->onValueChanged.AddListener([self](int n) {
            if (SetupPanel* panel = self.get()) panel->Drop_select(n);
        });
    Show(copySuccessTxt, false);
}

void SetupPanel::Start() {
    // The choice made at start-up stands; the list is not offered in play.
    Show(languageDropdown, false);
    Show(qqGo, true);
    RefreshFaces();
}

void SetupPanel::OnDestroy() {
    if (Instance.get() == this) Instance = {};
}

void SetupPanel::RefreshFaces() {
    AudioMgr* audio = AudioMgr::getInstance();
    Show(yinxue_on, audio->IsMusicOn());
    Show(yinxue_off, !audio->IsMusicOn());
    Show(yinxiao_on, audio->IsSoundOn());
    Show(yinxiao_off, !audio->IsSoundOn());
}

void SetupPanel::OnYinyueButtonClicked() {
    AudioMgr* audio = AudioMgr::getInstance();
    audio->PlaySound("btnClicked");
    audio->IsMusicOn(!audio->IsMusicOn());
    RefreshFaces();
}

void SetupPanel::OnYinxiaoButtonClicked() {
    AudioMgr* audio = AudioMgr::getInstance();
    audio->PlaySound("btnClicked"); // the press is heard before sound goes off
    audio->IsSoundOn(!audio->IsSoundOn());
    RefreshFaces();
}

void SetupPanel::OnPannelClose() {
    AudioMgr::getInstance()->PlaySound("btnClicked");
    engine::GameObject::Destroy(gameObject());
}

void SetupPanel::OpenUrl1() { engine::Application::OpenURL(securityprotocoltPanel::PrivacyUrl()); }

void SetupPanel::OpenUrl2() { engine::Application::OpenURL(securityprotocoltPanel::AgreementUrl()); }

void SetupPanel::OnDropUnfold() {
    if (engine::Image* arrow = Arrow.get()) arrow->sprite = unfoldArrow;
}

void SetupPanel::OnDropfolded() {
    if (engine::Image* arrow = Arrow.get()) arrow->sprite = foldArrow;
}

void SetupPanel::Drop_select(int n) {
    engine::Debug::Log("select index " + std::to_string(n));
    switch (n) {
    case 0: Localization::SwitchLanguage(Localization::LanguageConst::English); break;
    case 1: Localization::SwitchLanguage(Localization::LanguageConst::ChineseSimplified); break;
    case 2: Localization::SwitchLanguage(Localization::LanguageConst::TW); break;
    default: break;
    }
    UIManager* ui = uiManager.get();
    if (!ui) engine::Debug::LogWarning("SetupPanel: 没有UI语言索引");
    if (ui && ui->language == n) return;
    if (ui) ui->language = n;
    GamePlayerPrefs::SetInt("AppLanguage", n);
    EventCenter::Send<EventDefine::LanguageSettingChange>();
}

bool LanguageDropDownList::IsList() const { return gameObject()->name() == "Dropdown List"; }

void LanguageDropDownList::Start() {
    if (!IsList()) return;
    if (SetupPanel* panel = SetupPanel::Instance.get()) panel->OnDropUnfold();
}

void LanguageDropDownList::OnDestroy() {
    if (!IsList()) return;
    if (SetupPanel* panel = SetupPanel::Instance.get()) panel->OnDropfolded();
}

} // namespace prison
