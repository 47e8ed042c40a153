// The relocation offer: decline, or watch a video for the wallet of the old site.
#include "features/renovation/RelocationEndPanel.h"

#include "ads/MyMetaVelm.h"
#include "data/state/GameDataMgr.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/services/AudioMgr.h"
#include "incidents/ui/NewUIManger.h"
#include "incidents/ui/UITw.h"
#include "ui/CameraCtrl.h"
#include "ui/effects/UIEffect.h"
#include "ui/panels/PanelParts.h"
#include "world/characters/SqpathManager.h"

namespace prison {

// Offers the player the money held in SqpathManager's playerMoney in return for a completed video.
// Init finds the widgets, OnStart wires the two buttons and Show fills in the texts. Declining
// goes straight to Close, while watching gets there only through a completed video, after the
// money is added. Close is the one way out, and it lets the new-game checks go on.
void RelocationEndPanel::Init() {
    NewUIBase::Init();
    Button_btn = engine::Ref<engine::Button>(GetSubCom<engine::Button>("Button_btn"));
    NO_btn = engine::Ref<engine::Button>(GetSubCom<engine::Button>("NO_btn"));
    t1 = engine::Ref<engine::Text>(GetSubCom<engine::Text>("T1_tt"));
    t2 = engine::Ref<engine::Text>(GetSubCom<engine::Text>("T2_tt"));
    t3 = engine::Ref<engine::Text>(GetSubCom<engine::Text>("T3_tt"));
}

void RelocationEndPanel::OnStart() {
    const engine::Ref<RelocationEndPanel> self(this);
    if (engine::Button* b = Button_btn.get())
        b->AddListener([self] {
            if (RelocationEndPanel* p = self.get()) p->OnWatchClicked();
        });
    if (engine::Button* b = NO_btn.get())
        b->AddListener([self] {
            if (RelocationEndPanel* p = self.get()) p->OnNoClicked();
        });
}

void RelocationEndPanel::Show() {
    const std::pair<engine::Ref<engine::Text>*, const char*> texts[] = {
        {&t1, "Tw_RelocationEndPanel_t1"}, {&t2, "Tw_RelocationEndPanel_t2"}, {&t3, "Tw_RelocationEndPanel_t3"}};
    // Texts are looked up at each showing, and a label that was not found is skipped.
    for (const auto& [text, key] : texts)
        if (engine::Text* t = text->get()) t->setText(GetStr(key));
}

void RelocationEndPanel::Hide() {}

void RelocationEndPanel::Close() {
    // The camera's new-game checks wait for this flag after a start-over relocation.
    SqpathManager::Instance()->isOnAdsPlayJz = true;
    NewUIManger::Instance()->CloseUI(UITw::RelocationEndPanel, true);
    // The flag must already be true here, because the checks started by this call wait for it.
    if (CameraCtrl* camera = CameraCtrl::Instance.get()) camera->StartCheckNewGame();
}

void RelocationEndPanel::OnNoClicked() {
    AudioMgr::getInstance()->PlaySound("btnClicked");
    Close();
}

void RelocationEndPanel::OnWatchClicked() {
    AudioMgr::getInstance()->PlaySound("adsClicked");
    MyMetaVelm& ads = MyMetaVelm::Get();
    // Tested before the sounds are paused, so returning early leaves nothing to resume and the
    // offer stays open.
    if (!ads.CheckHasVideo(VTYPE::VIDEO)) {
        if (UIEffect* fx = UIEffect::Instance.get()) fx->ShowTip(panels::LanguageSprite(adsTips));
        return;
    }
    AudioMgr::getInstance()->PauseAllSound();
    ads.ShowVideo(VTYPE::VIDEO, MyMetaVelm::Bound(this, [this](bool completed) { OnAdsWatchedCallback(completed); }),
                  OmbraAndroidSdkParam::D_WELCOMBACK);
}

void RelocationEndPanel::OnAdsWatchedCallback(bool completed) {
    // Resuming comes before the completion test, so a video that was broken off also brings the
    // sound back.
    AudioMgr::getInstance()->ResumeAllSound();
    // Without a completed video the panel stays open, and the player can try again or decline.
    if (!completed) return;
    if (GameDataMgr* data = GameDataMgr::Instance.get()) data->AddPlayerDollars(SqpathManager::Instance()->playerMoney);
    Close();
    // After Close only the effect singleton is used, no member of this panel.
    if (UIEffect* fx = UIEffect::Instance.get()) fx->PlayBombDollarsEffect();
}

} // namespace prison
