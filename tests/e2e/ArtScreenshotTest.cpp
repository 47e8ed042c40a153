// The game drawn offscreen as a player sees it: the saved full prison whole, at each of its areas, at its start
// and at every pan bound, and the screens, each drawn with art and no placeholder. With PRISON_SHOTS_DIR set,
// the pictures are written there too (the README's pictures come from them).
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/GameScenes.h"
#include "data/state/GameDataMgr.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/presentation/Camera.h"
#include "framework/events/EventCenter.h"
#include "framework/services/TimeNetSev.h"
#include "engine/PlayerPrefs.h"
#include "framework/storage/GameGamePlayerPrefsKey.h"
#include "framework/storage/GamePlayerPrefs.h"
#include "engine/SaveStore.h"
#include "incidents/model/DebuffMgr.h"
#include "incidents/ui/DebuffCell.h"
#include "incidents/fight/FightManger.h"
#include "incidents/model/EvtContr.h"
#include "incidents/model/NewEventPoint.h"
#include "incidents/ui/JailerOrAchievementPanel.h"
#include "data/tables/SpecialPolice.h"
#include "incidents/ui/NewUIManger.h"
#include "ui/MainPanel.h"
#include "support/GameTest.h"
#include "support/SavedGame.h"
#include "support/ScreenShot.h"
#include "ui/CamMoveManager.h"
#include "ui/CameraCtrl.h"
#include "world/prisoners/PrisonerMgr.h"

using namespace prison;

namespace {

class ArtScreenshotTest : public prison::testing::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        RegisterGameScenes();
        ASSERT_FALSE(TimeNetSev::StartLoopbackDateSource().empty());
    }
    // The saved full prison of a player who has seen the feature guides (nothing covers the HUD).
    void writeFullPrison(const char* folder) {
        prison::testing::SavedGame::FullPrison().WriteTo(dataDir() / folder);
        using Key = GameGamePlayerPrefsKey;
        for (std::string_view seen : {Key::HasShowGuideActivity, Key::HasShowGuidePLine2Build,
                                      Key::HasShowGuidePermanent, Key::HasShowGuideRenovate})
            GamePlayerPrefs::SetInt(seen, 1);
        engine::PlayerPrefs::Save();
    }
    static bool inGame() { return engine::SceneManager::ActiveScene() == kGameSceneName && GameDataMgr::Instance; }
    // Draws the screen at half size; writes it as <name>.png when asked to. Returns the drawing.
    std::set<std::string> shoot(const std::string& name, std::set<std::string>* placeholders = nullptr,
                                float scale = 0.5f) {
        prison::testing::ScreenShot shot = prison::testing::Shoot(name, scale);
        if (placeholders) *placeholders = std::move(shot.withoutArt);
        return shot.art;
    }
    // The main camera over a point of the ground, as the player's pan leaves it, at a zoom.
    static void look(float x, float z, float size) {
        engine::Camera* camera = engine::Camera::main();
        ASSERT_NE(camera, nullptr);
        const engine::Vector3 forward = camera->transform()->forward();
        const float height = camera->transform()->position().y;
        camera->transform()->setPosition(
            {x - forward.x * height / -forward.y, height, z + forward.z * height / forward.y});
        camera->orthographicSize = size;
    }
    static bool drew(const std::set<std::string>& art, const char* file) { return art.count(file) > 0; }
};

// Every area a player names is drawn with its own picture, and nothing of the prison is left as a
// placeholder, whole and area by area.
TEST_F(ArtScreenshotTest, TheSavedFullPrisonIsDrawnWithArtWholeAndAtEachArea) {
    writeFullPrison("full");
    engine::SceneManager::LoadScene(kLoadingSceneName);
    ASSERT_TRUE(driver.runUntil(inGame, 60.0f));
    EventCenter::Send<EventDefine::PrisonCountRaise>();
    driver.runUntil([] { return PrisonerMgr::Instance && PrisonerMgr::Instance->CurrNum() >= 40; }, 900.0f);
    // Zoomed out past the player's range: the lines, cells, canteen, infirmary, gates and the vans'
    // parking in one picture, at the screen's full size.
    look(32, 12, 92);
    std::set<std::string> placeholders;
    const std::set<std::string> whole = shoot("prison_whole", &placeholders, 1.0f);
    for (const char* file :
         {"Art/world/gate.svg", "Art/world/cell_floor.svg", "Art/world/bunk_bed.svg", "Art/world/canteen_seat.svg",
          "Art/world/infirmary_bed.svg", "Art/world/vending_machine.svg", "Art/world/release_desk.svg",
          "Art/world/machine_laundry.svg", "Art/world/machine_woodwork.svg", "Art/world/machine_tailor.svg",
          "Art/world/prisoner.svg"})
        EXPECT_TRUE(drew(whole, file)) << file;
    std::string list;
    for (const std::string& p : placeholders) list += " " + p;
    EXPECT_TRUE(placeholders.empty()) << "drawn without art:" << list;

    struct {
        const char* name;
        float x, z;
        const char* art;
    } areas[] = {
        {"prison_gates", 52, 8, "Art/world/gate.svg"},
        {"prison_cells", 16, -12, "Art/world/cell_floor.svg"},
        {"prison_canteen", 14, -20, "Art/world/stove.svg"},
        {"prison_infirmary", -12, -16, "Art/world/infirmary_bed.svg"},
        {"prison_lines", 0, 16, "Art/world/machine_laundry.svg"},
        {"prison_lines_west", -28, 16, "Art/world/machine_bricks.svg"},
        {"prison_special", -20, 48, "Art/world/special_court.svg"},
        {"prison_rooms", 28, 42, "Art/world/room_research.svg"},
        {"prison_road", 68, 10, "Art/world/van.svg"},
    };
    for (const auto& area : areas) {
        look(area.x, area.z, 20);
        const std::set<std::string> art = shoot(area.name, &placeholders);
        EXPECT_TRUE(drew(art, area.art)) << area.name;
        list.clear();
        for (const std::string& p : placeholders) list += " " + p;
        EXPECT_TRUE(placeholders.empty()) << area.name << " drawn without art:" << list;
    }
}

// The loading scene, the first tutorial step and the screens the HUD opens show their art.
TEST_F(ArtScreenshotTest, TheScreensAreDrawnWithArt) {
    engine::Application::SetPersistentDataPath((dataDir() / "fresh").string());
    engine::SceneManager::LoadScene(kLoadingSceneName);
    driver.runFor(2.0f);
    std::set<std::string> placeholders;
    shoot("loading", &placeholders);
    EXPECT_TRUE(placeholders.empty());
    ASSERT_TRUE(driver.click("goon_btn")) << driver.lastError();
    ASSERT_TRUE(driver.runUntil(inGame, 60.0f));
    driver.runFor(3.0f);
    shoot("tutorial_first_step", &placeholders);
    EXPECT_TRUE(placeholders.empty());
}

TEST_F(ArtScreenshotTest, ThePanelsOfASavedGameAreDrawnWithArt) {
    writeFullPrison("panels");
    engine::SceneManager::LoadScene(kLoadingSceneName);
    ASSERT_TRUE(driver.runUntil(inGame, 60.0f));
    driver.runFor(5.0f);
    std::set<std::string> placeholders;
    shoot("hud", &placeholders);
    std::string list;
    for (const std::string& p : placeholders) list += " " + p;
    EXPECT_TRUE(placeholders.empty()) << "hud:" << list;
    struct {
        const char* button; // a HUD button, or a scene object to tap
        const char* shot;
    } panels[] = {{"GateIcon", "panel_gates"},
                  {"CeilIcon", "panel_cells"},
                  {"PLBuildIcon", "panel_lines"},
                  {"SettingIcon", "panel_setup"},
                  {"ResearchIcon", "panel_research"},
                  {"OfficeMgr/OfficeArea", "panel_jail"},
                  {"RestaurantMgr/RoomChuFang2", "panel_canteen"}};
    for (const auto& panel : panels) {
        const bool hud = std::string(panel.button).find('/') == std::string::npos;
        if (hud && !driver.shown(panel.button)) continue; // not offered in this game
        if (std::string(panel.button) == "OfficeMgr/OfficeArea") {
            // The office is tapped where the player would: panned to the screen's centre, clear of the HUD.
            if (engine::GameObject* building = driver.Find(panel.button)) {
                CameraCtrl::Instance->SetCamOffset(
                    CamMoveManager::Instance()->Destination(building->transform()->position()));
                driver.step();
            }
        }
        const bool opened = hud ? driver.click(panel.button) : driver.tapObject(panel.button);
        if (!opened && !hud) continue; // nothing to tap there
        ASSERT_TRUE(opened) << panel.button << ": " << driver.lastError();
        driver.runFor(1.0f);
        shoot(panel.shot, &placeholders);
        list.clear();
        for (const std::string& p : placeholders) list += " " + p;
        EXPECT_TRUE(placeholders.empty()) << panel.shot << ":" << list;
        // Closed again as a player would, by its close button (or the mask around it).
        bool closed = false;
        for (const char* close :
             {"GatePanel/btn_close", "CeilPanel/btn_close", "JailCenter/btn_close", "Setup/bg/close_btn",
              "PrisonResearch/btn_close", "canteenPanel/bg/img_close", "MedicalRoomPanel/bg/img_close",
              "canteenPanel", "MedicalRoomPanel"}) // the facility panels close on their mask
            if (!closed && driver.shown(close)) closed = driver.click(close);
        EXPECT_TRUE(closed) << panel.shot << ": " << driver.lastError();
        driver.runFor(1.0f);
    }
}

// The incident mode's screens of a saved game: three line penalties on the HUD's left banner with
// their countdowns, the video offer of one, and the confrontation of each incident, each drawn with
// its atlas pictures and no placeholder.
TEST_F(ArtScreenshotTest, TheIncidentScreensAreDrawnWithArt) {
    writeFullPrison("incidents");
    engine::SaveStore::Save("NewGameGruide", 1);
    engine::SceneManager::LoadScene(kLoadingSceneName);
    ASSERT_TRUE(driver.runUntil(inGame, 60.0f));
    driver.runFor(5.0f);
    DebuffMgr* debuffs = DebuffMgr::Inse();
    debuffs->Init();
    debuffs->SetBoolLine(4, true, 300, -10);
    debuffs->SetBoolLine(5, true, 3700, -20);
    debuffs->SetBoolLine(13, true, 95, -10);
    driver.runFor(1.0f);
    std::set<std::string> placeholders;
    auto clean = [&](const char* shot) {
        std::string list;
        for (const std::string& p : placeholders) list += " " + p;
        EXPECT_TRUE(placeholders.empty()) << shot << ":" << list;
    };
    shoot("incident_hud_penalties", &placeholders);
    clean("incident_hud_penalties");
    // Newest on top, one under the other, each with its line's picture on its own background.
    std::vector<std::string> shown;
    for (engine::GameObject* icon : MainPanel::Instance->leftBanner->children()) {
        DebuffCell* c = icon->GetComponent<DebuffCell>();
        ASSERT_NE(c, nullptr);
        shown.push_back(c->icon->sprite + " on " + c->iconBg->sprite);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"LineIcon/13 on DebuffIconBg/3", "LineIcon/5 on DebuffIconBg/2",
                                               "LineIcon/4 on DebuffIconBg/1"}));
    DebuffCell* cell = MainPanel::Instance->leftBanner->children()[1]->GetComponent<DebuffCell>();
    // Tapped as a player would: the icon's path from its root, by its place among its banner's children.
    engine::GameObject* go = cell->gameObject();
    const auto& siblings = go->parent()->children();
    std::string path = "#" + std::to_string(std::find(siblings.begin(), siblings.end(), go) - siblings.begin());
    for (engine::GameObject* up = go->parent(); up; up = up->parent()) path = up->name() + "/" + path;
    ASSERT_TRUE(driver.click(path)) << driver.lastError();
    driver.runFor(1.0f);
    shoot("incident_penalty_video", &placeholders);
    clean("incident_penalty_video");
    EXPECT_EQ(driver.sprite("DebuffAdsPanel/bg/Image_img"), "LineIcon/5");
    ASSERT_TRUE(driver.click("DebuffAdsPanel/bg/close_btn")) << driver.lastError();
    driver.runFor(1.0f);

    for (int type = 1; type <= 8; ++type) {
        NewUIManger::Instance()->ShowUI(UITw::TwFightingPanel, {std::any(type)});
        driver.runFor(0.5f);
        const std::string shot = "incident_confrontation_" + std::to_string(type);
        shoot(shot, &placeholders);
        clean(shot.c_str());
        EXPECT_EQ(driver.sprite("TwFightingPanel/bg/e_img"), "EvtDes/" + std::to_string(type));
        NewUIManger::Instance()->CloseUI(UITw::TwFightingPanel, true);
        driver.step();
    }

    // Three guards recruited through the roster, then the dispatch of an incident that asks for
    // specialties 1 and 4: its picture, the specialty icons and the guards' cards.
    NewUIManger::Instance()->ShowUI(UITw::JailerOrAchievementPanel);
    auto* roster = dynamic_cast<JailerOrAchievementPanel*>(
        NewUIManger::Instance()->GetUIBase(UITw::JailerOrAchievementPanel));
    ASSERT_NE(roster, nullptr);
    for (int id = 1; id <= 3; ++id) {
        GamePlayerPrefs::SetInt("Hero" + std::to_string(id) + "LockOff", 1);
        GameDataMgr::Instance->SetPlayerDiamonds(SpecialPoliceController::Instance()[id]->Buy());
        roster->OnItemBtnClick(id);
        roster->OnBuyBtnClick();
    }
    driver.runFor(1.0f);
    shoot("incident_roster", &placeholders);
    clean("incident_roster");
    NewUIManger::Instance()->CloseUI(UITw::JailerOrAchievementPanel, false);
    EvtContr* point = NewEventPoint::Inse()->GetEvtContrById(10);
    ASSERT_NE(point, nullptr);
    point->Init(point, TwEvtType::EVT3);
    point->StartEvt();
    driver.step();
    point->OpenHeroPanel();
    driver.runFor(1.0f);
    shoot("incident_dispatch", &placeholders);
    clean("incident_dispatch");
    EXPECT_EQ(driver.sprite("AtkPanel/bg/e_img"), "EvtDes/3");
    EXPECT_EQ(driver.text("AtkPanel/bg/PaiQian_btn"), "Dispatch") << "the button says what it does";
    NewUIManger::Instance()->CloseUI(UITw::AtkPanel, false);
    driver.step();

    // The incident list with that incident, the result of a fight for each outcome and the panel of
    // an incident left to run out.
    NewUIManger::Instance()->ShowUI(UITw::TwTaskPanel);
    driver.runFor(1.0f);
    shoot("incident_list", &placeholders);
    clean("incident_list");
    NewUIManger::Instance()->CloseUI(UITw::TwTaskPanel, false);
    const struct {
        TwFightEnd end;
        int type;
        const char* shot;
    } results[] = {{TwFightEnd::Win, 3, "incident_result_win"},
                   {TwFightEnd::Lose, 2, "incident_result_lose"},
                   {TwFightEnd::Accident, 4, "incident_result_accident"}};
    for (const auto& r : results) {
        NewUIManger::Instance()->ShowUI(UITw::CombatEndPanel, {std::any(r.end), std::any(r.type)});
        driver.runFor(1.0f);
        shoot(r.shot, &placeholders);
        clean(r.shot);
        NewUIManger::Instance()->CloseUI(UITw::CombatEndPanel, false);
        driver.step();
    }
    NewUIManger::Instance()->ShowUI(UITw::TaoPaoPanel, {std::any(8)});
    driver.runFor(1.0f);
    shoot("incident_expired", &placeholders);
    clean("incident_expired");
}

// The saved full prison as it starts (the entrance: gates, the parked van, the cells) and at each pan bound,
// zoomed in and out, where a drag leaves the camera: drawn with art, nothing as a placeholder.
TEST_F(ArtScreenshotTest, TheStartAndEveryPanBoundAreDrawnWithArt) {
    writeFullPrison("bounds");
    engine::SceneManager::LoadScene(kLoadingSceneName);
    ASSERT_TRUE(driver.runUntil(inGame, 60.0f));
    driver.runFor(20.0f); // the first vans have come
    CameraCtrl* cam = CameraCtrl::Instance.get();
    ASSERT_NE(cam, nullptr);
    std::set<std::string> placeholders;
    shoot("start", &placeholders, 1.0f);
    EXPECT_TRUE(placeholders.empty());
    const engine::Vector3 home = cam->CameraOffset();
    const struct {
        const char* name;
        float x, z;
    } bounds[] = {{"xMin", cam->xMin, home.z}, {"xMax", cam->xMax, home.z}, {"zMin", home.x, cam->zMin},
                  {"zMax", home.x, cam->zMax}};
    for (float size : {cam->minSize, cam->maxSize}) {
        for (const auto& b : bounds) {
            const std::string name = std::string("bound_") + b.name + "_" + std::to_string(static_cast<int>(size));
            cam->SetCamOffset({b.x, home.y, b.z});
            cam->orgSize = size;
            engine::Camera::main()->orthographicSize = size;
            driver.step();
            shoot(name, &placeholders);
            EXPECT_TRUE(placeholders.empty()) << name;
        }
    }
}

} // namespace
