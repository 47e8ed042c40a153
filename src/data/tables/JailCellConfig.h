// Built-in balance of the cell block: capacity and upgrade price by cell level.
#pragma once

#include <array>

namespace prison {

template <class Tables>
class BuiltInTables;

// Static cell table, cell levels 0..31; built-in on first use, overwritten by the CSV
// loader, read-only for everyone else.
class JailCellConfig {
public:
    static constexpr int kCellLevelCount = 32;

    struct Tables {
        std::array<int, kCellLevelCount> maxPrisonerNum{};     // capacity at cell level c
        std::array<double, kCellLevelCount - 1> upgradeCost{}; // price of level c -> c + 1
        bool operator==(const Tables&) const = default;
    };

    static const Tables& tables();
    static const std::array<int, kCellLevelCount>& maxPrisonerNum() { return tables().maxPrisonerNum; }
    static const std::array<double, kCellLevelCount - 1>& upgradeCost() { return tables().upgradeCost; }

    // Puts the built-in values back (World::Reset does it once edited; the start-up benchmark).
    static void ResetToDefaults();

private:
    friend class CSVHelper;
    static Tables& mutableTables();
    static BuiltInTables<Tables>& store();
    static void FillBuiltIn(Tables& t);
};

} // namespace prison
