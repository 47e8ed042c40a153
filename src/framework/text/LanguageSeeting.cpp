// Start-up language choice.
#include "framework/text/LanguageSeeting.h"

#include "engine/Application.h"
#include "framework/storage/GamePlayerPrefs.h"
#include "framework/text/Localization.h"
#include "framework/text/LocalizationManager.h"
#include "framework/storage/StaticData.h"

namespace prison {

// Turns a stored or device-derived language index into a language code and announces it. Awake
// settles the index first, then hands the matching code to Localization::SwitchLanguage, which
// stores it and notifies the listeners. OnEnable and OnDisable add and remove this object's own
// listener.
void LanguageSeeting::Awake() {
    // This goes before the switch below because SwitchLanguage, when no code is set yet, copies
    // the text rows out of StaticData.
    Tessel::Data::StaticData::OnInit();
    if (GamePlayerPrefs::HasKey("AppLanguage")) {
        language = GamePlayerPrefs::GetInt("AppLanguage", 0);
    } else {
        const auto system = engine::Application::systemLanguage();
        if (system == engine::SystemLanguage::Chinese || system == engine::SystemLanguage::ChineseSimplified)
            language = 1;
    }
    switch (language) {
    case 0: Localization::SwitchLanguage(Localization::LanguageConst::English); break;
    case 1: Localization::SwitchLanguage(Localization::LanguageConst::ChineseSimplified); break;
    case 2: Localization::SwitchLanguage(Localization::LanguageConst::TW); break;
    default: break; // the first text lookup settles the code
    }
}

void LanguageSeeting::OnEnable() { LocalizationManager::AddOnLocalize(CallBack<>(this, &LanguageSeeting::OnLocalize)); }

void LanguageSeeting::OnDisable() {
    if (LocalizationManager::HasOnLocalize())
        LocalizationManager::RemoveOnLocalize(CallBack<>(this, &LanguageSeeting::OnLocalize));
}

} // namespace prison
