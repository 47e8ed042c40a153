// The game clock: the offset rule, Date parsing, the check with its failures, time-out and retry.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <mutex>

#include "engine/GameObject.h"
#include "engine/Http.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "framework/panels/ReConnectPanel.h"
#include "framework/services/TimeNetSev.h"
#include "support/GameTest.h"
#include "support/HttpTestServer.h"

namespace prison {
namespace {

using testing::kTestEpoch;
using testing::PumpUntil;

// Checks a game clock that takes the Date header of a web answer, works out an offset against the
// device clock and stores it under the preference TimeOffSet. Some tests feed header or stored
// texts straight to the parser and the offset rule. Others run requests over local HTTP: they set
// the address, start the check with Init, then pump frames until the success flag or the overlay's
// retry message appears. The server's handlers and the test bodies share the date text and the hit
// count, so both are guarded.
constexpr int kHour = 3600;

// Each test gets fresh routes and its own overlay. The URL a test passes to startCheck picks the
// kind of answer, and hits counts the requests that reached a handler.
class TimeNetSevTest : public testing::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // Gives /date an answer that agrees with the true time of the tests; SetDate can replace
        // it later without registering the route again.
        SetDate(engine::FormatHttpDate(static_cast<int64_t>(kTestEpoch)));
        auto& s = server.server();
        // The handlers run on the server's threads while the test thread pumps frames, hence the
        // atomic counter and the lock around the shared text.
        s.Get("/date", [this](const httplib::Request&, httplib::Response& res) {
            ++hits;
            std::lock_guard lock(mutex);
            res.set_header("Date", date);
        });
        s.Get("/nodate", [this](const httplib::Request&, httplib::Response&) { ++hits; });
        s.Get("/baddate", [this](const httplib::Request&, httplib::Response& res) {
            ++hits;
            res.set_header("Date", "not a date");
        });
        // Carries a well-formed Date along with status 500, so a check that read the header
        // without looking at the status would wrongly succeed.
        s.Get("/error", [this](const httplib::Request&, httplib::Response& res) {
            ++hits;
            res.status = 500;
            res.set_header("Date", "Thu, 01 Jan 2026 00:00:00 GMT");
        });
        s.Get("/flaky", [this](const httplib::Request&, httplib::Response& res) {
            // The post-increment makes only the request that finds the counter at 0 go without a
            // Date; later ones get it.
            if (hits++ == 0) return; // the first answer lacks its Date
            std::lock_guard lock(mutex);
            res.set_header("Date", date);
        });
        canvas = engine::GameObject::Create("Canvas");
        engine::GameObject* overlay = engine::Resources::Instantiate("UI/ReConnectPanel", canvas);
        panel = overlay ? overlay->GetComponent<ReConnectPanel>() : nullptr;
        // A fatal failure in SetUp makes the framework skip the test body, so the helpers below
        // can use panel without a null check.
        ASSERT_NE(panel, nullptr);
    }

    void SetDate(std::string text) {
        std::lock_guard lock(mutex);
        date = std::move(text);
    }
    TimeNetSev* sev() { return TimeNetSev::Instance(); }
    // The address must be set before Init, which takes it over at once: urlNetWork already equals
    // it when Init returns.
    void startCheck(const std::string& url) {
        TimeNetSev::SetTimeSiteUrl(url);
        sev()->Init();
    }
    // The overlay has two faces: tips is the retry message and img the busy picture shown after a
    // click. Both are tested, so an overlay that is visible but still busy doesn't count as
    // failed.
    bool retryShown() const {
        return panel->gameObject()->activeSelf() && panel->tips->activeSelf() && !panel->img->activeSelf();
    }
    bool overlayHidden() const { return !panel->gameObject()->activeSelf(); }
    // Short frames so that little simulated time passes while the server answers.
    bool pumpUntilSettled() {
        // True means only that the check has ended, well or badly, so callers must still ask
        // which. A success flag left from an earlier check would end the wait at once.
        return PumpUntil(fast, [&] { return sev()->isSuccessCheckTime || retryShown(); });
    }
    // Cut to whole seconds, the resolution of a Date header and of the stored offset.
    int64_t device() const { return static_cast<int64_t>(engine::DeviceClock::UtcNowSeconds()); }

    testing::HttpTestServer server;
    std::mutex mutex;
    std::string date;
    std::atomic<int> hits{0};
    engine::GameObject* canvas = nullptr;
    ReConnectPanel* panel = nullptr;
    // One frame is 0.001 s, so 100 frames spent waiting for the server move simulated time by just
    // 0.1 s.
    testing::Driver fast{0.001f};
};

// Pins the rule at its edges. The offset is the zone's whole hours plus the clock's error, and an
// error of up to 1800 s counts as none: 1800 s slow gives 0, 1801 s slow gives the full 1801 and
// not the 1 s beyond the limit.
TEST_F(TimeNetSevTest, OffsetRuleIgnoresSmallDifferences) {
    struct Case {
        const char* what;
        int zone;       // device offset from UTC, seconds
        int clockError; // device clock minus true time, seconds
        int64_t expected;
    } cases[] = {
        {"UTC+8, right clock", 8 * kHour, 0, 28800},
        {"UTC, 10 minutes fast", 0, 600, 0},
        {"UTC, 2 hours slow", 0, -2 * kHour, 7200},
        {"UTC, exactly 1800 s slow", 0, -1800, 0},
        {"UTC, 1801 s slow", 0, -1801, 1801},
        {"UTC-5, right clock", -5 * kHour, 0, -18000},
        {"UTC+5:30 counts whole hours", 5 * kHour + 1800, 0, 18000},
    };
    for (const auto& c : cases) {
        // Clears the offset and the preference left by the row before; the service is fetched
        // again afterwards because the reset may not leave the old instance usable.
        testing::ResetProcessState();
        engine::DeviceClock::SetTimeZoneOffsetSeconds(c.zone);
        engine::DeviceClock::SetUtcNowSeconds(kTestEpoch + c.clockError);
        TimeNetSev* s = sev();
        // Init would normally fill this in. Integer division drops the half hour: 19800 / 3600 =
        // 5, and the 1800 s left over stay within the tolerance, which gives 18000.
        s->timeOffSet = c.zone / kHour;
        ASSERT_TRUE(s->DoCheckNowTimeAndNetTime(engine::FormatHttpDate(static_cast<int64_t>(kTestEpoch)))) << c.what;
        EXPECT_EQ(s->realTimeOffSet, c.expected) << c.what;
        EXPECT_EQ(engine::PlayerPrefs::GetString("TimeOffSet"), std::to_string(c.expected)) << c.what;
        // The offset is added to the device's UTC seconds. A UTC device 7200 s slow reads the true
        // time again, while one 1800 s slow stays half an hour behind.
        EXPECT_EQ(s->GetTimeFrom1971(), device() + c.expected) << c.what;
    }
}

TEST_F(TimeNetSevTest, ZeroDifferenceKeepsTheOffsetAndTheClockShowsZoneHoursAhead) {
    engine::DeviceClock::SetTimeZoneOffsetSeconds(8 * kHour);
    sev()->timeOffSet = 8;
    ASSERT_TRUE(sev()->DoCheckNowTimeAndNetTime(engine::FormatHttpDate(static_cast<int64_t>(kTestEpoch))));
    EXPECT_EQ(sev()->GetNetCurTime().ToString(), "2026-01-01 16:00:00");

    engine::DeviceClock::SetTimeZoneOffsetSeconds(0);
    sev()->timeOffSet = 0;
    // A marker for the case of no difference at all. The header is made from the device's own
    // clock in zone 0, so the check has nothing to correct: it must leave 555 in place, yet still
    // write it to the preference.
    sev()->realTimeOffSet = 555;
    ASSERT_TRUE(sev()->DoCheckNowTimeAndNetTime(engine::FormatHttpDate(device())));
    EXPECT_EQ(engine::PlayerPrefs::GetString("TimeOffSet"), "555");
}

TEST_F(TimeNetSevTest, Gmt2LocalReadsTheHeaderLayouts) {
    // Results are in device local time, so a zone 8 hours from UTC shows whether the header's own
    // zone was applied: 20:00 +0800 is 12:00 UTC and comes back as 20:00, whereas 12:00 GMT
    // becomes 20:00.
    engine::DeviceClock::SetTimeZoneOffsetSeconds(8 * kHour);
    struct Case {
        const char* header;
        const char* local; // nullptr: not a date
    } cases[] = {
        {"Thu, 01 Jan 2026 00:00:00 GMT", "2026-01-01 08:00:00"},
        {"thu, 01 jan 2026 00:00:00 gmt", "2026-01-01 08:00:00"},
        {"Thu, 01 Jan 2026 08:00:00 GMT+08:00", "2026-01-01 08:00:00"},
        {"Wed, 31 Dec 2025 20:00:00 +0800", "2025-12-31 20:00:00"},
        {"2026-01-01T00:00:00Z", "2026-01-01 08:00:00"},
        {"Tue, 29 Feb 2000 12:00:00 GMT", "2000-02-29 20:00:00"},
        {"Fri, 01 Jan 2026 00:00:00 GMT", nullptr}, // wrong weekday
        {"Thu, 32 Jan 2026 00:00:00 GMT", nullptr},
        {"Mon, 29 Feb 2021 00:00:00 GMT", nullptr},
        {"Thu, 01 Jan 2026 24:00:00 GMT", nullptr},
        {"Thu, 01 Jan 2026 00:00:00 GMT later", nullptr},
        // The calendar covers the years 1 to 9999 in UTC; a zone can carry a date out of it.
        {"Mon, 01 Jan 0001 00:00:00 GMT", "0001-01-01 08:00:00"},
        {"Fri, 31 Dec 9999 15:59:59 GMT", "9999-12-31 23:59:59"},
        {"Mon, 01 Jan 0001 00:00:00 +0800", nullptr},
        {"Fri, 31 Dec 9999 23:00:00 -0800", nullptr},
        {"Sat, 01 Jan 0000 00:00:00 GMT", nullptr},
        {"0001-01-01 07:00:00", nullptr}, // local time, 1 h before the calendar in UTC
        {"Thursday, 01-Jan-26 00:00:00 GMT", nullptr},
        {"not a date", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        const auto got = TimeNetSev::GMT2Local(c.header);
        if (!c.local) {
            EXPECT_FALSE(got) << c.header;
            // A rejected header has no value to read, and its expected text is a null pointer, so
            // the comparison below must not be reached.
            continue;
        }
        ASSERT_TRUE(got) << c.header;
        EXPECT_EQ(got->ToString(), c.local) << c.header;
    }
}

TEST_F(TimeNetSevTest, UnparsableDateStoresNothing) {
    sev()->timeOffSet = 0;
    EXPECT_FALSE(sev()->DoCheckNowTimeAndNetTime("garbage"));
    // The missing key matters as much as the zero: a stored "0" would look like a finished check.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("TimeOffSet"));
    EXPECT_EQ(sev()->realTimeOffSet, 0);
}

TEST_F(TimeNetSevTest, MissingBadOrOutOfRangeStoredOffsetReadsAsZero) {
    // With nothing stored the clock falls back to plain device time and logs that the preference
    // is missing.
    EXPECT_EQ(sev()->GetTimeFrom1971(), device());
    EXPECT_TRUE(logged("TimeOffSet 未保存"));
    // The limit itself is accepted. Appending a digit to it, as one row does, gives a number about
    // ten times as large, which is surely outside.
    const std::string widest = std::to_string(TimeNetSev::kMaxOffsetSeconds);
    // Two kinds of bad text are told apart. Text that isn't a whole 64-bit number, such as the
    // twenty nines, is logged as unreadable and stays stored; a number that parses but lies beyond
    // the limit is logged as out of range and removed.
    struct Case {
        std::string stored;
        int64_t offset;
        const char* log; // nullptr: read as it is
        bool kept;       // the preference is still there afterwards
    } cases[] = {
        {"abc", 0, "TimeOffSet 无法解析", true},
        {"12x", 0, "TimeOffSet 无法解析", true},
        {"", 0, "TimeOffSet 无法解析", true},
        {"99999999999999999999", 0, "TimeOffSet 无法解析", true},
        // Would overflow the clock's addition: cleared, the next check stores a sound one.
        {"9223372036854775807", 0, "超出范围", false},
        {"-9223372036854775808", 0, "超出范围", false},
        {"-" + widest + "1", 0, "超出范围", false},
        {widest, TimeNetSev::kMaxOffsetSeconds, nullptr, true},
        {"-3600", -3600, nullptr, true},
        {"28800", 28800, nullptr, true},
    };
    for (const auto& c : cases) {
        // Without this a message from the row before could satisfy the log checks of this one.
        engine::Debug::ClearCaptured();
        engine::PlayerPrefs::SetString("TimeOffSet", c.stored);
        EXPECT_EQ(sev()->GetTimeFrom1971(), device() + c.offset) << c.stored;
        // Also proves silence: rows without an expected message must log neither of the two.
        EXPECT_EQ(logged("TimeOffSet 无法解析") || logged("超出范围"), c.log != nullptr) << c.stored;
        if (c.log) { EXPECT_TRUE(logged(c.log)) << c.stored; }
        EXPECT_EQ(engine::PlayerPrefs::HasKey("TimeOffSet"), c.kept) << c.stored;
    }
}

TEST_F(TimeNetSevTest, SuccessfulCheckStoresTheOffsetAndHidesTheOverlay) {
    engine::DeviceClock::SetTimeZoneOffsetSeconds(8 * kHour);
    startCheck(server.url("/date"));
    // The overlay stays hidden while the first request is under way; no frame has run yet, so the
    // answer can't have been handled.
    EXPECT_TRUE(overlayHidden());
    EXPECT_EQ(sev()->urlNetWork, server.url("/date"));
    EXPECT_EQ(sev()->timeOffSet, 8);
    ASSERT_TRUE(pumpUntilSettled());
    EXPECT_TRUE(sev()->isSuccessCheckTime);
    EXPECT_TRUE(overlayHidden());
    // One fragment for each stage from request to converted time, so a missing one shows how far
    // the check got.
    for (const char* line : {"时间请求", "读取时间", "得到时间", " 的 GMT DATE : ", " 的 本地时间（设备时区）："})
        EXPECT_TRUE(logged(line)) << line;
    // Little simulated time passes during the exchange: the zone hours, give or take a second.
    EXPECT_NEAR(std::stod(engine::PlayerPrefs::GetString("TimeOffSet")), 28800, 1);
}

TEST_F(TimeNetSevTest, EveryFailedCheckShowsTheRetryMessage) {
    struct Case {
        std::string url;
        const char* log;
    } cases[] = {
        {server.url("/nodate"), "DATE is null"},
        {server.url("/baddate"), "无法解析"},
        {server.url("/error"), "断线"},
        {"http://127.0.0.1:" + std::to_string(testing::ClosedPort()) + "/", "断线"},
    };
    for (const auto& c : cases) {
        engine::Debug::ClearCaptured();
        // Init must also take down the message left by the previous row. Were it still up, the
        // wait would end at once and the log, cleared just before, would lack this row's text.
        startCheck(c.url);
        ASSERT_TRUE(pumpUntilSettled()) << c.url;
        EXPECT_FALSE(sev()->isSuccessCheckTime) << c.url;
        EXPECT_TRUE(retryShown()) << c.url;
        EXPECT_TRUE(logged(c.log)) << c.url;
        EXPECT_FALSE(engine::PlayerPrefs::HasKey("TimeOffSet")) << c.url;
    }
}

TEST_F(TimeNetSevTest, UnansweredCheckTimesOutAfterFifteenSeconds) {
    testing::SilentListener silent;
    double now = 0;
    // Replaces the client's clock before the request starts, so the request's age is measured from
    // 0 and the test can jump to 15 s without waiting.
    engine::HttpClient::SetClock([&] { return now; });
    startCheck(silent.url());
    // The condition is never true: this just runs frames for a short while, to get the request
    // going before the clock jumps.
    PumpUntil(
        fast, [] { return false; }, 0.05);
    now = 14.9;
    driver.steps(2);
    EXPECT_TRUE(overlayHidden());
    now = 15.0;
    driver.steps(2);
    EXPECT_TRUE(retryShown());
    EXPECT_TRUE(logged("断线"));
    EXPECT_TRUE(logged("timed out"));
    EXPECT_FALSE(sev()->isSuccessCheckTime);
}

TEST_F(TimeNetSevTest, RetryButtonRunsANewCheck) {
    startCheck(server.url("/flaky"));
    sev()->Init(); // the loading scene may start twice; still one listener, one request
    EXPECT_EQ(panel->btn->listenerCount(), 1u);
    ASSERT_TRUE(pumpUntilSettled());
    ASSERT_TRUE(retryShown());
    // Had the second Init sent its own request, the counter would be 2, and that answer would have
    // carried a Date.
    EXPECT_EQ(hits.load(), 1);

    ASSERT_TRUE(panel->btn->Click());
    // The click switches the overlay to busy straight away, before any frame. That also makes
    // retryShown false, so the next wait can't end on the old message.
    EXPECT_FALSE(panel->tips->activeSelf());
    EXPECT_TRUE(panel->img->activeSelf());
    EXPECT_TRUE(panel->ani->isPlaying());
    EXPECT_EQ(panel->ani->plays(), 1);
    ASSERT_TRUE(pumpUntilSettled());
    EXPECT_TRUE(sev()->isSuccessCheckTime);
    EXPECT_TRUE(overlayHidden());
    EXPECT_EQ(hits.load(), 2);
}

TEST_F(TimeNetSevTest, LoopbackDateSourceLetsTheGameStartOffline) {
    const std::string url = TimeNetSev::StartLoopbackDateSource();
    ASSERT_FALSE(url.empty());
    EXPECT_EQ(TimeNetSev::TimeSiteUrl(), url);
    // Init is called directly because starting the source has already set the address.
    sev()->Init();
    ASSERT_TRUE(pumpUntilSettled());
    EXPECT_TRUE(sev()->isSuccessCheckTime);
    // Exactly "0" means that the source's date lay within the 1800 s tolerance and that the zone
    // added nothing.
    EXPECT_EQ(engine::PlayerPrefs::GetString("TimeOffSet"), "0");
}

TEST(TimeNetSevSettings, DefaultTimeSiteIsPublicHttps) {
    // Searching backwards from position 0 can match only there, which makes this a prefix test.
    EXPECT_EQ(TimeNetSev::TimeSiteUrl().rfind("https://", 0), 0u);
    EXPECT_EQ(TimeNetSev::kRequestTimeoutSeconds, 15.0);
}

} // namespace
} // namespace prison
