// The watch-for-diamonds offer "UI/GuideLookAd": a rewarded video for a gift of diamonds that grows with the prison.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Image;
class Text;
class TemplateContext;
} // namespace engine

namespace prison {

// On the root of "UI/GuideLookAd" (Mid layer), opened by the permanent-effects tab and by the
// guard roster when diamonds are short. Widgets by child name: "Txt_diamond", "title", "head",
// the watch button "btn_look" (its image is `btn_img`) and the close button "btn_close".
// Template property: "sure_btn_img", the watch button's sprite per UI language index.
//
// The gift is drawn once, when the offer starts: zxishu[n - 1] x r in single precision, truncated,
// with n the lines built taken into 1..11 (none built gives the one-line gift) and r a uniform
// integer 5..15. Only a completed video pays it; the offer then closes.
class GuideLookAd : public engine::Component {
public:
    static void ReadTemplateProperties(GuideLookAd& g, const nlohmann::json& p, const engine::TemplateContext&);

    static constexpr std::array<float, 11> zxishu{1.0f, 1.2f, 1.4f, 1.6f, 1.8f, 2.0f, 2.2f, 2.4f, 2.6f, 2.8f, 3.0f};
    static constexpr int kMinDraw = 5, kMaxDraw = 15; // both included
    // The no-advert tip by UI language index (an index outside gives entry 0).
    static inline const std::vector<std::string> adsTips{"No ads Temporarily, please try later!",
                                                         "暂时无广告，请稍后尝试！"};

    int diamond = 0;
    engine::Ref<engine::Text> Txt_diamond, title, head;
    engine::Ref<engine::Image> btn_img;
    std::vector<std::string> sure_btn_img;

    // The gift for `linesBuilt` lines and the draw r.
    static int Gift(int linesBuilt, int r);
    // The draw of r for this world (by default the game's random source); tests replace it.
    static std::function<int()>& Draw();

    void Awake() override;
    void OnEnable() override;
    void Start() override;

    void OnLookAdBtnClick();
    void OnAdsWatchedCallback(bool completed);
    void CloseUI();
};

} // namespace prison
