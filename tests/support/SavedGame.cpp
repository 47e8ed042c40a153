// The saved-game fixture.
#include "support/SavedGame.h"

#include <algorithm>

#include "data/economy/PLData.h"
#include "data/economy/PLDataMgr.h"
#include "data/state/GameData.h"
#include "data/tables/GateConfig.h"
#include "data/tables/JailCellConfig.h"
#include "data/tables/JailConfig.h"
#include "data/tables/ProductLineConfig.h"
#include "engine/Application.h"
#include "engine/PlayerPrefs.h"
#include "framework/storage/GameGamePlayerPrefsKey.h"
#include "framework/storage/GamePlayerPrefs.h"
#include "framework/storage/SaveDataMgr.h"
#include "world/facilities/CellMgr.h"
#include "world/facilities/GateMgr.h"

namespace prison::testing {

void SavedGame::Write() const {
    using Key = GameGamePlayerPrefsKey;
    GameData d;
    d.playerItem.playerDollars = dollars;
    d.playerItem.playerDiamonds = diamonds;
    d.jailItem.jailLv = jailLv;
    d.jailItem.jailConstructLv = jailConstructLv;
    d.jailItem.jailAcId = jailAcId;
    d.jailItem.jailAcBeginTime = jailAcBeginTime;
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
            if (const auto level = lineLevels.find(lineNo); level != lineLevels.end()) item.LineLv = level->second;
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
    GamePlayerPrefs::SetInt(Key::GateCount, gateCount >= 0 ? gateCount : static_cast<int>(gateLevels.size()));
    GamePlayerPrefs::SetInt(Key::CellBuildCount, cellBuildCount);
}

void SavedGame::WriteTo(const std::filesystem::path& dir) const {
    std::filesystem::create_directories(dir);
    engine::Application::SetPersistentDataPath(dir.string());
    Write();
    GamePlayerPrefs::SetString("YESgoon", "1");
    engine::PlayerPrefs::Save();
}

SavedGame SavedGame::FullPrison() {
    SavedGame p;
    p.dollars = "1000000000000";
    p.diamonds = 100;
    p.jailLv = JailConfig::kJailLevelCount - 1;
    p.ceilLv = JailCellConfig::kCellLevelCount - 1;
    p.cellBuildCount = CellMgr::kMaxBuilds;
    p.gateLevels.assign(GateMgr::kMaxGates, GateConfig::kGateLevelCount - 1);
    for (int no = 0; no < ProductLineConfig::kLineCount; ++no) {
        const int stations = PLDataMgr::maxLineNumArr[static_cast<size_t>(no)];
        p.lines[no] = stations;
        p.lineLevels[no] =
            std::clamp(ProductLineConfig::GetNextTargetLvForAddNumOfLine(no, stations - 1), 0, PLDataMgr::maxLineLv);
    }
    return p;
}

} // namespace prison::testing
