// A dispatched guard's row under the result panel.
#include "incidents/ui/CombatEndDatePanel.h"

#include <cmath>
#include <cstdint>

#include "incidents/ChildLookup.h"
#include "incidents/ui/NewUIManger.h"

namespace prison {

// Shows a dispatched guard's icon and the time until the guard is free again. Init takes a shared
// pointer to the card's own timer, so the row counts nothing itself; Update just reads the time
// left on each frame.
void CombatEndDatePanel::Awake() {
    heroIcon = incidents::ComponentBelow<engine::Image>(gameObject(), "heroIcon_img");
    heroCD_Text = incidents::ComponentBelow<engine::Text>(gameObject(), "heroCD_tt");
}

void CombatEndDatePanel::Init(int guardId, const std::shared_ptr<ReTimer>& timer) {
    id = guardId;
    reTimer = timer;
    if (engine::Image* i = heroIcon.get())
        if (auto sp = NewUIManger::Instance()->LoadImage("HeroXiaoTuBiao", std::to_string(guardId))) i->SetSprite(sp);
    Update();
}

// Rounds down to whole seconds and does not split off hours: 125900 ms gives "02:05" and 3725000
// ms gives "62:05". Zero or negative time gives "00:00".
std::string CombatEndDatePanel::MinutesSeconds(double ms) {
    const int64_t total = ms > 0 ? static_cast<int64_t>(std::floor(ms / 1000.0)) : 0;
    auto two = [](int64_t v) { return v < 10 ? "0" + std::to_string(v) : std::to_string(v); };
    return two(total / 60) + ":" + two(total % 60);
}

void CombatEndDatePanel::Update() {
    if (engine::Text* t = heroCD_Text.get()) t->setText(MinutesSeconds(reTimer ? reTimer->leftTime : 0.0));
}

} // namespace prison
