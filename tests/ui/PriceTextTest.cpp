// Price text, wallet comparison, payment and the general-format decimal.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "data/state/GameDataMgr.h"
#include "engine/GameObject.h"
#include "support/GameTest.h"
#include "ui/PriceText.h"

using namespace prison;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Format cuts toward zero and never rounds up: 999.999 gives "999.99" and -3.456 gives "-3.45".
// Below 1000 a fraction keeps two decimals, even "0.30" or "0.00", while a whole number shows
// none. From 1000 on four digits remain, so 12345.6 reads "12.34K". NaN and infinity read "0".
TEST(PriceText, PriceTextTable) {
    struct Case {
        double price;
        const char* text;
    } cases[] = {
        {0, "0"},
        {500, "500"},
        {12.5, "12.5"},
        {12.349, "12.34"},
        {999.999, "999.99"},
        {0.1 + 0.2, "0.30"},
        {0.00001, "0.00"},
        {-3.456, "-3.45"},
        {1000, "1K"},
        {1234.9, "1.234K"},
        {12345.6, "12.34K"},
        {1e4, "10K"},
        {999999.9, "999.9K"},
        {1e9, "1B"},
        {1.5e32, "149.9FF"} /* the double lies just below 1.5e32 */,
        {kNaN, "0"},
        {kInf, "0"},
    };
    for (const auto& c : cases) EXPECT_EQ(PriceText::Format(c.price), c.text) << c.price;
}

TEST(PriceText, WalletBelowComparesExactlyAndAmountTruncates) {
    struct Case {
        long wallet;
        double price;
        bool below;
        long amount;
    } cases[] = {
        {49, 50, true, 50}, {50, 50, false, 50},  {50, 50.5, true, 50}, {51, 50.5, false, 50}, {0, 0, false, 0},
        {0, 0.4, true, 0},  {0, -1.5, false, -1}, {9, kNaN, true, 0},   {9, kInf, true, 0},    {9, -kInf, false, 0},
    };
    // The comparison uses the uncut price: a wallet of 50 is below 50.5, although Amount would
    // charge 50. NaN and plus infinity count as unaffordable, yet their amount is 0.
    for (const auto& c : cases) {
        EXPECT_EQ(PriceText::WalletBelow(BigInteger(c.wallet), c.price), c.below) << c.wallet << " " << c.price;
        EXPECT_EQ(PriceText::Amount(c.price), BigInteger(c.amount)) << c.price;
    }
    // Beyond double's integer precision the comparison still sees the last unit.
    const BigInteger big = PriceText::Amount(1e30);
    // Doubles near 1e30 lie about 1.4e14 apart, so a comparison in double would take big - 1 for
    // equal to the price.
    EXPECT_TRUE(PriceText::WalletBelow(big - 1, 1e30));
    EXPECT_FALSE(PriceText::WalletBelow(big, 1e30));
}

// Seven significant digits, rounded, unlike Format: 12345678 becomes "1.234568E+07". The exponent
// form starts at eight integer digits and below 0.0001.
TEST(PriceText, GeneralFormatTable) {
    struct Case {
        double value;
        const char* text;
    } cases[] = {
        {6, "6"},
        {7.2, "7.2"},
        {0.1, "0.1"},
        {2.5, "2.5"},
        {1.0 / 3, "0.3333333"},
        {123.456, "123.456"},
        {1234567, "1234567"},
        {12345678, "1.234568E+07"},
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},
        {-4.5, "-4.5"},
        {0, "0"},
    };
    for (const auto& c : cases) EXPECT_EQ(PriceText::General(c.value), c.text) << c.value;
}

class PriceTextPay : public prison::testing::GameTest {};

TEST_F(PriceTextPay, PaysTheTruncatedPriceFromTheGameStateWallet) {
    EXPECT_TRUE(PriceText::WalletBelow(0.0)); // no game state: nothing is affordable
    PriceText::Pay(5);                        // and nothing is paid
    GameDataMgr* data = engine::GameObject::Create("GameDataMgr")->AddComponent<GameDataMgr>();
    // Adding the difference brings the wallet to exactly 1000 whatever the starting amount is.
    data->AddPlayerDollars(BigInteger(1000) - data->GetPlayerDollars());
    EXPECT_FALSE(PriceText::WalletBelow(999.5));
    // The price is cut to 999, so 1 remains of 1000; rounding it up would have left 0.
    PriceText::Pay(999.9);
    EXPECT_EQ(data->GetPlayerDollars(), BigInteger(1));
    EXPECT_TRUE(PriceText::WalletBelow(1.5));
}

} // namespace
