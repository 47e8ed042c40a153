// The incident mode's penalties (debuffs): twelve slots, one per line and one for all lines.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/Object.h"
#include "engine/Transform.h"
#include "framework/singletons/DoSingle.h"
#include "framework/text/BigInteger.h"
#include "framework/timers/ReTimer.h"
#include "incidents/model/DeBuffData.h"

namespace prison {

class DebuffCell;

// Slot id = a line's economy number + 1 (2..12); slot 13 is the income of all lines. A slot
// holds a summed percent (negative for a penalty) and one countdown on the incident scheduler.
// Up to three slots show an icon under the HUD's left banner. Reached through DoSingle<DebuffMgr>::Inse().
class DebuffMgr : public DoSingle<DebuffMgr> {
public:
    static constexpr int kFirstSlot = 2;
    static constexpr int kLastSlot = 13;
    static constexpr size_t kMaxIcons = 3;

    // Indexed by slot id; entries 0 and 1 are unused.
    std::array<bool, kLastSlot + 1> linDebuff{};
    std::array<float, kLastSlot + 1> v{};
    std::array<std::shared_ptr<ReTimer>, kLastSlot + 1> linTimer{};
    std::vector<DeBuffData> saveLst;
    std::vector<engine::Ref<DebuffCell>> iconCellLst; // icons shown, oldest first
    std::vector<int> bgIconId{1, 2, 3};               // icon backgrounds, handed out in turn
    int curCellBgId = -1;                             // index of the last background handed out
    engine::Ref<engine::Transform> cellFather;        // the HUD's left banner
    BigInteger playerDollars;                         // the last cash penalty of an incident (negative), 0 when none

    static bool IsSlot(int id) { return id >= kFirstSlot && id <= kLastSlot; }

    // Whether the slot has an active penalty; false outside 2..13.
    bool GetBoolIsDeBuff(int id) const { return IsSlot(id) && linDebuff[id]; }
    // The slot's summed percent; 0 outside 2..13 and for idle slots.
    float GetDebuffValByID(int id) const { return IsSlot(id) ? v[id] : 0.0f; }

    // isOpen: starts or stacks `val` percent for `time` seconds on the slot (a running countdown
    // moves its deadline on); when the countdown fires the slot ends. !isOpen: ends the slot.
    // Ids outside 2..13 are ignored.
    void SetBoolLine(int linId, bool isOpen, float time, float val);
    // Ends the slot at once (its countdown removed, value 0) and removes its icon.
    void ReMoveDebuff(int id);
    // Removes the slot's icon only (and closes the video panel when it shows that slot).
    void RemoveDebuffCell(int id);
    // Refreshes the slot's icon, or shows a new one (the oldest out when three are shown).
    void CheckNeedShowDeff(int id);
    // The next background id: 1, 2, 3, 1, ... from the last Init on.
    int NextBgId();

    // The mode's start: empties the slots and icons, then restores the saved penalties.
    void Init() override;
    // Refunds the recorded cash penalty once.
    void ResetMoney();
    // A cash penalty of `percent` (negative) of the wallet, rounded toward zero: taken from the wallet
    // and recorded; returns the amount taken (0 without a game state).
    BigInteger TakeMoney(int percent);
    // Gives back a cash penalty that was shown to the player (amount as taken, negative). The record
    // is cleared only while it still holds that amount: a later incident's penalty stays refundable
    // from its own panel.
    void RefundMoney(const BigInteger& amount);

    // Pause and resume every slot's countdown.
    void PauseDebuffTimer();
    void GoOnDebuffTimer();
    // Writes every slot whose countdown has at least 0.1 ms left under "DebuffSave" (also
    // when there is none).
    void SaveData();

private:
    DebuffCell* cellOf(int id) const;
};

} // namespace prison
