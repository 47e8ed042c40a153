// The incident panels' rewarded video: the sound, the check for a video, the incidents' allowance and the paused sound.
#pragma once

#include <functional>
#include <string>

#include "engine/Component.h"

namespace prison::incidents {

// Plays "adsClicked". Without a video ready: the tip (when one is given) and false. Otherwise every pending
// incident's countdown gets the advert allowance, all sound pauses and the video shows; when it closes the
// sound resumes and `done` receives the facade's flag (false for a video that failed to play). The call back
// is bound to `owner` and dropped once the owner is gone.
bool OfferVideo(engine::Component* owner, const std::string* tip, std::function<void(bool complete)> done);

// The no-advert tip of the UI language.
const std::string& NoVideoTip();

} // namespace prison::incidents
