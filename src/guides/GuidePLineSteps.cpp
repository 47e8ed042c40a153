// The first production line's steps.
#include "guides/GuidePLineSteps.h"

#include <nlohmann/json.hpp>

#include "data/state/GameDataMgr.h"
#include "engine/Log.h"
#include "engine/TemplateProperties.h"
#include "engine/Transform.h"
#include "engine/anim/Animate.h"
#include "engine/ui/Binder.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "features/lines/PLinePanel.h"
#include "framework/events/EventCenter.h"
#include "framework/singletons/ACoroutineManager.h"
#include "framework/text/Localization.h"
#include "lines/ProLine1Mgr.h"
#include "ui/CameraCtrl.h"
#include "ui/FaCenter.h"
#include "ui/MainPanel.h"
#include "ui/PlItemGrid.h"
#include "ui/UIManager.h"
#include "ui/controls/ButtonExtension.h"
#include "ui/panels/PanelParts.h"
#include "world/facilities/VendingMachineMgr.h"
#include "world/prisoners/Prisoner.h"
#include "world/prisoners/PrisonerMgr.h"

namespace prison {
namespace {

constexpr float kAutoSeconds = 10.0f;

void show(const engine::Ref<engine::GameObject>& g, bool on) {
    if (engine::GameObject* o = g.get()) o->SetActive(on);
}
// Reads the object's own switch, not its parents', and counts an empty reference as hidden.
bool shown(const engine::Ref<engine::GameObject>& g) { return g && g->activeSelf(); }
// Takes a path such as "content/fa_tab" and gives null when the root or the path is missing, so
// calls can be chained without checks between.
engine::GameObject* child(engine::GameObject* root, std::string_view path) {
    engine::Transform* t = root ? root->transform()->Find(path) : nullptr;
    return t ? t->gameObject() : nullptr;
}
void setGuideStage(bool on) {
    if (GameDataMgr* data = GameDataMgr::Instance.get()) data->bInGuideUIStage = on;
}

} // namespace

// ---- step 6: build the first line ----

void GuidePLineBuild::ReadTemplateProperties(GuidePLineBuild& g, const nlohmann::json& p,
                                             const engine::TemplateContext&) {
    engine::ReadProperty(p, "builds", g.builds);
}

void GuidePLineBuild::Awake() {
    GuideStep::Awake();
    engine::Binder(this, "UI/Guide/GuidePLineBuild")
        .Optional("img_build", "img_build", img_build)
        .Optional("txt_forFree", "txt_forFree", txt_forFree)
        .Optional("go_clickicon", "go_clickicon", go_clickicon)
        .Optional("tr_img_icon", "tr_img_icon", tr_img_icon)
        .Optional("go_jianzao", "go_jianzao", go_jianzao)
        .Optional("hi_btn_jz", "hi_btn_jz", hi_btn_jz)
        .Optional("tr_hand_jz", "tr_hand_jz", tr_hand_jz)
        .Optional("hi_btn_close", "hi_btn_close", hi_btn_close)
        .Optional("tr_hand_close", "tr_hand_close", tr_hand_close);
    // The events are subscribed to in Awake, before Start begins the flight, so one that is sent
    // early is not missed.
    subscriptions_.Listen<EventDefine::FirstPrisonerArrivePosition>(this,
                                                                    &GuidePLineBuild::OnFirstPrisonerArrivePosition);
    subscriptions_.Listen<EventDefine::GuideFirstStartWork>(this, &GuidePLineBuild::OnFirstStartWork);
    subscriptions_.Listen<EventDefine::FirstFinishWork>(this, &GuidePLineBuild::OnFirstFinishWork);
    subscriptions_.Listen<EventDefine::PLLineBuild>(this, &GuidePLineBuild::onLineBuilt);
}

// Hides all the parts and wires all the buttons at once; the later handlers only switch parts on
// and off. Nothing can be read or tapped through until the flight back calls afterFlightBack.
void GuidePLineBuild::Start() {
    ShowSpeaker();
    if (engine::Image* picture = img_build.get()) picture->sprite = panels::LanguageSprite(builds);
    if (engine::Text* free = txt_forFree.get()) free->setText(Localization::Get("GuidePanel1_tips12"));
    show(content, false);
    show(mask, false);
    show(go_clickicon, false);
    show(go_jianzao, false);
    show(hi_btn_jz, false);
    show(hi_btn_close, false);
    OnClick(go_btn_continue.get(), [this] { OnButtonContinueClicked(); });
    OnClick("touch", [this] { OnScreenTouched(); });
    OnClick(tr_img_icon.get(), [this] { OnChanxianButtonClicked(); });
    OnClick(hi_btn_jz.get(), [this] { OnJzButtonClicked(); });
    OnClick(hi_btn_close.get(), [this] { OnCloseButtonClosed(); });
    UIManager* ui = UIManager::Instance.get();
    // The flight returns to the offset held by UIManager and uses the fixed line point only when
    // there is no UIManager.
    const engine::Vector3 back = ui ? ui->cameraOffset : kLinePoint;
    Fly({back, 1.2f, true, false}, [this] { afterFlightBack(); });
    if (MainPanel* hud = MainPanel::Instance.get()) hud->ShowTopIcons();
}

// Releases the gate, shows the first text and, from Talk's callback, starts the 10 s timer and
// sends the prisoner on. The timer therefore does not run before that callback.
void GuidePLineBuild::afterFlightBack() {
    EventCenter::Send<EventDefine::GuideResumeGate>();
    show(content, true);
    Talk("GuidePanel1_tips8", 0.0f, true, [this] {
        ScheduleAutoContinue(kAutoSeconds, [this] { OnButtonContinueClicked(); });
        UIManager* ui = UIManager::Instance.get();
        // Null when nobody is held or the object is not a Prisoner. Then nobody is handed on, and
        // only the FirstPrisonerArrivePosition event can move the step forward.
        auto* p = ui ? dynamic_cast<Prisoner*>(ui->prisoner.get()) : nullptr;
        if (PrisonerMgr* mgr = PrisonerMgr::Instance.get(); mgr && p) {
            // With no line built yet the ordinary work choice sends him to the canteen, the shop or his
            // cell, and he may leave the prison without one work cycle, which this step waits for: he
            // queues at line 0 instead, whose first workstation (built below) takes him.
            BasePLMgr* first = ProLine1Mgr::Instance.get();
            if (first && first->GetWorkCount() == 0)
                first->ArrangeWork(p);
            else
                mgr->AfterFirstWaitForCell(p);
            // From here Update watches him and takes his standing still as arrival.
            handedOn_ = engine::Ref<Prisoner>(p);
        }
    });
}

// Polls for two unrelated things: the prisoner's arrival, and the first row of the line-building
// tab. The second part starts only after OnChanxianButtonClicked has shown go_jianzao and found
// the tab.
void GuidePLineBuild::Update() {
    // The prisoner sent on counts in position once he stops where he was sent, unless the world
    // said so first (FirstPrisonerArrivePosition); the camera then stops following him here.
    if (Prisoner* p = handedOn_.get(); p && !inPosition && !p->isMovingPoint && !p->isMovingPosition) {
        if (CameraCtrl* cam = CameraCtrl::Instance.get()) cam->StopFollow();
        OnFirstPrisonerArrivePosition();
    }
    // The build copy is placed once the line-building tab has its first row.
    if (shown(hi_btn_close) || !shown(go_jianzao) || shown(hi_btn_jz) || !fa_tab) return;
    // An empty list is normal for the first frames after the tab opens; the check is simply made
    // again next frame.
    engine::GameObject* rows = fa_tab->scrollContent.get();
    if (!rows || rows->children().empty()) return;
    lo_btn_jz = engine::Ref<engine::GameObject>(engine::Binder::FindChild(rows->children()[0], "btn_jz"));
    if (!lo_btn_jz) return;
    PlaceCopy(hi_btn_jz.get(), lo_btn_jz.get());
    PlaceCopy(hi_btn_close.get(), lo_btn_close.get());
    // While this copy is shown the check above returns early, so the hand's animation is not
    // restarted every frame.
    show(hi_btn_jz, true);
    Punch(tr_hand_jz.get());
}

void GuidePLineBuild::LateUpdate() {
    GuideStep::LateUpdate();
    // The copies follow their buttons (the centre's rows are laid out after they appear).
    if (shown(go_clickicon)) PlaceCopy(tr_img_icon.get(), tr_img_chanxian.get());
    if (!shown(go_jianzao)) return;
    if (shown(hi_btn_jz)) PlaceCopy(hi_btn_jz.get(), lo_btn_jz.get());
    if (shown(hi_btn_close)) PlaceCopy(hi_btn_close.get(), lo_btn_close.get());
}

void GuidePLineBuild::OnDestroy() {
    // The task is run by ACoroutineManager and not by this object, so it is stopped by hand.
    if (IEtor) ACoroutineManager::StopCoroutineTask(IEtor);
    GuideStep::OnDestroy();
}

// Called by the world's event and by Update, whichever comes first; inPosition turns the second
// call into nothing.
void GuidePLineBuild::OnFirstPrisonerArrivePosition() {
    if (inPosition) return;
    inPosition = true;
    // The first line's pending automatic continue must not hide this line's talk box.
    CancelAutoContinue();
    show(mask, true);
    show(content, true);
    // The stage changes only in Talk's callback. A continue before that still counts as stage 0
    // and just hides the text.
    Talk("GuidePanel1_tips9", 0.0f, true, [this] { wenanstage = 1; });
}

// At stage 0 it only hides the text, and the step waits for the prisoner to arrive. At stage 1 it
// puts a copy over the object tagged "chanxianTag" and points the hand at it.
void GuidePLineBuild::OnButtonContinueClicked() {
    CancelAutoContinue();
    show(content, false);
    if (wenanstage == 0) return;
    show(go_clickicon, true);
    show(mask, true);
    tr_img_chanxian = engine::Ref<engine::GameObject>(engine::GameObject::FindWithTag("chanxianTag"));
    PlaceCopy(tr_img_icon.get(), tr_img_chanxian.get());
    Punch(tr_hand.get());
}

void GuidePLineBuild::OnScreenTouched() {
    if (ContinueShown()) OnButtonContinueClicked();
}

// Opens the jail centre itself instead of passing the tap to the real button, then records the
// centre, its close button and its line-building tab for the copies.
void GuidePLineBuild::OnChanxianButtonClicked() {
    PlayClick();
    StopHand(tr_hand.get());
    UIManager* ui = UIManager::Instance.get();
    engine::GameObject* centre = ui ? ui->ShowPanelSync("JailCenter", E_UI_Layer::Mid, false) : nullptr;
    show(content, false);
    show(go_clickicon, false);
    show(go_jianzao, true);
    // Covers a panel call that returns nothing although a centre is in the scene.
    if (!centre) centre = engine::GameObject::FindWithTag("JailCenter");
    jailCenter = engine::Ref<engine::GameObject>(centre);
    lo_btn_close = engine::Ref<engine::GameObject>(child(centre, "btn_close"));
    // The tabs are switched by hand so that the line-building tab is the one in view, whichever
    // tab the centre opened on.
    if (engine::GameObject* ja = child(centre, "content/ja_tab")) ja->SetActive(false);
    if (engine::GameObject* da = child(centre, "content/da_tab")) da->SetActive(false);
    if (engine::GameObject* fa = child(centre, "content/fa_tab")) {
        fa->SetActive(true);
        // Update places the build copy only once this is set.
        fa_tab = engine::Ref<FaCenter>(fa->GetComponent<FaCenter>());
    }
    if (!fa_tab) engine::Debug::LogWarning("GuidePLineBuild: the jail centre has no line-building tab");
}

// Climbs from the real button to the row that owns it and calls the row's own handler, so the
// build takes the ordinary path.
void GuidePLineBuild::OnJzButtonClicked() {
    engine::GameObject* jz = lo_btn_jz.get();
    PlItemGrid* row = jz ? jz->GetComponentInParent<PlItemGrid>() : nullptr;
    if (row) row->OnBuildPLButtonClicked();
    StopHand(tr_hand_jz.get());
    show(hi_btn_jz, false);
    // The close copy waits for the build (onLineBuilt), which the row carries out a moment later:
    // closing the centre before would drop it and leave the step waiting for a cycle that never comes.
}

void GuidePLineBuild::onLineBuilt(int lineNo) {
    if (lineNo != 0 || !shown(go_jianzao) || shown(hi_btn_close)) return;
    PlaceCopy(hi_btn_close.get(), lo_btn_close.get());
    show(hi_btn_close, true);
    Punch(tr_hand_close.get());
}

void GuidePLineBuild::OnCloseButtonClosed() {
    PlayClick();
    if (engine::GameObject* centre = jailCenter.get()) engine::GameObject::Destroy(centre);
    StopHand(tr_hand_close.get());
    show(go_jianzao, false);
    show(mask, false);
    Fly({FramingPoint(kLinePoint, FramedObject("PL1")), 1.0f, true, false});
    // The cycle may have finished while the centre was still open. Then the step moves on at once;
    // otherwise a task polls for it.
    if (bcompleteProduce) {
        GotoNextGuide();
        return;
    }
    // A second close would otherwise leave two polls running.
    if (IEtor) ACoroutineManager::StopCoroutineTask(IEtor);
    IEtor = ACoroutineManager::StartCoroutineTask(waitForFirstCycle());
}

// The step can be destroyed between two polls, so it is reached through a Ref that is fetched anew
// each round and never held across a wait. A finished cycle is noticed within about 0.2 s.
engine::Routine GuidePLineBuild::waitForFirstCycle() {
    const engine::Ref<GuidePLineBuild> self(this);
    for (;;) {
        GuidePLineBuild* step = self.get();
        // A step already marked for destruction may still resolve through the Ref, so the mark is
        // tested as well.
        if (!step || step->isDestroyPending()) co_return;
        if (step->bcompleteProduce) {
            step->GotoNextGuide();
            co_return;
        }
        co_yield engine::Wait::Seconds(0.2f);
    }
}

void GuidePLineBuild::GotoNextGuide() {
    // Both the close handler and the polling task lead here; this check keeps the upgrade step
    // from being opened twice.
    if (isDestroyPending()) return;
    killAllTweens();
    engine::GameObject::Destroy(gameObject());
    if (UIManager* ui = UIManager::Instance.get())
        ui->ShowPanelSync("Guide/GuidePLineUpgrade", E_UI_Layer::System, false);
}

// Adds this step's two extra hands to those the base class stops. A hand added to the template
// later belongs here too.
void GuidePLineBuild::killAllTweens() {
    GuideStep::killAllTweens();
    StopHand(tr_hand_jz.get());
    StopHand(tr_hand_close.get());
}

// ---- step 7: nine levels ----

void GuidePLineUpgrade::ReadTemplateProperties(GuidePLineUpgrade& g, const nlohmann::json& p,
                                               const engine::TemplateContext&) {
    engine::ReadProperty(p, "spr_shenji", g.spr_shenji);
}

void GuidePLineUpgrade::Awake() {
    GuideStep::Awake();
    engine::Binder(this, "UI/Guide/GuidePLineUpgrade")
        .Optional("img_shengji", "img_shengji", img_shengji)
        .Optional("go_clickArea", "go_clickArea", go_clickArea)
        .Optional("go_shenji", "go_shenji", go_shenji)
        .Optional("hi_btn_jz", "hi_btn_jz", hi_btn_jz)
        .Optional("tr_hand_sj", "tr_hand_sj", tr_hand_sj)
        .Optional("hi_btn_close", "hi_btn_close", hi_btn_close)
        .Optional("tr_hand_close", "tr_hand_close", tr_hand_close)
        .Optional("txt_forCost", "txt_forCost", txt_forCost);
}

void GuidePLineUpgrade::Start() {
    ShowSpeaker();
    if (engine::Image* picture = img_shengji.get()) picture->sprite = panels::LanguageSprite(spr_shenji);
    show(go_clickArea, false);
    show(go_shenji, false);
    show(content, true);
    OnClick(go_btn_continue.get(), [this] { OnButtonContinueClicked(); });
    OnClick("touch", [this] { OnScreenTouched(); });
    OnClick(hi_btn_close.get(), [this] { OnCloseButtonClosed(); });
    // Wired through ButtonExtension and not OnClick because this button needs the press event
    // besides the click.
    if (auto* ext = hi_btn_jz ? hi_btn_jz->GetComponent<ButtonExtension>() : nullptr) {
        ext->onClick.AddListener(Guarded([this] { OnSjButtonClicked(); }));
        ext->onPress.AddListener(Guarded([this] { Btn_St_SJ_Invoke_Press(); }));
    }
    Talk("GuidePanel1_tips13", 0.5f);
    ScheduleAutoContinue(kAutoSeconds, [this] { OnButtonContinueClicked(); });
}

// Both copies are placed while go_shenji is up, even the hidden one, so the close copy is already
// over its button when its turn comes.
void GuidePLineUpgrade::LateUpdate() {
    GuideStep::LateUpdate();
    if (!shown(go_shenji)) return;
    PlaceCopy(hi_btn_jz.get(), lo_btn_jz.get());
    PlaceCopy(hi_btn_close.get(), lo_btn_close.get());
}

// Ends the endless pulse and sets the guide-stage flag, which the first continue cleared, even if
// the step is removed halfway.
void GuidePLineUpgrade::OnDestroy() {
    pulse_.Kill();
    setGuideStage(true);
    GuideStep::OnDestroy();
}

void GuidePLineUpgrade::OnButtonContinueClicked() {
    CancelAutoContinue();
    PlayClick();
    show(content, false);
    if (wenanstage == 0) {
        // Stays cleared through the whole upgrade; only OnDestroy sets it again.
        setGuideStage(false);
        show(mask, false);
        if (engine::GameObject* touch = Child("touch")) touch->SetActive(false); // the hole takes the tap
        show(go_clickArea, true);
        HoleOverSceneObject(FramedObject("PL1"));
        SizeHole(400, 400);
        Punch(tr_hand.get());
        return;
    }
    show(go_shenji, true);
    // The panel is looked up now and not when the stage changed, since the player may take up to
    // 10 s to continue. If it has closed meanwhile, all the references taken from it are empty.
    PLinePanel = engine::Ref<engine::GameObject>(shownLinePanel());
    engine::GameObject* panel = PLinePanel.get();
    lo_btn_close = engine::Ref<engine::GameObject>(panel ? engine::Binder::FindChild(panel, "btn_close") : nullptr);
    // The level button (tag "PLinePanelBtnSJ") of this panel, not of a neighbour made beside it.
    lo_btn_jz = engine::Ref<engine::GameObject>(panel ? engine::Binder::FindChild(panel, "btn_sj") : nullptr);
    PlaceCopy(hi_btn_jz.get(), lo_btn_jz.get());
    PlaceCopy(hi_btn_close.get(), lo_btn_close.get());
    show(hi_btn_jz, true);
    show(hi_btn_close, false);
    Punch(tr_hand_sj.get());
    mirrorCost();
    if (engine::GameObject* tip =
            hi_btn_jz ? engine::Binder::FindChild(hi_btn_jz.get(), "txt_longpressTip") : nullptr) {
        tip->SetActive(true);
        if (auto* t = tip->GetComponent<engine::Text>()) t->setText(Localization::Get("NewAddTipS_name29"));
        // Each round grows the tip to 1.5 and brings it back to 1.0, 0.5 s each way, so a round
        // takes 1 s. It loops without end, which is why pulse_ keeps it for killAllTweens and
        // OnDestroy.
        engine::Sequence s = engine::Sequence::Create();
        s.Append(engine::Animate::Scale(tip->transform(), 1.5f, 0.5f))
            .Append(engine::Animate::Scale(tip->transform(), 1.0f, 0.5f));
        s.SetLoops(-1, engine::LoopType::Restart).SetLink(tip);
        pulse_ = s;
    }
}

void GuidePLineUpgrade::OnScreenTouched() {
    if (ContinueShown()) OnButtonContinueClicked();
}

engine::GameObject* GuidePLineUpgrade::shownLinePanel() {
    UIManager* ui = UIManager::Instance.get();
    if (!ui || !ui->mid) return nullptr;
    for (engine::GameObject* c : ui->mid->children()) {
        // The namespace is spelled out because the member PLinePanel hides the class of that name
        // inside this class.
        auto* panel = c->GetComponent<prison::PLinePanel>();
        if (panel && panel->GetLineNo() == 0 && c->activeSelf() && !c->isDestroyPending()) return c;
    }
    return nullptr;
}

void GuidePLineUpgrade::OnGotoSjStage() {
    // Line 0's panel calls this also when it is only made beside another line's panel (and hidden
    // at once): the step moves on in the next frame, and only if line 0's panel is the one shown.
    Invoke([this] { gotoSjStage(); }, 0.0f, "sjStage");
}

void GuidePLineUpgrade::gotoSjStage() {
    // Repeated calls stop here once the stage is 1, so the second text and its timer start only
    // once.
    if (wenanstage != 0 || !shownLinePanel()) return;
    show(mask, true);
    // Brings back the touch catcher that the first continue switched off to let the tap reach the
    // line.
    if (engine::GameObject* touch = Child("touch")) touch->SetActive(true);
    wenanstage = 1;
    StopHand(tr_hand.get());
    show(go_clickArea, false);
    show(content, true);
    Talk("GuidePanel1_tips14", 0.5f);
    ScheduleAutoContinue(kAutoSeconds, [this] { OnButtonContinueClicked(); });
}

// Copies the price shown on the real panel, so the guide does no sums of its own. If either text
// is missing, the old one stays.
void GuidePLineUpgrade::mirrorCost() {
    engine::GameObject* panel = PLinePanel.get();
    engine::GameObject* cost = panel ? engine::Binder::FindChild(panel, "txt_costlv") : nullptr;
    auto* from = cost ? cost->GetComponent<engine::Text>() : nullptr;
    if (engine::Text* to = txt_forCost.get(); to && from) to->setText(from->text());
}

// Passes each press to the real panel and copies the new price afterwards. It counts presses, not
// levels gained, and the last one swaps the level copy for the close copy.
void GuidePLineUpgrade::OnSjButtonClicked() {
    // Presses that arrive after the last counted one are dropped, so the panel gets no more than
    // kPresses from here.
    if (clickTims >= kPresses) return;
    ++clickTims;
    if (auto* panel = PLinePanel ? PLinePanel->GetComponent<prison::PLinePanel>() : nullptr)
        panel->OnLvUpgradeButtonClicked();
    mirrorCost();
    if (clickTims < kPresses) return;
    StopHand(tr_hand_sj.get());
    show(hi_btn_jz, false);
    show(hi_btn_close, true);
    PlaceCopy(hi_btn_close.get(), lo_btn_close.get());
    Punch(tr_hand_close.get());
}

// Puts the money at the machine before the step about it opens, and closes the line panel through
// its own ClosePanel before this step goes.
void GuidePLineUpgrade::OnCloseButtonClosed() {
    if (VendingMachineMgr* vending = VendingMachineMgr::Instance.get()) vending->CreateOnceMoney();
    killAllTweens();
    if (auto* panel = PLinePanel ? PLinePanel->GetComponent<prison::PLinePanel>() : nullptr) panel->ClosePanel();
    engine::GameObject::Destroy(gameObject());
    if (UIManager* ui = UIManager::Instance.get())
        ui->ShowPanelSync("Guide/GuideVendingMachine1", E_UI_Layer::System, false);
}

// Adds the two extra hands and the tip's pulse to what the base class stops.
void GuidePLineUpgrade::killAllTweens() {
    GuideStep::killAllTweens();
    StopHand(tr_hand_sj.get());
    StopHand(tr_hand_close.get());
    pulse_.Kill();
}

} // namespace prison
