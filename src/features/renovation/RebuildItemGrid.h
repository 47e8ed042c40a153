// One page of the renovation panel: a renovation level as reached, next (start over or keep the lines), or beyond.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "framework/events/EventCenter.h"
#include "framework/text/BigInteger.h"

namespace engine {
class Button;
class Image;
class Text;
class TemplateContext;
} // namespace engine

namespace prison {

class RebuildPanel;

// On the root of "UI/RebuildItemGrid". Widgets by child name: "jailImage", "txt_title",
// "txt_detail", "go_shouyi" with "txt_shouyi", "costads_tt", "go_complete", the keep-lines button
// "seeAds", the start-over button "normalsj", "btn_jz" (the point the task hand and the guide's
// copy use; hidden), "go_jail_sj_circle_light", and the labels "Tw_Rebulid_banqian",
// "TW_Rebulid_baoliu", "Tw_Rebuild_chongtou". Template property "jailSprArr" (7 sprites).
//
// One renovation per game scene: the delayed payment goes ahead only while no renovation has
// begun in this scene and the renovation level is still the page's index - 1; otherwise nothing
// is paid or called. `frozen` stays set from the press until the panel goes.
class RebuildItemGrid : public engine::Component {
public:
    static void ReadTemplateProperties(RebuildItemGrid& g, const nlohmann::json& p, const engine::TemplateContext&);

    static constexpr float kPayDelay = 0.34f; // the ring effect plays meanwhile
    static inline const std::vector<std::string> adsTips{"No ads Temporarily, please try later!",
                                                         "暂时无广告，请稍后尝试！"};

    int index = 0;
    engine::Ref<RebuildPanel> panel;
    double cost = 0;
    bool frozen = false;
    engine::Ref<engine::Image> jailImage;
    std::vector<std::string> jailSprArr;
    engine::Ref<engine::Text> txt_title, txt_detail, txt_shouyi, costads_tt;
    engine::Ref<engine::GameObject> go_shouyi, go_complete, go_btn_jz, go_jail_sj_circle_light;
    engine::Ref<engine::Button> seeAds, normalsj;

    void Awake() override;
    void OnDestroy() override;

    void InitItem(int i, RebuildPanel* owner);
    void OnJzButtonClicked();
    void OnAdsButtonClicked();
    void OnAdsWatchedCallback(bool complete);
    // Keeps the lines without a video (the renovation guide's free path).
    void OnAdsWatchedCallback();

    // A renovation has begun in the current game scene (its payment was taken).
    static bool RenovationBegun();

private:
    void RefreshButtons();
    void OnPlayerDollarsChange(const BigInteger& dollars);
    void PlayRing();
    // After kPayDelay: the payment and the panel's ending, if still due.
    void PayLater(bool keepLines);

    EventCenter::Subscriptions subscriptions_;
};

} // namespace prison
