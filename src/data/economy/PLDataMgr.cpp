// The line economy: income, payouts, builds, upgrades, renovation, offline earnings, double income.
#include "data/economy/PLDataMgr.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "ads/WecPanel.h"
#include "data/state/GameDataMgr.h"
#include "data/tables/ProductLineConfig.h"
#include "engine/Log.h"
#include "engine/SaveStore.h"
#include "engine/Time.h"
#include "framework/text/BigData.h"
#include "framework/events/EventCenter.h"
#include "framework/storage/GameGamePlayerPrefsKey.h"
#include "framework/storage/GamePlayerPrefs.h"
#include "framework/storage/SaveDataMgr.h"
#include "framework/services/TimeNetSev.h"
#include "framework/services/TimeRealSev.h"
#include "incidents/IncidentEconomy.h"
#include "ui/MainPanel.h"
#include "ui/UIManager.h"

namespace prison {

namespace {

constexpr std::string_view kUserGuideComplete = GameGamePlayerPrefsKey::UserGuideComplete;
constexpr std::string_view kLastFocusTime = GameGamePlayerPrefsKey::lastFocusTime;
constexpr std::string_view kAdsDoubleTimer = GameGamePlayerPrefsKey::AdsDoubleTimer;

// A whole decimal 64-bit integer, nothing else.
std::optional<int64_t> parseInt64(const std::string& text) {
    int64_t v = 0;
    const char* end = text.data() + text.size();
    const auto [p, ec] = std::from_chars(text.data(), end, v);
    if (ec != std::errc() || p != end || text.empty()) return std::nullopt;
    return v;
}

std::optional<double> parseDouble(const std::string& text) {
    double v = 0;
    const char* end = text.data() + text.size();
    const auto [p, ec] = std::from_chars(text.data(), end, v);
    if (ec != std::errc() || p != end || text.empty() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// (b + d) / 100 + 1 in single precision; a penalty of 100 % or more stops the income, never
// turns it negative.
float percentFactor(float percent) {
    const float f = percent / 100.0f + 1.0f;
    return f > 0.0f ? f : 0.0f;
}

} // namespace

// ---- lifecycle ----

void PLDataMgr::Awake() {
    Instance = engine::Ref<PLDataMgr>(this);
    subscriptions_.Listen<EventDefine::PLLineLvUp>(this, &PLDataMgr::OnProductLineLvUpgrade);
    subscriptions_.Listen<EventDefine::PLTimeLvUp>(this, &PLDataMgr::OnProductLineTimeLvUpgrade);
    subscriptions_.Listen<EventDefine::PLNumAdd>(this, &PLDataMgr::OnProductLineNumAdd);
    subscriptions_.Listen<EventDefine::PLPermanentEffect>(this, &PLDataMgr::OnPermanentEffect);
    subscriptions_.Listen<EventDefine::PLPrisonWorkingDoneOnce>(this, &PLDataMgr::OnPLPrisonWorkingDoneOnce);
    loadFile();
    profitInterval = static_cast<float>(data.profitInterval);
}

void PLDataMgr::Start() {
    InspectStartCountDown_PLine();
    OnApplicationFocus(true);
    refreshProfitForAllLines();
}

void PLDataMgr::OnDestroy() {
    subscriptions_.Clear();
    // The next scene's manager resumes the period from AdsDoubleTimer; this one's countdown
    // must not outlive it.
    if (curTimerId != 0) TimeRealSev::Instance()->RemoveTimer(curTimerId);
    curTimerId = 0;
    curTimer.reset();
    const int64_t now = GameClockNow();
    engine::Debug::Log(std::to_string(now));
    storeLeaveTime(now);
}

void PLDataMgr::OnApplicationFocus(bool hasFocus) {
    if (GamePlayerPrefs::GetInt(kUserGuideComplete) != 1) return;
    if (!hasFocus) {
        engine::Debug::Log("离开游戏");
        IncidentEconomy::SaveOnLeave();
        SavePldataFile();
        // The engine's device clock keeps counting real time while the game is away, so it
        // needs no notice of the leave.
        return;
    }
    engine::Debug::Log("检查离线收益");
    InspectOfflineEarnings();
    IncidentEconomy::ResumeOnReturn();
}

// ---- queries ----

bool PLDataMgr::IsProductLineAlreadyBuild(int lineNo) const { return data.m_productLineDic.ContainsKey(lineNo); }

std::optional<std::vector<int>> PLDataMgr::GetLinesAlreadyBuild() const {
    std::vector<int> built;
    for (int no = 0; no <= maxLineNo; ++no)
        if (data.m_productLineDic.ContainsKey(no)) built.push_back(no);
    if (built.empty()) return std::nullopt;
    return built;
}

bool PLDataMgr::IsProductLineCanBeBuilt(int lineNo, E_PL_STATE& sta) const {
    sta = E_PL_STATE::E_CAN_BE_BUILD;
    if (lineNo < 0 || lineNo > maxLineNo) return false;
    if (IsProductLineAlreadyBuild(lineNo)) {
        sta = E_PL_STATE::E_ALREADY_BUILD;
        return false;
    }
    const GameDataMgr* gd = GameDataMgr::Instance.get();
    const int constructLv = gd ? gd->GetJailConstructLv() : 0;
    if (constructLv < constructConditionForBuildLine[lineNo]) {
        sta = E_PL_STATE::E_NEED_CONSTRUCT;
        return false;
    }
    if (lineNo >= 1 && !IsProductLineAlreadyBuild(lineNo - 1)) {
        sta = E_PL_STATE::E_LAPL_NOT_BUILD;
        return false;
    }
    const BigInteger price = BigInteger::FromDouble(ProductLineConfig::lines()[lineNo].unlockCoin);
    const BigInteger wallet = gd ? gd->GetPlayerDollars() : BigInteger(0);
    if (price > wallet) {
        sta = E_PL_STATE::E_MONEY_SHORT;
        return false;
    }
    return true;
}

int PLDataMgr::GetNumOfLine(int lineNo) const {
    const ProductLineItem* item = data.m_productLineDic.Find(lineNo);
    return item ? item->NumOfLine : 0;
}

int PLDataMgr::GetLvOfLine(int lineNo) const {
    const ProductLineItem* item = data.m_productLineDic.Find(lineNo);
    return item ? item->LineLv : -1;
}

int PLDataMgr::GetTimeLvOfLine(int lineNo) const {
    const ProductLineItem* item = data.m_productLineDic.Find(lineNo);
    return item ? item->TimeLv : 0;
}

int PLDataMgr::GetLvOfEffect(int lineNo, int eid) const {
    if (eid != 0 && eid != 1) return -1;
    if (!IsProductLineAlreadyBuild(lineNo)) return 0;
    const ProductLinePermanentEffect* e = effectOf(lineNo);
    if (!e) return -1;
    return eid == 0 ? e->PermanentEffectLv_1 : e->PermanentEffectLv_2;
}

bool PLDataMgr::speedUp() const {
    const GameDataMgr* gd = GameDataMgr::Instance.get();
    return gd && gd->bInJiasuShengchan;
}

double PLDataMgr::GetRewardPerMinOfLine(int lineNo) const {
    const ProductLineItem* item = data.m_productLineDic.Find(lineNo);
    if (!item) return 0.0;
    const double B = ProductLineConfig::GetBaseRewardOfLine(lineNo, item->LineLv);
    float T0 = ProductLineConfig::GetBaseTimeAccordingTimeLv(lineNo, 0);
    float T = ProductLineConfig::GetBaseTimeAccordingTimeLv(lineNo, item->TimeLv);
    const ProductLinePermanentEffect* e = effectOf(lineNo);
    if (e && e->PermanentEffectLv_2 >= 0) {
        const int cut = ProductLineConfig::GetCutTimeRatioForPermernentEffect2(lineNo, e->PermanentEffectLv_2);
        T = T * static_cast<float>(100 - cut) / 100.0f;
    }
    if (item->BSpecial) {
        T0 = T0 + 10.0f;
        T = T + 10.0f;
    }
    if (!(T > 0.0f)) return 0.0; // a table without a time for this level earns nothing
    const double R = GetRewardAddtionRatio(lineNo, item->LineLv);
    const int N = item->NumOfLine;
    return B * R * N * static_cast<double>(T0) / static_cast<double>(T);
}

double PLDataMgr::GetRewardAddtionRatio(int lineNo, int lineLv) const {
    const float M = ProductLineConfig::GetRewardAdditionRatioForLineLv(lineNo, lineLv);
    const GameDataMgr* gd = GameDataMgr::Instance.get();
    const float C = gd ? gd->GetRewardAddtionRatioForConstruct() : 1.0f;
    const ProductLinePermanentEffect* e = effectOf(lineNo);
    const float E = (e && e->PermanentEffectLv_1 >= 0)
                        ? ProductLineConfig::GetRewardAdditionRatioForPermernentEffect1(lineNo, e->PermanentEffectLv_1)
                        : 1.0f;
    return static_cast<double>(M) * static_cast<double>(C) * static_cast<double>(E);
}

float PLDataMgr::GetProduceTimeOfLine(int lineNo, bool useEffect) const {
    const ProductLineItem* item = data.m_productLineDic.Find(lineNo);
    if (!item) return 0.0f;
    float t = ProductLineConfig::GetBaseTimeAccordingTimeLv(lineNo, item->TimeLv);
    const ProductLinePermanentEffect* e = effectOf(lineNo);
    if (useEffect && e && e->PermanentEffectLv_2 >= 0) {
        const int cut = ProductLineConfig::GetCutTimeRatioForPermernentEffect2(lineNo, e->PermanentEffectLv_2);
        t = t * static_cast<float>(100 - cut) / 100.0f;
    }
    return t;
}

float PLDataMgr::GetPLProduceTimeCutRatio(int lineNo) const {
    if (!IsProductLineAlreadyBuild(lineNo)) return 1.0f;
    const ProductLinePermanentEffect* e = effectOf(lineNo);
    if (!e || e->PermanentEffectLv_2 < 0) return 1.0f;
    const int cut = ProductLineConfig::GetCutTimeRatioForPermernentEffect2(lineNo, e->PermanentEffectLv_2);
    return static_cast<float>(100 - cut) / 100.0f;
}

float PLDataMgr::GetCoolTimeOfLine(int lineNo) const {
    const ProductLineItem* item = data.m_productLineDic.Find(lineNo);
    if (!item) return 0.0f;
    return ProductLineConfig::GetCoolTimeAccordingTimeLv(lineNo, item->TimeLv) * GetPLProduceTimeCutRatio(lineNo);
}

double PLDataMgr::GetOneLineProfitForAWhile(float time, int lineNo, bool noDouble) const {
    const ProductLineItem* item = data.m_productLineDic.Find(lineNo);
    if (!item) return 0.0;
    double r = item->DollarPerMin * static_cast<double>(time / 60.0f) * AdtMutiply;
    if (noDouble && speedUp()) r *= 2.0;
    return r;
}

double PLDataMgr::GetAllLinesProfitForAWhile(float time, bool useMultiply) const {
    double S = 0.0;
    for (int no = 0; no <= maxLineNo; ++no)
        if (const ProductLineItem* item = data.m_productLineDic.Find(no)) S += item->DollarPerMin;
    const float d = IncidentEconomy::AllLinesDebuff();
    double r = S * static_cast<double>(time) / 60.0 * static_cast<double>(percentFactor(d));
    if (useMultiply) r *= AdtMutiply;
    return r;
}

double PLDataMgr::GetPLRevenuePerRound(int lineNo) const {
    const int slot = lineNo + 1;
    const float d = IncidentEconomy::LineDebuff(slot);
    const float b = IncidentEconomy::LineBonus(slot);
    float t = GetProduceTimeOfLine(lineNo, true);
    if (b + d != 0.0f) t = t * percentFactor(b + d);
    if (speedUp()) t = 2.0f * t;
    return GetOneLineProfitForAWhile(t, lineNo, false);
}

std::string PLDataMgr::GetPLRevenuePerRoundString(int lineNo) const {
    const double r = SafeIncome(GetPLRevenuePerRound(lineNo), "单轮收益");
    return BigData::FormatBigInteger(BigInteger::FromDouble(r), true);
}

bool PLDataMgr::IsNumOfLineCanBeAdded(int lineNo) const {
    const ProductLineItem* item = data.m_productLineDic.Find(lineNo);
    if (!item) return false;
    if (item->NumOfLine >= maxLineNumArr[lineNo]) return false;
    if (item->NumOfLine >= ProductLineConfig::GetLimitNumOfCurLineLv(lineNo, item->LineLv)) return false;
    const GameDataMgr* gd = GameDataMgr::Instance.get();
    if (!gd) return false;
    const BigInteger cost =
        BigInteger::FromDouble(ProductLineConfig::GetCostForAddNumOfLine(lineNo, item->NumOfLine + 1));
    return gd->GetPlayerDollars() >= cost;
}

// ---- changes ----

void PLDataMgr::sendTotal() {
    EventCenter::Send<EventDefine::PlayerDollarsPerMinChange>(GetAllLinesProfitForAWhile(60.0f, true));
}

// Stands in for the special-character manager's ResetLineLst until it exists: the save-store
// flags "ul1" .. "ul<lineNo + 1>" say which lines have ever been built.
void PLDataMgr::resetLineLst(int lineNo) {
    for (int k = 1; k <= lineNo + 1; ++k) engine::SaveStore::Save("ul" + std::to_string(k), 1);
}

void PLDataMgr::checkTaskIconState() {
    if (MainPanel* main = MainPanel::Instance.get()) main->CheckTaskIconState();
}

void PLDataMgr::addLine(int lineNo) {
    ProductLineItem item;
    item.LineNo = lineNo;
    item.LineLv = 0;
    item.TimeLv = 0;
    item.NumOfLine = 1;
    item.BSpecial = ProductLineConfig::IsSpecialLine(lineNo);
    data.m_productLineDic.Set(lineNo, item);
    if (!data.m_parmanentDic.ContainsKey(lineNo)) data.m_parmanentDic.Set(lineNo, ProductLinePermanentEffect{});
    data.m_productLineDic.Find(lineNo)->DollarPerMin = GetRewardPerMinOfLine(lineNo);
    checkProfitTime(lineNo, 0);
    EventCenter::Send<EventDefine::PLLineBuild>(lineNo);
    refreshProfitForLine(lineNo);
    sendTotal();
    checkTaskIconState();
}

bool PLDataMgr::BuildAProductLine(int lineNo) {
    if (lineNo < 0 || lineNo > maxLineNo) return false;
    resetLineLst(lineNo);
    E_PL_STATE sta;
    if (IsProductLineAlreadyBuild(lineNo) || !IsProductLineCanBeBuilt(lineNo, sta)) return false;
    addLine(lineNo);
    return true;
}

void PLDataMgr::OnJailReConstruct(int /*jailConstructLv*/) {
    data.m_productLineDic.Clear();
    data.profitMaxLineNo = -1;
    data.profitMinLineNo = -1;
    data.profitMaxPerMin = 0.0;
    data.profitMinPerMin = 0.0;
    data.profitInterval = 0.0;
    // The renovation has just taken its price from the wallet: line 0 comes back whatever is left.
    resetLineLst(0);
    addLine(0);
    refreshProfitForAllLines();
}

void PLDataMgr::refreshProfitForLine(int lineNo) {
    ProductLineItem* item = data.m_productLineDic.Find(lineNo);
    if (!item) return;
    item->DollarPerMin = GetRewardPerMinOfLine(lineNo);
    const double income = item->DollarPerMin;
    if (data.profitMinLineNo == lineNo) {
        int best = -1;
        double bestVal = 0.0;
        for (int no = 0; no <= maxLineNo; ++no) {
            const ProductLineItem* it = data.m_productLineDic.Find(no);
            if (!it) continue;
            if (best < 0 || it->DollarPerMin < bestVal) {
                best = no;
                bestVal = it->DollarPerMin;
            }
        }
        data.profitMinPerMin = bestVal;
        data.profitMinLineNo = best;
        EventCenter::Send<EventDefine::PLMinProfitLineChange>(best);
    }
    if (data.profitMaxLineNo == lineNo) {
        int best = -1;
        double bestVal = 0.0;
        for (int no = 0; no <= maxLineNo; ++no) {
            const ProductLineItem* it = data.m_productLineDic.Find(no);
            if (!it) continue;
            if (best < 0 || it->DollarPerMin > bestVal) {
                best = no;
                bestVal = it->DollarPerMin;
            }
        }
        data.profitMaxPerMin = bestVal;
        data.profitMaxLineNo = best;
        EventCenter::Send<EventDefine::PLMaxProfitLineChange>(best);
    }
    if (income > data.profitMaxPerMin) {
        data.profitMaxPerMin = income;
        data.profitMaxLineNo = lineNo;
        EventCenter::Send<EventDefine::PLMaxProfitLineChange>(lineNo);
    }
    if (data.profitMinPerMin <= std::numeric_limits<double>::denorm_min() || income < data.profitMinPerMin) {
        data.profitMinPerMin = income;
        data.profitMinLineNo = lineNo;
        EventCenter::Send<EventDefine::PLMinProfitLineChange>(lineNo);
    }
}

void PLDataMgr::refreshProfitForAllLines() {
    for (int no = 0; no <= maxLineNo; ++no)
        if (data.m_productLineDic.ContainsKey(no)) refreshProfitForLine(no);
    sendTotal();
}

void PLDataMgr::InitPLData() { data = PLData::NewRecord(); }

void PLDataMgr::OnProductLineLvUpgrade(int lineNo, int /*curLineLv*/) {
    ProductLineItem* item = data.m_productLineDic.Find(lineNo);
    if (!item) return;
    if (item->LineLv < maxLineLv) ++item->LineLv;
    refreshProfitForLine(lineNo);
    sendTotal();
    checkTaskIconState();
}

void PLDataMgr::OnProductLineTimeLvUpgrade(int lineNo, int curTimeLv) {
    ProductLineItem* item = data.m_productLineDic.Find(lineNo);
    if (!item || item->TimeLv >= maxTimeLv) return;
    ++item->TimeLv;
    checkProfitTime(lineNo, curTimeLv);
    refreshProfitForLine(lineNo);
    sendTotal();
}

void PLDataMgr::OnProductLineNumAdd(int lineNo) {
    ProductLineItem* item = data.m_productLineDic.Find(lineNo);
    if (!item) return;
    if (item->NumOfLine < maxLineNumArr[lineNo]) {
        ++item->NumOfLine;
        refreshProfitForLine(lineNo);
        sendTotal();
    }
    checkTaskIconState();
}

void PLDataMgr::OnPermanentEffect(int lineNo, int effectNo, int effectLv) {
    if (!IsProductLineAlreadyBuild(lineNo)) return;
    ProductLinePermanentEffect* e = data.m_parmanentDic.Find(lineNo);
    if (!e) e = data.m_parmanentDic.Set(lineNo, ProductLinePermanentEffect{});
    if (effectNo == 1) {
        if (e->PermanentEffectLv_2 < 0) e->PermanentEffectLv_2 = 0;
    } else if (effectNo == 0) {
        const int top = ProductLineConfig::GetMaxLvOfPermernentEffect(lineNo, 0);
        const int level = std::clamp(effectLv, -1, top);
        if (level != effectLv)
            engine::Debug::LogWarning("永久效果等级 " + std::to_string(effectLv) + " 超出范围，改为 " +
                                      std::to_string(level));
        e->PermanentEffectLv_1 = level;
    }
    for (int no = 0; no <= maxLineNo; ++no)
        if (const ProductLineItem* item = data.m_productLineDic.Find(no)) checkProfitTime(no, item->TimeLv);
    refreshProfitForAllLines();
}

void PLDataMgr::OnPLPrisonWorkingDoneOnce(int lineNo) {
    const ProductLineItem* item = data.m_productLineDic.Find(lineNo);
    const int k = (item && item->BSpecial) ? item->NumOfLine : 1;
    const double amount = SafeIncome(k * GetPLRevenuePerRound(lineNo), "产线收益");
    if (GameDataMgr* gd = GameDataMgr::Instance.get()) gd->AddPlayerDollars(BigInteger::FromDouble(amount));
}

// ---- offline earnings, double income, save file ----

int64_t PLDataMgr::GameClockNow() { return TimeNetSev::Instance()->GetTimeFrom1971(); }

double PLDataMgr::SafeIncome(double value, const char* what) {
    if (std::isfinite(value) && value >= 0.0) return value;
    engine::Debug::LogWarning(std::string(what) + " 不是有效金额（" + std::to_string(value) + "），按 0 计");
    return 0.0;
}

void PLDataMgr::storeLeaveTime(int64_t now) {
    lastFocusTime = now;
    GamePlayerPrefs::SetString(kLastFocusTime, std::to_string(now));
}

void PLDataMgr::SavePldataFile() {
    storeLeaveTime(GameClockNow());
    data.profitInterval = profitInterval;
    SaveDataMgr::getInstance()->SaveByJson(fileName, data);
}

void PLDataMgr::loadFile() {
    SaveDataMgr& files = *SaveDataMgr::getInstance();
    const std::optional<nlohmann::json> j = files.LoadJson(fileName);
    if (!j) {
        InitPLData(); // missing, or unreadable and kept aside
        return;
    }
    // Presence decides a new record; the file is kept for inspection, the new record must not overwrite it.
    for (const char* dic : {"m_productLineDic", "m_parmanentDic"}) {
        const auto it = j->find(dic);
        if (it == j->end() || !it->is_object()) {
            files.KeepAside(fileName, std::string("no ") + dic + ": not a line-economy record");
            InitPLData();
            return;
        }
    }
    PLData loaded;
    if (!files.ReadRecord(fileName, *j, loaded)) {
        InitPLData();
        return;
    }
    PLData::CheckLoaded(loaded);
    data = std::move(loaded);
}

void PLDataMgr::openWecPanel() {
    engine::GameObject* panel = nullptr;
    if (UIManager* ui = UIManager::Instance.get()) panel = ui->ShowPanelSync("WecPanel", E_UI_Layer::Mid, false);
    // Without the UI manager's canvases the offer still stands (and pays) on its own object.
    if (!panel) panel = engine::GameObject::Create("WecPanel");
    WecPanel* wec = panel->GetComponent<WecPanel>();
    if (!wec) wec = panel->AddComponent<WecPanel>();
    wecPanel = engine::Ref<WecPanel>(wec);
}

void PLDataMgr::InspectOfflineEarnings() {
    if (GamePlayerPrefs::HasKey(kLastFocusTime)) {
        const std::string text = GamePlayerPrefs::GetString(kLastFocusTime);
        if (const std::optional<int64_t> stored = parseInt64(text)) {
            lastFocusTime = *stored;
        } else {
            engine::Debug::LogWarning(std::string(kLastFocusTime) + " \"" + text + "\" 格式不对，视为没有离开时间");
            lastFocusTime = 0;
        }
    }
    const int64_t now = GameClockNow();
    const int64_t leftAt = lastFocusTime;
    pasttime = now - leftAt;
    // This absence is settled from here on, whatever it pays: a second notice must not pay it again.
    storeLeaveTime(now);
    if (leftAt <= 0 || pasttime <= 0 || !GetLinesAlreadyBuild()) return;
    if (pasttime < kMinAwaySeconds) return;
    pasttime = std::min(pasttime, kMaxAwaySeconds);
    double amount = SafeIncome(GetAllLinesProfitForAWhile(static_cast<float>(pasttime), true), "离线收益");
    if (WecPanel* open = wecPanel.get()) {
        amount += open->profit;
    } else {
        openWecPanel();
    }
    wecPanel->initPanel(amount);
    if (!GoResearchPanel) {
        if (engine::GameObject* research = engine::GameObject::FindWithTag("PrisonResearchPanel")) {
            GoResearchPanel = engine::Ref<engine::GameObject>(research);
            research->SetActive(false);
        }
    }
}

void PLDataMgr::StartCountDown(float time) {
    sendTotal();
    TimeRealSev* sev = TimeRealSev::Instance();
    if (curTimerId != 0 && curTimer) {
        const int64_t leftMs = static_cast<int64_t>(curTimer->leftTime);
        sev->RemoveTimer(curTimerId);
        time += static_cast<float>(leftMs / 1000);
    }
    const float seconds = std::min(time, kMaxDoubleSeconds);
    engine::Ref<PLDataMgr> self(this);
    curTimerId = sev->AddTimer(
        [self] {
            PLDataMgr* mgr = self.get();
            if (!mgr) return;
            mgr->AdtMutiply = 1;
            mgr->curTimer.reset();
            mgr->curTimerId = 0;
            mgr->sendTotal();
        },
        seconds * 1000.0f, TimeUnit::MilliSecond, 1, curTimer);
}

void PLDataMgr::StartAdt(int countDown) {
    AdtMutiply = 2;
    StartCountDown(static_cast<float>(countDown));
}

void PLDataMgr::InspectStartCountDown_PLine() {
    const std::string text = GamePlayerPrefs::GetString(kAdsDoubleTimer);
    if (text.empty()) return;
    const std::optional<double> end = parseDouble(text);
    if (!end) {
        engine::Debug::LogWarning(std::string(kAdsDoubleTimer) + " \"" + text + "\" 格式不对，已清除");
        GamePlayerPrefs::SetString(kAdsDoubleTimer, "");
        return;
    }
    const double now = GetFutureTimeStamp();
    if (now >= *end) {
        AdtMutiply = 1;
        GamePlayerPrefs::SetString(kAdsDoubleTimer, "");
        sendTotal();
        return;
    }
    AdtMutiply = 2;
    StartCountDown(static_cast<float>(static_cast<int64_t>(*end - now)));
}

double PLDataMgr::GetFutureTimeStamp() { return static_cast<double>(GameClockNow()); }

std::chrono::system_clock::time_point PLDataMgr::TimeStampTransformString(double timeStamp) {
    return std::chrono::system_clock::time_point{} +
           std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(timeStamp));
}

void PLDataMgr::checkProfitTime(int lineNo, int /*timeLv*/) {
    float t = ProductLineConfig::GetBaseTimeAccordingTimeLv(lineNo, 0);
    const ProductLinePermanentEffect* e = effectOf(lineNo);
    if (e && e->PermanentEffectLv_2 >= 0) {
        const int cut = ProductLineConfig::GetCutTimeRatioForPermernentEffect2(lineNo, e->PermanentEffectLv_2);
        t = t * static_cast<float>(100 - cut) / 100.0f;
    }
    if (profitInterval <= std::numeric_limits<float>::denorm_min() || t < profitInterval) profitInterval = t;
}

} // namespace prison
