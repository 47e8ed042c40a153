// Scene text that refetches its tip when the language changes.
#include "framework/text/ChangeLangBase.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "framework/events/EventCenter.h"
#include "framework/text/Localization.h"

namespace prison {

// Keeps a text widget showing one language key. Awake subscribes SetLanguage to language changes,
// Start finds the widget and fills it for the first time, and OnDestroy drops the subscription.
void ChangeLangBase::Awake() {
    subscriptions_.Listen<EventDefine::LanguageSettingChange>(this, &ChangeLangBase::SetLanguage);
}

void ChangeLangBase::OnDestroy() { subscriptions_.Clear(); }

void ChangeLangBase::Start() {
    text = engine::Ref<engine::Text>(gameObject()->GetComponent<engine::Text>());
    SetLanguage();
}

void ChangeLangBase::SetLanguage() {
    engine::Text* widget = text.get();
    // Can also be reached when a language change arrives after Awake but before Start has set
    // text.
    if (!widget) {
        engine::Debug::LogWarning(std::string(className_) + ": 对象上没有文本组件 " + gameObject()->name());
        return;
    }
    widget->setText(Localization::Get(textKey_));
}

} // namespace prison
