// Built-in balance of the six entrance gates.
#pragma once

#include <array>

namespace prison {

template <class Tables>
class BuiltInTables;

// One gate's values (`GateConfig::gates()[gate]`), gate levels 0..49.
struct GateCellConfig {
    double buildCost = 0.0;                   // price of building the gate
    std::array<double, 49> upgradeGateCost{}; // entry g: price of gate level g -> g + 1
    std::array<float, 50> prisonerRate{};     // prisoners processed per minute at level g

    bool operator==(const GateCellConfig&) const = default;
};

// Static gate table, numbered 0..5; built-in on first use, overwritten by the CSV loader,
// read-only for everyone else.
class GateConfig {
public:
    static constexpr int kGateCount = 6;
    static constexpr int kGateLevelCount = 50;

    struct Tables {
        std::array<GateCellConfig, kGateCount> gates;
        bool operator==(const Tables&) const = default;
    };

    static const Tables& tables();
    static const std::array<GateCellConfig, kGateCount>& gates() { return tables().gates; }

    // Puts the built-in values back (World::Reset does it once edited; the start-up benchmark).
    static void ResetToDefaults();

private:
    friend class CSVHelper;
    static Tables& mutableTables();
    static BuiltInTables<Tables>& store();
    static void FillBuiltIn(Tables& t);
};

} // namespace prison
