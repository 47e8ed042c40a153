// The expiry panel: the penalty of an unanswered incident, its texts, and the video that undoes it.
#include "incidents/ui/TaoPaoPanel.h"

#include "engine/Log.h"
#include "framework/text/BigData.h"
#include "incidents/ChildLookup.h"
#include "incidents/model/DebuffMgr.h"
#include "incidents/model/TwDataMgr.h"
#include "incidents/model/TwTables.h"
#include "incidents/ui/IncidentVideo.h"
#include "incidents/ui/NewUIManger.h"

namespace prison {

using incidents::ComponentBelow;

namespace {
// The slot of a line penalty; 1 (cash) for anything that is not a whole number.
int slotOf(const std::string& rewardTyp) {
    // stoi throws both for text without a leading number and for a value outside the int range;
    // either way the slot becomes 1.
    try {
        return std::stoi(rewardTyp);
    } catch (const std::exception&) {
        engine::Debug::Log("数据格式不对！" + rewardTyp);
        return 1;
    }
}
} // namespace

void TaoPaoPanel::Init() {
    // The base call fills UIObjDic, which the setText and GetObjByName calls in SetInfo and Show
    // depend on. The widgets below are found by their own names instead, as these carry none of
    // the indexed suffixes.
    NewUIBase::Init();
    engine::GameObject* root = gameObject();
    goldDes = ComponentBelow<engine::Text>(root, "goldDes");
    eventName = ComponentBelow<engine::Text>(root, "eventName");
    eventInfo = ComponentBelow<engine::Text>(root, "eventInfo");
    debuff_Text = ComponentBelow<engine::Text>(root, "debuff_Text");
    exitButton1 = ComponentBelow<engine::Button>(root, "exitButton1");
    exitButton2 = ComponentBelow<engine::Button>(root, "exitButton2");
    GuangGao = ComponentBelow<engine::Button>(root, "GuangGao");
    eventImage = ComponentBelow<engine::Image>(root, "eventImage");
}

void TaoPaoPanel::OnStart() {
    // Listeners add up, so binding twice would run each click handler twice.
    if (bound_) return;
    bound_ = true;
    // The listeners hold a weak handle and check it on each click, so a click arriving after the
    // panel is destroyed does nothing.
    engine::Ref<TaoPaoPanel> self(this);
    for (engine::Button* b : {exitButton1.get(), exitButton2.get()})
        if (b)
            b->AddListener([self] {
                if (TaoPaoPanel* p = self.get()) p->Close();
            });
    if (engine::Button* b = GuangGao.get())
        b->AddListener([self] {
            if (TaoPaoPanel* p = self.get()) p->OnAdsButtonClicked();
        });
}

void TaoPaoPanel::setText(const char* widget, const std::string& text) {
    if (auto* t = GetSubCom<engine::Text>(widget)) t->setText(text);
}

// Applies the penalty as well as displaying it: each opening with a known event takes the money or
// sets the line debuff. eventId and curCell are set here for Show and OnVideoClosed to use.
void TaoPaoPanel::SetInfo(const std::vector<std::any>& args) {
    // Only an argument stored as exactly int is accepted; anything else, or no argument, gives
    // event id 0.
    eventId = !args.empty() && args[0].type() == typeid(int) ? std::any_cast<int>(args[0]) : 0;
    curCell = TwDataMgr::Inse()->FindEvtCell(eventId);
    takenDollars = BigInteger(0);
    if (!curCell) return;
    DebuffMgr* debuffs = DebuffMgr::Inse();
    engine::GameObject* val = GetObjByName("val_img");
    if (curCell->RewardTyp == "1") {
        // The result is kept so that OnVideoClosed can hand the same amount to RefundMoney.
        takenDollars = debuffs->TakeMoney(curCell->RewardDebuff);
        setText("loseDes_tt", GetStr("Tw_TaoPaoPanel_wanhui"));
        if (val) val->SetActive(false);
        if (engine::Text* t = goldDes.get()) t->setText("-" + BigData::FormatBigInteger(-takenDollars, true));
    } else {
        debuffs->SetBoolLine(slotOf(curCell->RewardTyp), true, static_cast<float>(curCell->DebuffTime02),
                             static_cast<float>(curCell->RewardDebuff));
        setText("loseDes_tt", GetStr("Tw_TaoPaoPanel_fumian"));
        if (val) val->SetActive(true);
        setText("val_tt", std::to_string(curCell->RewardDebuff));
        // The panel instance is reused, so the amount from an earlier cash penalty has to be
        // cleared; val_img is switched in both branches for the same reason.
        if (engine::Text* t = goldDes.get()) t->setText("");
    }
    if (engine::Image* i = eventImage.get())
        if (auto sp = NewUIManger::Instance()->LoadImage("LineIcon", curCell->RewardTyp)) i->SetSprite(sp);
}

void TaoPaoPanel::Show() {
    const std::string id = std::to_string(eventId);
    if (engine::Text* t = eventName.get()) t->setText(GetStr(Event_Name + id));
    if (engine::Text* t = eventInfo.get()) t->setText(std::string(kStoryIndent) + GetStr("Tw_TaoPaoPanel_des" + id));
    setText("Text1_tt", GetStr("Tw_TaoPaoPanel_t1"));
    setText("Text2_tt", GetStr("Tw_TaoPaoPanel_t2"));
    setText("Text4_tt", GetStr("Tw_TaoPaoPanel_t4"));
}

// Parks the panel rather than destroying it, so the button listeners serve the next opening too.
void TaoPaoPanel::Close() { NewUIManger::Instance()->CloseUI(UITw::TaoPaoPanel); }

void TaoPaoPanel::OnAdsButtonClicked() {
    incidents::OfferVideo(this, nullptr, [this](bool complete) { OnVideoClosed(complete); });
}

void TaoPaoPanel::OnVideoClosed(bool complete) {
    // The facade reports false only for a video that failed to play: the penalty stays.
    if (!complete || !curCell) return;
    if (curCell->RewardTyp == "1")
        DebuffMgr::Inse()->RefundMoney(takenDollars);
    else
        DebuffMgr::Inse()->ReMoveDebuff(slotOf(curCell->RewardTyp));
    Close();
}

} // namespace prison
