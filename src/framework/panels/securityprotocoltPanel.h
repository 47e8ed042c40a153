// The consent panel of the loading scene: accept the privacy policy and user agreement, or quit.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"

namespace prison {

// Made from the template "UI/securityprotocoltPanel": the texts "title_tt" and "content_tt" and
// the buttons "goon_btn" (continue), "close_btn" (refuse), "privacy_btn" and "agreement_btn".
class securityprotocoltPanel : public engine::Component {
public:
    // Where the two pages are; process settings, back to the defaults at every World::Reset.
    static const std::string& PrivacyUrl();
    static void SetPrivacyUrl(std::string url);
    static const std::string& AgreementUrl();
    static void SetAgreementUrl(std::string url);

    // Continue: closes the panel once consent is stored; the first time stores it and reloads
    // the loading scene.
    void OnclikGoOnButtong();
    // Refuse: quits; nothing is stored.
    void OnclikClose();
    void OpenUrl1();
    void OpenUrl2();

    // Binds the four buttons by their child names (once).
    void Awake() override;

private:
    bool bound_ = false;
};

} // namespace prison
