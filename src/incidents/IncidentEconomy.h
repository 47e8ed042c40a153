// What the line economy reads of the incident mode, in one place: the line penalties and
// bonuses that scale a work cycle's pay, and the saving and pausing around a focus change.
#pragma once

namespace prison {

// Slots number the lines as the penalties do: a line's economy number + 1 (2..12); slot 13 is
// the cash penalty on the income of all lines. Percents are negative for a penalty.
class IncidentEconomy {
public:
    static constexpr int kAllLinesSlot = 13;

    // The incident mode has started: its tutorial is done (save-store "NewGameGruide" is 1).
    static bool Started();

    // The running penalty of a line slot in percent; 0 before the mode has started, for an idle
    // slot and outside 2..13.
    static float LineDebuff(int slot);
    // The roster's achievement bonus of a line slot in percent; 0 before the mode has started
    // and while the roster panel is not loaded.
    static float LineBonus(int slot);
    // The summed percent of the all-lines slot (0 when none runs).
    static float AllLinesDebuff();
    // The factor a summed percent applies to pay: 1 + percent / 100, never below 0, so that
    // stacked penalties (eleven of -10 sum to -110) pay nothing rather than take money.
    static float Factor(float percent) {
        const float f = 1.0f + percent / 100.0f;
        return f > 0.0f ? f : 0.0f;
    }

    // The application leaves: once the mode has started and its scheduler has been set up,
    // saves the pending incidents, the guard cool-downs and the penalties, then pauses every
    // incident timer and penalty countdown. Nothing otherwise.
    static void SaveOnLeave();
    // The application returns: under the same conditions, resumes those timers with the time
    // they had left.
    static void ResumeOnReturn();
};

} // namespace prison
