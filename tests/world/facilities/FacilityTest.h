// Fixture of the facility tests: the compact layout, prisoners placed near the facilities, routing events recorded.
#pragma once

#include <map>
#include <optional>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "framework/events/EventCenter.h"
#include "support/LayoutTest.h"
#include "world/GameCtrl.h"
#include "world/prisoners/Prisoner.h"
#include "world/prisoners/PrisonerMgr.h"
#include "world/vehicles/Car.h"
#include "world/vehicles/CarMgr.h"

namespace prison::testing {

// Records every broadcast of the watched events that carry a prisoner: which prisoner, when.
class PrisonerEvents : public engine::Component {
public:
    struct Record {
        EventDefine event;
        uint64_t prisoner; // object id
        double time;
    };
    std::vector<Record> records;

    void Watch(EventDefine e) {
        EventCenter::AddListener(
            e, CallBack<Prisoner*>::Bind(this, &keys_[static_cast<int>(e)], [this, e](Prisoner* p) {
                records.push_back({e, p ? p->gameObject()->instanceId() : 0, engine::Time::timeAsDouble()});
            }));
    }
    int Count(EventDefine e, const Prisoner* p) const {
        int n = 0;
        for (const Record& r : records) n += r.event == e && r.prisoner == p->gameObject()->instanceId();
        return n;
    }
    int Count(EventDefine e) const {
        int n = 0;
        for (const Record& r : records) n += r.event == e;
        return n;
    }
    std::optional<double> FirstTime(EventDefine e, const Prisoner* p) const {
        for (const Record& r : records)
            if (r.event == e && r.prisoner == p->gameObject()->instanceId()) return r.time;
        return std::nullopt;
    }

private:
    char keys_[128] = {};
};

class FacilityTest : public LayoutTest {
protected:
    void SetUp() override {
        LayoutTest::SetUp();
        BeforeLayout();
        BuildLayout();
        StopTheVans();
        events = engine::GameObject::Create("PrisonerEvents")->AddComponent<PrisonerEvents>();
    }

    // Runs between the world's reset and the scene's start (saves, preferences).
    virtual void BeforeLayout() {}

    // A prisoner standing at one of the rebuild's bed-bound spots, a few steps from the cells,
    // the canteen, the infirmary and the desks.
    Prisoner* NewPrisoner(int spot = 0) {
        PrisonerMgr* pm = PrisonerMgr::Instance.get();
        GameCtrl* g = GameCtrl::Instance.get();
        if (!pm || !g || g->toCellWhenRestart.empty()) {
            ADD_FAILURE() << "no prisoner manager or spots in the layout";
            return nullptr;
        }
        Prisoner* p = pm->CreatePrisonerByPosition(
            g->toCellWhenRestart[static_cast<size_t>(spot) % g->toCellWhenRestart.size()].get());
        if (!p) ADD_FAILURE() << "no prisoner made";
        return p;
    }
    std::vector<Prisoner*> NewPrisoners(int n) {
        std::vector<Prisoner*> out;
        for (int i = 0; i < n; ++i) out.push_back(NewPrisoner(i));
        return out;
    }

    // The scene start sends the first van at once: these tests bring their own prisoners.
    void StopTheVans() {
        if (CarMgr* cars = CarMgr::Instance.get()) cars->setEnabled(false);
        for (const auto& o : engine::World::Get().objects())
            if (o->GetComponent<Car>()) engine::GameObject::Destroy(o.get());
        driver.step();
    }

    PrisonerEvents* events = nullptr;
};

} // namespace prison::testing
