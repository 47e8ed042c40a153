// Fixture of the whole-game runs: a saved game past the tutorial, started from the loading scene; a census of
// prisoners.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/GameScenes.h"
#include "data/state/GameDataMgr.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "framework/events/EventCenter.h"
#include "framework/services/TimeNetSev.h"
#include "framework/storage/GamePlayerPrefs.h"
#include "support/GameTest.h"
#include "support/SavedGame.h"
#include "world/GameCtrl.h"
#include "world/prisoners/Prisoner.h"
#include "world/prisoners/PrisonerMgr.h"

namespace prison::testing {

// A prison of two gates, two lines and six cell builds, with room for 18.
inline SavedGame SmallPrison() {
    SavedGame s;
    s.gateLevels = {2, 0};
    s.lines = {{0, 3}, {1, 2}};
    s.cellBuildCount = 6;
    s.ceilLv = 4;
    s.diamonds = 50;
    s.jailLv = 2;
    return s;
}

class GameRun : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        RegisterGameScenes();
        ASSERT_FALSE(TimeNetSev::StartLoopbackDateSource().empty());
        GamePlayerPrefs::SetString("YESgoon", "1"); // consent given on an earlier start
    }
    // Writes the saved game, starts the loading scene and runs until the game scene's managers
    // have started.
    void Boot(const SavedGame& saved) {
        saved.Write();
        engine::SceneManager::LoadScene(kLoadingSceneName);
        ASSERT_TRUE(driver.runUntil([] { return InGame(); }, 60.0f)) << "the game scene did not start";
        driver.step();
    }
    static bool InGame() {
        return engine::SceneManager::ActiveScene() == kGameSceneName && GameDataMgr::Instance && GameCtrl::Instance;
    }
    static std::string Wallet() { return GameDataMgr::Instance->GetPlayerDollars().ToString(); }
};

// Follows every prisoner from his entry (rebuilt at the start, or sent to a gate from a van)
// to his exit: released through the office, or turned away at a full gate. Check() compares
// the books with the scene: every live prisoner is known once, none went missing inside, and
// the prisoner manager's count is the admitted ones.
class Census {
public:
    enum class State { Arriving, Inside, Leaving };
    struct Entry {
        engine::Ref<engine::GameObject> object;
        State state;
        std::vector<EventDefine> journey;
    };

    // Listens from now on; the prisoners already in the scene count as inside.
    void Begin() {
        for (Prisoner* p : livePrisoners()) enter(p, State::Inside);
        listen(EventDefine::ArrangePrisonToGate, [this](Prisoner* p) {
            if (auto it = entries_.find(id(p)); it != entries_.end()) {
                // The pool hands out a released prisoner's object again: he left before this one came.
                if (it->second.state == State::Leaving)
                    settle(it);
                else
                    twice_.push_back(p->gameObject()->name());
            }
            enter(p, State::Arriving);
        });
        listen(EventDefine::GateFinishedSendToPM, [this](Prisoner* p) { move(p, State::Arriving, State::Inside); });
        listen(EventDefine::ReleaseFinishedSendToPM, [this](Prisoner* p) { move(p, State::Inside, State::Leaving); });
        for (EventDefine e : {EventDefine::ProLineFinishedSendToPM, EventDefine::SpecProLineFinishedSendToPM,
                              EventDefine::ArriveTheCell})
            listen(e, [this, e](Prisoner* p) {
                if (auto it = entries_.find(id(p)); it != entries_.end()) it->second.journey.push_back(e);
            });
    }

    // Settles the exits of this frame and checks the books; an empty string when they agree.
    std::string Check() {
        for (auto it = entries_.begin(); it != entries_.end();) {
            if (gone(it->second.object.get()))
                it = settle(it);
            else
                ++it;
        }
        std::string why;
        if (lost) why += std::to_string(lost) + " lost inside; ";
        if (!twice_.empty()) why += twice_.front() + " entered twice; ";
        if (!wrongMoves_.empty()) why += wrongMoves_.front() + "; ";
        const int live = static_cast<int>(livePrisoners().size());
        if (live != static_cast<int>(entries_.size()))
            why += std::to_string(live) + " live prisoners, " + std::to_string(entries_.size()) + " on the books; ";
        if (entered != static_cast<int>(entries_.size()) + released + turnedAway) why += "entries do not add up; ";
        int admitted = 0;
        for (const auto& [key, e] : entries_) admitted += e.state == State::Inside;
        PrisonerMgr* pm = PrisonerMgr::Instance.get();
        const int waiting = pm ? static_cast<int>(pm->waitPrisoners.size()) : 0;
        if (pm && pm->CurrNum() != admitted - waiting)
            why += "CurrNum " + std::to_string(pm->CurrNum()) + " for " + std::to_string(admitted - waiting) +
                   " admitted; ";
        return why;
    }
    int Inside() const {
        int n = 0;
        for (const auto& [key, e] : entries_) n += e.state == State::Inside;
        return n;
    }
    int InQueues() const { return static_cast<int>(entries_.size()) - Inside(); }

    int entered = 0, released = 0, turnedAway = 0, lost = 0;
    std::vector<std::vector<EventDefine>> journeys; // of the released, in order of release

private:
    static uint64_t id(Prisoner* p) { return p->gameObject()->instanceId(); }
    static bool parked(const engine::GameObject* o) { return o->parent() && o->parent()->name() == "Pool"; }
    // Destroyed, or parked in the pool (a prisoner hidden at a bed is inactive but not parked).
    static bool gone(const engine::GameObject* o) { return !o || o->isDestroyPending() || parked(o); }
    static std::vector<Prisoner*> livePrisoners() {
        std::vector<Prisoner*> out;
        for (const auto& o : engine::World::Get().objects())
            if (Prisoner* p = o->GetComponent<Prisoner>(); p && !gone(o.get())) out.push_back(p);
        return out;
    }
    std::map<uint64_t, Entry>::iterator settle(std::map<uint64_t, Entry>::iterator it) {
        switch (it->second.state) {
        case State::Leaving: ++released, journeys.push_back(it->second.journey); break;
        case State::Arriving: ++turnedAway; break;
        case State::Inside: ++lost; break;
        }
        return entries_.erase(it);
    }
    void enter(Prisoner* p, State s) {
        ++entered;
        entries_[id(p)] = Entry{engine::Ref<engine::GameObject>(p->gameObject()), s, {}};
    }
    void move(Prisoner* p, State from, State to) {
        auto it = entries_.find(id(p));
        if (it == entries_.end() || it->second.state != from) {
            wrongMoves_.push_back("an unexpected move of " + p->gameObject()->name());
            return;
        }
        it->second.state = to;
    }
    template <class F>
    void listen(EventDefine e, F fn) {
        EventCenter::AddListener(e, CallBack<Prisoner*>::Bind(this, &keys_[static_cast<int>(e)], std::move(fn)));
    }

    std::map<uint64_t, Entry> entries_;
    std::vector<std::string> twice_, wrongMoves_;
    char keys_[128] = {};
};

} // namespace prison::testing
