// Fixture of the result and expiry panels' tests: confrontations ended through the fight panel, videos through the
// local advert service.
#pragma once

#include <string>

#include "ads/LocalAdService.h"
#include "data/state/GameDataMgr.h"
#include "data/tables/SpecialPolice.h"
#include "incidents/IncidentSceneFixture.h"
#include "incidents/fight/FightManger.h"
#include "incidents/model/DebuffMgr.h"
#include "incidents/model/TwDataMgr.h"
#include "incidents/ui/AtkPanel.h"
#include "incidents/ui/CombatEndPanel.h"
#include "incidents/ui/JailerOrAchievementPanel.h"
#include "incidents/ui/TaoPaoPanel.h"
#include "incidents/ui/TwFightingPanel.h"

namespace prison::testing {

class ResultPanelsTest : public IncidentSceneTest {
protected:
    void SetUp() override {
        IncidentSceneTest::SetUp();
        DebuffMgr::Inse()->Init();
    }
    static GameDataMgr& data() { return *GameDataMgr::Instance; }
    static LocalAdService& ads() { return LocalAdService::Get(); }
    // The incident placed at the point and fought to the outcome; the result panel it opens.
    CombatEndPanel* endFight(int pointId, TwEvtType type, TwFightEnd end) {
        EvtContr* ec = place(pointId, type);
        driver.step();
        FightManger* fm = FightManger::Instance();
        fm->curEc = engine::Ref<EvtContr>(ec);
        NewUIManger::Instance()->ShowUI(UITw::TwFightingPanel, {std::any(static_cast<int>(type))});
        auto* fight = NewUIManger::Instance()->Live(UITw::TwFightingPanel)->GetComponent<TwFightingPanel>();
        fm->nowFigher = end == TwFightEnd::Accident ? 50.0f : 100.0f;
        fm->needFighVar = 100.0f;
        fight->DoFightChose(end == TwFightEnd::Win ? 2 : 1);
        driver.step();
        return result();
    }
    CombatEndPanel* result() const { return panel<CombatEndPanel>(UITw::CombatEndPanel); }
    TaoPaoPanel* expiry() const { return panel<TaoPaoPanel>(UITw::TaoPaoPanel); }
    template <class T>
    static T* panel(UITw tw) {
        engine::GameObject* go = NewUIManger::Instance()->Live(tw);
        return go ? go->GetComponent<T>() : nullptr;
    }
    static bool parked(UITw tw) {
        engine::GameObject* go = NewUIManger::Instance()->Live(tw);
        return go && go->parent() == NewUIManger::Instance()->recover.get() && !go->activeSelf();
    }
    // Guards 1..n recruited through the roster, then all of them sent to the incident at the point.
    void dispatchGuards(int n, int pointId, TwEvtType type) {
        auto* roster = panel<JailerOrAchievementPanel>(UITw::JailerOrAchievementPanel);
        for (int id = 1; id <= n; ++id) {
            unlockGuards({id});
            data().SetPlayerDiamonds(SpecialPoliceController::Instance()[id]->Buy());
            roster->OnItemBtnClick(id);
            roster->OnBuyBtnClick();
        }
        driver.step();
        EvtContr* ec = place(pointId, type);
        driver.step();
        ec->OpenHeroPanel();
        AtkPanel* atk = panel<AtkPanel>(UITw::AtkPanel);
        for (AtkYuJinInfoPanel* card : atk->GetAtkYuJinInfoPanels()) atk->OnCardClick(card);
        atk->PaiQianButtonOnClick();
    }
    // Presses a video button with an advert ready and closes the advert as watched.
    bool watch(std::string_view button) {
        ads().rewardedReady = true;
        if (!driver.click(button)) return false;
        ads().ReportRewardedClosed();
        driver.step();
        return true;
    }
    static constexpr const char* kResult = "mid/CombatEndPanel/Bg_ima/";
    static std::string at(const char* below) { return std::string(kResult) + below; }
};

} // namespace prison::testing
