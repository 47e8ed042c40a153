// Fixture of the incident mode's tests: the real game scene after both tutorials, the incident tables set up.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "data/state/GameDataLinks.h"
#include "engine/Resources.h"
#include "engine/SaveStore.h"
#include "engine/Template.h"
#include "framework/storage/GamePlayerPrefs.h"
#include "framework/storage/StaticData.h"
#include "incidents/IncidentSetup.h"
#include "incidents/model/EvtContr.h"
#include "incidents/model/NewEventPoint.h"
#include "incidents/model/TwSceneTimeSev.h"
#include "incidents/ui/NewUIManger.h"
#include "support/LayoutTest.h"
#include "world/characters/SqpathManager.h"

namespace prison::testing {

// Counts its openings; stands for the panels of later issues (dispatch, fight).
class ProbeIncidentPanel : public NewUIBase {
public:
    int shows = 0, hides = 0;
    std::vector<std::any> args;
    void SetInfo(const std::vector<std::any>& a) override { args = a; }
    void Show() override { ++shows; }
    void Hide() override { ++hides; }
};

class IncidentSceneTest : public LayoutTest {
protected:
    void SetUp() override {
        LayoutTest::SetUp();
        GameDataLinks::SetUserGuideComplete(1);
        engine::SaveStore::Save("NewGameGruide", 1);
        beforeScene();
        IncidentSetup::InitIncidentMode();
        Tessel::Data::StaticData::OnInit(); // the language table, as the loading scene reads it
        BuildLayout(kGameScenePath);
        sev = TwSceneTimeSev::Instance();
        reg = NewEventPoint::Inse();
        sq = SqpathManager::Instance();
    }
    // A suite's own saved state, written before the scene is built.
    virtual void beforeScene() {}
    // Stand-ins for panels of later issues: "Prefabs/MoveUI/<name>" with a probe panel.
    void probePanels(std::initializer_list<const char*> names) {
        engine::ComponentTypes::Register<ProbeIncidentPanel>("ProbeIncidentPanel");
        for (const char* name : names) {
            const std::string path = std::string("Prefabs/MoveUI/") + name;
            std::string error;
            engine::Resources::AddTemplate(
                path, engine::Template::Parse(path, nlohmann::json::parse(R"({"name": "P", "components": [{"type": "ProbeIncidentPanel"}]})"), &error));
        }
    }
    ProbeIncidentPanel* probe(UITw tw) {
        engine::GameObject* go = NewUIManger::Instance()->Live(tw);
        return go ? go->GetComponent<ProbeIncidentPanel>() : nullptr;
    }
    static void unlockGuards(std::initializer_list<int> ids) {
        for (int g : ids) GamePlayerPrefs::SetInt("Hero" + std::to_string(g) + "LockOff", 1);
    }
    // Line flags "ul1".."ul<highest>".
    static void setLadder(int highest) {
        for (int k = 1; k <= highest; ++k) engine::SaveStore::Save("ul" + std::to_string(k), 1);
    }
    EvtContr* point(int id) const { return reg->GetEvtContrById(id); }
    // An incident of that type at the point, as the scheduler places one.
    EvtContr* place(int id, TwEvtType type) {
        EvtContr* ec = point(id);
        ec->Init(ec, type);
        ec->StartEvt();
        return ec;
    }
    size_t pending() const { return sev->evtSaveLst.size(); }

    TwSceneTimeSev* sev = nullptr;
    NewEventPoint* reg = nullptr;
    SqpathManager* sq = nullptr;
};

} // namespace prison::testing
