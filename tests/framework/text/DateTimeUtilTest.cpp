// Date utilities: timestamps to local time and back, and the h:m:s duration text.
#include <gtest/gtest.h>

#include "engine/Time.h"
#include "framework/text/DateTimeUtil.h"
#include "support/GameTest.h"

namespace prison {
namespace {

// Checks two sides of the date helpers: turning seconds into duration text, which needs no clock,
// and turning timestamps into DateTime values and back. The conversions go through a device zone
// that the test sets itself, so the expected texts do not depend on the machine's own zone. A
// DateTime counts milliseconds from 1970 and carries a kind.
class DateTimeUtilTest : public testing::GameTest {};

TEST(DateTimeUtil, SecToHmsShowsTheLargestNonZeroPart) {
    struct Case {
        int64_t seconds;
        const char* text;
    } cases[] = {
        {0, "00:00"},
        {59, "00:59"},
        {60, "01:00"},
        {61, "01:01"},
        {3599, "59:59"},
        {3600, "01:00:00"},
        {3661, "01:01:01"},
        {86399, "23:59:59"},
        {86400, "00:00"},
        {90000, "01:00:00"},
        {-5, "00:00"},
        {-90000, "00:00"},
        {int64_t{1} << 40, "03:14:07"}, // beyond 32 bits: the largest 32-bit duration
    };
    // Whole days drop out, and hours show when they are not zero: 90000 is 86400 + 3600, so
    // "01:00:00". The value 1 << 40 is held at 2147483647, which is 24855 days and 11647 seconds,
    // hence 03:14:07.
    for (const auto& c : cases) EXPECT_EQ(DateTimeUtil::sec_to_hms(c.seconds), c.text) << c.seconds;
}

TEST_F(DateTimeUtilTest, TimestampsConvertThroughTheDevicesZone) {
    engine::DeviceClock::SetTimeZoneOffsetSeconds(8 * 3600);
    const DateTime local = DateTimeUtil::TimeStampToDateTime(1767225600);
    EXPECT_EQ(local.kind, DateTime::Kind::Local);
    EXPECT_EQ(local.ToString(), "2026-01-01 08:00:00");
    EXPECT_EQ(DateTimeUtil::DateTimeToTimeStamp(local), 1767225600);
    EXPECT_EQ(DateTimeUtil::LongTimeStampToDateTime(1767225600123).ToString(), "2026-01-01 08:00:00");
    EXPECT_EQ(DateTimeUtil::DateTimeToLongTimeStamp(DateTimeUtil::LongTimeStampToDateTime(1767225600123)),
              1767225600123);
    // Instants compare as instants whatever their kind.
    EXPECT_EQ(local, (DateTime{1767225600000, DateTime::Kind::Utc}));
    EXPECT_EQ(DateTimeUtil::TimeStampToDateTime(1767225660) - local, 60.0);
    // Truncation toward zero before 1970.
    EXPECT_EQ(DateTimeUtil::DateTimeToTimeStamp(DateTime{-1500, DateTime::Kind::Utc}), -1);
    // ToString rounds down where the timestamp truncates: -1.5 s lies within second -2, which
    // reads 23:59:58.
    EXPECT_EQ((DateTime{-1500, DateTime::Kind::Utc}).ToString(), "1969-12-31 23:59:58");
    EXPECT_EQ(DateTime::FromCivil(2000, 2, 29, 0, 0, 0, DateTime::Kind::Utc).dayOfWeek(), 2); // a Tuesday
}

} // namespace
} // namespace prison
