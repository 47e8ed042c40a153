// The confrontation panel: the incident, three approaches in random order, and the outcome of the one chosen.
#pragma once

#include <any>
#include <array>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "incidents/ui/NewUIBase.h"

namespace prison {

struct EvtCell;
enum class TwFightEnd : int;

// Panel "TwFightingPanel" (destroyed when closed): "tit_tt", "descript_tt", "chose1_tt".."chose3_tt", the
// approach buttons "ch_btn1".."ch_btn3", the picture "e_img", the options "xuanxiang01".."xuanxiang03" (each
// holds one button and its text) and their slots "tr1".."tr3". Opened with the incident type.
class TwFightingPanel : public NewUIBase {
public:
    engine::Ref<engine::Text> tit_tt, descript_tt;
    std::array<engine::Ref<engine::Text>, 3> chose_tt;
    std::array<engine::Ref<engine::Button>, 3> ch_btn;
    std::vector<engine::Ref<engine::GameObject>> btnLst;       // the options, 1..3
    std::vector<engine::Ref<engine::GameObject>> btnFatherLst; // the slots, 1..3
    int evtTypeID = 0;
    const EvtCell* curCell = nullptr;

    void Init() override;
    void SetInfo(const std::vector<std::any>& args) override;
    void Show() override;

    // Approach n (1..3): the outcome of its factor x the squad's power, the panel closed, the guards back
    // to patrol, the incident resolved, the consequence, then the result panel.
    void DoFightChose(int n);
    // Each entry i swapped with a uniformly drawn j (when j differs).
    static void Shuffle(std::vector<engine::Ref<engine::GameObject>>& lst);
    // The approach's factor of the row; 0 for any n other than 1..3.
    static float Factor(const EvtCell& row, int n);
    // Win: an achievement and an easier next opponent; else a line penalty or a cash loss.
    static void ApplyConsequence(TwFightEnd end, const EvtCell& row);

private:
    bool bound_ = false;
};

} // namespace prison
