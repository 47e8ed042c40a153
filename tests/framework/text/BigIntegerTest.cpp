// BigInteger: decimal text, arithmetic, comparison and the guarded double conversion.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/Log.h"
#include "framework/text/BigInteger.h"

using prison::BigInteger;

namespace {

BigInteger Big(std::string_view text) { return BigInteger::TryParse(text).value(); }

} // namespace

TEST(BigInteger, ParsesDecimalTextAndWritesItBack) {
    struct Case {
        const char* text;
        // Differs from the input where the text isn't in its shortest form: a plus sign, leading
        // zeros and the sign of -0 are not written back. The 19-digit cases are the last values
        // inside int64_t and the first ones outside, on both sides of zero.
        const char* written;
    } cases[] = {
        {"0", "0"},
        {"800", "800"},
        {"-5000", "-5000"},
        {"+12", "12"},
        {"-0", "0"},
        {"007", "7"},
        {"9223372036854775807", "9223372036854775807"},
        {"-9223372036854775808", "-9223372036854775808"},
        {"9223372036854775808", "9223372036854775808"},
        {"-9223372036854775809", "-9223372036854775809"},
        {"123456789012345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "123456789012345678901234567890123456789012345678901234567890123456789012345678901234567890"},
    };
    for (const Case& c : cases) {
        auto parsed = BigInteger::TryParse(c.text);
        ASSERT_TRUE(parsed.has_value()) << c.text;
        EXPECT_EQ(parsed->ToString(), c.written) << c.text;
    }
}

TEST(BigInteger, RejectsTextThatIsNotADecimalInteger) {
    // The whole text must be an optional single sign followed by at least one ASCII digit. Spaces
    // are not trimmed, and the last entry shows that digits of another script are refused.
    const char* bad[] = {"", "-", "+", " 1", "1 ", "1 000", "12a", "1.5", "1e5", "0x10", "--1", "+-1", "١٢"};
    for (const char* text : bad) EXPECT_FALSE(BigInteger::TryParse(text).has_value()) << '"' << text << '"';
}

TEST(BigInteger, ArithmeticWithBigIntegersAndBuiltInIntegers) {
    const BigInteger big = Big("1000000000000000000000"); // 10^21, past int64
    EXPECT_EQ((big + 1).ToString(), "1000000000000000000001");
    // The result falls from 22 digits back to a small negative number, so values must also shrink
    // correctly.
    EXPECT_EQ((big - big - 5).ToString(), "-5");
    EXPECT_EQ((big * big).ToString(), "1" + std::string(42, '0'));
    EXPECT_EQ((big / 1000).ToString(), "1" + std::string(18, '0'));
    EXPECT_EQ((-big).ToString(), "-1" + std::string(21, '0'));

    BigInteger wallet = 800;
    wallet += BigInteger(int64_t{-300});
    wallet *= 3;
    wallet -= 1;
    // 800 - 300 is 500, times 3 is 1500, less 1 is 1499.
    EXPECT_EQ(wallet, 1499);
    // The magnitude of this value, 2^63, does not fit int64_t, so it cannot be converted by
    // negating it first.
    EXPECT_EQ(BigInteger(std::numeric_limits<int64_t>::min()).ToString(), "-9223372036854775808");
}

// The same rule as for built-in integers: -7 / 2 is -3, where rounding down would give -4.
TEST(BigInteger, DivisionTruncatesTowardZero) {
    EXPECT_EQ(BigInteger(7) / 2, 3);
    EXPECT_EQ(BigInteger(-7) / 2, -3);
    EXPECT_EQ(BigInteger(7) / -2, -3);
    EXPECT_EQ(BigInteger(-7) / BigInteger(-2), 3);
}

TEST(BigInteger, DivisionByZeroGivesZeroAndLogs) {
    engine::Debug::StartCapture();
    // Drops lines captured earlier, so the count below belongs to this one division.
    engine::Debug::ClearCaptured();
    EXPECT_EQ(BigInteger(42) / 0, 0);
    EXPECT_EQ(engine::Debug::CountContaining("division by zero"), 1);
    engine::Debug::StopCapture();
}

TEST(BigInteger, ComparesAcrossSizesAndWithIntegers) {
    const BigInteger huge = Big("99999999999999999999999999");
    EXPECT_LT(BigInteger(-1), BigInteger(0));
    EXPECT_LT(BigInteger(1000), huge);
    EXPECT_GT(huge, 1000);
    // The built-in integer may also stand on the left.
    EXPECT_TRUE(999 < BigInteger(1000));
    EXPECT_EQ(Big("1000"), 1000);
    EXPECT_NE(huge, -huge);
    EXPECT_LT(-huge, -1);
}

TEST(BigInteger, DoubleConvertsByTruncationTowardZero) {
    // The literal 9007199254740993.0 is 2^53 + 1, which no double can hold; it becomes
    // 9007199254740992 before the conversion sees it. Around 2^63 neighbouring doubles are 1024
    // apart below and 2048 apart above, which gives the last and first values on each side of the
    // int64_t range.
    struct Case {
        double value;
        const char* expected;
    } cases[] = {
        {0.0, "0"},
        {-0.0, "0"},
        {0.99, "0"},
        {-0.99, "0"},
        {1234.9, "1234"},
        {-1234.9, "-1234"},
        {1e20, "100000000000000000000"},
        {9007199254740993.0, "9007199254740992"},
        {9223372036854774784.0, "9223372036854774784"},   // the last double below 2^63
        {9223372036854775808.0, "9223372036854775808"},   // 2^63
        {-9223372036854775808.0, "-9223372036854775808"}, // -2^63
        {-9223372036854777856.0, "-9223372036854777856"}, // the first double below -2^63
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BigInteger::FromDouble(c.value).ToString(), c.expected) << c.value;
        // The constructor has to agree with FromDouble on each value, since either may be used for
        // the same amount.
        EXPECT_EQ(BigInteger(c.value).ToString(), c.expected) << c.value;
    }
    EXPECT_EQ(BigInteger(2.75f), 2);
}

TEST(BigInteger, NonFiniteDoubleConvertsToZeroWithOneLogLine) {
    const double values[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity()};
    for (double value : values) {
        // Capture is restarted and emptied for each value, so each must produce its own single
        // line.
        engine::Debug::StartCapture();
        engine::Debug::ClearCaptured();
        EXPECT_EQ(BigInteger::FromDouble(value), 0) << value;
        EXPECT_EQ(engine::Debug::Captured().size(), 1u) << value;
        EXPECT_EQ(engine::Debug::CountContaining("non-finite"), 1) << value;
        engine::Debug::StopCapture();
    }
}

// A price from the tables is compared as the whole number FromDouble makes of it, fraction dropped
// toward zero, at every size; a non-finite one is 0, with FromDouble's log line.
TEST(BigInteger, ComparesWithAPriceAsItsWholeNumber) {
    struct Case {
        const char* amount;
        double price;
        // -5.7 becomes -5, so -6 is less and -4 is greater. 9223372036854775807 against 2^63 must
        // be less: turned into a double, the amount would round up to 2^63 and seem equal.
        int order; // of amount against the price's whole number
    } cases[] = {
        {"1000", 1000.0, 0},
        {"1000", 1000.9, 0},
        {"999", 1000.5, -1},
        {"1001", 1000.5, 1},
        {"0", 0.99, 0},
        {"0", -0.99, 0},
        {"-5", -5.7, 0},
        {"-6", -5.7, -1},
        {"-4", -5.7, 1},
        {"100000000000000000000", 1e20, 0},
        {"99999999999999999999", 1e20, -1},
        {"9223372036854775808", 9223372036854775808.0, 0},
        {"9223372036854775807", 9223372036854775808.0, -1},
        {"123456789012345678901234567890", 1e29, 1},
    };
    for (const Case& c : cases) {
        const BigInteger amount = Big(c.amount);
        const std::strong_ordering got = amount.CompareWhole(c.price);
        // Checked twice: against the comparison with FromDouble's result, and against the table,
        // which would catch an error the two conversions share.
        EXPECT_EQ(got, amount <=> BigInteger::FromDouble(c.price)) << c.amount << " " << c.price;
        // Comparing with 0 turns the table's -1, 0 or 1 into the matching strong_ordering.
        EXPECT_EQ(got, c.order <=> 0) << c.amount << " " << c.price;
    }
    engine::Debug::StartCapture();
    engine::Debug::ClearCaptured();
    // NaN has no order among doubles, but here it counts as 0, so 1 is greater.
    EXPECT_EQ(Big("1").CompareWhole(std::numeric_limits<double>::quiet_NaN()), std::strong_ordering::greater);
    EXPECT_EQ(Big("-1").CompareWhole(std::numeric_limits<double>::infinity()), std::strong_ordering::less);
    // One line for each of the two comparisons above.
    EXPECT_EQ(engine::Debug::CountContaining("non-finite"), 2);
    engine::Debug::StopCapture();
}
