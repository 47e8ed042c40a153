// The incident mode's roster panel: the six special guards (recruit, upgrade) and the eight achievements with the
// revenue bonus they give the lines.
#pragma once

#include <array>
#include <map>
#include <string>

#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "incidents/model/AchievementMode.h"
#include "incidents/ui/NewUIBase.h"
#include "world/characters/SpecialPGPanelModel.h"

namespace prison {

class AchievementPanel;
class LevelUP;
class SpecialPolice;

enum class AchType : int {
    SleepLate = 1,
    Peeping = 2,
    Smoking = 3,
    DestructionOfFacilities = 4,
    Safecracker = 5,
    SelfDestructiveTendencies = 6,
    Fighting = 7,
    TryingToEscapeFromPrison = 8,
};

// Template "Prefabs/MoveUI/JailerOrAchievementPanel"; widgets by suffixed child name (see Init).
// The roster content is "specialPGData.json", the achievements the save-store list "saveAch".
class JailerOrAchievementPanel : public NewUIBase {
public:
    static constexpr int kMaxLevel[7] = {0, 40, 40, 60, 60, 80, 100};
    static constexpr int kBgNumber[7] = {0, 4, 4, 3, 3, 2, 1};

    int curretId = 1;
    std::string fileName = kSpecialPGDataFile;
    JailerOrAchievementPanelModel specialPGPanelModel;
    // Achievement records by id (1..8); empty until the panel has loaded them.
    std::map<int, AchievementMode> completeList;
    std::map<int, engine::Ref<AchievementPanel>> completeListObj;
    std::string saveAch = "saveAch", NameKey = "SHinfoName_", messKey = "SHinfoSuggest_";
    const SpecialPolice* specialPolice = nullptr;
    const LevelUP* levelUP = nullptr;
    // Power title count.
    float lastCombat = 0, nextCombat = 0, difference = 0, time = 0;
    bool isAddCombat = false;
    int num = 0;

    void Init() override;
    void OnStart() override;
    void Show() override;
    void Update() override;

    void OnItemBtnClick(int id);
    void InitPoliceInfo(int id);
    void OnBuyBtnClick();
    void OnUpgradeBtnClick();
    void YuJinOnClick();
    void ChengJiuOnClick();
    void OnCloseButtonClicked();
    // A win of that incident type: its achievement one level up, "saveAch" written.
    void ListeningAch(AchType achType);
    // The tutorial's end: the file written, the selected guard shown as recruited.
    void NewGuiSave();
    void SavaSpecialPGPanelData();
    // "BuildPanel_itemname6".."BuildPanel_itemname11" for guards 1..6; "" otherwise.
    static std::string GetPlineNameById(int id);

    // Revenue bonus in percent of line slot `id` (a line's economy number + 1): for ids 2..9,
    // 100 x realEarnings of achievement id - 1, in single precision; 0 for any other id, an
    // empty list or an achievement not in it.
    float GetChanXianJiaCheng(int id) const;

    bool Bought(int id) const;
    int TotalPower() const;

private:
    void setLabels();
    void showUpgradeView(const JailerOrAchievementPGModel& r);
    void showMaxState(const JailerOrAchievementPGModel& r);
    void startCount(float total);
    void saveAchievements();
    void setText(const char* widget, const std::string& text);
    void show(const char* widget, bool on);

    std::map<std::string, engine::Ref<engine::Text>> texts_;
};

} // namespace prison
