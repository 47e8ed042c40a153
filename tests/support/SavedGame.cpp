// The saved-game fixture.
#include "support/SavedGame.h"

#include "data/economy/PLData.h"
#include "data/state/GameData.h"
#include "data/tables/ProductLineConfig.h"
#include "framework/storage/GameGamePlayerPrefsKey.h"
#include "framework/storage/GamePlayerPrefs.h"
#include "framework/storage/SaveDataMgr.h"

namespace prison::testing {

// Turns the plain fields into a save in three parts: the game data file, the production line file
// and the preferences. The struct itself is left unchanged, so it can be adjusted and written
// again. With no lines the second file is not touched, and one already in the folder stays as it
// is.
void SavedGame::Write() const {
    using Key = GameGamePlayerPrefsKey;
    GameData d;
    d.playerItem.playerDollars = dollars;
    d.playerItem.playerDiamonds = diamonds;
    d.jailItem.jailLv = jailLv;
    d.jailItem.jailConstructLv = jailConstructLv;
    d.jailItem.jailAcId = jailAcId;
    d.jailItem.jailAcBeginTime = jailAcBeginTime;
    // The index serves as both key and first field: levels {0, 2} store GateItem{0, 0} under "0"
    // and GateItem{1, 2} under "1".
    for (size_t i = 0; i < gateLevels.size(); ++i)
        d.gateDic[std::to_string(i)] = GateItem{static_cast<int>(i), gateLevels[i]};
    d.ceilLv = ceilLv;
    SaveDataMgr::getInstance()->SaveByJson("gamedata.json", d);

    if (!lines.empty()) {
        PLData pl = PLData::NewRecord();
        for (const auto& [lineNo, stations] : lines) {
            ProductLineItem item;
            item.LineNo = lineNo;
            item.NumOfLine = stations;
            item.BSpecial = ProductLineConfig::IsSpecialLine(lineNo);
            pl.m_productLineDic.Set(lineNo, item);
        }
        SaveDataMgr::getInstance()->SaveByJson("pldata.json", pl);
    }

    GamePlayerPrefs::SetInt(Key::UserGuideComplete, 1);
    for (std::string_view flag :
         {Key::Guide_first_stage, Key::FirstFinishWork, Key::FirstPrisonerArrivePosition, Key::Guide_first_fisish_gate,
          Key::Guide_first_start_work, Key::Guide_first_wait_forCell, Key::Guide_first_release})
        GamePlayerPrefs::SetInt(flag, 1);
    // A negative gateCount follows the list, so three levels give 3. An explicit 0 is kept, which
    // lets a test make the preference differ from the gates stored above.
    GamePlayerPrefs::SetInt(Key::GateCount, gateCount >= 0 ? gateCount : static_cast<int>(gateLevels.size()));
    GamePlayerPrefs::SetInt(Key::CellBuildCount, cellBuildCount);
}

} // namespace prison::testing
