// The player's state: start-up, wallet, prison, activities, gates, cells.
#include "data/state/GameDataMgr.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "data/state/GameDataLinks.h"
#include "data/tables/GateConfig.h"
#include "data/tables/JailCellConfig.h"
#include "data/tables/JailConfig.h"
#include "data/tables/ProductLineConfig.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "framework/events/EventCenter.h"
#include "framework/services/TimeNetSev.h"
#include "ui/MainPanel.h"
#include "ui/UIManager.h"

namespace prison {
namespace {

// Keeps the player's state while the game scene lives and applies its rules for money, levels,
// activities and gates. Awake loads the record before Start turns the wallet text into the live
// BigInteger and broadcasts it with the diamonds; from then on the text in `data` is not the
// balance. Mutators check their limit, change the state and then send their event, so listeners
// see the new value. The `isinUpgrade` flag blocks the ordinary wallet calls but not SetMoney.
// Losing focus saves the state once the tutorial is complete.
void refused(const std::string& what) { engine::Debug::LogWarning("GameDataMgr: " + what); }

// Guards every index into the activities table. The running id comes from the save file, so it
// needs this test just as a caller's argument does.
bool validActivity(int acid) { return acid >= 0 && acid < JailConfig::kActivityCount; }

} // namespace

// ---- lifecycle -------------------------------------------------------------------------------

void GameDataMgr::Awake() {
    engine::Application::setTargetFrameRate(30);
    setDesignContentScale();
    Instance = engine::Ref<GameDataMgr>(this);
    // The query looks up Instance at each call and captures no pointer, so it answers false once
    // the manager is gone and follows the new one after a scene reload.
    ProductLineConfig::SetProductionSpeedUpQuery([] {
        GameDataMgr* mgr = GameDataMgr::Instance.get();
        return mgr != nullptr && mgr->bInJiasuShengchan;
    });

    // The subscriptions are bound to this object; OnDestroy clears them so that no event reaches a
    // destroyed manager.
    subscriptions_.Listen<EventDefine::AdsWatched>(this, &GameDataMgr::OnAdsWatched);
    subscriptions_.Listen<EventDefine::vendFetched>(this, &GameDataMgr::OnVendFetched);
    subscriptions_.Listen<EventDefine::GameSpeedUp>(this, &GameDataMgr::OnGameSpeedUp);
    subscriptions_.Listen<EventDefine::GameSpeedNor>(this, &GameDataMgr::OnGameSpeedNor);
    subscriptions_.Listen<EventDefine::GateSpeedUp>(this, &GameDataMgr::OnGateSpeedUp);
    subscriptions_.Listen<EventDefine::GateSpeedNor>(this, &GameDataMgr::OnGateSpeedNor);

    LoadGameData();
    if (data.unfinishedTaskList.empty()) RefillUnfinishedTasks();
    // Must be false before Start runs: SetPlayerDollars ignores its argument while the flag is
    // set, and the loaded balance would not arrive in the wallet.
    isinUpgrade = false;
}

void GameDataMgr::Start() {
    // The flag stays 0 until the tutorial is finished, so a start after an abandoned tutorial
    // resets the lines again.
    if (GameDataLinks::UserGuideComplete() == 0) {
        GameDataLinks::ResetLineEconomyForNewPlayer();
        if (UIManager* ui = UIManager::Instance.get())
            ui->ShowPanelSync("Guide/GuidePanel1", E_UI_Layer::System, false);
        else
            engine::Debug::LogError("GameDataMgr: the tutorial cannot open, there is no UI manager");
    }
    // Text that does not parse as a number gives the new-game balance of 800. Both setters
    // broadcast, which hands the loaded values to whoever is already listening.
    std::optional<BigInteger> dollars = BigInteger::TryParse(data.playerItem.playerDollars);
    SetPlayerDollars(dollars ? *dollars : BigInteger(800));
    SetPlayerDiamonds(data.playerItem.playerDiamonds);
    // Applies the resolution through the focus path; the true branch returns before the save.
    OnApplicationFocus(true);
}

void GameDataMgr::OnDestroy() {
    subscriptions_.Clear();
}

void GameDataMgr::OnApplicationFocus(bool hasFocus) {
    UIManager* ui = UIManager::Instance.get();
    const bool needLog = ui && ui->NeedLog;
    if (hasFocus) {
        try {
            // A failure to set the resolution is logged and dropped, so it cannot stop Start or
            // the return to the game.
            setDesignContentScale();
        } catch (const std::exception& e) {
            engine::Debug::LogError(std::string("GameDataMgr: resolution not applied: ") + e.what());
        }
        if (GameDataLinks::UserGuideComplete() == 1 && needLog) engine::Debug::Log("返回到游戏");
        return;
    }
    // Until the tutorial is complete nothing is saved here, so leaving halfway does not write a
    // half-played state.
    if (GameDataLinks::UserGuideComplete() != 1) return;
    if (needLog) engine::Debug::Log("离开游戏");
    SaveGamedataFile();
}

// ---- wallet and diamonds -----------------------------------------------------------------------

namespace {

// The wallet stays within what its file may hold (PlayerItem::kMaxDollarDigits digits): a larger
// one would be saved and then refused by the next start.
void keepInFile(BigInteger& dollars) {
    // For base 10, mpz_sizeinbase is exact or one too high. A result below 10000 therefore surely
    // fits, and ordinary balances stop here without building the big limit. A result of 10000 or
    // more needs the exact comparison below.
    if (mpz_sizeinbase(dollars.Value().get_mpz_t(), 10) < PlayerItem::kMaxDollarDigits) return;
    // Ten to the power 10000, less one, is a row of 10000 nines: the largest number with that many
    // digits. It is built once, on first need.
    static const BigInteger kLargest = [] {
        mpz_class v;
        mpz_ui_pow_ui(v.get_mpz_t(), 10, PlayerItem::kMaxDollarDigits);
        return BigInteger(mpz_class(v - 1));
    }();
    if (dollars <= kLargest) return;
    dollars = kLargest;
    engine::Debug::LogWarning("GameDataMgr: the wallet is kept at " + std::to_string(PlayerItem::kMaxDollarDigits) +
                              " digits, the most its file holds");
}

} // namespace

const BigInteger& GameDataMgr::AddPlayerDollars(const BigInteger& add) {
    // The method returns a reference, so the zero has to outlive the call.
    static const BigInteger kNothing;
    if (isinUpgrade) return kNothing;
    playerDollars += add;
    // An overdraft is not refused: paying 800 from 500 leaves 0. The caller must compare price and
    // balance first.
    if (playerDollars.Sign() < 0) playerDollars = BigInteger(0);
    keepInFile(playerDollars);
    EventCenter::Send<EventDefine::PlayerDollarsChange>(playerDollars);
    return playerDollars;
}

void GameDataMgr::SetPlayerDollars(const BigInteger& dollars) {
    if (isinUpgrade) return;
    SetMoney(dollars);
}

void GameDataMgr::SetMoney(const BigInteger& dollars) {
    playerDollars = dollars.Sign() < 0 ? BigInteger(0) : dollars;
    keepInFile(playerDollars);
    EventCenter::Send<EventDefine::PlayerDollarsChange>(playerDollars);
}

int GameDataMgr::AddPlayerDiamonds(int add) {
    // The sum is taken in 64 bits because an int could overflow: 2147483647 + 1 is clamped back to
    // 2147483647, and 5 - 8 becomes 0.
    const int64_t sum = static_cast<int64_t>(data.playerItem.playerDiamonds) + add;
    data.playerItem.playerDiamonds = static_cast<int>(std::clamp<int64_t>(sum, 0, INT_MAX));
    EventCenter::Send<EventDefine::PlayerDiamondsChange>(data.playerItem.playerDiamonds);
    return data.playerItem.playerDiamonds;
}

void GameDataMgr::SetPlayerDiamonds(int diamonds) {
    data.playerItem.playerDiamonds = diamonds;
    EventCenter::Send<EventDefine::PlayerDiamondsChange>(diamonds);
}

// ---- prison ------------------------------------------------------------------------------------

float GameDataMgr::GetRewardAddtionRatioForConstruct() const {
    const int last = std::clamp(data.jailItem.jailConstructLv, 0, JailConfig::kReConstructCount - 1);
    float ratio = 1.0f;
    // The bonus is cumulative: level 2 multiplies rows 0, 1 and 2 together, so changing one row of
    // the table changes the reward at every later level too.
    for (int i = 0; i <= last; ++i)
        ratio *= static_cast<float>(JailConfig::reConstructConfig()[static_cast<size_t>(i)].rewardAdditionRatio);
    return ratio;
}

double GameDataMgr::GetJailUpgradeCost() const {
    // A level outside the table, as a save file may hold, reads the nearest row instead of running
    // past the end.
    const int lv = std::clamp(data.jailItem.jailLv, 0, JailConfig::kJailLevelCount - 1);
    return JailConfig::lvConfig()[static_cast<size_t>(lv)].upgradeLvCost;
}

void GameDataMgr::UpgradeJailLv() {
    if (data.jailItem.jailLv >= maxJailLv) {
        refused("prison level already at its highest (" + std::to_string(maxJailLv) + ")");
        return;
    }
    ++data.jailItem.jailLv;
    EventCenter::Send<EventDefine::JailUpgrade>(data.jailItem.jailLv);
    RefreshTaskIcon();
}

bool GameDataMgr::RaiseJailConstructLv() {
    if (data.jailItem.jailConstructLv >= kMaxJailConstructLv) {
        refused("renovation level already at its highest (" + std::to_string(kMaxJailConstructLv) + ")");
        return false;
    }
    ++data.jailItem.jailConstructLv;
    return true;
}

int GameDataMgr::GetPrisonerComeInSpeed(bool considerActivity) {
    const int lv = std::clamp(data.jailItem.jailLv, 0, JailConfig::kJailLevelCount - 1);
    const int rate = JailConfig::lvConfig()[static_cast<size_t>(lv)].prisonerRate;
    if (considerActivity) {
        // Asking for the id also ends an activity whose time is up, so an expired one no longer
        // adds to the rate.
        const int a = GetJailActivityId();
        if (a >= 0) {
            const float promote =
                static_cast<float>(JailConfig::activitiesConfig()[static_cast<size_t>(a)].promoteRatio);
            // The promotion is a percentage, and the cast drops the fraction: rate 15 with 50
            // gives 22.5, returned as 22.
            return static_cast<int>((promote / 100.0f + 1.0f) * static_cast<float>(rate));
        }
    }
    return rate;
}

// ---- marketing activities ----------------------------------------------------------------------

void GameDataMgr::DoAJailActivity(int acid) {
    if (!validActivity(acid)) {
        refused("activity " + std::to_string(acid) + " does not exist");
        return;
    }
    // Starting an activity replaces a running one and restarts its time. The event carries no
    // rate, so listeners have to ask for it again.
    data.jailItem.jailAcId = acid;
    data.jailItem.jailAcBeginTime = TimeNetSev::Instance()->GetTimeFrom1971();
    EventCenter::Send<EventDefine::PrisonerComeSpeedChange>();
}

void GameDataMgr::FinishAJailActivity() {
    data.jailItem.jailAcId = -1;
    data.jailItem.jailAcBeginTime = 0;
    EventCenter::Send<EventDefine::PrisonerComeSpeedChange>();
}

int GameDataMgr::GetJailActivityId() {
    JailItem& jail = data.jailItem;
    // Expiry is noticed only when someone asks. This query and GetJailActivityLeftTime then set
    // the id to -1 themselves, without an event, which is why neither is const.
    if (jail.jailAcId >= 0) {
        if (!validActivity(jail.jailAcId)) {
            jail.jailAcId = -1;
            return -1;
        }
        // The table's time is in minutes and the clock in seconds. Begun at 1000 with 5 minutes,
        // the end is 1300: at 1299 the activity still runs, at 1300 it is over.
        const int64_t end = jail.jailAcBeginTime + GetJailActivityTime(jail.jailAcId) * 60;
        if (end - TimeNetSev::Instance()->GetTimeFrom1971() < 1) jail.jailAcId = -1;
    }
    return jail.jailAcId;
}

int64_t GameDataMgr::GetJailActivityLeftTime() {
    JailItem& jail = data.jailItem;
    if (jail.jailAcId < 0) return 0;
    if (!validActivity(jail.jailAcId)) {
        jail.jailAcId = -1;
        return 0;
    }
    const int64_t left =
        jail.jailAcBeginTime + GetJailActivityTime(jail.jailAcId) * 60 - TimeNetSev::Instance()->GetTimeFrom1971();
    // The call that finds the activity over may return a negative number: 10 seconds late gives
    // -10, and the next call gives 0. Callers should take anything up to 0 as finished.
    if (left <= 0) jail.jailAcId = -1;
    return left;
}

int64_t GameDataMgr::GetJailActivityTime(int acid) const {
    // A negative id is the normal "no activity" and gives 0 without a warning; only an id past the
    // table is logged.
    if (acid < 0) return 0;
    if (!validActivity(acid)) {
        refused("activity " + std::to_string(acid) + " does not exist");
        return 0;
    }
    return JailConfig::activitiesConfig()[static_cast<size_t>(acid)].totalTime;
}

double GameDataMgr::GetJailActivityCost(int acid) const {
    if (!validActivity(acid)) {
        refused("activity " + std::to_string(acid) + " does not exist");
        return 0.0;
    }
    const JailActivityConfig& a = JailConfig::activitiesConfig()[static_cast<size_t>(acid)];
    // A 32-bit product, as the price has always been computed.
    const auto product =
        static_cast<int32_t>(static_cast<uint32_t>(static_cast<int64_t>(a.costPerSec) * a.totalTime * 60));
    return static_cast<double>(product);
}

std::string GameDataMgr::GetJailActivityName(int acid) const {
    if (!validActivity(acid)) {
        refused("activity " + std::to_string(acid) + " does not exist");
        return {};
    }
    // The table holds a text key, not the name, so the result follows the language in use at the
    // time of the call.
    return GameDataLinks::Text(JailConfig::activitiesConfig()[static_cast<size_t>(acid)].name);
}

int GameDataMgr::GetJailActivityPromt(int acid) const {
    if (!validActivity(acid)) {
        refused("activity " + std::to_string(acid) + " does not exist");
        return 0;
    }
    return JailConfig::activitiesConfig()[static_cast<size_t>(acid)].promoteRatio;
}

// ---- gates -------------------------------------------------------------------------------------

void GameDataMgr::BuildANewGate(bool sendMsg) {
    // The count doubles as the next gate number: with gates 0 and 1 built, the new one is 2. This
    // holds only while the numbers run from 0 without a gap; otherwise the write below could
    // replace an existing gate.
    const int gateId = GetNumOfGates();
    if (gateId >= kMaxGates) {
        refused("no gate beyond " + std::to_string(kMaxGates));
        return;
    }
    data.gateDic[std::to_string(gateId)] = GateItem{gateId, 0};
    if (sendMsg) EventCenter::Send<EventDefine::GateBuild>(gateId);
}

int GameDataMgr::GetLvOfGate(int gateNo) const {
    auto it = data.gateDic.find(std::to_string(gateNo));
    // A gate that is not built also reports 0, the same as a new one; use GetNumOfGates to tell
    // them apart.
    return it == data.gateDic.end() ? 0 : it->second.gateLv;
}

void GameDataMgr::UpgradeGateLv(int gateNo, int /*gateLv*/) {
    auto it = data.gateDic.find(std::to_string(gateNo));
    if (it == data.gateDic.end()) return;
    GateItem& gate = it->second;
    if (gate.gateLv >= maxGateLv) {
        refused("gate " + std::to_string(gateNo) + " already at its highest level (" + std::to_string(maxGateLv) + ")");
        return;
    }
    ++gate.gateLv;
    EventCenter::Send<EventDefine::GateLvUp>(gate.gateId, gate.gateLv);
    RefreshTaskIcon();
}

float GameDataMgr::GetGateTimeOfOnePrison(int gateNo) const {
    auto it = data.gateDic.find(std::to_string(gateNo));
    if (it == data.gateDic.end()) return 0.0f;
    // The speed-up gives every built gate the same short time, whatever its level, so it is tested
    // before the table is read.
    if (bInJiasuTongdao) return 0.2f;
    if (gateNo < 0 || gateNo >= GateConfig::kGateCount) return 0.0f;
    const int lv = std::clamp(it->second.gateLv, 0, GateConfig::kGateLevelCount - 1);
    const float rate = GateConfig::gates()[static_cast<size_t>(gateNo)].prisonerRate[static_cast<size_t>(lv)];
    // Written as a negation so that NaN is caught along with zero and negative rates, before the
    // division.
    if (!(rate > 0.0f)) {
        engine::Debug::LogError("GameDataMgr: gate " + std::to_string(gateNo) + " has no processing rate at level " +
                                std::to_string(lv));
        return 0.0f;
    }
    // A rate of 30 gives 2 seconds per prisoner. The 0 returned on the paths above means there is
    // no usable time, not an instant gate.
    return 60.0f / rate;
}

float GameDataMgr::GetImprisonmentProfit() const {
    const std::vector<int> lines = GameDataLinks::BuiltLines();
    // Ten per built line, with no lines counted as one: 0 or 1 line gives 10, 3 lines give 30,
    // before the renovation factor.
    const float base = lines.empty() ? 10.0f : 10.0f * static_cast<float>(lines.size());
    return base * GetRewardAddtionRatioForConstruct();
}

// ---- cells -------------------------------------------------------------------------------------

void GameDataMgr::JailCeilUpgrade() {
    if (data.ceilLv >= maxCeilLv) {
        refused("cell level already at its highest (" + std::to_string(maxCeilLv) + ")");
        return;
    }
    ++data.ceilLv;
    EventCenter::Send<EventDefine::JailCeilUpgrade>(data.ceilLv);
    RefreshTaskIcon();
}

// ---- other --------------------------------------------------------------------------

bool GameDataMgr::IsUIPanelExist() const {
    for (const char* tag : {"CanvasMid", "CanvasSystem"}) {
        engine::GameObject* canvas = engine::GameObject::FindWithTag(tag);
        // An open panel is recognised by being a child of one of these canvases; a canvas that is
        // not in the scene counts as empty.
        if (canvas && !canvas->children().empty()) return true;
    }
    return false;
}

void GameDataMgr::setDesignContentScale() {
    // The size is worked out once and kept; later calls, such as each return of focus, only apply
    // it again.
    if (scaleWidth == 0) {
        if (scaleHeight != 0) return;
        const int sw = engine::Screen::width();
        const int sh = engine::Screen::height();
        // Without a usable screen size nothing is stored, so the next call tries again, and the
        // divisions below cannot meet a zero.
        if (sw <= 0 || sh <= 0) return;
        const float ratio = static_cast<float>(sw) / static_cast<float>(sh);
        const float design = static_cast<float>(kDesignWidth) / static_cast<float>(kDesignHeight);
        int width = kDesignWidth;
        int height = kDesignHeight;
        // One design side is kept and the other stretched to the screen's shape. The design ratio
        // is 0.5: a 3000x4000 screen (0.75) gives 1620x2160, and a 1500x4000 one (0.375) gives
        // 1080x2880.
        if (ratio > design) {
            width = static_cast<int>(std::floor(ratio * static_cast<float>(kDesignHeight)));
        } else if (ratio < design) {
            height = static_cast<int>(std::floor(static_cast<float>(kDesignWidth) / ratio));
        }
        // The resolution is only ever lowered. A screen 1080 wide with a result of 1080 gives
        // exactly 1, so it keeps its own size and the stored scale stays 0.
        if (!(static_cast<float>(width) / static_cast<float>(sw) < 1.0f)) return;
        scaleWidth = width;
        scaleHeight = height;
    }
    if (scaleWidth > 0 && scaleHeight > 0) engine::Screen::SetResolution(scaleWidth, scaleHeight);
}

void GameDataMgr::RefreshTaskIcon() {
    // The main panel may not exist when the state changes; the refresh is then skipped.
    if (MainPanel* main = MainPanel::Instance.get()) main->CheckTaskIconState();
}

// ---- new game ----------------------------------------------------------------------------------

void GameDataMgr::InitGameData() {
    GameData fresh; // new wallet and prison records, no gates yet
    // The record must be replaced first, since BuildANewGate numbers by the gates present and only
    // an empty map yields gate 0. The live BigInteger is not touched here; Start fills it from the
    // new record's text of 800.
    std::swap(data, fresh);
    BuildANewGate(false);
    InitTaskData();
}

} // namespace prison
