// Big-number text: money as at most four significant digits and a unit of powers of 1000.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "framework/text/BigInteger.h"

namespace prison {

// One unit of the big-number text: its value and its suffix.
struct DigitCeil {
    // `unitText` is the unit's full decimal text, e.g. "1000000" for "M".
    DigitCeil(std::string_view unitText, std::string key);

    BigInteger unit;
    std::string key;
};

class BigData {
public:
    static constexpr int kUnitCount = 31;

    // The units from the largest down: 10^90 "ZZ", 10^87 "YY", ... 10^15 "AA", 10^12 "T",
    // 10^9 "B", 10^6 "M", 10^3 "K", and 1 (only the divisor for "K"). Built on first use.
    static const std::array<DigitCeil, kUnitCount>& IntUnits();

    // Amounts below 1000 (and all negative ones) as plain digits; larger ones as at most four
    // significant digits, trailing zeros dropped, followed by the unit: 1234 -> "1.234K",
    // 12345 -> "12.34K". `truncated` rounds the shown digits down, otherwise half away from
    // zero ("12.35K"); a rounded "1000" moves to the next unit ("999999" -> "1M").
    // Past the top unit (10^93 and more, or an untruncated 999.95ZZ and more) the text is the
    // whole number of 10^90 followed by "ZZ".
    static std::string FormatBigInteger(const BigInteger& data, bool truncated);
};

} // namespace prison
