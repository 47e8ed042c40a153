// The salesman "UI/SalePanel": a handful of diamonds or ten minutes of income for a video.
#pragma once

#include <array>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "ads/offers/AdsTip.h"
#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Image;
class Text;
class TemplateContext;
} // namespace engine

namespace prison {

// On the root of "UI/SalePanel" (Mid layer). Widgets by child name: "txt_award", "img_award",
// "img_no", "img_yes", "adsTip", the buttons "btn_no", "btn_close", "btn_ads". Template
// properties: "spr_diamond" and the per-language "sprs_no", "sprs_yes".
class SalePanel : public engine::Component {
public:
    static void ReadTemplateProperties(SalePanel& c, const nlohmann::json& p, const engine::TemplateContext& ctx);

    static constexpr std::array<float, 11> zxishu = {1.0f, 1.2f, 1.4f, 1.6f, 1.8f, 2.0f,
                                                     2.2f, 2.4f, 2.6f, 2.8f, 3.0f};
    static constexpr std::array<float, 11> mxishu = {1.0f, 1.0f, 1.0f, 2.0f, 3.2f, 3.6f,
                                                     4.0f, 4.4f, 4.8f, 5.2f, 5.6f};
    static constexpr float kMoneySeconds = 600.0f;

    struct Offer {
        int type = 0; // 0 money, 1 diamonds
        int awardDiamond = 0;
        double awardDollar = 0;
    };
    // The offer for `lines` built lines (taken into 1..11), the one-in-four draw `chance`
    // (1..4) and the diamond draw `r` (5..15); `tenMinutes` is ten minutes of all lines' income
    // with the doubling.
    static Offer DrawOffer(int lines, int chance, int r, double tenMinutes);

    int type = 0;
    int awardDiamond = 0;
    double awardDollar = 0;
    engine::Ref<engine::Text> txt_award;
    engine::Ref<engine::Image> img_award, img_no, img_yes;
    std::string spr_diamond;
    std::vector<std::string> sprs_no, sprs_yes;
    AdsTip tip;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void OnNoButtonClicked();
    void OnCloseButtonClicked();
    void OnAdsButtonClicked();
    void OnAdsWatchedCallback(bool complete);
    void showTip() { tip.Show(); }
};

} // namespace prison
