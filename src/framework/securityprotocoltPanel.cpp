// Consent panel: its four buttons.
#include "framework/securityprotocoltPanel.h"

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/AudioMgr.h"
#include "framework/GamePlayerPrefs.h"
#include "framework/ProjectTools.h"

namespace prison {
namespace {

// Builds the consent panel in code and connects its buttons to their handlers. Create names the
// child nodes and Awake finds the buttons again by those names, so a name changed in one place
// must change in the other. Acceptance is the value "1" under this preference key, which
// OnclikGoOnButtong both tests and writes. The two page addresses belong to the whole process, not
// to one panel.
constexpr const char* kConsentKey = "YESgoon";

// The string is made on the first call and returned by reference, so the setter overwrites it in
// place.
std::string& privacyUrl() {
    static std::string url = "https://idle-prison.example.com/privacy.html";
    return url;
}

std::string& agreementUrl() {
    static std::string url = "https://idle-prison.example.com/agreement.html";
    return url;
}

engine::GameObject* uiNode(const char* name, engine::GameObject* parent) {
    auto* node = engine::GameObject::Create(name, parent);
    node->AddComponent<engine::RectTransform>();
    return node;
}

// The node's name doubles as its sprite name, and the label sits on a child text node.
void button(const char* name, const char* label, engine::GameObject* parent) {
    auto* node = uiNode(name, parent);
    node->AddComponent<engine::Image>()->sprite = name;
    node->AddComponent<engine::Button>();
    std::string text = name;
    // Swaps the last three characters, so a name must have at least three and should end in "btn".
    text.replace(text.size() - 3, 3, "tt");  // "goon_btn" -> "goon_tt"
    uiNode(text.c_str(), node)->AddComponent<engine::Text>()->setText(label);
}

}  // namespace

const std::string& securityprotocoltPanel::PrivacyUrl() { return privacyUrl(); }
void securityprotocoltPanel::SetPrivacyUrl(std::string url) { privacyUrl() = std::move(url); }
const std::string& securityprotocoltPanel::AgreementUrl() { return agreementUrl(); }
void securityprotocoltPanel::SetAgreementUrl(std::string url) { agreementUrl() = std::move(url); }

securityprotocoltPanel* securityprotocoltPanel::Create(engine::GameObject* parent) {
    auto* root = uiNode("securityprotocoltPanel", parent);
    auto* rect = root->GetComponent<engine::RectTransform>();
    // Anchors at opposite corners with a zero size difference stretch the panel over its whole
    // parent.
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    rect->sizeDelta = {0, 0};
    root->AddComponent<engine::Image>()->sprite = "protocol_bg";
    uiNode("title_tt", root)->AddComponent<engine::Text>()->setText("用户协议与隐私政策");
    uiNode("content_tt", root)
        ->AddComponent<engine::Text>()
        ->setText("请阅读并同意《隐私政策》与《用户协议》后继续游戏。");
    button("goon_btn", "同意并继续", root);
    button("close_btn", "不同意", root);
    button("privacy_btn", "《隐私政策》", root);
    button("agreement_btn", "《用户协议》", root);
    // Added last, so the buttons already exist whenever Awake looks for them.
    return root->AddComponent<securityprotocoltPanel>();
}

void securityprotocoltPanel::Awake() {
    // A second pass would add the listeners again, and one press would then run its action twice.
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
        // A missing button costs only itself: it is logged and the remaining ones are still bound.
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
    // Written before the load, because the restarted scene has to find the consent already stored.
    GamePlayerPrefs::SetString(kConsentKey, "1");
    // The loading scene starts again and runs its check anew, now with consent given.
    engine::SceneManager::LoadScene("KRVAN");
}

void securityprotocoltPanel::OnclikClose() { engine::Application::Quit(); }

// The address is read at the press, so a change made after the panel was built still counts.
void securityprotocoltPanel::OpenUrl1() { engine::Application::OpenURL(PrivacyUrl()); }

void securityprotocoltPanel::OpenUrl2() { engine::Application::OpenURL(AgreementUrl()); }

}  // namespace prison
