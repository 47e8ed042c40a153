// Arbitrary-precision integer for money: decimal text in and out, arithmetic, safe double conversion.
#pragma once

#include <compare>
#include <concepts>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include <gmpxx.h>

namespace prison {

// A signed integer of any size over GMP. Division truncates toward zero; dividing by zero
// logs and yields 0 (GMP itself would abort the process). A NaN or infinite double converts
// to 0 with a log line for the same reason.
class BigInteger {
public:
    BigInteger() = default;

    // Any built-in integer converts implicitly, so `wallet + 5` and `wallet < 1000` read naturally.
    template <std::signed_integral T>
    BigInteger(T value) : value_(static_cast<long>(value)) {
        static_assert(sizeof(T) <= sizeof(long), "64-bit long expected");
    }
    template <std::unsigned_integral T>
    requires(!std::same_as<T, bool>) BigInteger(T value) : value_(static_cast<unsigned long>(value)) {
        static_assert(sizeof(T) <= sizeof(unsigned long), "64-bit long expected");
    }
    // Truncates toward zero; NaN and infinities give 0 and a log line.
    template <std::floating_point T>
    explicit BigInteger(T value) : BigInteger(FromDouble(static_cast<double>(value))) {}

    explicit BigInteger(mpz_class value) : value_(std::move(value)) {}

    static BigInteger FromDouble(double value);

    // Decimal integer text: an optional sign, then one or more digits 0-9 and nothing else
    // (no spaces, no point). Anything else gives no value.
    static std::optional<BigInteger> TryParse(std::string_view text);

    // Plain decimal digits, with a leading "-" when negative.
    std::string ToString() const;

    // -1, 0 or 1.
    int Sign() const { return sgn(value_); }
    const mpz_class& Value() const { return value_; }

    BigInteger operator-() const { return BigInteger(mpz_class(-value_)); }

    BigInteger& operator+=(const BigInteger& other);
    BigInteger& operator-=(const BigInteger& other);
    BigInteger& operator*=(const BigInteger& other);
    BigInteger& operator/=(const BigInteger& other);

    friend BigInteger operator+(BigInteger a, const BigInteger& b) { return a += b; }
    friend BigInteger operator-(BigInteger a, const BigInteger& b) { return a -= b; }
    friend BigInteger operator*(BigInteger a, const BigInteger& b) { return a *= b; }
    friend BigInteger operator/(BigInteger a, const BigInteger& b) { return a /= b; }

    friend bool operator==(const BigInteger& a, const BigInteger& b) { return cmp(a.value_, b.value_) == 0; }
    friend std::strong_ordering operator<=>(const BigInteger& a, const BigInteger& b) {
        return cmp(a.value_, b.value_) <=> 0;
    }

    // The order of this against FromDouble(value), without making that number: wallet checks
    // against prices from the tables run on every money change.
    std::strong_ordering CompareWhole(double value) const;

    friend std::ostream& operator<<(std::ostream& out, const BigInteger& value);

private:
    mpz_class value_;
};

} // namespace prison
