// The welcome-back panel: offers the income of the time away and pays it when closed.
#pragma once

#include <string>

#include "engine/Component.h"

namespace prison {

// Opened by the line economy on return (panel "WecPanel", middle layer). Pays once: closing
// pays `profit`, a completed rewarded video pays twice `profit`; either destroys the panel and
// clears PLDataMgr's `wecPanel`. A second press in the same frame pays nothing. Made from the
// template "UI/WecPanel", whose root carries the text that shows `profitText`.
class WecPanel : public engine::Component {
public:
    double profit = 0.0;
    std::string profitText; // what the panel shows: big-number text, rounded down

    void initPanel(double profitValue);
    // The close button: pays `profit`, shows the research panel again if it was hidden.
    void OnCloseBtnClicked();
    // A completed rewarded video: pays twice `profit`.
    void OnAdsFinished();

    bool paid() const { return paid_; }

private:
    void payAndClose(double amount, bool restoreResearchPanel);
    bool paid_ = false;
};

} // namespace prison
