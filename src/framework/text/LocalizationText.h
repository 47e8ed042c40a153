// A text widget that shows its key's text in the current language and follows language changes.
#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/ui/Text.h"

namespace engine {
class TemplateContext;
}

namespace prison {

// With IsOpenLocalize false it is a plain text widget. With it true, reading `text()` (as the
// toolkit does when it rebuilds the widget) always yields the key's text in the current
// language, the empty text for a missing key: code that sets such a widget's text should turn
// localization off. Templates name it "LocalizationText" with the properties "KeyString",
// "IsOpenLocalize", "text" (shown until the key's text applies) and "fontSize".
class LocalizationText : public engine::Text {
public:
    LocalizationText() = default;
    explicit LocalizationText(std::string keyString, bool isOpenLocalize = true)
        : KeyString(std::move(keyString)), IsOpenLocalize(isOpenLocalize) {}

    static void ReadTemplateProperties(LocalizationText& t, const nlohmann::json& props,
                                       const engine::TemplateContext& ctx);

    std::string KeyString;
    bool IsOpenLocalize = true;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Hides engine::Text's accessors; see the class comment.
    const std::string& text();
    void setText(std::string value);

    void OnLocalize();

private:
    void ApplyKeyText();
};

} // namespace prison
