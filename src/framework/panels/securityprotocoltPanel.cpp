// Consent panel: its four buttons.
#include "framework/panels/securityprotocoltPanel.h"

#include "framework/services/SceneMgr.h"

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/ProcessSettings.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "framework/services/AudioMgr.h"
#include "framework/storage/GamePlayerPrefs.h"
#include "framework/text/ProjectTools.h"

namespace prison {
namespace {

constexpr const char* kConsentKey = "YESgoon";

std::string& privacyUrl() {
    static engine::ProcessSetting<std::string> url("privacy URL", "https://idle-prison.example.com/privacy.html");
    return url.get();
}

std::string& agreementUrl() {
    static engine::ProcessSetting<std::string> url("agreement URL", "https://idle-prison.example.com/agreement.html");
    return url.get();
}

} // namespace

const std::string& securityprotocoltPanel::PrivacyUrl() { return privacyUrl(); }
void securityprotocoltPanel::SetPrivacyUrl(std::string url) { privacyUrl() = std::move(url); }
const std::string& securityprotocoltPanel::AgreementUrl() { return agreementUrl(); }
void securityprotocoltPanel::SetAgreementUrl(std::string url) { agreementUrl() = std::move(url); }

void securityprotocoltPanel::Awake() {
    if (bound_) return;
    bound_ = true;
    struct Binding {
        const char* name;
        void (securityprotocoltPanel::*action)();
    };
    static const Binding kBindings[] = {{"goon_btn", &securityprotocoltPanel::OnclikGoOnButtong},
                                        {"close_btn", &securityprotocoltPanel::OnclikClose},
                                        {"privacy_btn", &securityprotocoltPanel::OpenUrl1},
                                        {"agreement_btn", &securityprotocoltPanel::OpenUrl2}};
    for (const auto& b : kBindings) {
        engine::Transform* t = ProjectTools::FindChildByName(transform(), b.name);
        auto* btn = t ? t->gameObject()->GetComponent<engine::Button>() : nullptr;
        if (!btn) {
            engine::Debug::LogWarning(std::string("securityprotocoltPanel: 没有按钮 ") + b.name);
            continue;
        }
        btn->AddListener([this, action = b.action] { (this->*action)(); });
    }
}

void securityprotocoltPanel::OnclikGoOnButtong() {
    if (GamePlayerPrefs::GetString(kConsentKey) == "1") {
        AudioMgr::getInstance()->PlaySound("btnClicked");
        engine::GameObject::Destroy(gameObject());
        return;
    }
    GamePlayerPrefs::SetString(kConsentKey, "1");
    // The loading scene starts again and runs its check anew, now with consent given.
    SceneMgr::getInstance()->LoadScene("KRVAN");
}

void securityprotocoltPanel::OnclikClose() { engine::Application::Quit(); }

void securityprotocoltPanel::OpenUrl1() { engine::Application::OpenURL(PrivacyUrl()); }

void securityprotocoltPanel::OpenUrl2() { engine::Application::OpenURL(AgreementUrl()); }

} // namespace prison
