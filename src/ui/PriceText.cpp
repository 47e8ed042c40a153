// Price text, wallet comparison and payment of the management panels.
#include "ui/PriceText.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "data/state/GameDataMgr.h"
#include "framework/text/BigData.h"

namespace prison {

std::string PriceText::Format(double price) {
    if (!std::isfinite(price)) return "0";
    if (price >= 1000.0) return BigData::FormatBigInteger(BigInteger::FromDouble(price), true);
    // 400 characters are enough for fixed notation: the largest negative double needs about 310,
    // the tiniest fractions about 327. to_chars writes no terminator, so the text is built up to
    // res.ptr.
    char buf[400];
    const auto res = std::to_chars(buf, buf + sizeof buf, price, std::chars_format::fixed);
    std::string text(buf, res.ptr);
    // For 7.256 the point is at 1 and the length 5 exceeds 4, so the text is cut to "7.25"; 7.5 is
    // short enough to stay.
    if (const size_t point = text.find('.'); point != std::string::npos && text.size() > point + 3)
        text.resize(point + 3);
    return text;
}

BigInteger PriceText::Amount(double price) {
    if (!std::isfinite(price)) return BigInteger();
    return BigInteger::FromDouble(price);
}

bool PriceText::WalletBelow(const BigInteger& wallet, double price) {
    // NaN and infinities are settled first, so cmp only ever sees a finite price.
    if (std::isnan(price)) return true;
    if (std::isinf(price)) return price > 0;
    return cmp(wallet.Value(), price) < 0;
}

bool PriceText::WalletBelow(double price) {
    GameDataMgr* data = GameDataMgr::Instance.get();
    return !data || WalletBelow(data->GetPlayerDollars(), price);
}

void PriceText::Pay(double price) {
    if (GameDataMgr* data = GameDataMgr::Instance.get()) data->AddPlayerDollars(-Amount(price));
}

std::string PriceText::General(double value) {
    char buf[64];
    // Narrowing to float drops double noise: 0.1 + 0.2 prints as "0.3".
    std::snprintf(buf, sizeof buf, "%.7G", static_cast<double>(static_cast<float>(value)));
    return buf;
}

} // namespace prison
