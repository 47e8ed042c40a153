// One dispatched guard under the result panel: its icon and its cooldown as "mm:ss".
#pragma once

#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/timers/ReTimer.h"

namespace prison {

// Template "Prefabs/MoveUI/CombatEndDatePanel": "heroIcon_img", "heroCD_tt".
class CombatEndDatePanel : public engine::Component {
public:
    engine::Ref<engine::Image> heroIcon;
    engine::Ref<engine::Text> heroCD_Text;
    std::shared_ptr<ReTimer> reTimer;
    int id = 0;

    void Awake() override;
    // The guard and its card's cooldown timer (none: "00:00").
    void Init(int guardId, const std::shared_ptr<ReTimer>& timer);
    void Update() override;

    // Whole seconds as minutes and seconds, each two digits, joined by ":".
    static std::string MinutesSeconds(double ms);
};

} // namespace prison
