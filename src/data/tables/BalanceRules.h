// Number rules the built-in balance tables are generated from: decimal rounding and time curves.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <utility>

namespace prison {

// Helpers for building the built-in tables once at start-up. Every result is the double
// (or float) nearest to a short decimal, exactly as if that decimal had been read from text,
// so the tables print and re-read without drift.
class BalanceRules {
public:
    // The double nearest to mantissa x 10^exp10.
    static double FromDecimal(std::int64_t mantissa, int exp10);

    // x rounded to `digits` significant digits, halves away from zero ("halves up" for the
    // positive amounts of the tables). 0 stays 0.
    static double RoundSignificant(long double x, int digits);
    // mantissa x 10^exp10, computed exactly, rounded to `digits` significant digits (halves up).
    static double RoundSignificant(std::int64_t mantissa, int exp10, int digits);
    // x rounded to `decimals` places after the point (halves up).
    static double RoundDecimals(long double x, int decimals);

    // Prices: two decimals below 100, whole numbers below `sigFrom`, then `digits`
    // significant digits.
    static double RoundPrice(long double x, long double sigFrom, int digits);

    // A seconds-by-level curve of `N` entries through the given (level, seconds) points,
    // falling smoothly and monotonically between them (monotone cubic), each entry rounded to
    // one decimal and stored as the float nearest to that decimal. Points must be sorted by
    // level and cover 0 and N - 1.
    template <std::size_t N>
    static std::array<float, N> TimeCurve(std::initializer_list<std::pair<int, double>> points) {
        std::array<float, N> out{};
        FillTimeCurve(points, out.data(), static_cast<int>(N));
        return out;
    }

private:
    static void FillTimeCurve(std::initializer_list<std::pair<int, double>> points, float* out, int n);
};

} // namespace prison
