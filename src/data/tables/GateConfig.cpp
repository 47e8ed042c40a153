// Built-in gate tables: prices from their geometric rules, speeds in tenths.
#include "data/tables/GateConfig.h"

#include "data/tables/BuiltInTables.h"

#include "data/tables/BalanceRules.h"

namespace prison {

void GateConfig::FillBuiltIn(Tables& t) {
    static const double kBuildCost[kGateCount] = {0, 10000, 250000, 5e10, 1e11, 1e13};
    static const long double kFirst[kGateCount] = {5, 5, 15, 250, 1200, 2500};
    static const long double kRatio[kGateCount] = {1.6L, 1.6L, 2.19L, 2.21L, 2.23L, 2.25L};
    for (int gate = 0; gate < kGateCount; ++gate) {
        GateCellConfig& g = t.gates[gate];
        g.buildCost = kBuildCost[gate];
        long double price = kFirst[gate];
        for (std::size_t level = 0; level < g.upgradeGateCost.size(); ++level) {
            g.upgradeGateCost[level] = BalanceRules::RoundPrice(price, 1e11L, 3);
            price *= kRatio[gate];
        }
        for (int level = 0; level < kGateLevelCount; ++level) {
            int tenths = 100 + level; // gates 2 to 5: 10.0 + 0.1 g
            if (gate < 2) tenths = level <= 42 ? 58 + level : 100 + 2 * (level - 42);
            g.prisonerRate[level] = static_cast<float>(tenths) / 10.0f;
        }
    }
    // Listed prices that stand apart from their rule, kept as listed.
    t.gates[2].upgradeGateCost[3] = 157.55;
    t.gates[3].upgradeGateCost[1] = 552.5;
    t.gates[4].upgradeGateCost[47] = 2.54e18;
    t.gates[4].upgradeGateCost[48] = 5.66e18;
    for (int level = 46; level <= 48; ++level) t.gates[5].upgradeGateCost[level] = 1.76e19;
}

BuiltInTables<GateConfig::Tables>& GateConfig::store() {
    // Lives for the process, like the static class it stands for.
    static auto* s = new BuiltInTables<Tables>("built-in GateConfig", &FillBuiltIn);
    return *s;
}

GateConfig::Tables& GateConfig::mutableTables() { return store().edit(); }

const GateConfig::Tables& GateConfig::tables() { return store().read(); }

void GateConfig::ResetToDefaults() { store().restore(); }

} // namespace prison
