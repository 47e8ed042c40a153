// The research entry's poll of the stored state.
#include "features/research/PrisonResearchTime.h"

#include "engine/Time.h"
#include "engine/ui/Binder.h"
#include "framework/storage/GameGamePlayerPrefsKey.h"
#include "framework/storage/GamePlayerPrefs.h"
#include "ui/MainPanel.h"

namespace prison {

// Polls the stored research state and mirrors it on the HUD icon: state 1 hides the label objects,
// state 2 shows the red dot. Awake looks the label up only when no list was set.
void PrisonResearchTime::Awake() {
    if (specialObjs.empty())
        if (engine::GameObject* label = engine::Binder::FindChild(gameObject(), "yjsNewTxt"))
            specialObjs.push_back(engine::Ref<engine::GameObject>(label));
}

void PrisonResearchTime::Update() {
    utime += engine::Time::deltaTime();
    if (utime <= kPollSeconds) return;
    // Restarts from zero and drops the overshoot: with frames of 0.2 s the poll comes at 0.6 s.
    utime = 0;
    prisonResearch_Type = GamePlayerPrefs::GetInt(GameGamePlayerPrefsKey::prisonResearchType);
    if (prisonResearch_Type == 1)
        for (const auto& o : specialObjs)
            if (engine::GameObject* g = o.get()) g->SetActive(false);
    MainPanel::TagHongDian(gameObject(), prisonResearch_Type == 2);
}

} // namespace prison
