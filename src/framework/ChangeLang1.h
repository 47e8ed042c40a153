// A scene text of the game scene that shows the bathhouse tip and follows language changes.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"

namespace prison {

class ChangeLang1 : public engine::Component {
public:
    static constexpr const char* kTextKey = "ProductLine_publicTips_4";

    engine::Ref<engine::Text> text;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void SetLanguage();
};

}  // namespace prison
