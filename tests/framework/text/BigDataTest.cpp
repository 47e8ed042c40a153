// Big-number text: the unit table, every unit boundary, rounding, negative and oversized amounts.
#include <gtest/gtest.h>

#include <string>

#include "framework/text/BigData.h"

using prison::BigData;
using prison::BigInteger;

namespace {

// For text that is no integer, value() throws, so a mistyped test number fails the test instead of
// passing as some other amount.
BigInteger Big(const std::string& text) { return BigInteger::TryParse(text).value(); }
// Writes a 1 followed by exponent zeros, so Pow10(3) parses "1000". The exponent must not be
// negative, as the cast would turn it into a huge length.
BigInteger Pow10(int exponent) { return Big(std::string(1, '1').append(static_cast<size_t>(exponent), '0')); }

// Suffix of 1000^n: "", "K", "M", "B", "T", "AA", ... "ZZ".
std::string KeyOf(int thousands) {
    static const char* small[] = {"", "K", "M", "B", "T"};
    if (thousands < 5) return small[thousands];
    // 5 gives "AA" and 30 gives "ZZ", since 'A' + 25 is 'Z'. Arguments must stay within 0 to 30.
    return std::string(2, static_cast<char>('A' + thousands - 5));
}

} // namespace

TEST(BigData, UnitTableRunsFromZZDownToOne) {
    const auto& units = BigData::IntUnits();
    // Thirty units with a suffix, from 10^90 at index 0 down to 10^3 at index 29, and the plain
    // unit 1 last. Index i therefore belongs to 1000^(30 - i).
    ASSERT_EQ(units.size(), 31u);
    for (int i = 0; i < 30; ++i) {
        EXPECT_EQ(units[i].unit, Pow10(90 - 3 * i)) << i;
        EXPECT_EQ(units[i].key, KeyOf(30 - i)) << i;
    }
    EXPECT_EQ(units[30].unit, 1);
    EXPECT_EQ(units[30].key, "INPOSIBLE");
    EXPECT_EQ(units[0].key, "ZZ");
    EXPECT_EQ(units[25].key, "AA");
}

TEST(BigData, FormatsTheDocumentedAmounts) {
    struct Case {
        const char* amount;
        // True cuts the amount to four significant digits, false rounds it half up to four: 12345
        // gives 12.34K or 12.35K. Rounding may carry into the next unit, as 999999 becomes 1M
        // while 999949999 stays at 999.9M.
        bool truncated;
        const char* text;
    } cases[] = {
        {"0", true, "0"},
        {"999", true, "999"},
        {"1000", true, "1K"},
        {"1234", true, "1.234K"},
        {"1500", true, "1.5K"},
        {"2001", true, "2.001K"},
        {"12345", true, "12.34K"},
        {"20000", true, "20K"},
        {"100000", true, "100K"},
        {"999500", true, "999.5K"},
        {"999999", true, "999.9K"},
        {"1000000", true, "1M"},
        {"1234567", true, "1.234M"},
        {"1000000000000000", true, "1AA"},
        {"25000000000000000", true, "25AA"},
        {"12345", false, "12.35K"},
        {"999999", false, "1M"},
        {"99995", false, "100K"},
        {"99994", false, "99.99K"},
        {"1999", false, "1.999K"},
        {"999949999", false, "999.9M"},
        {"999950000", false, "1B"},
        // Around 2^64: the last amounts that fit a machine word and the first that do not.
        {"18446744073709551615", true, "18.44BB"},
        {"18446744073709551615", false, "18.45BB"},
        {"18446744073709551616", true, "18.44BB"},
        {"18446744073709551616", false, "18.45BB"},
        {"18450000000000000000", true, "18.45BB"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BigData::FormatBigInteger(Big(c.amount), c.truncated), c.text)
            << c.amount << (c.truncated ? " truncated" : " untruncated");
}

// Every unit from K to ZZ: just below, at, just above, and at the top of its range.
TEST(BigData, EveryUnitBoundary) {
    for (int n = 1; n <= 30; ++n) {
        const int e = 3 * n;
        const std::string key = KeyOf(n);
        const BigInteger unit = Pow10(e);
        // A thousandth of the unit, so milli * 1001 is 1.001 units. Adding milli - 1 puts the
        // largest possible remainder below the last digit, which truncation must ignore; for K it
        // is 0.
        const BigInteger milli = Pow10(e - 3);
        // One less than K is 999 and has no suffix. One less than M is 999999, shown as 999.9K
        // when cut and as 1M when rounded.
        const std::string below = n == 1 ? "999" : "999.9" + KeyOf(n - 1);
        const std::string belowRounded = n == 1 ? "999" : "1" + key;
        struct Case {
            BigInteger amount;
            bool truncated;
            std::string text;
        } cases[] = {
            {unit - 1, true, below},
            {unit - 1, false, belowRounded},
            {unit, true, "1" + key},
            {unit, false, "1" + key},
            {milli * 1001, true, "1.001" + key},
            {milli * 2001 + milli - 1, true, "2.001" + key},
            {milli * 12345 + milli - 1, true, "12.34" + key},
            {milli * 123450, true, "123.4" + key},
            {milli * 123450, false, "123.5" + key},
            {unit * 1000 - 1, true, "999.9" + key},
        };
        for (const Case& c : cases)
            EXPECT_EQ(BigData::FormatBigInteger(c.amount, c.truncated), c.text)
                << "10^" << e << ": " << c.amount << (c.truncated ? " truncated" : " untruncated");
    }
}

// Four significant digits must survive for every amount with four digits before the unit.
TEST(BigData, KeepsEveryDigitOfFourDigitAmounts) {
    for (int amount = 1000; amount < 10000; ++amount) {
        std::string digits = std::to_string(amount);
        std::string expected = digits.substr(0, 1) + "." + digits.substr(1);
        while (expected.back() == '0') expected.pop_back();
        // The loop above strips zeros only as far as the dot, so 2000 goes from "2.000" to "2."
        // and then to "2", while 1230 ends as "1.23".
        if (expected.back() == '.') expected.pop_back();
        ASSERT_EQ(BigData::FormatBigInteger(amount, true), expected + "K") << amount;
        // Times 10^87, the same four digits land in the top unit: 1234 becomes 1.234 * 10^90, or
        // 1.234ZZ.
        ASSERT_EQ(BigData::FormatBigInteger(BigInteger(amount) * Pow10(87), true), expected + "ZZ") << amount;
    }
}

// No unit is applied below zero, whatever the size and the rounding mode.
TEST(BigData, NegativeAmountsStayPlainDigits) {
    EXPECT_EQ(BigData::FormatBigInteger(-5000, true), "-5000");
    EXPECT_EQ(BigData::FormatBigInteger(-999, false), "-999");
    EXPECT_EQ(BigData::FormatBigInteger(-Pow10(95), true), "-1" + std::string(95, '0'));
}

// No unit follows ZZ, so from 10^93 on the count of whole ZZ just grows and the remainder is
// dropped. Below that, untruncated 999.95 would round up to 1000 and is shown as 999ZZ, while
// 999.949 still gives 999.9ZZ.
TEST(BigData, AmountsPastTheTopUnitShowWholeZZ) {
    struct Case {
        BigInteger amount;
        bool truncated;
        const char* text;
    } cases[] = {
        {Pow10(90), true, "1ZZ"},
        {Pow10(93) - 1, true, "999.9ZZ"},
        {Pow10(93), true, "1000ZZ"},
        {Pow10(93), false, "1000ZZ"},
        {Pow10(90) * 123456 + 7, true, "123456ZZ"},
        {Pow10(100), true, "10000000000ZZ"},
        {Pow10(87) * 999950, false, "999ZZ"},
        {Pow10(93) - 1, false, "999ZZ"},
        {Pow10(87) * 999949, false, "999.9ZZ"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BigData::FormatBigInteger(c.amount, c.truncated), c.text)
            << c.amount << (c.truncated ? " truncated" : " untruncated");
}
