// Dollar prices and rates as the management panels show, compare and pay them.
#pragma once

#include <string>

#include "framework/text/BigInteger.h"

namespace prison {

// Prices in the balance tables are doubles; the wallet is a big integer. The panels show a price
// with Format, enable its button while the wallet is not WalletBelow the price, and pay Amount.
class PriceText {
public:
    // From 1000 on: the big-number text of the price truncated to a big integer (1234.9 -> "1.234K").
    // Below 1000 (negative prices too): the shortest decimal text of the price cut after two
    // decimals, never rounded (500 -> "500", 12.5 -> "12.5", 12.349 -> "12.34", 0.1 + 0.2 -> "0.30").
    // NaN and infinities give "0".
    static std::string Format(double price);

    // What a purchase takes from the wallet: the price truncated toward zero (NaN and infinities 0).
    static BigInteger Amount(double price);

    // The wallet is below the price, compared exactly (50 is below 50.5). A NaN price counts as
    // out of reach, +inf is out of reach, -inf never.
    static bool WalletBelow(const BigInteger& wallet, double price);
    // The same against the game state's wallet; without a game state every price is out of reach.
    static bool WalletBelow(double price);

    // Pays Amount(price) through GameDataMgr.AddPlayerDollars (which clamps at 0 and ignores
    // changes during a renovation). Does nothing without a game state.
    static void Pay(double price);

    // A rate or a time as a general-format decimal: the value in single precision, at most seven
    // significant digits, no trailing zeros, exponent form from 1E+07 and below 1E-04
    // (7.2 -> "7.2", 6 -> "6", 12345678 -> "1.234568E+07").
    static std::string General(double value);
};

} // namespace prison
