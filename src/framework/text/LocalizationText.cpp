// Self-localizing text widget.
#include "framework/text/LocalizationText.h"

#include "engine/TemplateProperties.h"
#include "framework/text/Localization.h"
#include "framework/text/LocalizationManager.h"

namespace prison {

// Ties a text widget to a language key. The key and flag come from the template, Awake puts the
// key's text in place, and between OnEnable and OnDisable the widget listens for language changes
// and applies the text again. Reading the text also looks the key up afresh.
void LocalizationText::ReadTemplateProperties(LocalizationText& t, const nlohmann::json& p,
                                              const engine::TemplateContext&) {
    engine::ReadProperty(p, "KeyString", t.KeyString);
    engine::ReadProperty(p, "IsOpenLocalize", t.IsOpenLocalize);
    if (auto it = p.find("text"); it != p.end()) t.engine::Text::setText(it->get<std::string>());
    engine::ReadProperty(p, "fontSize", t.fontSize);
}

void LocalizationText::Awake() {
    engine::Text::Awake();
    if (IsOpenLocalize) ApplyKeyText();
}

void LocalizationText::OnEnable() {
    engine::Text::OnEnable();
    if (IsOpenLocalize) LocalizationManager::AddOnLocalize(CallBack<>(this, &LocalizationText::OnLocalize));
}

void LocalizationText::OnDisable() {
    engine::Text::OnDisable();
    // IsOpenLocalize is not consulted here, so a widget whose flag was cleared after enabling
    // still loses its registration.
    if (LocalizationManager::HasOnLocalize())
        LocalizationManager::RemoveOnLocalize(CallBack<>(this, &LocalizationText::OnLocalize));
}

void LocalizationText::OnLocalize() { ApplyKeyText(); }

// A missing key keeps the text the widget already has.
void LocalizationText::ApplyKeyText() {
    std::string value = Localization::Get(KeyString);
    if (!value.empty()) engine::Text::setText(std::move(value));
}

const std::string& LocalizationText::text() {
    if (IsOpenLocalize) engine::Text::setText(Localization::Get(KeyString));
    return engine::Text::text();
}

void LocalizationText::setText(std::string value) {
    // Compares with the base text, because this class's text() would first overwrite it with the
    // key's text.
    if (value != engine::Text::text()) engine::Text::setText(std::move(value));
}

} // namespace prison
