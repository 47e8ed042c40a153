// The game clock: the device's tamper-resistant UTC seconds plus an offset learned from a web site's Date header.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "engine/CivilDate.h"
#include "engine/GameObject.h"
#include "engine/Http.h"
#include "engine/Routine.h"
#include "framework/singletons/DDOLSingleton.h"
#include "framework/text/DateTimeUtil.h"

namespace prison {

class ReConnectPanel;

class TimeNetSev : public DDOLSingleton<TimeNetSev> {
public:
    // Seconds a time request may go unanswered before it counts as a network failure.
    static constexpr double kRequestTimeoutSeconds = 15.0;

    // The site asked for the time (default a public HTTPS site) and a second one nobody asks.
    // Process settings, back to the defaults at every World::Reset; Init reads the first one.
    static const std::string& TimeSiteUrl();
    static void SetTimeSiteUrl(std::string url);
    static const std::string& SecondTimeSiteUrl();
    static void SetSecondTimeSiteUrl(std::string url);
    // For machines without internet: starts the loopback Date source on 127.0.0.1 (port 0
    // picks a free one) and makes it the time site. Returns its address, "" if it could not
    // start (the time site is then left as it was). Call after the world is set up; a world
    // reset stops the source.
    static std::string StartLoopbackDateSource(uint16_t port = 0);

    // At every start of the loading scene: finds the retry overlay, hides it, starts a check.
    void Init();
    // A new check with the same address (the retry button).
    void StartNetTimeCheck();
    // The game clock, seconds: the stored offset plus the device's UTC seconds. An offset
    // beyond kMaxOffsetSeconds cannot come from a check: it is cleared and counts as 0.
    // Every user of the game clock calls this (there is no second clock).
    int64_t GetTimeFrom1971();
    // Largest offset a check can store: the span of the calendar (years 1 to 9999).
    static constexpr int64_t kMaxOffsetSeconds = engine::kLastCalendarSecond - engine::kFirstCalendarSecond;
    // The game clock's instant as local time.
    DateTime GetNetCurTime();
    // A Date header's time as local time; empty when the text cannot be read as a date.
    static std::optional<DateTime> GMT2Local(const std::string& gmt);
    // The offset rule; stores "TimeOffSet". False (nothing stored) when the text is no date.
    bool DoCheckNowTimeAndNetTime(const std::string& gmt);

    int64_t timeOffSet = std::numeric_limits<int64_t>::min();
    std::string urlCN = TimeSiteUrl();
    std::string urlOutCN = SecondTimeSiteUrl();
    std::string urlNetWork;
    engine::RoutineHandle checkTime;
    static inline const DateTime timeSp{0, DateTime::Kind::Utc};
    int64_t sysNowTime = std::numeric_limits<int64_t>::min();
    int64_t netNowTime = std::numeric_limits<int64_t>::min();
    int64_t unBiasedNowTime = std::numeric_limits<int64_t>::min();
    int64_t realTimeOffSet = 0;
    int64_t canOffSetTime = 1800;
    bool isCheating = false;
    engine::Ref<engine::GameObject> canvas;
    engine::Ref<ReConnectPanel> recPanel;
    bool isSuccessCheckTime = false;

private:
    engine::Routine CheckTime();
    bool TakeNetTime(const std::string& date);
    void ShowRetry();
    void HideOverlay();

    std::shared_ptr<engine::HttpRequest> request_;
};

} // namespace prison
