// The relocation effect on the scene object "UpJzEffect", as far as the renovation banner starts it.
#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"

namespace prison {

// Stand-in until the relocation aftermath exists: it records what it was started with.
class TwEffectForJz : public engine::Component {
public:
    int initCount = 0;
    engine::Ref<engine::Text> tipText;
    engine::Ref<engine::GameObject> banner;

    void Init(engine::Text* text, engine::GameObject* tip) {
        ++initCount;
        tipText = engine::Ref<engine::Text>(text);
        banner = engine::Ref<engine::GameObject>(tip);
    }
};

} // namespace prison
