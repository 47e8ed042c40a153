// Shared part of the game scene's tip texts that fetch one language key and follow language changes.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"
#include "framework/events/EventCenter.h"

namespace prison {

class ChangeLangBase : public engine::Component {
public:
    engine::Ref<engine::Text> text;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    // Sets the widget's text to the key's text in the current language.
    void SetLanguage();

protected:
    // textKey: the language key shown; className: names the component in log lines.
    ChangeLangBase(const char* textKey, const char* className) : textKey_(textKey), className_(className) {}

private:
    const char* textKey_;
    const char* className_;
    EventCenter::Subscriptions subscriptions_;
};

} // namespace prison
