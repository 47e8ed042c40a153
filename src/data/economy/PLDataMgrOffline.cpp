// The line economy's memory across absences: offline earnings, double income, the save file.
#include "data/economy/PLDataMgr.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "ads/WecPanel.h"
#include "engine/CivilDate.h"
#include "engine/Log.h"
#include "framework/storage/GameGamePlayerPrefsKey.h"
#include "framework/storage/GamePlayerPrefs.h"
#include "framework/storage/SaveDataMgr.h"
#include "framework/services/TimeNetSev.h"
#include "framework/services/TimeRealSev.h"
#include "ui/UIManager.h"

namespace prison {

namespace {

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

// A game-clock second (or stamp) the calendar covers; stored times outside are not readings of
// the clock, and differences with them could overflow.
bool inGameClockRange(double seconds) {
    return seconds >= static_cast<double>(engine::kFirstCalendarSecond) &&
           seconds <= static_cast<double>(engine::kLastCalendarSecond);
}

} // namespace

double PLDataMgr::SafeIncome(double value, const char* what) {
    if (std::isfinite(value) && value >= 0.0) return value;
    engine::Debug::LogWarning(std::string(what) + " 不是有效金额（" + std::to_string(value) + "），按 0 计");
    return 0.0;
}

double PLDataMgr::SafeOffer(double value, const char* what) {
    if (value == std::numeric_limits<double>::infinity()) {
        engine::Debug::LogWarning(std::string(what) + " 超出最大金额，按最大金额计");
        return std::numeric_limits<double>::max();
    }
    return SafeIncome(value, what);
}

void PLDataMgr::storeLeaveTime(int64_t now) {
    lastFocusTime = now;
    GamePlayerPrefs::SetString(kLastFocusTime, std::to_string(now));
}

void PLDataMgr::SavePldataFile() {
    storeLeaveTime(TimeNetSev::Instance()->GetTimeFrom1971());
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
    // Read leniently: a dictionary that is missing (or not an object) reads as empty, so a file without its
    // effects keeps its lines (with no effects bought) and one without lines keeps its effects. Only a file
    // with neither holds no line economy: it is kept for inspection, the new record must not overwrite it.
    auto isObject = [&](const char* name) {
        const auto it = j->find(name);
        return it != j->end() && it->is_object();
    };
    if (!isObject("m_productLineDic") && !isObject("m_parmanentDic")) {
        files.KeepAside(fileName, "neither m_productLineDic nor m_parmanentDic: not a line-economy record");
        InitPLData();
        return;
    }
    for (const char* dic : {"m_productLineDic", "m_parmanentDic"})
        if (!isObject(dic)) engine::Debug::LogWarning(std::string("pldata.json: no ") + dic + "; read as empty");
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
        const std::optional<int64_t> stored = parseInt64(text);
        if (stored && !inGameClockRange(*stored)) {
            // Far outside any clock reading: the absence cannot be computed. Replaced below.
            engine::Debug::LogWarning(std::string(kLastFocusTime) + " " + text + " 超出范围，视为没有离开时间");
            lastFocusTime = 0;
        } else if (stored) {
            lastFocusTime = *stored;
        } else {
            engine::Debug::LogWarning(std::string(kLastFocusTime) + " \"" + text + "\" 格式不对，视为没有离开时间");
            lastFocusTime = 0;
        }
    }
    const int64_t now = TimeNetSev::Instance()->GetTimeFrom1971();
    const int64_t leftAt = lastFocusTime;
    pasttime = now - leftAt;
    // This absence is settled from here on, whatever it pays: a second notice must not pay it again.
    storeLeaveTime(now);
    if (leftAt <= 0 || pasttime <= 0 || !GetLinesAlreadyBuild()) return;
    if (pasttime < kMinAwaySeconds) return;
    pasttime = std::min(pasttime, kMaxAwaySeconds);
    double amount = SafeOffer(GetAllLinesProfitForAWhile(static_cast<float>(pasttime), true), "离线收益");
    if (WecPanel* open = wecPanel.get()) {
        amount = SafeOffer(amount + open->profit, "离线收益");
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

std::optional<double> PLDataMgr::ReadAdsDoubleEnd() {
    const std::string text = GamePlayerPrefs::GetString(kAdsDoubleTimer);
    if (text.empty()) return std::nullopt;
    const std::optional<double> end = parseDouble(text);
    if (!end) {
        engine::Debug::LogWarning(std::string(kAdsDoubleTimer) + " \"" + text + "\" 格式不对，已清除");
        GamePlayerPrefs::SetString(kAdsDoubleTimer, "");
        return std::nullopt;
    }
    if (!inGameClockRange(*end)) {
        // Its distance from now would not fit the timer's length.
        engine::Debug::LogWarning(std::string(kAdsDoubleTimer) + " " + text + " 超出范围，已清除");
        GamePlayerPrefs::SetString(kAdsDoubleTimer, "");
        return std::nullopt;
    }
    return end;
}

void PLDataMgr::InspectStartCountDown_PLine() {
    const std::optional<double> end = ReadAdsDoubleEnd();
    if (!end) return;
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

double PLDataMgr::GetFutureTimeStamp() { return static_cast<double>(TimeNetSev::Instance()->GetTimeFrom1971()); }

std::chrono::system_clock::time_point PLDataMgr::TimeStampTransformString(double timeStamp) {
    return std::chrono::system_clock::time_point{} +
           std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(timeStamp));
}

} // namespace prison
