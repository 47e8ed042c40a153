// Save folders of a finished tutorial, written with the game's records so that they read as the game's own.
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

SavedPrison FullPrison() {
    SavedPrison p;
    p.dollars = "1000000000000";
    p.diamonds = 100;
    p.prisonLevel = JailConfig::kJailLevelCount - 1;
    p.cellLevel = JailCellConfig::kCellLevelCount - 1;
    p.cellBuilds = CellMgr::kMaxBuilds;
    p.gateLevels.assign(GateMgr::kMaxGates, GateConfig::kGateLevelCount - 1);
    for (int no = 0; no < ProductLineConfig::kLineCount; ++no) {
        const int stations = PLDataMgr::maxLineNumArr[static_cast<size_t>(no)];
        // The lowest level that allows every workstation.
        const int level =
            std::clamp(ProductLineConfig::GetNextTargetLvForAddNumOfLine(no, stations - 1), 0, PLDataMgr::maxLineLv);
        p.lines.push_back({no, level, 0, stations});
    }
    return p;
}

void WriteSavedGame(const std::filesystem::path& dir, const SavedPrison& prison) {
    std::filesystem::create_directories(dir);
    engine::Application::SetPersistentDataPath(dir.string());

    using Key = GameGamePlayerPrefsKey;
    GamePlayerPrefs::SetString("YESgoon", "1");
    for (std::string_view flag :
         {Key::UserGuideComplete, Key::Guide_first_stage, Key::FirstFinishWork, Key::FirstPrisonerArrivePosition,
          Key::Guide_first_fisish_gate, Key::Guide_first_start_work, Key::Guide_first_wait_forCell})
        GamePlayerPrefs::SetInt(flag, 1);
    GamePlayerPrefs::SetInt(Key::GateCount, static_cast<int>(prison.gateLevels.size()));
    GamePlayerPrefs::SetInt(Key::CellBuildCount, prison.cellBuilds);
    engine::PlayerPrefs::Save();

    GameData game;
    game.playerItem.playerDollars = prison.dollars;
    game.playerItem.playerDiamonds = prison.diamonds;
    game.jailItem.jailConstructLv = prison.renovationLevel;
    game.jailItem.jailLv = prison.prisonLevel;
    for (size_t i = 0; i < prison.gateLevels.size(); ++i)
        game.gateDic[std::to_string(i)] = GateItem{static_cast<int>(i), prison.gateLevels[i]};
    game.ceilLv = prison.cellLevel;
    SaveDataMgr::getInstance()->SaveByJson("gamedata.json", game);

    PLData lines;
    for (int no = 0; no < LineDic<ProductLinePermanentEffect>::kSize; ++no)
        lines.m_parmanentDic.Set(no, ProductLinePermanentEffect{});
    for (const SavedPrison::Line& l : prison.lines) {
        ProductLineItem item;
        item.LineNo = l.lineNo;
        item.LineLv = l.level;
        item.TimeLv = l.timeLv;
        item.NumOfLine = l.stations;
        item.BSpecial = ProductLineConfig::IsSpecialLine(l.lineNo);
        lines.m_productLineDic.Set(l.lineNo, item);
    }
    SaveDataMgr::getInstance()->SaveByJson("pldata.json", lines);
}

} // namespace prison::testing
