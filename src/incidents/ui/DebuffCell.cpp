// A penalty icon: its picture, value, time left and the tap that offers the video.
#include "incidents/ui/DebuffCell.h"

#include <cmath>
#include <cstdio>
#include <sstream>

#include "framework/services/AudioMgr.h"
#include "incidents/ChildLookup.h"
#include "incidents/model/DebuffMgr.h"
#include "incidents/ui/DebuffAdsPanel.h"
#include "incidents/ui/NewUIManger.h"

namespace prison {

using incidents::ComponentBelow;

// Draws one penalty icon and keeps its texts current. The slot and timer are set from outside,
// then Init loads the pictures, binds the button and shows the value, and Update rewrites the time
// left. Tapping passes slot, timer, value and the icon itself to the video panel, and while
// isOpenUI is set, new values are forwarded there too.
std::string DebuffCell::ValueText(float percent) {
    std::ostringstream out;
    out << percent << '%';
    return out.str();
}

// Hours are taken out first and then dropped from the text. For 7325, h is 2, m is floor(122.08 -
// 120) = 2 and s is 7325 - 120 - 7200 = 5, giving "02:05".
std::string DebuffCell::TimeText(int64_t t) {
    const int64_t h = t / 3600;
    const int64_t m = static_cast<int64_t>(std::floor(static_cast<double>(t) / 60.0 - 60.0 * static_cast<double>(h)));
    const int64_t s = t - 60 * m - 3600 * h;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld", static_cast<long long>(m), static_cast<long long>(s));
    return buf;
}

// leftTime is in milliseconds and the cast truncates: 1500 gives 1, 999 gives 0.
int64_t DebuffCell::SecondsLeft(const ReTimer* t) {
    return t && t->leftTime > 0 ? static_cast<int64_t>(t->leftTime / 1000.0) : 0;
}

void DebuffCell::Awake() {
    engine::GameObject* root = gameObject();
    button = engine::Ref<engine::Button>(GetComponent<engine::Button>());
    iconBg = engine::Ref<engine::Image>(GetComponent<engine::Image>());
    icon = ComponentBelow<engine::Image>(root, "icon_img");
    time_tt = ComponentBelow<engine::Text>(root, "time_tt");
    debuff_tt = ComponentBelow<engine::Text>(root, "debuff_tt");
}

// The slot must be set before this call, as the picture and the value are both looked up by it.
// Each call adds another click listener, so call it once per icon.
void DebuffCell::Init(int bg) {
    bgId = bg;
    NewUIManger* ui = NewUIManger::Instance();
    if (engine::Image* i = icon.get())
        if (auto sp = ui->LoadImage("LineIcon", std::to_string(deBuffId))) i->SetSprite(sp);
    if (engine::Image* i = iconBg.get())
        if (auto sp = ui->LoadImage("DebuffIconBg", std::to_string(bgId))) i->SetSprite(sp);
    if (engine::Button* b = button.get()) {
        engine::Ref<DebuffCell> self(this);
        b->AddListener([self] {
            if (DebuffCell* c = self.get()) c->OpenAdsPanel();
        });
    }
    SetValue(ValueText(DoSingle<DebuffMgr>::Inse()->GetDebuffValByID(deBuffId)));
    Update();
}

void DebuffCell::SetValue(const std::string& text) {
    curVal = text;
    if (engine::Text* t = debuff_tt.get()) t->setText(text);
    // The panel serves whichever icon opened it, so an icon that did not open it must not
    // overwrite its text.
    if (!isOpenUI) return;
    if (auto* panel = dynamic_cast<DebuffAdsPanel*>(NewUIManger::Instance()->GetUIBase(UITw::DebuffAdsPanel)))
        panel->SetValue(text);
}

void DebuffCell::Update() {
    if (!timer) return;
    if (engine::Text* t = time_tt.get()) t->setText(TimeText(SecondsLeft(timer.get())));
}

void DebuffCell::OpenAdsPanel() {
    AudioMgr::getInstance()->PlaySound("btnClicked");
    NewUIManger::Instance()->ShowUI(UITw::DebuffAdsPanel, {deBuffId, timer, curVal, engine::Ref<DebuffCell>(this)});
    isOpenUI = true;
}

} // namespace prison
