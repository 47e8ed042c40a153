// The HUD's buttons: the panels they open, the research entry, the incident mode's two entries
// and the tutorial's showing of the bars.
#include <string>
#include <utility>

#include "engine/Log.h"
#include "engine/SaveStore.h"
#include "engine/Transform.h"
#include "engine/ui/Binder.h"
#include "engine/ui/Button.h"
#include "framework/events/EventCenter.h"
#include "framework/services/AudioMgr.h"
#include "framework/storage/GameGamePlayerPrefsKey.h"
#include "framework/storage/GamePlayerPrefs.h"
#include "framework/timers/TimerSys.h"
#include "incidents/ui/NewUIManger.h"
#include "ui/HudCallees.h"
#include "ui/ResearchPanelPort.h"
#include "ui/MainPanel.h"
#include "ui/UIManager.h"
#include "world/characters/SqpathManager.h"

namespace prison {
namespace {

using Key = GameGamePlayerPrefsKey;

void clickSound() { AudioMgr::getInstance()->PlaySound("btnClicked"); }

// Without a UI manager no panel opens, though the handlers have already played their click.
void showPanel(std::string_view name) {
    if (UIManager* ui = UIManager::Instance.get()) ui->ShowPanel(name, E_UI_Layer::Mid);
}

// The tab number goes to the centre's OnShowMe: 0 is line building, 1 security and activities, 2
// statistics.
void showJailCenter(int tab) {
    if (UIManager* ui = UIManager::Instance.get()) ui->ShowPanel<BasePanel>("JailCenter", tab, {}, E_UI_Layer::Mid);
}

// Accepts a path such as "RightBanner/jiasushengchan" and gives null if the parent or the child is
// missing; the setActive below takes that null.
engine::GameObject* childOf(const engine::Ref<engine::GameObject>& parent, std::string_view name) {
    engine::GameObject* p = parent.get();
    engine::Transform* t = p ? p->transform()->Find(name) : nullptr;
    return t ? t->gameObject() : nullptr;
}

void setActive(engine::GameObject* g, bool on) {
    if (g) g->SetActive(on);
}

} // namespace

// Which button carries which handler is the scene's choice; these are the HUD's buttons by name.
// The vending handler has no button: a press would count a collection that never happened.
void MainPanel::bindButtons() {
    using Handler = void (MainPanel::*)();
    // Names are matched to child objects of the HUD, so renaming one in the template disconnects
    // its button. Some of these objects, such as "TaskIcon" and "SaleIcon", are also bound as
    // widgets, which hide or mark the same object that takes the press.
    const std::pair<const char*, Handler> buttons[] = {
        {"SettingIcon", &MainPanel::OnSettingButtonClicked},
        {"TaskIcon", &MainPanel::OnTaskButtonClicked},
        {"PLBuildIcon", &MainPanel::OnGongChangButtonClicked},
        {"YinXiaoIcon", &MainPanel::OnYinxiaoButtonClicked},
        {"YinShouIcon", &MainPanel::OnYinshouButtonClicked},
        {"GateIcon", &MainPanel::OnGateButtonClicked},
        {"CeilIcon", &MainPanel::OnCeilButtonClicked},
        {"RenovateIcon", &MainPanel::OnGaiZaoButtonClicked},
        {"ResearchIcon", &MainPanel::OnPRButtonClicked},
        {"AlarmIcon", &MainPanel::OnAlarmIconClicked},
        {"SaleIcon", &MainPanel::OnSaleButtonClicked},
        {"AdtIcon", &MainPanel::OnAdtButtonClicked},
        {"Newjingbao", &MainPanel::NewJingBaoBtn},
        {"newYunjin", &MainPanel::YujinPanel},
    };
    // The listeners hold the HUD weakly, so a press that arrives after the HUD is gone does
    // nothing.
    engine::Ref<MainPanel> self(this);
    for (const auto& [name, handler] : buttons) {
        engine::GameObject* go = engine::Binder::FindChild(gameObject(), name);
        engine::Button* b = go ? go->GetComponent<engine::Button>() : nullptr;
        // An object without a Button component counts as missing too. The loop goes on, so one
        // absent button does not cost the others their handlers.
        if (!b) {
            engine::Debug::LogError(std::string("Prefabs/UIRoot/Canvas: the HUD lacks its button ") + name);
            continue;
        }
        // The member pointer is copied into the listener, because the table it comes from is a
        // local that ends with this method.
        b->AddListener([self, handler = handler] {
            if (MainPanel* hud = self.get()) (hud->*handler)();
        });
    }
}

void MainPanel::OnSettingButtonClicked() {
    clickSound();
    showPanel("Setup");
}
void MainPanel::OnTaskButtonClicked() {
    clickSound();
    showPanel("TaskPanel");
}
// Opening on tab 0 also lets the centre clear the red dot of the line-building icon.
void MainPanel::OnGongChangButtonClicked() {
    clickSound();
    showJailCenter(0);
}
void MainPanel::OnYinxiaoButtonClicked() {
    clickSound();
    showJailCenter(1);
}
void MainPanel::OnYinshouButtonClicked() {
    clickSound();
    showJailCenter(2);
}
void MainPanel::OnGateButtonClicked() {
    clickSound();
    showPanel("GatePanel");
}
void MainPanel::OnCeilButtonClicked() {
    clickSound();
    showPanel("CeilPanel");
}
void MainPanel::OnGaiZaoButtonClicked() {
    clickSound();
    showPanel("RebuildPanel");
    // The level's dot is not raised again in this scene: the counter stays where it is.
    TagHongDian(RenovateIcon, false);
}
void MainPanel::OnAlarmIconClicked() {
    clickSound();
    // The recorded queue picks the guide: reason 1 opens the gate one, any other value the cell
    // one.
    if (UIManager* ui = UIManager::Instance.get())
        ui->ShowPanelSync(lineUpReason == 1 ? "Guide/GuidePrisonQueuedGate" : "Guide/GuidePrisonQueuedCeil",
                          E_UI_Layer::Mid, false);
}
void MainPanel::OnSaleButtonClicked() {
    clickSound();
    showPanel("SalePanel");
}
void MainPanel::OnAdtButtonClicked() {
    clickSound();
    showPanel("Adsx2Panel");
}
void MainPanel::OnTransportPrisonerButtonClicked() {
    clickSound();
    showPanel("transportPrisoner");
}
void MainPanel::OnJiasushengchanButtonClicked() {
    clickSound();
    showPanel("Jiasushengchan");
}
void MainPanel::OnJiasutongdaoButtonClicked() {
    clickSound();
    showPanel("Jiasutongdao");
}
// The event is sent whether or not a panel is open; the sound is the only other effect.
void MainPanel::OnVendButtonClicked() {
    clickSound();
    EventCenter::Send<EventDefine::vendFetched>();
}

// ---- research ----

void MainPanel::OnPRButtonClicked() {
    // Covers the case where the preload in Start has not delivered the panel. A panel loaded now
    // counts as never shown, so it gets the delayed fade-in.
    if (!prReseachPanel) {
        if (UIManager* ui = UIManager::Instance.get()) ui->ShowRes("PrisonResearch");
        isFirstOpen = true;
    }
    // The panel is switched on before Init and the reveal. The reference is read again because the
    // load above may have left it empty.
    if (engine::GameObject* panel = prReseachPanel.get(); panel && !panel->activeSelf()) panel->SetActive(true);
    clickSound();
    if (engine::GameObject* panel = prReseachPanel.get()) {
        if (auto* research = panel->GetComponent<ResearchPanelPort>()) research->Init();
        // isFirstOpen is passed on before it is cleared, so only the first showing is delayed.
        showResearch(isFirstOpen);
        isFirstOpen = false;
    }
    // Saved even if the panel could not be loaded. Start reads this key, so the "new" label does
    // not come back in later scenes.
    GamePlayerPrefs::SetInt(Key::yjs_isfirst, 1);
    stopPulse();
    if (engine::GameObject* label = yjsNewTxt.get()) label->SetActive(false);
}

void MainPanel::OpenprReseach() {
    // Shares isFirstOpen with the button: whichever of the two shows the panel first uses up the
    // delayed reveal.
    if (!prReseachPanel)
        if (UIManager* ui = UIManager::Instance.get()) ui->ShowRes("PrisonResearch");
    // Returning here keeps isFirstOpen as it is, so a failed load does not use up the first
    // showing.
    if (!prReseachPanel) return;
    showResearch(isFirstOpen);
    isFirstOpen = false;
}

// The group takes touches at once; the first showing fades in half a second later, after the
// freshly made panel has laid itself out.
void MainPanel::showResearch(bool delayed) {
    engine::CanvasGroup* group = prReseachPanelGr.get();
    if (group) group->setBlocksRaycasts(true);
    // The delayed call may come after the HUD or the panel is gone, so the closure keeps a weak
    // reference and looks up both when it runs. It also switches on the panel's effect together
    // with the alpha.
    auto reveal = [self = engine::Ref<MainPanel>(this)] {
        MainPanel* hud = self.get();
        if (!hud) return;
        if (engine::CanvasGroup* g = hud->prReseachPanelGr.get()) g->alpha = 1.0f;
        if (engine::GameObject* panel = hud->prReseachPanel.get())
            if (auto* research = panel->GetComponent<ResearchPanelPort>()) research->SetEffect(true);
    };
    // The first showing runs reveal once after 500 ms; later showings run it right here, before
    // this method returns.
    if (delayed)
        TimerSys::Instance()->AddTimer(this, reveal, 500, TimeUnit::MilliSecond, 1);
    else
        reveal();
}

// A pulse stopped midway can leave the label at any scale between 1 and 1.5, so the scale is put
// back to 1. Killing a tween that was never started is the normal case here, as the label pulses
// only at renovation level 1.
void MainPanel::stopPulse() {
    yjsPulse_.Kill();
    if (engine::GameObject* label = yjsNewTxt.get()) label->transform()->setLocalScale(engine::Vector3{1, 1, 1});
}

// ---- incident mode ----

void MainPanel::NewJingBaoBtn() {
    clickSound();
    NewUIManger::Instance()->ShowUI(UITw::TwTaskPanel);
}

void MainPanel::YujinPanel() {
    // The unlock test comes first, so a locked mode answers with the tip alone, without click or
    // panel.
    if (!SqpathManager::Instance()->CanHeroBron(2)) {
        UIManager::ShowGreenTip("玩法将在建造车辆生产线后解锁");
        return;
    }
    // A second gate with its own save key: while it is 0 or missing the press is ignored silently.
    // It is not the "NewGameGruide" key tested further down.
    if (engine::SaveStore::Load("NewGameGUI", 0) == 0) return;
    clickSound();
    NewUIManger* incidents = NewUIManger::Instance();
    incidents->ShowUI(UITw::JailerOrAchievementPanel);
    // Until the incident tutorial is recorded as done, each opening of the roster also starts its
    // guide. This method does not write the key, so the guide can start again on the next press.
    if (engine::SaveStore::Load("NewGameGruide", 0) == 0) {
        setActive(newYinjinTips.get(), false);
        incidents->LoadGui();
        // guideJail is read only after LoadGui has run, so keep the two calls in this order.
        hud::HollowOutMove_4(incidents->guideJail.get());
    }
}

// ---- tutorial ----

void MainPanel::setBarChildren(bool rightBanner, bool bomIcons) {
    setActive(childOf(CanvasBot, "RightBanner"), rightBanner);
    setActive(childOf(CanvasBot, "BomIcons"), bomIcons);
}

void MainPanel::ShowTopIcons() {
    setActive(CanvasTop.get(), true);
    setActive(CanvasBot.get(), true);
    // With both children hidden, the bottom bar is active but shows neither group until
    // ShowOtherIcons or ShowDownUI brings them back.
    setBarChildren(false, false);
}

void MainPanel::ShowOtherIcons() {
    setBarChildren(true, true);
    // The boost button lies under "RightBanner", so it is reached by path from the bottom bar and
    // not from the HUD's root.
    hud::SetCirculateTime(childOf(CanvasBot, "RightBanner/jiasushengchan"), 180);
}

// Unlike ShowOtherIcons, this leaves "RightBanner" in whatever state it had, yet still sets the
// wait of the boost button inside it.
void MainPanel::ShowDownUI() {
    setActive(childOf(CanvasBot, "BomIcons"), true);
    hud::SetCirculateTime(childOf(CanvasBot, "RightBanner/jiasushengchan"), 180);
}

} // namespace prison
