// Network-time check, the offset rule and the game clock.
#include "framework/services/TimeNetSev.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <exception>

#include "engine/CivilDate.h"
#include "engine/Log.h"
#include "engine/LoopbackDateServer.h"
#include "engine/ProcessSettings.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "framework/storage/GamePlayerPrefs.h"
#include "framework/text/ProjectTools.h"
#include "framework/text/StringTools.h"
#include "framework/panels/ReConnectPanel.h"

namespace prison {
namespace {

// Asks a web site for its Date header, turns the text into an instant and stores the gap to the
// device clock under this key; the game clock is the device's seconds plus that stored gap. Init
// sets the address and the overlay and starts CheckTime, whose answer passes through TakeNetTime
// to DoCheckNowTimeAndNetTime, which writes the key. GetTimeFrom1971 reads the key back on each
// call, so the clock also runs before a check has succeeded, on the last stored offset or on 0. A
// failed check ends in ShowRetry.
constexpr const char* kOffsetKey = "TimeOffSet";

std::string& timeSite() {
    static engine::ProcessSetting<std::string> url("time-site URL", "https://www.example.com/");
    return url.get();
}

std::string& secondTimeSite() {
    static engine::ProcessSetting<std::string> url("second time-site URL", "https://www.wikipedia.org/");
    return url.get();
}

int64_t zoneHours() { return engine::DeviceClock::TimeZoneOffsetSeconds() / 3600; }

int64_t deviceUtcSeconds() { return static_cast<int64_t>(engine::DeviceClock::UtcNowSeconds()); }

// A strict reader for the two exact layouts of a Date header.
class DateReader {
public:
    explicit DateReader(std::string_view text) : s_(text) {}

    // pos_ moves only over matched characters, so it never passes the end and substr cannot throw;
    // close to the end substr gives a shorter piece, which fails to match.
    bool literal(std::string_view lit) {
        if (s_.substr(pos_, lit.size()) != lit) return false;
        pos_ += lit.size();
        return true;
    }
    // The remaining length is checked first because the loop indexes without bounds. The casts are
    // needed since toupper is undefined for negative char values.
    bool literalIgnoreCase(std::string_view lit) {
        if (s_.size() - pos_ < lit.size()) return false;
        for (size_t i = 0; i < lit.size(); ++i)
            if (std::toupper(static_cast<unsigned char>(s_[pos_ + i])) !=
                std::toupper(static_cast<unsigned char>(lit[i])))
                return false;
        pos_ += lit.size();
        return true;
    }
    // Takes at most maxCount digits and leaves further ones to the next read: with (2, 2), "0800"
    // gives 8 and leaves "00". On failure neither the position nor out changes, so a caller may
    // treat the field as optional.
    bool digits(size_t minCount, size_t maxCount, int& out) {
        size_t n = 0;
        int value = 0;
        while (n < maxCount && pos_ + n < s_.size() && std::isdigit(static_cast<unsigned char>(s_[pos_ + n]))) {
            value = value * 10 + (s_[pos_ + n] - '0');
            ++n;
        }
        if (n < minCount) return false;
        pos_ += n;
        out = value;
        return true;
    }
    // One of the names, case-insensitive; its index.
    template <size_t N>
    bool name(const std::array<const char*, N>& names, int& out) {
        // A failed literalIgnoreCase leaves the position alone, so each name is tried at the same
        // place.
        for (size_t i = 0; i < N; ++i)
            if (literalIgnoreCase(names[i])) {
                out = static_cast<int>(i);
                return true;
            }
        return false;
    }
    bool atEnd() const { return pos_ == s_.size(); }

private:
    std::string_view s_;
    size_t pos_ = 0;
};

// The order matters: parseRfc1123 compares the index found here with engine::DayOfWeek, so Sunday
// must stay 0.
constexpr std::array<const char*, 7> kDays = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<const char*, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// A calendar date that exists: month 1-12, day within the month, years from 1 on.
bool validDate(int year, int month, int day) {
    return year >= 1 && day >= 1 && day <= engine::DaysInMonth(year, month);
}

// The instant, if it falls in the years 1 to 9999 (UTC); a zone can carry a date written in
// range out of it.
std::optional<DateTime> inCalendar(const DateTime& t) {
    if (!engine::InCalendarRange(t.UtcMilliseconds() / 1000)) return std::nullopt;
    return t;
}

// "ddd, dd MMM yyyy HH:mm:ss" then either " GMT" or " zzz" (+08:00, +0800, +08); a UTC instant.
std::optional<DateTime> parseRfc1123(std::string_view text, bool withZone) {
    DateReader r(text);
    int weekday = 0, day = 0, month = 0, year = 0, hour = 0, minute = 0, second = 0;
    if (!r.name(kDays, weekday) || !r.literal(", ") || !r.digits(2, 2, day) || !r.literal(" ") ||
        !r.name(kMonths, month) || !r.literal(" ") || !r.digits(4, 4, year) || !r.literal(" ") ||
        !r.digits(2, 2, hour) || !r.literal(":") || !r.digits(2, 2, minute) || !r.literal(":") ||
        !r.digits(2, 2, second) || !r.literal(" "))
        return std::nullopt;
    int zoneMinutes = 0;
    if (withZone) {
        int sign = 0;
        if (r.literal("+"))
            sign = 1;
        else if (r.literal("-"))
            sign = -1;
        else
            return std::nullopt;
        int zh = 0, zm = 0;
        if (!r.digits(1, 2, zh)) return std::nullopt;
        if (r.literal(":")) {
            if (!r.digits(2, 2, zm)) return std::nullopt;
        } else {
            // The result is ignored on purpose: for "+08" there are no minutes, the read fails and
            // zm stays 0. For "+0800" the hours took "08" and this takes "00". A single leftover
            // digit is caught by the atEnd check below.
            r.digits(2, 2, zm);
        }
        if (zh > 14 || zm > 59) return std::nullopt;
        zoneMinutes = sign * (zh * 60 + zm);
    } else if (!r.literalIgnoreCase("GMT")) {
        return std::nullopt;
    }
    // The name index counts from 0, while validDate and the calendar functions count months from
    // 1.
    ++month;
    // Trailing text makes the whole reading fail, and so does a leap second written as 60.
    if (!r.atEnd() || !validDate(year, month, day) || hour > 23 || minute > 59 || second > 59) return std::nullopt;
    // The weekday must agree with the date, as an exact parse demands.
    if (engine::DayOfWeek(engine::DaysFromCivil(year, month, day)) != weekday) return std::nullopt;
    DateTime utc = DateTime::FromCivil(year, month, day, hour, minute, second, DateTime::Kind::Utc);
    // The fields were read as if they were UTC, so the zone is taken off: 08:00:00 +0800 has 480
    // zone minutes, 28800000 ms are subtracted and the instant is 00:00:00 UTC. A negative zone
    // moves the instant later.
    utc.milliseconds -= int64_t{zoneMinutes} * 60000;
    return inCalendar(utc);
}

// The general fallback for texts without a zone: "yyyy-MM-dd HH:mm:ss" (or with 'T', '/', a
// trailing 'Z' for UTC); a reading without a zone is taken as local time.
std::optional<DateTime> parseGeneral(std::string_view text) {
    DateReader r(text);
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!r.digits(4, 4, year)) return std::nullopt;
    // The first separator decides the second, so "2024/1/5" is read and "2024/1-5" is refused.
    // Month, day and hour may have one digit; minute and second need two.
    const bool slash = r.literal("/");
    if (!slash && !r.literal("-")) return std::nullopt;
    if (!r.digits(1, 2, month) || !r.literal(slash ? "/" : "-") || !r.digits(1, 2, day)) return std::nullopt;
    if (!r.literal("T") && !r.literal(" ")) return std::nullopt;
    if (!r.digits(1, 2, hour) || !r.literal(":") || !r.digits(2, 2, minute) || !r.literal(":") ||
        !r.digits(2, 2, second))
        return std::nullopt;
    const bool utc = r.literal("Z");
    if (!r.atEnd() || !validDate(year, month, day) || hour > 23 || minute > 59 || second > 59) return std::nullopt;
    const DateTime t =
        DateTime::FromCivil(year, month, day, hour, minute, second, utc ? DateTime::Kind::Utc : DateTime::Kind::Local);
    const auto covered = inCalendar(t);
    if (!covered) return std::nullopt;
    return covered->ToLocalTime();
}

std::string removeAll(std::string text, std::string_view what) {
    // The search resumes at the place of the cut. The text to remove must not be empty: find would
    // then succeed at the same place for ever.
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at)) text.erase(at, what.size());
    return text;
}

std::string trimmed(std::string_view text) { return std::string(Tools::StringTools::Trim(text)); }

} // namespace

const std::string& TimeNetSev::TimeSiteUrl() { return timeSite(); }
void TimeNetSev::SetTimeSiteUrl(std::string url) { timeSite() = std::move(url); }
const std::string& TimeNetSev::SecondTimeSiteUrl() { return secondTimeSite(); }
void TimeNetSev::SetSecondTimeSiteUrl(std::string url) { secondTimeSite() = std::move(url); }

std::string TimeNetSev::StartLoopbackDateSource(uint16_t port) {
    std::string url = engine::LoopbackDateServer::Start(port);
    // Only the setting changes here; a check uses the new address after the next Init, since
    // retries keep urlNetWork.
    if (!url.empty()) SetTimeSiteUrl(url);
    return url;
}

void TimeNetSev::Init() {
    urlCN = TimeSiteUrl();
    urlNetWork = urlCN;
    timeOffSet = zoneHours();
    // This component outlives the scenes, so the held references are reused only while both still
    // resolve; otherwise both are looked up again.
    if (!canvas || !recPanel) {
        canvas = engine::GameObject::Find("Canvas");
        // Cleared first so that a missing Canvas or child leaves no panel from an earlier lookup.
        recPanel = nullptr;
        if (engine::GameObject* c = canvas.get())
            if (engine::Transform* t = ProjectTools::FindChildByName(c->transform(), "ReConnectPanel"))
                recPanel = t->gameObject()->GetComponent<ReConnectPanel>();
        if (!recPanel) engine::Debug::LogError("TimeNetSev: Canvas 下没有 ReConnectPanel，断网时无法重试");
    }
    if (ReConnectPanel* panel = recPanel.get()) {
        HideOverlay();
        panel->Init();
    }
    isSuccessCheckTime = false;
    StartNetTimeCheck();
}

void TimeNetSev::StartNetTimeCheck() {
    // One check at a time: a retry replaces a check still waiting for its answer.
    if (checkTime && !checkTime->done()) StopCoroutine(checkTime);
    // The old routine is stopped before its request is aborted, so it cannot take the abort for a
    // network failure and bring up the retry message over the new check.
    if (request_) request_->Abort();
    checkTime = StartCoroutine(CheckTime());
}

engine::Routine TimeNetSev::CheckTime() {
    engine::Debug::Log("时间请求");
    auto request = engine::HttpClient::Get(urlNetWork, kRequestTimeoutSeconds);
    // The member lets a later StartNetTimeCheck abort this request. The local pointer lives in the
    // coroutine frame and keeps the request alive for the raw pointer that the wait polls.
    request_ = request;
    {
        // Built outside the co_yield expression: g++ 12 destroys captures of a lambda
        // temporary there twice.
        const engine::HttpRequest* pending = request.get();
        engine::WaitInstruction wait = engine::Wait::Until([pending] { return pending->isDone(); });
        co_yield std::move(wait);
    }
    if (request->result() == engine::HttpResult::Success) {
        engine::Debug::Log("读取时间");
        const auto date = request->GetResponseHeader("DATE");
        if (date && !date->empty()) {
            engine::Debug::Log("得到时间");
            // An unreadable date falls through to the retry message, like a missing header or a
            // failed request; only an accepted one leaves early.
            if (TakeNetTime(*date)) {
                isSuccessCheckTime = true;
                HideOverlay();
                co_return;
            }
        } else {
            engine::Debug::Log("DATE is null");
        }
    } else {
        engine::Debug::Log("断线");
        engine::Debug::LogWarning(urlNetWork + " : " + engine::ToString(request->result()) + " " + request->error());
    }
    // Every failure leaves the player a way on: the message with its retry button.
    ShowRetry();
}

// Exceptions are turned into false here, because one that escaped into CheckTime would skip its
// ShowRetry and leave the player without the button.
bool TimeNetSev::TakeNetTime(const std::string& date) {
    try {
        engine::Debug::Log(urlNetWork + " 的 GMT DATE : " + date);
        // This reading serves the log lines and refuses bad text early; DoCheckNowTimeAndNetTime
        // parses the same text again for itself.
        const auto local = GMT2Local(date);
        if (!local) {
            engine::Debug::LogError(urlNetWork + " 的时间无法解析: " + date);
            return false;
        }
        engine::Debug::Log(urlNetWork + " 的 本地时间（设备时区）：" + local->ToString());
        engine::Debug::Log("设备时间(UTC)：" + DateTime{deviceUtcSeconds() * 1000, DateTime::Kind::Utc}.ToString());
        return DoCheckNowTimeAndNetTime(date);
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("时间校验失败: ") + e.what());
    } catch (...) { engine::Debug::LogError("时间校验失败"); }
    return false;
}

std::optional<DateTime> TimeNetSev::GMT2Local(const std::string& gmt) {
    std::string text = trimmed(gmt);
    enum class Format { None, Zone, Gmt } format = Format::None;
    // "Tue, 02 Jan 2024 08:00:00 GMT+0800" contains "+0", so "GMT" is cut out and "Tue, 02 Jan
    // 2024 08:00:00 +0800" goes to the zone layout, giving 00:00:00 UTC.
    if (text.find("+0") != std::string::npos) {
        text = trimmed(removeAll(text, "GMT"));
        format = Format::Zone;
    }
    std::string upper = text;
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
    // The zone branch has already cut out an upper-case "GMT", so this test does not undo its
    // choice for such a text. A plain header ending in " GMT" gets its layout here.
    if (upper.find("GMT") != std::string::npos) format = Format::Gmt;

    std::optional<DateTime> utc;
    switch (format) {
    case Format::Zone: utc = parseRfc1123(text, true); break;
    case Format::Gmt: utc = parseRfc1123(text, false); break;
    // Returned directly because parseGeneral already converts to local time, while the other two
    // layouts give UTC and are converted below.
    case Format::None: return parseGeneral(text);
    }
    if (!utc) return std::nullopt;
    return utc->ToLocalTime();
}

bool TimeNetSev::DoCheckNowTimeAndNetTime(const std::string& gmt) {
    const auto local = GMT2Local(gmt);
    if (!local) {
        engine::Debug::LogError("时间无法解析，不更新 TimeOffSet: " + gmt);
        return false;
    }
    // The minimum value marks a timeOffSet that Init has not set yet; the device's zone is then
    // read on the spot.
    const int64_t hours = timeOffSet == std::numeric_limits<int64_t>::min() ? zoneHours() : timeOffSet;
    netNowTime = DateTimeUtil::DateTimeToTimeStamp(*local) + hours * 3600;
    unBiasedNowTime = deviceUtcSeconds();
    engine::Debug::Log(std::to_string(netNowTime) + "     ");
    const int64_t d = netNowTime - unBiasedNowTime;
    // The difference is compared in single precision, as the rule was first written.
    const auto a = static_cast<int64_t>(std::fabs(static_cast<float>(d)));
    // With the limit of 1800, a gap of 7200 s is stored as 7200 and one of -2000 s as -2000, while
    // gaps from 1 to 1800 s either way are stored as 0. The rounding to float affects only this
    // choice; the stored gap is the exact integer.
    if (a > canOffSetTime)
        realTimeOffSet = d;
    else if (a >= 1)
        realTimeOffSet = 0;
    GamePlayerPrefs::SetString(kOffsetKey, std::to_string(realTimeOffSet));
    engine::Debug::Log("realTimeOffSet: " + std::to_string(realTimeOffSet));
    return true;
}

int64_t TimeNetSev::GetTimeFrom1971() {
    int64_t offset = 0;
    if (!GamePlayerPrefs::HasKey(kOffsetKey)) {
        engine::Debug::LogWarning("TimeOffSet 未保存，按 0 计算");
    } else {
        const std::string stored = GamePlayerPrefs::GetString(kOffsetKey);
        const char* end = stored.data() + stored.size();
        const auto [at, ec] = std::from_chars(stored.data(), end, offset);
        // All of the text must be a number: "3600x" yields 3600 but stops before the "x", so it
        // counts as 0. from_chars also takes no leading blank or plus sign.
        if (ec != std::errc() || at != end || stored.empty()) {
            offset = 0;
            engine::Debug::LogWarning("TimeOffSet 无法解析: \"" + stored + "\"，按 0 计算");
        } else if (offset < -kMaxOffsetSeconds || offset > kMaxOffsetSeconds) {
            // No check stores such an offset; added to the clock it would overflow. The next
            // check stores a sound one.
            offset = 0;
            // With the key gone, later calls take the branch for an offset that was not saved.
            GamePlayerPrefs::DeleteKey(kOffsetKey);
            engine::Debug::LogWarning("TimeOffSet " + stored + " 超出范围，已清除，按 0 计算");
        }
    }
    realTimeOffSet = offset;
    const int64_t device = deviceUtcSeconds();
    // The range check above keeps this sum from overflowing. For example, an offset of 7200 and
    // device seconds of 1700000000 give 1700007200.
    const int64_t clock = offset + device;
    engine::Debug::Log("realTimeOffSet " + std::to_string(offset) + " unBiased " + std::to_string(device) +
                       " GetTimeFrom1971 " + std::to_string(clock));
    return clock;
}

DateTime TimeNetSev::GetNetCurTime() { return DateTimeUtil::TimeStampToDateTime(GetTimeFrom1971()); }

// Shows the panel with tips on and img off; HideOverlay switches all three off. Either child may
// be missing and is then skipped.
void TimeNetSev::ShowRetry() {
    ReConnectPanel* panel = recPanel.get();
    if (!panel) {
        engine::Debug::LogError("TimeNetSev: 没有 ReConnectPanel，无法显示重试");
        return;
    }
    panel->gameObject()->SetActive(true);
    if (auto* tips = panel->tips.get()) tips->SetActive(true);
    if (auto* img = panel->img.get()) img->SetActive(false);
}

void TimeNetSev::HideOverlay() {
    ReConnectPanel* panel = recPanel.get();
    // No log here, unlike ShowRetry: without a panel there is nothing to hide.
    if (!panel) return;
    panel->gameObject()->SetActive(false);
    if (auto* tips = panel->tips.get()) tips->SetActive(false);
    if (auto* img = panel->img.get()) img->SetActive(false);
}

} // namespace prison
