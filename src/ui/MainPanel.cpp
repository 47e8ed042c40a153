// The HUD's creation, start, texts from the bus, red dots, queue alarm and salesman countdown.
#include "ui/MainPanel.h"

#include <string>

#include "data/economy/PLDataMgr.h"
#include "data/state/GameDataMgr.h"
#include "data/tables/JailConfig.h"
#include "engine/Log.h"
#include "engine/SaveStore.h"
#include "engine/Transform.h"
#include "engine/anim/Animate.h"
#include "engine/ui/Binder.h"
#include "engine/ui/Text.h"
#include "framework/singletons/ACoroutineManager.h"
#include "framework/storage/GameGamePlayerPrefsKey.h"
#include "framework/storage/GamePlayerPrefs.h"
#include "framework/text/BigData.h"
#include "ui/TaskBarPort.h"
#include "ui/UIManager.h"

namespace prison {
namespace {

using Key = GameGamePlayerPrefsKey;

// A widget that was not found leaves its reference empty, so every caller in this file may pass it
// without a check of its own.
void setActive(const engine::Ref<engine::GameObject>& g, bool on) {
    if (engine::GameObject* o = g.get()) o->SetActive(on);
}

void setText(const engine::Ref<engine::Text>& t, const std::string& s) {
    if (engine::Text* text = t.get()) text->setText(s);
}

// Without a UI manager the answer is false, so the queue messages are dropped rather than
// dereferencing null.
bool needLog() {
    UIManager* ui = UIManager::Instance.get();
    return ui && ui->NeedLog;
}

// One step a second from the reset; the icon returns once the count has run out, never while
// the tutorial runs. The routine lives on the persistent runner, so it holds the HUD weakly.
engine::Routine SaleCountdown(engine::Ref<MainPanel> self) {
    // The HUD is looked up afresh after each wait, since it may be destroyed in between. With the
    // tutorial finished, a count of 10 drops to 9 in the first step and to 0 nine seconds later;
    // the next step, ten seconds after the start, shows the icon and ends the routine.
    for (;;) {
        MainPanel* hud = self.get();
        if (!hud || hud->saleAdsCount <= 0) {
            if (hud) setActive(hud->SaleIcon, true);
            co_return;
        }
        // While the tutorial runs the count stands still but the routine keeps ticking, so the
        // countdown goes on by itself within a second of the tutorial's end.
        if (GamePlayerPrefs::GetInt(Key::UserGuideComplete, 0) != 0) --hud->saleAdsCount;
        co_yield engine::Wait::Seconds(1.0f);
    }
}

} // namespace

// Widgets are bound before the first setActive, which would otherwise act on empty references. The
// bus subscriptions come last, so a handler finds its texts and icons in place.
void MainPanel::Awake() {
    DoInitInstance();
    bindWidgets();
    setActive(newYunjin, true);
    // A missing save entry reads as 0, so a new game shows the hint. YujinPanel tests the same key
    // and hides the hint when the roster is opened.
    setActive(newYinjinTips, engine::SaveStore::Load("NewGameGruide", 0) == 0);
    setActive(newJingbao, false);
    bindButtons();
    subscriptions_.Listen<EventDefine::PlayerDollarsChange>(this, &MainPanel::OnPlayerDollarsChange);
    subscriptions_.Listen<EventDefine::PlayerDollarsPerMinChange>(this, &MainPanel::OnPlayerDollarsPerMinChange);
    subscriptions_.Listen<EventDefine::PlayerDiamondsChange>(this, &MainPanel::OnPlayerDiamondsChange);
    subscriptions_.Listen<EventDefine::OneTaskAwardFetched>(this, &MainPanel::OnOneTaskAwardFetched);
    subscriptions_.Listen<EventDefine::PrisonerLineUpThanCount>(this, &MainPanel::OnPrisonerLineUpThanCount);
    subscriptions_.Listen<EventDefine::PrisonerLineUpNotThanCount>(this, &MainPanel::OnPrisonerLineUpNotThanCount);
}

void MainPanel::bindWidgets() {
    // The path is the template the HUD comes from. In each entry the second string is the name
    // that is looked up, and it can differ from the field: newJingbao is found as "Newjingbao",
    // CanvasTop as "top".
    engine::Binder bind(this, "Prefabs/UIRoot/Canvas");
    bind.Required("txt_dollars", "txt_dollars", txt_dollars)
        .Required("txt_dollarPerMin", "txt_dollarPerMin", txt_dollarPerMin)
        .Required("txt_diamonds", "txt_diamonds", txt_diamonds)
        .Required("CanvasTop", "top", CanvasTop)
        .Required("CanvasBot", "bot", CanvasBot)
        .Required("SaleIcon", "SaleIcon", SaleIcon)
        .Required("TaskIcon", "TaskIcon", TaskIcon)
        .Required("TaskBarGo", "TaskBarGo", TaskBarGo)
        .Required("PLBuildIcon", "PLBuildIcon", PLBuildIcon)
        .Required("YinXiaoIcon", "YinXiaoIcon", YinXiaoIcon)
        .Required("RenovateIcon", "RenovateIcon", RenovateIcon)
        .Required("ResearchIcon", "ResearchIcon", ResearchIcon)
        .Required("yjsNewTxt", "yjsNewTxt", yjsNewTxt)
        .Required("AlarmIcon", "AlarmIcon", AlarmIcon)
        .Required("newJingbao", "Newjingbao", newJingbao)
        .Required("newYunjin", "newYunjin", newYunjin)
        .Required("newYinjinTips", "newYinjinTips", newYinjinTips)
        .Required("leftBanner", "leftBanner", leftBanner);
}

void MainPanel::Start() {
    UIManager* ui = UIManager::Instance.get();
    // Loads the research panel ahead of its first use; the research button only asks for it again
    // if prReseachPanel is still empty.
    if (ui) ui->ShowPanel(true, "PrisonResearch", E_UI_Layer::Mid);

    GameDataMgr* data = GameDataMgr::Instance.get();
    // Without game data the else branch runs: the task icon stays and gets no dot, and the strip
    // follows its switch alone, which counts as on when it was never saved.
    if (data && data->IsTaskDone()) {
        setActive(TaskIcon, false);
    } else {
        if (data && data->CheckTaskFetchState()) TagHongDian(TaskIcon, true);
        if (GamePlayerPrefs::GetInt(Key::TaskBarSwitch, 1) == 1) setActive(TaskBarGo, true);
    }

    ResetSaleAdsTime(10);

    const int renovation = data ? data->GetJailConstructLv() : 0;
    setActive(ResearchIcon, renovation > 0);
    // The label appears only at renovation level 1 and only until the research button has been
    // pressed once, because that press writes yjs_isfirst.
    const bool showNew = renovation == 1 && !GamePlayerPrefs::HasKey(Key::yjs_isfirst);
    setActive(yjsNewTxt, showNew);
    // Half a second up to 1.5 and half a second back, without end. The tween therefore has to be
    // killed by hand, in stopPulse or in OnDestroy.
    if (showNew && yjsNewTxt)
        yjsPulse_ = engine::Animate::Scale(yjsNewTxt->transform(), 1.5f, 0.5f)
                        .SetEase(engine::Ease::Linear)
                        .SetLoops(-1, engine::LoopType::Yoyo);

    // The red dot starts with the level after the current one: at renovation level 2 the first
    // level checked is 3.
    curCheckRenovateHongDianTag = renovation + 1;
    setActive(leftBanner, true);
}

void MainPanel::OnDestroy() {
    subscriptions_.Clear();
    // The countdown runs on a runner that outlives the scene, so it is stopped here instead of
    // ending with the HUD.
    if (refreshSaleAdsTime) ACoroutineManager::StopCoroutineTask(refreshSaleAdsTime);
    refreshSaleAdsTime.reset();
    yjsPulse_.Kill();
    // Instance is cleared only if it still points to this HUD; a newer one that has already
    // registered itself keeps its place.
    if (Instance.get() == this) Instance.reset();
}

// ---- red dots ----

void MainPanel::TagHongDian(engine::GameObject* go, bool show) {
    if (!go) return;
    if (engine::Transform* dot = go->transform()->Find("hongdian")) dot->gameObject()->SetActive(show);
}

bool MainPanel::IsHondDianTaged(engine::GameObject* go) {
    if (!go) return false;
    engine::Transform* dot = go->transform()->Find("hongdian");
    return dot && dot->gameObject()->activeSelf();
}

// Called when a task award has been fetched. Without game data the dot is switched off. A hidden
// strip is not redrawn.
void MainPanel::CheckTaskIconState() {
    GameDataMgr* data = GameDataMgr::Instance.get();
    TagHongDian(TaskIcon, data && data->CheckTaskFetchState());
    engine::GameObject* bar = TaskBarGo.get();
    if (bar && bar->activeSelf())
        if (auto* strip = bar->GetComponent<TaskBarPort>()) strip->RefreshTaskContent();
}

void MainPanel::CheckPLHongDianTag() {
    PLDataMgr* lines = PLDataMgr::Instance.get();
    if (!lines) return;
    const auto built = lines->GetLinesAlreadyBuild();
    // With no line built the dot is left as it is, neither raised nor cleared.
    if (!built || built->empty()) return;
    E_PL_STATE state = E_PL_STATE::E_CAN_BE_BUILD;
    TagHongDian(PLBuildIcon, lines->IsProductLineCanBeBuilt(static_cast<int>(built->size()), state));
}

void MainPanel::CheckRenovateHondDianTag() {
    // A reference, so the increment below moves the HUD's own counter. The range check keeps t
    // within 1 to 6 before it is used as a row index.
    int& t = curCheckRenovateHongDianTag;
    GameDataMgr* data = GameDataMgr::Instance.get();
    if (!data || t == 0 || t > 6) return;
    const auto& rows = JailConfig::reConstructConfig();
    const BigInteger& wallet = data->GetPlayerDollars();
    // Example at renovation level 0 with t = 1: once the wallet covers row 1 the dot is raised and
    // t becomes 2. Level 2 then waits until the renovation level reaches 1, so later wallet
    // changes do not raise the dot again.
    if (data->GetJailConstructLv() + 1 >= t && wallet.CompareWhole(rows[static_cast<size_t>(t)].reConstructCost) >= 0) {
        TagHongDian(RenovateIcon, true);
        ++t;
    }
    // After the increment, row t - 1 is the level whose dot is showing. If the wallet drops below
    // that cost the dot goes out, and the counter does not step back.
    if (IsHondDianTaged(RenovateIcon) && wallet.CompareWhole(rows[static_cast<size_t>(t - 1)].reConstructCost) < 0)
        TagHongDian(RenovateIcon, false);
}

// ---- texts from the bus ----

void MainPanel::OnPlayerDollarsChange(const BigInteger& dollars) {
    setText(txt_dollars, BigData::FormatBigInteger(dollars, true));
    CheckPLHongDianTag();
    CheckRenovateHondDianTag();
}

void MainPanel::OnPlayerDollarsPerMinChange(double perMin) {
    // The rate arrives as a double and is turned into a BigInteger so that it gets the same number
    // format as the wallet.
    setText(txt_dollarPerMin, BigData::FormatBigInteger(BigInteger::FromDouble(perMin), true) + "/60");
}

void MainPanel::OnPlayerDiamondsChange(int diamonds) { setText(txt_diamonds, std::to_string(diamonds)); }

void MainPanel::OnOneTaskAwardFetched() { CheckTaskIconState(); }

// ---- queue alarm ----

void MainPanel::OnPrisonerLineUpThanCount(int flag) {
    // A cell queue replaces a gate queue; a gate queue never replaces a cell queue.
    if (lineUpReason != 0 && !(lineUpReason == 1 && flag == 2)) return;
    // Reached only when the reason really changes: from 0 to either queue, or from 1 to 2.
    // Repeated events for the same queue have returned above, so the guide checks below are not
    // run again for them.
    if (needLog()) engine::Debug::Log(flag == 1 ? "大门开始排队" : "牢房开始排队");
    lineUpReason = flag;
    UIManager* ui = UIManager::Instance.get();
    // The UI manager holds a copy of the reason; it is written here and reset together with
    // lineUpReason when the queue clears.
    if (ui) ui->lineUp = flag;
    if (engine::GameObject* alarm = AlarmIcon.get(); alarm && !alarm->activeSelf()) alarm->SetActive(true);
    if (!ui) return;
    if (flag == 1)
        ui->CheckShowGateCrowedGuide();
    else
        ui->CheckShowCeilCrowedGuide();
}

// The event carries no flag, so it ends whichever queue is recorded.
void MainPanel::OnPrisonerLineUpNotThanCount() {
    // Logged before the reset, because the text depends on the reason that is about to be cleared.
    if (needLog()) engine::Debug::Log(lineUpReason == 1 ? "解除大门排队" : "解除牢房排队");
    lineUpReason = 0;
    if (UIManager* ui = UIManager::Instance.get()) ui->lineUp = 0;
    setActive(AlarmIcon, false);
}

// ---- salesman ----

void MainPanel::ResetSaleAdsTime(int count) {
    // Two routines would both count down the shared saleAdsCount and the icon would return too
    // early, so the old one is stopped first.
    if (refreshSaleAdsTime) ACoroutineManager::StopCoroutineTask(refreshSaleAdsTime);
    saleAdsCount = count;
    // Hidden before the first step, which runs at once: a count of 0 shows the icon again at once.
    setActive(SaleIcon, false);
    refreshSaleAdsTime = ACoroutineManager::StartCoroutineTask(SaleCountdown(engine::Ref<MainPanel>(this)));
}

} // namespace prison
