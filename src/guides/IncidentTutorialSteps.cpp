// The incident panels' door to the tutorial overlay.
#include "guides/IncidentTutorialSteps.h"

#include <string>

#include "engine/Log.h"
#include "guides/GuideJailerUI1.h"
#include "incidents/ui/NewUIManger.h"

namespace prison {

// Records the requested step before looking for the overlay, so Calls() also lists steps that
// ended in a warning, and then runs it on GuideJailerUI1, treating an overlay already marked for
// destruction as absent.
void IncidentTutorialSteps::HollowOutMove(int step) {
    calls->push_back(step);
    engine::GameObject* overlay = NewUIManger::Instance()->guideJail.get();
    GuideJailerUI1* guide = overlay && !overlay->isDestroyPending() ? overlay->GetComponent<GuideJailerUI1>() : nullptr;
    if (!guide) {
        engine::Debug::LogWarning("incident tutorial step " + std::to_string(step) + ": no overlay");
        return;
    }
    if (!guide->RunStep(step)) engine::Debug::LogWarning("incident tutorial: no step " + std::to_string(step));
}

} // namespace prison
