// The incident panels' rewarded video.
#include "incidents/ui/IncidentVideo.h"

#include <array>

#include "ads/MyMetaVelm.h"
#include "framework/services/AudioMgr.h"
#include "incidents/model/TwSceneTimeSev.h"
#include "ui/UIManager.h"
#include "ui/effects/UIEffect.h"

namespace prison::incidents {

// Runs a rewarded video for a panel and reports the outcome through a callback; the tip text for
// the case without a video is supplied separately, so a caller can pass it in or stay silent with
// null.
const std::string& NoVideoTip() {
    static const std::array<std::string, 2> adsTips = {"No ads Temporarily, please try later!",
                                                       "暂时无广告，请稍后尝试！"};
    const int lang = UIManager::Instance ? UIManager::Instance->language : 1;
    return adsTips[lang == 0 ? 0 : 1];
}

bool OfferVideo(engine::Component* owner, const std::string* tip, std::function<void(bool complete)> done) {
    AudioMgr::getInstance()->PlaySound("adsClicked");
    MyMetaVelm* ads = &MyMetaVelm::Get();
    if (!ads->CheckHasVideo(VTYPE::VIDEO)) {
        if (tip)
            if (UIEffect* fx = UIEffect::Instance.get()) fx->ShowTip(*tip);
        return false;
    }
    // Placed after the availability check, so a refused offer does not lengthen the countdowns.
    TwSceneTimeSev::Instance()->OnAdsPlayOffSetTime();
    AudioMgr::getInstance()->PauseAllSound();
    ads->ShowVideo(VTYPE::VIDEO,
                   MyMetaVelm::Bound(owner,
                                     [done = std::move(done)](bool complete) {
                                         // Sound comes back before the caller's code runs and for
                                         // either flag, so `done` need not resume it.
                                         AudioMgr::getInstance()->ResumeAllSound();
                                         if (done) done(complete);
                                     }),
                   OmbraAndroidSdkParam::D_WELCOMBACK);
    // True means only that a video was requested; whether it played arrives later through `done`.
    return true;
}

} // namespace prison::incidents
