// Decimal rounding and time-curve rules behind the built-in tables.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <string>

#include "data/tables/BalanceRules.h"

namespace prison {
namespace {

// Checks the number rules under the balance tables: exact decimal conversion, rounding to digits
// or decimals, price rounding and the time curve. Results are compared for exact equality, so a
// difference in the last bit fails. Expected conversions come from the standard parser, which
// returns the nearest double.
double parse(const std::string& text) {
    double v = 0;
    std::from_chars(text.data(), text.data() + text.size(), v);
    return v;
}

TEST(BalanceRules, FromDecimalIsTheNearestDouble) {
    // Each case means m * 10^e. 9007199254740993 is 2^53 + 1, which no double can hold, so the
    // conversion itself must round.
    const struct {
        std::int64_t m;
        int e;
    } cases[] = {
        {1, 76}, {955128, 80}, {360032, 24}, {3, -2}, {583200, -3}, {9007199254740993LL, 0}, {7, 300}, {-25, 40},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BalanceRules::FromDecimal(c.m, c.e), parse(std::to_string(c.m) + "e" + std::to_string(c.e)))
            << c.m << "e" << c.e;
}

TEST(BalanceRules, RoundingHalvesGoUp) {
    EXPECT_EQ(BalanceRules::RoundSignificant(std::int64_t{15}, 13, 1), 2e14);
    // Half-to-even rounding would give 1234560 here; halves go up instead.
    EXPECT_EQ(BalanceRules::RoundSignificant(std::int64_t{1234565}, 0, 6), 1234570.0);
    EXPECT_EQ(BalanceRules::RoundSignificant(std::int64_t{1234564}, 0, 6), 1234560.0);
    EXPECT_EQ(BalanceRules::RoundSignificant(std::int64_t{96}, 0, 1), 100.0); // carries into a new decade
    EXPECT_EQ(BalanceRules::RoundSignificant(9.96L, 2), 10.0);
    EXPECT_EQ(BalanceRules::RoundSignificant(1e76L * 1.468L, 1), 1e76);
    EXPECT_EQ(BalanceRules::RoundSignificant(0.000123456L, 3), 0.000123);
    // 2.125 is exact in binary, so this is a true half.
    EXPECT_EQ(BalanceRules::RoundDecimals(2.125L, 2), 2.13);
    EXPECT_EQ(BalanceRules::RoundDecimals(583.2L, 2), 583.2);
    // Prices: two decimals below 100, whole numbers up to the threshold, then digits.
    EXPECT_EQ(BalanceRules::RoundPrice(32.768L, 1e11L, 3), 32.77);
    EXPECT_EQ(BalanceRules::RoundPrice(134.2177L, 1e11L, 3), 134.0);
    // Above the threshold of 1e11 the last argument counts the digits kept.
    EXPECT_EQ(BalanceRules::RoundPrice(3.2888e17L, 1e11L, 3), 3.29e17);
}

TEST(BalanceRules, TimeCurvePassesThroughItsPointsAndNeverRises) {
    // The points are index and value pairs; entries between them are interpolated.
    const auto curve = BalanceRules::TimeCurve<11>({{0, 10}, {2, 9.5}, {5, 4}, {10, 2.5}});
    EXPECT_EQ(curve[0], 10.0f);
    EXPECT_EQ(curve[2], 9.5f);
    EXPECT_EQ(curve[5], 4.0f);
    EXPECT_EQ(curve[10], 2.5f);
    for (int i = 1; i < 11; ++i) EXPECT_LE(curve[i], curve[i - 1]) << i;
    for (float v : curve) EXPECT_EQ(v, static_cast<float>(std::lround(v * 10)) / 10.0f); // one decimal
}

} // namespace
} // namespace prison
