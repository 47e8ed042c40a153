// The incident mode's dispatch panel: the incident, its time left and required power, the guards' cards with their
// selection and cooldowns, and the dispatch.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "framework/timers/ReTimer.h"
#include "incidents/model/PlCD.h"
#include "incidents/ui/NewUIBase.h"
#include "world/characters/SpecialPGPanelModel.h"

namespace prison {

class AtkPanelNeedPowerType;
class AtkYuJinInfoPanel;
struct EvtCell;

// Template "Prefabs/MoveUI/AtkPanel": "des_tt", "time1_tt", "taopao_tt", "Content_Ct" (the cards),
// "num_tt", "num1_tt", "Text1_tt".."Text4_tt", "e_img", "bule_img", the dispatch button "PaiQian_btn",
// the close button "Close_btn" and the specialty slots (AtkPanelNeedPowerType, in order).
// Opened with (countdown ReTimer, incident type, point id, required power).
class AtkPanel : public NewUIBase {
public:
    std::shared_ptr<ReTimer> curTimer;
    int EvtCellId = 0;
    int curEvtPointID = -1;
    float HoopFightNum = 0;
    const EvtCell* curCell = nullptr;
    std::string InfoStr, eventName;
    std::vector<int> curEventNeedID;
    std::vector<int> heroLst;     // selected now, in order of selection
    std::vector<int> paiqianNums; // the same; kept after a dispatch until the next opening
    std::vector<engine::Ref<AtkYuJinInfoPanel>> atkYuJinInfoPanels;
    std::vector<engine::Ref<AtkPanelNeedPowerType>> curEventNeedImages;
    // One record per guard card: seconds of cool-down left (0 = none).
    std::vector<PlCD> plcdList;
    int fight = 0;
    bool isCanPaiQian = true;
    bool dispatchedThisOpening = false;

    void Init() override;
    void SetInfo(const std::vector<std::any>& args) override;
    void Show() override;
    void Hide() override;
    void Update() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationQuit() override;

    // A tap on a card: toggles an available card's selection, the ticks and the shown powers.
    void OnCardClick(AtkYuJinInfoPanel* card);
    void PaiQianButtonOnClick();
    void OnCloseClick();

    void CreateAtkYuJinInfoPanel(const JailerOrAchievementPGModel& model);
    void UpLevelAtkYuJinInfoPanel(const JailerOrAchievementPGModel& model);

    // Writes the cool-downs as absolute game-clock ends under the save-store key "PlCD": one record
    // per record with a card (seconds of the card's timer, 0 without one); nothing during the
    // incident tutorial ("NewGameGruide" 0) or without records.
    void SaveDataCD();
    // plcdList := "PlCD" (default: the list in memory) with the game clock subtracted.
    void LoadDataCD();
    // Every running cooldown lasts `seconds` longer.
    void ShiGu(float seconds);

    const std::vector<int>& GetPaiqianNums() const { return paiqianNums; }
    const std::vector<int>& GetheroLst() const { return heroLst; }
    std::vector<AtkYuJinInfoPanel*> GetAtkYuJinInfoPanels() const;
    PlCD* GetAtkYuJinInfoPanelInplcdList(const AtkYuJinInfoPanel* card);

    // The slots the current selection leaves unsatisfied.
    bool AllSlotsOk() const;
    void RefreshPowers();

private:
    void setText(const char* widget, const std::string& text);
};

} // namespace prison
