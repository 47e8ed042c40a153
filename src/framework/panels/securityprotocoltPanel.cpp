// Consent panel: its four buttons.
#include "framework/panels/securityprotocoltPanel.h"

#include "framework/services/SceneMgr.h"

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/ProcessSettings.h"
#include "engine/Scene.h"
#include "engine/TemplateProperties.h"
#include "engine/Transform.h"
#include "engine/Template.h"
#include "engine/ui/Binder.h"
#include "engine/ui/Button.h"
#include "framework/services/AudioMgr.h"
#include "framework/storage/GamePlayerPrefs.h"

namespace prison {
namespace {

// Runs a consent panel whose buttons accept, quit or open one of two web pages. Awake finds the
// buttons by name and connects each to a member function. Accepting stores "1" under this key and
// loads a scene; if "1" is already stored, the panel just closes. The page addresses are
// process-wide settings that can be replaced while running.
constexpr const char* kConsentKey = "YESgoon";

// Returns a reference to the stored string, so the setter below changes it in place, and creates
// the setting on first use.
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
    // A second call would add another listener to every button, so each press would act twice.
    if (bound_) return;
    bound_ = true;
    // The four buttons by their child names, in one place; a missing one is logged with the template.
    engine::Ref<engine::Button> goon, close, privacy, agreement;
    engine::Binder(this, "securityprotocoltPanel")
        .Required("goon_btn", "goon_btn", goon)
        .Required("close_btn", "close_btn", close)
        .Required("privacy_btn", "privacy_btn", privacy)
        .Required("agreement_btn", "agreement_btn", agreement);
    // Pairs each local reference with its handler. The table holds pointers to locals, so it is
    // used up before Awake returns.
    const std::pair<engine::Ref<engine::Button>*, void (securityprotocoltPanel::*)()> actions[] = {
        {&goon, &securityprotocoltPanel::OnclikGoOnButtong},
        {&close, &securityprotocoltPanel::OnclikClose},
        {&privacy, &securityprotocoltPanel::OpenUrl1},
        {&agreement, &securityprotocoltPanel::OpenUrl2}};
    // The lambda copies the member pointer, since the table is gone by the time a button is
    // pressed. A button that was not found is skipped and the others still work.
    for (const auto& [button, action] : actions)
        if (engine::Button* b = button->get()) b->AddListener([this, action = action] { (this->*action)(); });
}

// Only the exact value "1" counts as consent; anything else, including no stored value, takes the
// second path.
void securityprotocoltPanel::OnclikGoOnButtong() {
    if (GamePlayerPrefs::GetString(kConsentKey) == "1") {
        AudioMgr::getInstance()->PlaySound("btnClicked");
        engine::GameObject::Destroy(gameObject());
        return;
    }
    // Stored before the scene loads, so the restarted check can already read it.
    GamePlayerPrefs::SetString(kConsentKey, "1");
    // The loading scene starts again and runs its check anew, now with consent given.
    SceneMgr::getInstance()->LoadScene("KRVAN");
}

// Leaves the stored consent value unchanged.
void securityprotocoltPanel::OnclikClose() { engine::Application::Quit(); }

// Reads the address at the moment of the press, so a value set after Awake is used.
void securityprotocoltPanel::OpenUrl1() { engine::Application::OpenURL(PrivacyUrl()); }

void securityprotocoltPanel::OpenUrl2() { engine::Application::OpenURL(AgreementUrl()); }

} // namespace prison
