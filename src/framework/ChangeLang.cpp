// Scene text that refetches its tip when the language changes.
#include "framework/ChangeLang.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "framework/EventCenter.h"
#include "framework/Localization.h"

namespace prison {

void ChangeLang::Awake() { EventCenter::Listen<EventDefine::LanguageSettingChange>(this, &ChangeLang::SetLanguage); }

void ChangeLang::OnDestroy() {
    // The bus refuses a removal from an event without listeners (a fresh world emptied it).
    if (EventCenter::ListenerCount(EventDefine::LanguageSettingChange) > 0)
        EventCenter::Unlisten<EventDefine::LanguageSettingChange>(this, &ChangeLang::SetLanguage);
}

void ChangeLang::Start() {
    text = engine::Ref<engine::Text>(gameObject()->GetComponent<engine::Text>());
    SetLanguage();
}

void ChangeLang::SetLanguage() {
    engine::Text* widget = text.get();
    if (!widget) {
        engine::Debug::LogWarning("ChangeLang: 对象上没有文本组件 " + gameObject()->name());
        return;
    }
    widget->setText(Localization::Get(kTextKey));
}

}  // namespace prison
