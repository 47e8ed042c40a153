// The roster panel: loading the roster and the achievements, showing a guard, recruiting, upgrading, the tabs.
#include "incidents/ui/JailerOrAchievementPanel.h"

#include <algorithm>
#include <set>

#include "ads/MyMetaVelm.h"
#include "data/state/GameDataMgr.h"
#include "data/state/LevelUP.h"
#include "data/tables/SpecialPolice.h"
#include "engine/Log.h"
#include "engine/SaveStore.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "framework/services/AudioMgr.h"
#include "guides/IncidentTutorialSteps.h"
#include "incidents/model/TwDataMgr.h"
#include "incidents/ui/AchievementPanel.h"
#include "incidents/ui/AtkPanel.h"
#include "incidents/ui/NewUIManger.h"
#include "ui/UIManager.h"
#include "ui/effects/UIEffect.h"
#include "world/characters/SqpathManager.h"

namespace prison {

namespace {
// Runs the guard roster and the achievement list behind two tabs. Init loads and cleans both sets
// of records, OnStart builds the rows and hands the recruited guards to the dispatch panel, and
// after that a tap selects a guard in curretId, on which buying and upgrading act. Both purchases
// change the roster in memory, redraw the view, refresh the characters and start the animated
// power count that Update carries out. Until the tutorial flag is saved, recruiting and closing do
// not write the roster to disk.
bool tutorialDone() { return engine::SaveStore::Load("NewGameGruide", 0) != 0; }
void click() { AudioMgr::getInstance()->PlaySound("btnClicked"); }
// Guard 1 while the incident tutorial runs: the tutorial's own recruit.
bool tutorialRecruit(int id) { return id == 1 && !tutorialDone(); }
void greenTip(const std::string& text) {
    if (UIEffect* fx = UIEffect::Instance.get()) fx->ShowGreenTip(text);
}
// Null when the dispatch panel does not exist or has another type; each caller tests it and then
// skips the update.
AtkPanel* dispatchPanel() { return dynamic_cast<AtkPanel*>(NewUIManger::Instance()->GetUIBase(UITw::AtkPanel)); }

// Fixed labels: widget, key.
constexpr std::pair<const char*, const char*> kLabels[] = {
    {"title_tt", "SH0"},          {"YuJinBtn_tt", "SH12"},       {"ChengJiuBtn_tt", "SH13"},
    {"nameLabel_tt", "SH1"},      {"sexLabel_tt", "SH2"},        {"heightLabel_tt", "SH3"},
    {"weightLabel_tt", "SH4"},    {"messageLabel_tt", "SH5"},    {"buyEnduranceLabel_tt", "SH6"},
    {"buyChaseLabel_tt", "SH7"},  {"buyFightLabel_tt", "SH8"},   {"upEnduranceLabel_tt", "SH6"},
    {"upChaseLabel_tt", "SH7"},   {"upFightLabel_tt", "SH8"},    {"BuyBtn_tt", "SH9"},
    {"levelText_tt", "SH10"},     {"UpgradeBtn_tt", "SH11"},
};
} // namespace

// The lookup is done once per widget name and its result is kept, even a null one. A widget that
// is absent at the first call is therefore not searched for again.
void JailerOrAchievementPanel::setText(const char* widget, const std::string& text) {
    auto it = texts_.find(widget);
    if (it == texts_.end()) it = texts_.emplace(widget, engine::Ref<engine::Text>(GetSubCom<engine::Text>(widget))).first;
    if (engine::Text* t = it->second.get()) t->setText(text);
}

void JailerOrAchievementPanel::show(const char* widget, bool on) {
    if (engine::GameObject* g = GetObjByName(widget)) g->SetActive(on);
}

void JailerOrAchievementPanel::Init() {
    NewUIBase::Init();
    engine::Ref<JailerOrAchievementPanel> self(this);
    // The handler is copied into the listener because `fn` and the loop's name string end with
    // Init, while the button keeps the listener.
    auto bind = [&](const char* name, std::function<void(JailerOrAchievementPanel&)> fn) {
        if (auto* b = GetSubCom<engine::Button>(name))
            b->AddListener([self, fn] {
                if (JailerOrAchievementPanel* p = self.get()) fn(*p);
            });
    };
    for (int id = 1; id <= 6; ++id) {
        const std::string name = "hero" + std::to_string(id) + "_btn";
        bind(name.c_str(), [id](JailerOrAchievementPanel& p) { p.OnItemBtnClick(id); });
    }
    bind("BuyBtn_btn", [](JailerOrAchievementPanel& p) { p.OnBuyBtnClick(); });
    bind("UpgradeBtn_btn", [](JailerOrAchievementPanel& p) { p.OnUpgradeBtnClick(); });
    bind("CloseBtn_btn", [](JailerOrAchievementPanel& p) { p.OnCloseButtonClicked(); });
    bind("YuJinBtn_btn", [](JailerOrAchievementPanel& p) { p.YuJinOnClick(); });
    bind("ChengJiuBtn_btn", [](JailerOrAchievementPanel& p) { p.ChengJiuOnClick(); });

    // The roster: the file, or the table's defaults written at once. A bought id outside 1..6
    // or bought twice would index past the records or make a second card: dropped (logged).
    specialPGPanelModel = SpecialPGPanelModel::LoadOrCreate();
    std::vector<int> bought;
    for (int id : specialPGPanelModel.buyList) {
        if (id < 1 || id > SpecialPGPanelModel::kGuards || std::find(bought.begin(), bought.end(), id) != bought.end()) {
            engine::Debug::LogWarning("specialPGData.json: bought guard " + std::to_string(id) + " dropped");
            continue;
        }
        bought.push_back(id);
    }
    specialPGPanelModel.buyList = std::move(bought);
    // Removed from the list in memory, so that the tutorial purchase can add guard 1 without
    // making a duplicate.
    if (!tutorialDone()) std::erase(specialPGPanelModel.buyList, 1); // the tutorial recruits guard 1

    // The achievements: the saved records, every missing one at zero (logged when the key existed).
    completeList.clear();
    const bool saved = engine::SaveStore::KeyExists(saveAch);
    // Records with an id outside 1 to 8 are skipped, and emplace keeps the first of two records
    // with the same id.
    for (const AchievementMode& a : engine::SaveStore::LoadList<AchievementMode>(saveAch))
        if (a.id >= 1 && a.id <= 8) completeList.emplace(a.id, a);
    // After this loop each id from 1 to 8 has a record, which OnStart needs to build a full set of
    // rows.
    for (int id = 1; id <= 8; ++id)
        if (!completeList.contains(id)) {
            if (saved) engine::Debug::LogWarning("saveAch: achievement " + std::to_string(id) + " missing, starts at 0");
            completeList.emplace(id, AchievementMode{id, 0, 0, 0.0f, 0.0f});
        }
    setLabels();
}

void JailerOrAchievementPanel::setLabels() {
    for (const auto& [widget, key] : kLabels) setText(widget, GetStr(key));
}

// Needs the lists that Init loaded. The dispatch panel gets its guard cards here; guards recruited
// later are added one at a time by OnBuyBtnClick.
void JailerOrAchievementPanel::OnStart() {
    InitPoliceInfo(1);
    if (AtkPanel* atk = dispatchPanel())
        for (int id : specialPGPanelModel.buyList) atk->CreateAtkYuJinInfoPanel(specialPGPanelModel.pgModelList[id - 1]);
    // The starting point for the animated count: startCount measures the difference from this
    // figure.
    lastCombat = static_cast<float>(TotalPower());
    setText("titleFigherVar_tt", std::to_string(TotalPower()));
    engine::Transform* content = nullptr;
    if (engine::GameObject* c = GetObjByName("Content_Ct")) content = c->transform();
    for (auto& [id, rec] : completeList) {
        engine::Transform* row = NewUIManger::Instance()->LoadCell(UITw::AchievementPanel, [content](engine::Transform* t) {
            if (content) t->gameObject()->SetParent(content->gameObject(), false);
        });
        AchievementPanel* cell = row ? row->gameObject()->GetComponent<AchievementPanel>() : nullptr;
        if (!cell) continue;
        cell->InitDate(rec);
        // ListeningAch finds the row to redraw through this map.
        completeListObj[id] = engine::Ref<AchievementPanel>(cell);
    }
    // Writes back the records that Init had to add, so the next load finds them present.
    saveAchievements();
    YuJinOnClick();
}

// Looks the labels and the selected guard's texts up again at each opening, and takes the power
// total afresh since it may have changed while the panel was closed. The statistics are left as
// InitPoliceInfo last drew them.
void JailerOrAchievementPanel::Show() {
    setLabels();
    setText("nameInfo_tt", GetStr(NameKey + std::to_string(curretId)));
    setText("message_tt", GetStr(messKey + std::to_string(curretId)));
    setText("sex_tt", GetStr("SHinfoSex"));
    lastCombat = static_cast<float>(TotalPower());
    setText("titleFigherVar_tt", std::to_string(TotalPower()));
    // Paired with CloseBannerADS in OnCloseButtonClicked.
    MyMetaVelm::Get().ShowBannerADS();
}

bool JailerOrAchievementPanel::Bought(int id) const {
    const auto& l = specialPGPanelModel.buyList;
    return std::find(l.begin(), l.end(), id) != l.end();
}

int JailerOrAchievementPanel::TotalPower() const { return SqpathManager::Instance()->GetAllHeroFight(); }

void JailerOrAchievementPanel::OnItemBtnClick(int id) {
    click();
    curretId = id;
    InitPoliceInfo(id);
}

// The range test protects the array reads below, where the roster is indexed by id - 1 but
// kBgNumber by id. A guard without a table row gets blank texts.
void JailerOrAchievementPanel::InitPoliceInfo(int id) {
    if (id < 1 || id > SpecialPGPanelModel::kGuards) return;
    specialPolice = SpecialPoliceController::Instance()[id];
    setText("nameInfo_tt", GetStr(NameKey + std::to_string(id)));
    setText("sex_tt", GetStr("SHinfoSex"));
    setText("message_tt", GetStr(messKey + std::to_string(id)));
    setText("height_tt", specialPolice ? std::to_string(specialPolice->Height()) : "");
    setText("weight_tt", specialPolice ? specialPolice->Weight() : "");
    if (auto* icon = GetSubCom<engine::Image>("icon_img")) icon->sprite = "Sprites/Special/SpecialPolice/" + std::to_string(id);
    if (auto* bg = GetSubCom<engine::Image>("iconBG_img"))
        bg->sprite = "Sprites/Special/SpecialPolice/bg" + std::to_string(kBgNumber[id]);
    if (!Bought(id)) {
        show("BuyInfo_Ct", true);
        show("UpgradeInfo_Ct", false);
        setText("endurance_tt", specialPolice ? std::to_string(specialPolice->Endurance()) : "");
        setText("chase_tt", specialPolice ? std::to_string(specialPolice->Pursuit()) : "");
        setText("fight_tt", specialPolice ? std::to_string(specialPolice->Fight()) : "");
        // The tutorial's guard shows a text in place of a number, in step with the zero price that
        // OnBuyBtnClick charges for it.
        setText("price_tt", tutorialRecruit(id) ? GetStr("GuidePanel1_tips12")
                                                : specialPolice ? std::to_string(specialPolice->Buy()) : "");
        show("BuyBtn_btn", true);
        show("levelText_tt", false);
        return;
    }
    show("UpgradeInfo_Ct", true);
    show("BuyInfo_Ct", false);
    showUpgradeView(specialPGPanelModel.pgModelList[id - 1]);
}

// Borrows the purchase block to show the figures, with the level label in place of the buy button.
// Clearing levelUP also makes OnUpgradeBtnClick return without charging.
void JailerOrAchievementPanel::showMaxState(const JailerOrAchievementPGModel& r) {
    levelUP = nullptr;
    show("UpgradeInfo_Ct", false);
    show("BuyInfo_Ct", true);
    setText("endurance_tt", std::to_string(r.endurance));
    setText("chase_tt", std::to_string(r.chase));
    setText("fight_tt", std::to_string(r.fight));
    show("BuyBtn_btn", false);
    show("levelText_tt", true);
}

void JailerOrAchievementPanel::showUpgradeView(const JailerOrAchievementPGModel& r) {
    // The row for the guard's current level holds the price and the gains of the step to the next
    // one.
    levelUP = LevelUPController::Instance().GetDataByTypeAndLevel(r.id, r.level);
    // An upgrade is offered only below the level cap, with the guard's line available and a table
    // row found. A missing row below the cap is logged, because the table should cover that level.
    if (r.level >= kMaxLevel[r.id] || !SqpathManager::Instance()->CanHeroBron(r.id) || !levelUP) {
        if (!levelUP && r.level < kMaxLevel[r.id])
            engine::Debug::LogWarning("LevelUP: no row for guard " + std::to_string(r.id) + " at " + std::to_string(r.level));
        showMaxState(r);
        return;
    }
    show("UpgradeBtn_btn", true);
    setText("endurance_Before_tt", std::to_string(r.endurance));
    setText("chase_Before_tt", std::to_string(r.chase));
    setText("fight_Before_tt", std::to_string(r.fight));
    setText("upgradePrice_tt", std::to_string(levelUP->Price()));
    // The preview uses the same sums that OnUpgradeBtnClick applies: endurance 40 with a gain of 5
    // shows 45 here and becomes 45 on purchase.
    setText("endurance_After_tt", std::to_string(r.endurance + levelUP->Endurance()));
    setText("chase_After_tt", std::to_string(r.chase + levelUP->Pursuit()));
    setText("fight_After_tt", std::to_string(r.fight + levelUP->Fight()));
}

void JailerOrAchievementPanel::OnBuyBtnClick() {
    click();
    if (!tutorialDone()) IncidentTutorialSteps::HollowOutMove(5);
    const int id = curretId;
    // Guards are recruited in order: guard 3 needs guard 2, and guard 1 needs none.
    if (id != 1 && !Bought(id - 1)) {
        greenTip(GetStr("SpecialPGTips_2"));
        return;
    }
    SqpathManager* sq = SqpathManager::Instance();
    if (!sq->CanHeroBron(id)) {
        greenTip(GetStr("SpecialPGTips_3") + GetStr(GetPlineNameById(id)));
        return;
    }
    GameDataMgr* data = GameDataMgr::Instance.get();
    // The incident tutorial's recruit is on the house, as the first tutorial's purchases are: it is not
    // written either, so a tutorial started again recruits guard 1 again, for nothing again.
    const int price = tutorialRecruit(id) ? 0 : specialPolice ? specialPolice->Buy() : 0;
    // The last check before anything changes, so each refusal above and here leaves diamonds and
    // roster as they were.
    if (!data || data->GetPlayerDiamonds() < price) {
        greenTip(GetStr("SpecialPGTips_1"));
        return;
    }
    data->AddPlayerDiamonds(-price);
    // Must come before InitPoliceInfo, which asks Bought to choose between the purchase and the
    // upgrade view.
    specialPGPanelModel.buyList.push_back(id);
    if (tutorialDone()) SavaSpecialPGPanelData();
    InitPoliceInfo(id);
    sq->LoadHero(id);
    // The total is read after LoadHero so that the new guard can count in it.
    startCount(static_cast<float>(TotalPower()));
    if (AtkPanel* atk = dispatchPanel()) atk->CreateAtkYuJinInfoPanel(specialPGPanelModel.pgModelList[id - 1]);
}

void JailerOrAchievementPanel::OnUpgradeBtnClick() {
    click();
    const int id = curretId;
    // Both tests are needed: InitPoliceInfo leaves levelUP untouched for a guard not yet
    // recruited, so it may still point to the row of the guard viewed before.
    if (!Bought(id) || !levelUP) return;
    GameDataMgr* data = GameDataMgr::Instance.get();
    const int price = levelUP->Price();
    if (!data || data->GetPlayerDiamonds() < price) {
        // Too few diamonds opens another panel here, where the purchase of a guard shows a tip.
        if (UIManager* ui = UIManager::Instance.get()) ui->ShowPanel("GuideLookAd", E_UI_Layer::Mid);
        return;
    }
    data->AddPlayerDiamonds(-price);
    JailerOrAchievementPGModel& r = specialPGPanelModel.pgModelList[id - 1];
    // The gains must be added before showUpgradeView, which replaces levelUP with the next level's
    // row or with null at the cap.
    r.endurance += levelUP->Endurance();
    r.chase += levelUP->Pursuit();
    r.fight += levelUP->Fight();
    r.level += 1;
    showUpgradeView(r);
    SavaSpecialPGPanelData();
    SqpathManager* sq = SqpathManager::Instance();
    sq->RefreshNvar();
    sq->RefreshHeroLevel();
    // Read after both refreshes, so the count runs towards the total with the new level in it.
    startCount(static_cast<float>(TotalPower()));
    if (AtkPanel* atk = dispatchPanel()) atk->UpLevelAtkYuJinInfoPanel(r);
}

void JailerOrAchievementPanel::startCount(float total) {
    nextCombat = total;
    if (isAddCombat) lastCombat += difference;
    isAddCombat = true;
    // With no count running, going from 100 to 150 gives a difference of 50, which Update adds in
    // five steps of 10.
    difference = total - lastCombat;
}

void JailerOrAchievementPanel::Update() {
    if (!isAddCombat) return;
    time += engine::Time::deltaTime();
    // One step per tenth of a second at most; the surplus of a long frame is discarded, so a slow
    // frame does not cause several steps.
    if (time < 0.1f) return;
    time = 0;
    ++num;
    lastCombat += difference / 5.0f;
    setText("titleFigherVar_tt", std::to_string(static_cast<int>(lastCombat)));
    // `num` is not reset here, so steps 5, 10 and 15 each end a count. The exact target is then
    // set, because repeated float additions could stop just under it and the cast to int would
    // show one less.
    if (num % 5 == 0) {
        isAddCombat = false;
        lastCombat = nextCombat;
        setText("titleFigherVar_tt", std::to_string(static_cast<int>(nextCombat)));
    }
}

// Sets both blocks and both tab pictures, so the result does not depend on which tab was open
// before. ChengJiuOnClick is its mirror image.
void JailerOrAchievementPanel::YuJinOnClick() {
    show("YuJinInfo_Ct", true);
    show("ChengJiuInfo_Ct", false);
    if (auto* on = GetSubCom<engine::Image>("YuJinBtn_btn")) on->sprite = "tab_1";
    if (auto* off = GetSubCom<engine::Image>("ChengJiuBtn_btn")) off->sprite = "tab_0";
}

void JailerOrAchievementPanel::ChengJiuOnClick() {
    show("YuJinInfo_Ct", false);
    show("ChengJiuInfo_Ct", true);
    if (auto* off = GetSubCom<engine::Image>("YuJinBtn_btn")) off->sprite = "tab_0";
    if (auto* on = GetSubCom<engine::Image>("ChengJiuBtn_btn")) on->sprite = "tab_1";
}

void JailerOrAchievementPanel::OnCloseButtonClicked() {
    click();
    MyMetaVelm::Get().CloseBannerADS();
    // During the tutorial the roster is not written, since it may hold the free guard 1, which
    // must stay unsaved until the tutorial is over.
    if (!tutorialDone())
        IncidentTutorialSteps::HollowOutMove(6);
    else
        SavaSpecialPGPanelData();
    NewUIManger::Instance()->CloseUI(UITw::JailerOrAchievementPanel, false);
}

// Each call raises the achievement by one level and saves at once. An id without a record is
// ignored.
void JailerOrAchievementPanel::ListeningAch(AchType achType) {
    const int id = static_cast<int>(achType);
    auto it = completeList.find(id);
    if (it == completeList.end()) return;
    const AchCell& cell = TwDataMgr::Inse()->GetAchCell(id);
    AchievementMode& a = it->second;
    a.num += 1;
    a.Lv += 1;
    // The two sums use different scales: falseEarnings grows in percent points, so a BuffEffect of
    // 0.1 adds 10, while realEarnings stays a fraction until GetChanXianJiaCheng multiplies it by
    // 100.
    a.falseEarnings += cell.BuffEffect * 100.0f;
    a.realEarnings += cell.EffectCoefficient;
    // Before OnStart there is no row to redraw; the record still changes, and InitDate later
    // receives the new figures.
    if (auto row = completeListObj.find(id); row != completeListObj.end())
        if (AchievementPanel* p = row->second.get()) p->UpdateDate(a);
    saveAchievements();
}

void JailerOrAchievementPanel::saveAchievements() {
    std::vector<AchievementMode> list;
    for (const auto& [id, a] : completeList) list.push_back(a);
    engine::SaveStore::SaveList(saveAch, list);
}

// Writes the whole roster without testing the tutorial flag, so a guard 1 recruited in the
// tutorial is stored by this call. The redraw then picks the view and price text that fit the
// present state.
void JailerOrAchievementPanel::NewGuiSave() {
    SavaSpecialPGPanelData();
    InitPoliceInfo(curretId);
}

void JailerOrAchievementPanel::SavaSpecialPGPanelData() { SpecialPGPanelModel::Save(specialPGPanelModel); }

// The names of the six guards' lines begin at number 6: id 1 gives "BuildPanel_itemname6" and id 6
// gives "BuildPanel_itemname11". Another id gives an empty key.
std::string JailerOrAchievementPanel::GetPlineNameById(int id) {
    if (id < 1 || id > 6) return {};
    return "BuildPanel_itemname" + std::to_string(id + 5);
}

// Ids 2 to 9 map to achievements 1 to 8, so id 5 reads achievement 4. Three steps of 0.05 there
// return about 15, a percentage. Another id, or a call before Init has filled the list, returns 0.
float JailerOrAchievementPanel::GetChanXianJiaCheng(int id) const {
    if (id < 2 || id > 9 || completeList.empty()) return 0.0f;
    const auto it = completeList.find(id - 1);
    if (it == completeList.end()) return 0.0f;
    return it->second.realEarnings * 100.0f;
}

} // namespace prison
