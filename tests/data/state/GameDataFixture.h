// Fixture for the game state: a game scene with the UI manager, the HUD and the state manager.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/state/GameDataLinks.h"
#include "data/state/GameDataMgr.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "framework/events/EventCenter.h"
#include "support/EventRecorder.h"
#include "support/GameTest.h"
#include "ui/MainPanel.h"
#include "support/UIRoot.h"
#include "ui/UIManager.h"

namespace prison::testing {

class GameDataFixture : public GameTest {
protected:
    std::filesystem::path savePath() const { return dataDir() / "GameData" / "gamedata.json"; }

    void writeSave(const std::string& text) {
        std::filesystem::create_directories(savePath().parent_path());
        std::ofstream(savePath(), std::ios::binary) << text;
    }
    void writeSave(const nlohmann::json& j) { writeSave(j.dump()); }
    nlohmann::json readSave() const {
        std::ifstream in(savePath());
        return nlohmann::json::parse(in);
    }

    // A new world on the same folder, for one more case inside a test; the old save file stays.
    void freshWorld() {
        ResetProcessState();
        engine::Debug::ClearCaptured();
        std::filesystem::remove(savePath().string() + ".corrupt");
        events.Clear();
    }

    // Creates the scene objects (the manager loads the file in its creation) and runs their Start.
    GameDataMgr* boot(bool tutorialDone = true) {
        GameDataLinks::SetUserGuideComplete(tutorialDone ? 1 : 0);
        MakeUIRoot(); // carries the HUD's MainPanel too
        engine::GameObject* host = engine::GameObject::Create("GameDataMgr");
        GameDataMgr* mgr = host->AddComponent<GameDataMgr>();
        recordStateEvents();
        driver.step();
        events.Clear();
        return mgr;
    }

    // Line economy as the tests set it (economy line numbers).
    struct Lines {
        std::vector<int> level = std::vector<int>(11, -1);
        std::vector<int> stations = std::vector<int>(11, 0);
    } lines;
    void linkLines() {
        auto& l = GameDataLinks::lineEconomy();
        l.isLineBuilt = [this](int n) { return n >= 0 && n < 11 && lines.level[static_cast<size_t>(n)] >= 0; };
        l.lineLevel = [this](int n) { return n >= 0 && n < 11 ? lines.level[static_cast<size_t>(n)] : -1; };
        l.lineStations = [this](int n) { return n >= 0 && n < 11 ? lines.stations[static_cast<size_t>(n)] : 0; };
        l.builtLines = [this] {
            std::vector<int> built;
            for (int n = 0; n < 11; ++n)
                if (lines.level[static_cast<size_t>(n)] >= 0) built.push_back(n);
            return built;
        };
    }

    // The game state's events as text, for example "PlayerDollarsChange(800)".
    EventRecorder events;
    void recordStateEvents() {
        events.Record<EventDefine::PlayerDollarsChange, EventDefine::PlayerDiamondsChange, EventDefine::JailUpgrade,
                      EventDefine::JailCeilUpgrade, EventDefine::GateBuild, EventDefine::GateLvUp,
                      EventDefine::PrisonerComeSpeedChange, EventDefine::OneTaskAwardFetched>();
    }
};

} // namespace prison::testing
