// The welcome-back panel's offer and payment.
#include "ads/WecPanel.h"

#include "data/state/GameDataMgr.h"
#include "data/economy/PLDataMgr.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/TemplateProperties.h"
#include "engine/ui/Text.h"
#include "framework/text/BigData.h"

namespace prison {

void WecPanel::initPanel(double profitValue) {
    profit = PLDataMgr::SafeOffer(profitValue, "离线收益");
    profitText = BigData::FormatBigInteger(BigInteger::FromDouble(profit), true);
    if (auto* label = GetComponent<engine::Text>()) label->setText(profitText);
}

void WecPanel::OnCloseBtnClicked() { payAndClose(profit, true); }

void WecPanel::OnAdsFinished() { payAndClose(profit * 2.0, false); }

void WecPanel::payAndClose(double amount, bool restoreResearchPanel) {
    if (paid_) return;
    paid_ = true;
    if (GameDataMgr* gd = GameDataMgr::Instance.get())
        gd->AddPlayerDollars(BigInteger::FromDouble(PLDataMgr::SafeOffer(amount, "离线收益")));
    else
        engine::Debug::LogError("WecPanel: 没有 GameDataMgr，离线收益未发放");
    if (PLDataMgr* pl = PLDataMgr::Instance.get()) {
        if (pl->wecPanel == this) pl->wecPanel.reset();
        if (restoreResearchPanel) {
            if (engine::GameObject* research = pl->GoResearchPanel.get()) research->SetActive(true);
            pl->GoResearchPanel.reset();
        }
    }
    engine::GameObject::Destroy(gameObject());
}

} // namespace prison
