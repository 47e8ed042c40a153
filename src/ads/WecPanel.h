// The welcome-back panel: offers the income of the time away, paid once, or twice over for a video.
#pragma once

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

// Opened by the line economy on return ("UI/WecPanel", Mid layer). Widgets by child name:
// "txt_income", "img_ads" (the video button's face), "adsTip", the buttons "btn_close" (collect
// once) and "btn_ads" (collect twice over). Template property: the per-language "sprs_ads".
// Pays once: a second press, or a late video report, pays nothing. Either collect destroys the
// panel, clears PLDataMgr's `wecPanel` and shows the research panel it hid again.
class WecPanel : public engine::Component {
public:
    static void ReadTemplateProperties(WecPanel& c, const nlohmann::json& p, const engine::TemplateContext& ctx);

    double profit = 0.0;
    std::string profitText; // what the panel shows: big-number text, rounded down
    engine::Ref<engine::Text> txt_income;
    engine::Ref<engine::Image> img_ads;
    std::vector<std::string> sprs_ads;
    AdsTip tip;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void initPanel(double profitValue);
    // Collect once: pays `profit`.
    void OnCloseButtonClicked();
    // Collect twice over for a video; without one, the tip.
    void OnAdsButtonClicked();
    // A completed video pays twice `profit`; one that failed to play leaves the panel and its offer.
    void OnAdsWatchedCallback(bool complete);
    void showTip() { tip.Show(); }

    bool paid() const { return paid_; }

private:
    void payAndClose(double amount);
    bool paid_ = false;
};

} // namespace prison
