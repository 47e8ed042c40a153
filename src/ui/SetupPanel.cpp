// Settings panel: language choice.
#include "ui/SetupPanel.h"

#include <string>

#include "engine/Log.h"
#include "framework/events/EventCenter.h"
#include "framework/storage/GamePlayerPrefs.h"
#include "framework/text/Localization.h"

namespace prison {

void SetupPanel::Start() {
    // The choice made at start-up stands; the list is not offered in play.
    if (engine::GameObject* list = languageDropdown.get()) list->SetActive(false);
}

// The text language is switched before the index is compared, so picking the current entry again
// still reaches Localization but stores and announces nothing: with language at 1, picking 1 stops
// at the comparison.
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
    // The index must be set before the event goes out, because listeners that pick pictures by it
    // would otherwise read the old one.
    if (ui) ui->language = n;
    GamePlayerPrefs::SetInt("AppLanguage", n);
    EventCenter::Send<EventDefine::LanguageSettingChange>();
}

} // namespace prison
