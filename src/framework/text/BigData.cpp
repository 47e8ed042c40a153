// Big-number text, computed in integers so that no digit is lost to binary rounding.
#include "framework/text/BigData.h"

#include <algorithm>
#include <charconv>
#include <utility>

namespace prison {

DigitCeil::DigitCeil(std::string_view unitText, std::string key)
    : unit(BigInteger::TryParse(unitText).value_or(BigInteger())), key(std::move(key)) {}

namespace {

std::array<DigitCeil, BigData::kUnitCount> BuildUnits() {
    auto power = [](int exponent) {
        std::string text(static_cast<size_t>(exponent) + 1, '0');
        text.front() = '1';
        return text;
    };
    auto doubled = [](int index) { return std::string(2, static_cast<char>('A' + 25 - index)); };
    return {{
        {power(90), doubled(0)},  {power(87), doubled(1)},  {power(84), doubled(2)},  {power(81), doubled(3)},
        {power(78), doubled(4)},  {power(75), doubled(5)},  {power(72), doubled(6)},  {power(69), doubled(7)},
        {power(66), doubled(8)},  {power(63), doubled(9)},  {power(60), doubled(10)}, {power(57), doubled(11)},
        {power(54), doubled(12)}, {power(51), doubled(13)}, {power(48), doubled(14)}, {power(45), doubled(15)},
        {power(42), doubled(16)}, {power(39), doubled(17)}, {power(36), doubled(18)}, {power(33), doubled(19)},
        {power(30), doubled(20)}, {power(27), doubled(21)}, {power(24), doubled(22)}, {power(21), doubled(23)},
        {power(18), doubled(24)}, {power(15), doubled(25)}, {power(12), "T"},         {power(9), "B"},
        {power(6), "M"},          {power(3), "K"},          {power(0), "INPOSIBLE"},
    }};
}

std::string DecimalText(unsigned long value) {
    char buffer[24];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

} // namespace

const std::array<DigitCeil, BigData::kUnitCount>& BigData::IntUnits() {
    static const std::array<DigitCeil, kUnitCount> units = BuildUnits();
    return units;
}

std::string BigData::FormatBigInteger(const BigInteger& data, bool truncated) {
    const auto& units = IntUnits();

    // data / units[k + 1] >= 1000 exactly when data >= units[k], so the search compares and
    // divides only once it has found the unit. The units fall from the top one down, so the ones
    // above data come first: their end is found by halving, not by a walk from the top.
    const DigitCeil* top = units.data();
    const DigitCeil* found =
        std::partition_point(top, top + (kUnitCount - 1), [&data](const DigitCeil& u) { return data < u.unit; });
    const int k = static_cast<int>(found - top);
    if (k == kUnitCount - 1) return data.ToString();

    // Above the top unit the quotient outgrows six digits: show the whole number of "ZZ".
    auto wholeTopUnits = [&] {
        mpz_class whole;
        mpz_tdiv_q(whole.get_mpz_t(), data.Value().get_mpz_t(), units[0].unit.Value().get_mpz_t());
        return whole.get_str(10) + units[0].key;
    };
    unsigned long quotient = 0;
    if (mpz_fits_ulong_p(data.Value().get_mpz_t())) {
        // The unit below is smaller still: the same whole quotient in machine words.
        quotient = mpz_get_ui(data.Value().get_mpz_t()) / mpz_get_ui(units[k + 1].unit.Value().get_mpz_t());
    } else {
        mpz_class q;
        mpz_tdiv_q(q.get_mpz_t(), data.Value().get_mpz_t(), units[k + 1].unit.Value().get_mpz_t());
        if (k == 0 && q >= 1000000) return wholeTopUnits();
        quotient = q.get_ui();
    }

    // The quotient lies in [1000, 999999] and stands for quotient / 1000 of the unit. Keep four
    // significant digits: 3, 2 or 1 decimals for 1, 2 or 3 digits before the point.
    const int digits = quotient >= 100000 ? 6 : quotient >= 10000 ? 5 : 4;
    const int decimals = 7 - digits;
    unsigned long drop = 1;
    for (int i = 4; i < digits; ++i) drop *= 10;
    const unsigned long shown = truncated ? quotient / drop : (quotient + drop / 2) / drop;

    const std::string whole = DecimalText(shown); // 4 or 5 digits
    const size_t point = whole.size() - static_cast<size_t>(decimals);
    std::string text;
    text.reserve(whole.size() + 1 + units[k].key.size());
    text.append(whole, 0, point).append(1, '.').append(whole, point);

    if (text == "1000.0") {
        if (k == 0) return wholeTopUnits();
        return std::string(1, '1').append(units[k - 1].key);
    }

    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    return text + units[k].key;
}

} // namespace prison
