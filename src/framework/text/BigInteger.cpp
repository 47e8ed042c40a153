// BigInteger: parsing, text and the guarded conversions into GMP.
#include "framework/text/BigInteger.h"

#include <charconv>
#include <cmath>
#include <ostream>

#include "engine/Log.h"

namespace prison {

BigInteger BigInteger::FromDouble(double value) {
    if (!std::isfinite(value)) {
        // mpz_set_d aborts the process on NaN and infinities.
        engine::Debug::LogWarning(std::string("BigInteger: non-finite double ") +
                                  (std::isnan(value) ? "NaN" : (value > 0 ? "+inf" : "-inf")) + " converted to 0");
        return BigInteger();
    }
    // Inside the range of long the cast truncates toward zero as mpz_set_d does, without its
    // generic path; -2^63 is a long, 2^63 is not.
    constexpr double kLongEnd = 9223372036854775808.0; // 2^63
    if (value >= -kLongEnd && value < kLongEnd) return BigInteger(mpz_class(static_cast<long>(value)));
    return BigInteger(mpz_class(value)); // mpz_set_d truncates toward zero
}

std::strong_ordering BigInteger::CompareWhole(double value) const {
    // A finite double truncated is a whole number that mpz_cmp_d compares exactly; the others
    // take FromDouble's way, with its log line.
    if (!std::isfinite(value)) return *this <=> FromDouble(value);
    return mpz_cmp_d(value_.get_mpz_t(), std::trunc(value)) <=> 0;
}

std::optional<BigInteger> BigInteger::TryParse(std::string_view text) {
    std::string_view digits = text;
    bool negative = false;
    if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    if (digits.empty()) return std::nullopt;
    for (char c : digits)
        if (c < '0' || c > '9') return std::nullopt;
    // Checked above: GMP would otherwise skip embedded spaces.
    mpz_class value(std::string(digits), 10);
    if (negative) value = -value;
    return BigInteger(std::move(value));
}

std::string BigInteger::ToString() const {
    // Most amounts fit a long: those are written without GMP's general base conversion.
    if (mpz_fits_slong_p(value_.get_mpz_t())) {
        char buffer[24];
        const auto written = std::to_chars(buffer, buffer + sizeof buffer, mpz_get_si(value_.get_mpz_t()));
        return std::string(buffer, written.ptr);
    }
    return value_.get_str(10);
}

BigInteger& BigInteger::operator+=(const BigInteger& other) {
    value_ += other.value_;
    return *this;
}

BigInteger& BigInteger::operator-=(const BigInteger& other) {
    value_ -= other.value_;
    return *this;
}

BigInteger& BigInteger::operator*=(const BigInteger& other) {
    value_ *= other.value_;
    return *this;
}

BigInteger& BigInteger::operator/=(const BigInteger& other) {
    if (other.Sign() == 0) {
        // GMP raises a floating-point exception on division by zero.
        engine::Debug::LogError("BigInteger: division by zero of " + ToString() + ", result 0");
        value_ = 0;
        return *this;
    }
    mpz_tdiv_q(value_.get_mpz_t(), value_.get_mpz_t(), other.value_.get_mpz_t());
    return *this;
}

std::ostream& operator<<(std::ostream& out, const BigInteger& value) { return out << value.ToString(); }

} // namespace prison
