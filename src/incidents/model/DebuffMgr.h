// The incident mode's penalties (debuffs): twelve slots, one per line and one for all lines.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "framework/text/BigInteger.h"
#include "framework/singletons/DoSingle.h"
#include "framework/timers/ReTimer.h"
#include "incidents/model/DeBuffData.h"

namespace prison {

// Slot id = a line's economy number + 1 (2..12); slot 13 is the income of all lines. A slot
// holds a summed percent (negative for a penalty) and one countdown on the incident scheduler.
// Reached through DoSingle<DebuffMgr>::Inse().
class DebuffMgr : public DoSingle<DebuffMgr> {
public:
    static constexpr int kFirstSlot = 2;
    static constexpr int kLastSlot = 13;

    // Indexed by slot id; entries 0 and 1 are unused.
    std::array<bool, kLastSlot + 1> linDebuff{};
    std::array<float, kLastSlot + 1> v{};
    std::array<std::shared_ptr<ReTimer>, kLastSlot + 1> linTimer{};
    std::vector<DeBuffData> saveLst;
    BigInteger playerDollars; // the last cash penalty of an incident (negative), 0 when none

    static bool IsSlot(int id) { return id >= kFirstSlot && id <= kLastSlot; }

    // Whether the slot has an active penalty; false outside 2..13.
    bool GetBoolIsDeBuff(int id) const { return IsSlot(id) && linDebuff[id]; }
    // The slot's summed percent; 0 outside 2..13 and for idle slots.
    float GetDebuffValByID(int id) const { return IsSlot(id) ? v[id] : 0.0f; }

    // Pause and resume every slot's countdown.
    void PauseDebuffTimer();
    void GoOnDebuffTimer();
    // Writes every slot whose countdown has at least 0.1 ms left under "DebuffSave" (also
    // when there is none).
    void SaveData();
};

} // namespace prison
