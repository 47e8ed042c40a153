// BigInteger: parsing, text and the guarded conversions into GMP.
#include "framework/text/BigInteger.h"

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
    return BigInteger(mpz_class(value)); // mpz_set_d truncates toward zero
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

std::string BigInteger::ToString() const { return value_.get_str(10); }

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
