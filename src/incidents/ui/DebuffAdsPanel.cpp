// The penalty's video offer: its texts, its countdown and the video that clears it.
#include "incidents/ui/DebuffAdsPanel.h"

#include "ads/MyMetaVelm.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "framework/services/AudioMgr.h"
#include "framework/text/Localization.h"
#include "incidents/model/DebuffMgr.h"
#include "incidents/model/TwSceneTimeSev.h"
#include "incidents/ui/DebuffCell.h"
#include "incidents/ui/NewUIManger.h"
#include "ui/UIManager.h"
#include "ui/effects/UIEffect.h"

namespace prison {

// Shows the offer to clear one line penalty by watching a video. SetInfo stores the slot, its
// countdown and the icon that opened the panel, then fills the texts; Update redraws the time from
// that same shared timer. WatchVideo pauses timer and sound and hands over to OnVideoClosed, which
// restarts both whatever the result and removes the penalty only after a completed video. SetInfo
// has to come before SetValue or Update can show anything useful, because both read what it
// stored.
void DebuffAdsPanel::Init() { NewUIBase::Init(); }

void DebuffAdsPanel::OnStart() {
    // A second call would add the listeners again, and one tap would then run its action twice.
    if (bound_) return;
    bound_ = true;
    engine::Ref<DebuffAdsPanel> self(this);
    if (auto* b = GetSubCom<engine::Button>("close_btn"))
        b->AddListener([self] {
            if (DebuffAdsPanel* p = self.get()) p->Close();
        });
    if (auto* b = GetSubCom<engine::Button>("ads_btn"))
        b->AddListener([self] {
            if (DebuffAdsPanel* p = self.get()) p->WatchVideo();
        });
}

void DebuffAdsPanel::setText(const char* widget, const std::string& text) {
    if (auto* t = GetSubCom<engine::Text>(widget)) t->setText(text);
}

void DebuffAdsPanel::SetInfo(const std::vector<std::any>& args) {
    isOpen = true;
    setText("tit_tt", GetStr("Tw_DebuffAdsPanel_tit"));
    setText("ads_tt", GetStr("Tw_DebuffAdsPanel_ads"));
    setText("close_tt", GetStr("Tw_DebuffAdsPanel_close"));
    deBuffId = !args.empty() && args[0].type() == typeid(int) ? std::any_cast<int>(args[0]) : 0;
    // The pointer form of any_cast yields null on a wrong type instead of throwing. Types must
    // match exactly: a string literal passed as the value text would be a const char* and read as
    // empty.
    const auto* t = args.size() > 1 ? std::any_cast<std::shared_ptr<ReTimer>>(&args[1]) : nullptr;
    curTimer = t ? *t : nullptr;
    const auto* text = args.size() > 2 ? std::any_cast<std::string>(&args[2]) : nullptr;
    const auto* dc = args.size() > 3 ? std::any_cast<engine::Ref<DebuffCell>>(&args[3]) : nullptr;
    curDc = dc ? *dc : engine::Ref<DebuffCell>();
    if (auto* img = GetSubCom<engine::Image>("Image_img"))
        if (auto sp = NewUIManger::Instance()->LoadImage("LineIcon", std::to_string(deBuffId))) img->SetSprite(sp);
    SetValue(text ? *text : std::string());
}

// Reached from SetInfo at opening and from DebuffCell::SetValue while open. The slot must already
// be set, since it picks the line name: slot 3 reads "Tw_DebuffAdsPanel_line3".
void DebuffAdsPanel::SetValue(const std::string& text) {
    v = text;
    const std::string line = GetStr("Tw_DebuffAdsPanel_line" + std::to_string(deBuffId));
    setText("des_tt", Localization::Format(GetStr("Tw_DebuffAdsPanel_des"), {line, v}));
}

void DebuffAdsPanel::Show() { Update(); }

void DebuffAdsPanel::Hide() { isOpen = false; }

void DebuffAdsPanel::Update() {
    if (!curTimer) return;
    if (auto* t = GetSubCom<engine::Text>("time_tt"))
        t->setText(DebuffCell::TimeText(DebuffCell::SecondsLeft(curTimer.get())));
}

void DebuffAdsPanel::Close() {
    AudioMgr::getInstance()->PlaySound("btnClicked");
    NewUIManger::Instance()->CloseUI(UITw::DebuffAdsPanel);
    if (DebuffCell* c = curDc.get()) c->isOpenUI = false;
}

void DebuffAdsPanel::WatchVideo() {
    if (DebuffCell* c = curDc.get()) c->isOpenUI = false;
    AudioMgr::getInstance()->PlaySound("adsClicked");
    MyMetaVelm* ads = &MyMetaVelm::Get();
    if (!ads->CheckHasVideo(VTYPE::VIDEO)) {
        const int lang = UIManager::Instance ? UIManager::Instance->language : 1;
        if (UIEffect* fx = UIEffect::Instance.get()) fx->ShowTip(adsTips[lang == 0 ? 0 : 1], true, 0, 0);
        return;
    }
    // Paused only once a video is known to be ready, so the early return above leaves the
    // countdown running. OnVideoClosed holds the matching DoGoOn.
    if (curTimer) TwSceneTimeSev::DoPause(*curTimer);
    AudioMgr::getInstance()->PauseAllSound();
    ads->ShowVideo(VTYPE::VIDEO, MyMetaVelm::Bound(this, [this](bool complete) { OnVideoClosed(complete); }),
                   OmbraAndroidSdkParam::D_WELCOMBACK);
}

void DebuffAdsPanel::OnVideoClosed(bool complete) {
    // The facade reports false only for a video that failed to play: the penalty stays.
    AudioMgr::getInstance()->ResumeAllSound();
    // Runs before the flag is tested, so a failed video also lets the penalty go on counting from
    // where it was paused.
    if (curTimer) TwSceneTimeSev::DoGoOn(*curTimer);
    if (!complete) return;
    DebuffMgr* debuffs = DoSingle<DebuffMgr>::Inse();
    const int id = deBuffId;
    debuffs->RemoveDebuffCell(id);
    debuffs->ReMoveDebuff(id);
    NewUIManger::Instance()->CloseUI(UITw::DebuffAdsPanel);
}

} // namespace prison
