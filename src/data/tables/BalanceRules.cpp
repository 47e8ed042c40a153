// Decimal rounding and time curves for generating the built-in balance tables.
#include "data/tables/BalanceRules.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace prison {
namespace {

constexpr double kExactPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                  1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

constexpr std::int64_t kIntPow10[] = {1LL,
                                      10LL,
                                      100LL,
                                      1000LL,
                                      10000LL,
                                      100000LL,
                                      1000000LL,
                                      10000000LL,
                                      100000000LL,
                                      1000000000LL,
                                      10000000000LL,
                                      100000000000LL,
                                      1000000000000LL,
                                      10000000000000LL,
                                      100000000000000LL,
                                      1000000000000000LL,
                                      10000000000000000LL,
                                      100000000000000000LL,
                                      1000000000000000000LL};

// Doubles nearest to 10^k for |k| <= 340, so that scaling needs neither powl nor logl (slow).
constexpr int kPowLimit = 340;
const double* pow10Table() {
    static const auto table = [] {
        std::vector<double> t(2 * kPowLimit + 1);
        for (int k = -kPowLimit; k <= kPowLimit; ++k) {
            char buf[8] = "1e";
            const char* end = std::to_chars(buf + 2, buf + sizeof buf, k).ptr;
            std::from_chars(buf, end, t[k + kPowLimit]);
        }
        return t;
    }();
    return table.data() + kPowLimit;
}

double pow10(int k) {
    if (k < -kPowLimit || k > kPowLimit) return std::pow(10.0, k);
    return pow10Table()[k];
}

// Rounds a positive scaled value half up. The amounts are products of short decimals, so
// a value a few ulps from a half is an exact half carried through binary arithmetic.
std::int64_t roundHalfUp(double scaled) { return static_cast<std::int64_t>(scaled + 0.5 + scaled * 1e-14); }

int decimalDigits(std::int64_t m) {
    int n = 1;
    while (n < 19 && m >= kIntPow10[n]) ++n;
    return n;
}

} // namespace

double BalanceRules::FromDecimal(std::int64_t mantissa, int exp10) {
    if (mantissa == 0) return 0.0;
    // One correctly rounded operation on exact operands gives the nearest double.
    constexpr std::int64_t kExactLimit = std::int64_t{1} << 53;
    if (mantissa > -kExactLimit && mantissa < kExactLimit) {
        if (exp10 >= 0 && exp10 <= 22) return static_cast<double>(mantissa) * kExactPow10[exp10];
        if (exp10 < 0 && exp10 >= -22) return static_cast<double>(mantissa) / kExactPow10[-exp10];
    }
    // Otherwise read the decimal back as text: from_chars rounds correctly.
    char buf[48];
    char* const limit = buf + sizeof buf;
    char* end = std::to_chars(buf, limit - 8, mantissa).ptr; // room kept for the exponent
    end[0] = 'e';
    end = std::to_chars(end + 1, limit, exp10).ptr;
    double value = 0.0;
    std::from_chars(buf, end, value);
    return value;
}

double BalanceRules::RoundSignificant(std::int64_t mantissa, int exp10, int digits) {
    const bool negative = mantissa < 0;
    std::int64_t m = negative ? -mantissa : mantissa;
    const int drop = decimalDigits(m) - digits;
    if (drop > 0) {
        const std::int64_t p = kIntPow10[drop];
        const std::int64_t rest = m % p;
        m /= p;
        if (2 * rest >= p) ++m;
        exp10 += drop;
    }
    return FromDecimal(negative ? -m : m, exp10);
}

double BalanceRules::RoundSignificant(long double precise, int digits) {
    const double x = static_cast<double>(precise);
    if (x == 0.0 || !std::isfinite(x)) return x;
    const bool negative = x < 0;
    const double ax = negative ? -x : x;
    int binaryExp = 0;
    std::frexp(ax, &binaryExp);
    // Decimal exponent from the binary one; the loop corrects it by a decade where needed.
    int k = static_cast<int>(std::floor((binaryExp - 1) * 0.30102999566398120)) - digits + 1;
    const std::int64_t low = kIntPow10[digits - 1];
    const std::int64_t high = kIntPow10[digits];
    std::int64_t m = 0;
    for (int attempt = 0; attempt < 3; ++attempt) {
        m = roundHalfUp(ax / pow10(k));
        if (m >= high) {
            if (m == high) {
                m = low;
                ++k;
                break;
            }
            ++k;
        } else if (m < low) {
            --k;
        } else {
            break;
        }
    }
    return FromDecimal(negative ? -m : m, k);
}

double BalanceRules::RoundDecimals(long double precise, int decimals) {
    const double x = static_cast<double>(precise);
    const double scaled = (x < 0 ? -x : x) * pow10(decimals);
    const std::int64_t m = roundHalfUp(scaled);
    return FromDecimal(x < 0 ? -m : m, -decimals);
}

double BalanceRules::RoundPrice(long double x, long double sigFrom, int digits) {
    if (x < 100.0L) return RoundDecimals(x, 2);
    if (x < sigFrom) return RoundDecimals(x, 0);
    return RoundSignificant(x, digits);
}

void BalanceRules::FillTimeCurve(std::initializer_list<std::pair<int, double>> points, float* out, int n) {
    // Monotone piecewise cubic Hermite interpolation (Fritsch-Butland slopes): it passes
    // through every point, never overshoots, and keeps a falling curve falling.
    std::vector<double> xs, ys;
    for (const auto& [x, y] : points) {
        xs.push_back(x);
        ys.push_back(y);
    }
    const std::size_t k = xs.size();
    if (k < 2) {
        for (int i = 0; i < n; ++i) out[i] = k == 1 ? static_cast<float>(ys[0]) : 0.0f;
        return;
    }
    std::vector<double> h(k - 1), delta(k - 1), slope(k);
    for (std::size_t i = 0; i + 1 < k; ++i) {
        h[i] = xs[i + 1] - xs[i];
        delta[i] = (ys[i + 1] - ys[i]) / h[i];
    }
    slope[0] = delta[0];
    slope[k - 1] = delta[k - 2];
    for (std::size_t i = 1; i + 1 < k; ++i) {
        if (delta[i - 1] * delta[i] <= 0.0) {
            slope[i] = 0.0;
        } else {
            const double w1 = 2.0 * h[i] + h[i - 1];
            const double w2 = h[i] + 2.0 * h[i - 1];
            slope[i] = (w1 + w2) / (w1 / delta[i - 1] + w2 / delta[i]);
        }
    }
    std::size_t seg = 0;
    for (int level = 0; level < n; ++level) {
        while (seg + 2 < k && level > xs[seg + 1]) ++seg;
        const double t = (level - xs[seg]) / h[seg];
        const double t2 = t * t, t3 = t2 * t;
        const double v = (2 * t3 - 3 * t2 + 1) * ys[seg] + (t3 - 2 * t2 + t) * h[seg] * slope[seg] +
                         (-2 * t3 + 3 * t2) * ys[seg + 1] + (t3 - t2) * h[seg] * slope[seg + 1];
        const long tenths = std::lround(std::floor(v * 10.0 + 0.5));
        // An exact integer over ten in float arithmetic is the float nearest to that decimal.
        out[level] = static_cast<float>(tenths) / 10.0f;
    }
}

} // namespace prison
