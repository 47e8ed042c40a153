// Saving and starting again on the same folder: the saved state comes back (wallet, levels, counts), the absence
// is offered as welcome-back earnings at the saved rates, and the simulation is laid out afresh.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "ads/WecPanel.h"
#include "app/GameScenes.h"
#include "data/economy/PLDataMgr.h"
#include "data/state/GameDataMgr.h"
#include "engine/Application.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "framework/services/TimeNetSev.h"
#include "framework/storage/GameGamePlayerPrefsKey.h"
#include "framework/storage/GamePlayerPrefs.h"
#include "support/GameTest.h"
#include "support/SavedGame.h"
#include "world/facilities/Cell.h"
#include "world/facilities/CellMgr.h"
#include "world/facilities/GateMgr.h"

using namespace prison;

namespace {

namespace fs = std::filesystem;

nlohmann::json readJson(const fs::path& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in, nullptr, false);
}

class RestartTest : public prison::testing::GameTest {
protected:
    // The game as the executable starts it: the loading scene, the network time, then "Game",
    // whose managers have started when this returns.
    void startGame() {
        RegisterGameScenes();
        ASSERT_FALSE(TimeNetSev::StartLoopbackDateSource().empty());
        engine::SceneManager::LoadScene(kLoadingSceneName);
        ASSERT_TRUE(driver.runUntil(
            [] { return engine::SceneManager::ActiveScene() == kGameSceneName && GameDataMgr::Instance; }, 30.0f));
        driver.step();
    }

    // A fresh process on the same folder, `away` seconds of game clock after the save.
    void restart(double savedAtDeviceSeconds, double away) {
        prison::testing::ResetProcessState();
        engine::Application::SetPersistentDataPath(folder.string());
        engine::DeviceClock::SetUtcNowSeconds(savedAtDeviceSeconds + away);
        startGame();
    }

    // Plays a while and leaves the game as a phone does; returns the device clock at the save.
    double playAndLeave(float seconds) {
        driver.runFor(seconds);
        engine::Application::SendFocus(false);
        driver.step();
        return engine::DeviceClock::UtcNowSeconds();
    }

    fs::path folder;
};

TEST_F(RestartTest, TheSavedStateComesBackAndTheAbsenceIsOfferedAtTheSavedRates) {
    // The game clock also runs while the loading scene waits for its bar (a few seconds), so an
    // absence counts from the save to the game scene's start.
    struct Case {
        double away;   // seconds between leaving and starting the game again
        int64_t least; // seconds of income offered: from least to most (0: no offer)
        int64_t most;
    } cases[] = {{60, 0, 0}, {600, 600, 610}, {5 * 3600, 7200, 7200}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.away);
        prison::testing::ResetProcessState();
        folder = dataDir() / ("save-" + std::to_string(static_cast<int>(c.away)));
        prison::testing::SavedGame saved;
        saved.dollars = "5000";
        saved.diamonds = 7;
        saved.jailLv = 2;
        saved.ceilLv = 2;
        saved.cellBuildCount = 3;
        saved.gateLevels = {1, 0};
        saved.lines = {{0, 2}, {1, 1}};
        saved.lineLevels = {{0, 4}};
        saved.WriteTo(folder);
        startGame();
        ASSERT_EQ(GameDataMgr::Instance->GetPlayerDollars().ToString(), "5000");
        const double leftAt = playAndLeave(60.0f);

        // What the save holds.
        const nlohmann::json game = readJson(folder / "GameData" / "gamedata.json");
        const nlohmann::json lines = readJson(folder / "GameData" / "pldata.json");
        ASSERT_TRUE(game.is_object() && lines.is_object());
        const std::string wallet = game["playerItem"]["playerDollars"];
        EXPECT_NE(wallet, "5000") << "the minute played paid nothing";
        double perMinute = 0;
        for (const auto& [no, line] : lines["m_productLineDic"].items())
            perMinute += line["DollarPerMin"].get<double>();
        ASSERT_GT(perMinute, 0.0);

        restart(leftAt, c.away);
        GameDataMgr& state = *GameDataMgr::Instance;
        EXPECT_EQ(state.GetPlayerDollars().ToString(), wallet);
        EXPECT_EQ(state.GetPlayerDiamonds(), 7);
        EXPECT_EQ(state.data.jailItem.jailLv, 2);
        EXPECT_EQ(state.GetLvOfCeil(), 2);
        EXPECT_EQ(state.GetNumOfGates(), 2);
        EXPECT_EQ(GateMgr::Instance->GetGateCount(), 2);
        EXPECT_EQ(GamePlayerPrefs::GetInt(GameGamePlayerPrefsKey::CellBuildCount), 3);
        int beds = 0;
        for (Cell* cell : CellMgr::Instance->gameObject()->GetComponentsInChildren<Cell>())
            beds += cell->GetCellBedCount();
        EXPECT_EQ(beds, 3); // the rebuild lays out one bed for each saved build
        PLDataMgr& economy = *PLDataMgr::Instance;
        EXPECT_EQ(economy.GetNumOfLine(0), 2);
        EXPECT_EQ(economy.GetNumOfLine(1), 1);
        EXPECT_EQ(economy.GetNumOfLine(2), 0);
        // The offer: the incomes stored at the save, for the absence within 120 s .. 2 h.
        const WecPanel* offer = economy.wecPanel.get();
        if (c.most == 0) {
            EXPECT_EQ(offer, nullptr);
        } else {
            ASSERT_NE(offer, nullptr);
            EXPECT_GE(economy.pasttime, c.least);
            EXPECT_LE(economy.pasttime, c.most);
            EXPECT_NEAR(offer->profit, perMinute * static_cast<double>(economy.pasttime) / 60.0, perMinute * 1e-6);
            // Offered, not paid: the wallet is the saved one until the player takes it.
            EXPECT_EQ(state.GetPlayerDollars().ToString(), wallet);
        }
    }
}

// During the tutorial nothing of the game is written: the next start replays it from its first step.
TEST_F(RestartTest, AnUnfinishedTutorialIsNotSavedAndStartsAgain) {
    folder = dataDir() / "new";
    engine::Application::SetPersistentDataPath(folder.string());
    GamePlayerPrefs::SetString("YESgoon", "1");
    startGame();
    EXPECT_NE(engine::GameObject::Find("Guide/GuidePanel1"), nullptr);
    const double leftAt = playAndLeave(30.0f);
    EXPECT_FALSE(fs::exists(folder / "GameData" / "gamedata.json"));
    EXPECT_FALSE(fs::exists(folder / "GameData" / "pldata.json"));

    restart(leftAt, 600);
    EXPECT_NE(engine::GameObject::Find("Guide/GuidePanel1"), nullptr);
    EXPECT_EQ(GameDataMgr::Instance->GetPlayerDollars().ToString(), "800");
    EXPECT_EQ(GamePlayerPrefs::GetInt(GameGamePlayerPrefsKey::UserGuideComplete), 0);
    EXPECT_EQ(GamePlayerPrefs::GetInt(GameGamePlayerPrefsKey::Guide_first_stage), 0);
    EXPECT_EQ(GateMgr::Instance->GetGateCount(), 1);
    EXPECT_EQ(PLDataMgr::Instance->wecPanel.get(), nullptr);
}

} // namespace
