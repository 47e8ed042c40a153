// Small saved games played through the real scene: special lines that could hold every prisoner, a gate without a
// processing time, the lines' ambient loops after a cycle, and the facing at the end of a walk.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "data/economy/PLDataMgr.h"
#include "e2e/GameRun.h"
#include "engine/Audio.h"
#include "engine/NavMeshAgent.h"
#include "engine/Time.h"
#include "framework/services/AudioMgr.h"
#include "lines/BasePLMgr.h"
#include "lines/BaseSPLMgr.h"
#include "lines/NormalPLMgr.h"
#include "lines/SpecProLineMgr.h"
#include "support/EventRecorder.h"
#include "world/facilities/Gate.h"
#include "world/facilities/GateMgr.h"

namespace prison {
namespace {

class RunningPrisonTest : public testing::GameRun {
protected:
    static double Now() { return engine::Time::timeAsDouble(); }
    void GoesOnWith(int ceilLv, const std::map<int, int>& lines);
    testing::EventRecorder events;
};

// However many prisoners the special lines' stations ask for, the prison goes on: prisoners are
// released, lines cycle and vans bring new ones in every stretch of 20 minutes, and nobody waits
// at a special station for more than a few of its batches (cool-down and work).
void RunningPrisonTest::GoesOnWith(int ceilLv, const std::map<int, int>& lines) {
    testing::SavedGame saved;
    saved.ceilLv = ceilLv;
    saved.cellBuildCount = ceilLv + 1;
    saved.lines = lines;
    events.Record<EventDefine::ReleaseFinishedSendToPM, EventDefine::ProLineFinishedSendToPM,
                  EventDefine::GateFinishedSendToPM>();
    Boot(saved);
    // Since when the prisoner reserved at each special station has waited for its batch.
    std::map<const SpecProLine*, std::pair<engine::Ref<Prisoner>, double>> waiting;
    double longest = 0;
    driver.setAfterFrame([&] {
        for (const auto& ref : PrisonerMgr::Instance->baseSPLMgrs)
            for (SpecProLine* s : ref->GetStations()) {
                auto it = waiting.find(s);
                if (!s->isOrder || s->isShow || !s->savePrisoner) {
                    if (it != waiting.end()) waiting.erase(it);
                    continue;
                }
                if (it == waiting.end() || it->second.first.get() != s->savePrisoner.get())
                    it = waiting.insert_or_assign(s, std::make_pair(s->savePrisoner, Now())).first;
                longest = std::max(longest, Now() - it->second.second);
            }
    });
    // Releases and cycles in every five minutes; vans let in (they come in waves) every ten.
    for (int half = 0; half < 2; ++half) {
        const size_t intakes = events.Count(EventDefine::GateFinishedSendToPM);
        for (int stretch = 0; stretch < 2; ++stretch) {
            const size_t released = events.Count(EventDefine::ReleaseFinishedSendToPM);
            const size_t cycles = events.Count(EventDefine::ProLineFinishedSendToPM);
            driver.runFor(300.0f);
            EXPECT_GT(events.Count(EventDefine::ReleaseFinishedSendToPM), released) << "minute " << Now() / 60;
            EXPECT_GT(events.Count(EventDefine::ProLineFinishedSendToPM), cycles) << "minute " << Now() / 60;
        }
        EXPECT_GT(events.Count(EventDefine::GateFinishedSendToPM), intakes) << "minute " << Now() / 60;
    }
    driver.setAfterFrame({});
    double batch = 0;
    for (const auto& [line, stations] : lines)
        batch = std::max(batch, static_cast<double>(PLDataMgr::Instance->GetCoolTimeOfLine(line) +
                                                    PLDataMgr::Instance->GetProduceTimeOfLine(line, true)));
    EXPECT_LT(longest, 6 * batch) << "a batch takes " << batch << " s";
}

TEST_F(RunningPrisonTest, ASpecialLineLargerThanThePrisonDoesNotHoldIt) {
    GoesOnWith(0, {{0, 1}, {1, 1}, {2, 3}}); // three stations, room for two
}

TEST_F(RunningPrisonTest, TwoSpecialLinesLargerThanThePrisonTogetherDoNotHoldIt) {
    GoesOnWith(1, {{0, 1}, {2, 3}, {5, 3}}); // three stations each, room for four
}

// A gate whose game-state record is gone has no processing time: it lets its prisoner in at once
// and its queue moves on.
TEST_F(RunningPrisonTest, AGateWithoutATimeEmptiesItsQueue) {
    events.Record<EventDefine::GateFinishedSendToPM>();
    testing::SavedGame saved = testing::SmallPrison();
    Boot(saved);
    Gate* gate = GateMgr::Instance->gates().at(1);
    GameDataMgr::Instance->data.gateDic.erase(std::to_string(gate->gateNum));
    ASSERT_EQ(GameDataMgr::Instance->GetGateTimeOfOnePrison(gate->gateNum), 0.0f);
    int served = 0;
    double heldSince = -1, longestHeld = 0;
    driver.setAfterFrame([&] {
        if (!gate->isShow) {
            if (heldSince >= 0) ++served;
            heldSince = -1;
            return;
        }
        if (heldSince < 0) heldSince = Now();
        longestHeld = std::max(longestHeld, Now() - heldSince);
    });
    driver.runFor(240.0f);
    driver.setAfterFrame({});
    EXPECT_GT(served, 3);
    EXPECT_LT(longestHeld, 0.5);
    EXPECT_LE(gate->waitPrisoners.size(), 1u);
}

// The one-shot sound of a finished cycle plays beside a line's ambient loop, which goes on.
TEST_F(RunningPrisonTest, TheAmbientLoopsPlayOnAfterACycle) {
    events.Record<EventDefine::ProLineFinishedSendToPM, EventDefine::SpecProLineFinishedSendToPM>();
    AudioMgr::getInstance()->IsSoundOn(true);
    testing::SavedGame saved = testing::SmallPrison();
    saved.lines[2] = 1;
    Boot(saved);
    const auto ambient = engine::AudioClip::Load("Music/Bg/bgMusic");
    ASSERT_TRUE(ambient);
    engine::AudioSource* normal = nullptr;
    engine::AudioSource* special = nullptr;
    for (const auto& ref : PrisonerMgr::Instance->basePLMgrs)
        if (auto* m = dynamic_cast<NormalPLMgr*>(ref.get()); m && m->lineNum == 0) normal = m->audioSource.get();
    for (const auto& ref : PrisonerMgr::Instance->baseSPLMgrs)
        if (auto* m = dynamic_cast<SpecProLineMgr*>(ref.get()); m && m->lineNum == 2) special = m->audioSource.get();
    ASSERT_TRUE(normal && special);
    for (engine::AudioSource* source : {normal, special}) {
        // The scene's ambient sources carry no clip of their own: give them one.
        source->clip = ambient;
        source->Play();
        ASSERT_TRUE(source->loop);
    }
    ASSERT_TRUE(driver.runUntil(
        [&] {
            return events.Count(EventDefine::ProLineFinishedSendToPM) > 0 &&
                   events.Count(EventDefine::SpecProLineFinishedSendToPM) > 0;
        },
        300.0f));
    for (engine::AudioSource* source : {normal, special}) {
        ASSERT_TRUE(source->clip);
        EXPECT_EQ(source->clip->name(), "bgMusic");
        EXPECT_TRUE(source->loop);
        EXPECT_TRUE(source->isPlaying());
    }
}

// One second after a walk ends the prisoner still faces as it ends: along his queue (the gate's
// -x, a line's +x, the cell-place queue's -z) or toward the workstation's look point.
TEST_F(RunningPrisonTest, PrisonersKeepTheFacingTheirWalkEndsWith) {
    testing::SavedGame saved = testing::SmallPrison();
    saved.ceilLv = 1; // room for four: a queue for a place forms
    saved.cellBuildCount = 2;
    saved.lines = {{0, 1}}; // and one at the line's only workstation
    Boot(saved);
    struct Arrival {
        engine::Ref<Prisoner> prisoner;
        std::string where;
        engine::Vector3 facing;
        engine::Vector3 at;
        double time;
    };
    std::vector<Arrival> pending;
    enum class Walk { None, ToPoint, ToPosition };
    std::map<const Prisoner*, Walk> walk;
    std::map<std::string, int> checked, wrong;
    const std::map<std::string, engine::Vector3> kQueues{
        {"-x", {-1, 0, 0}}, {"+x", {1, 0, 0}}, {"-z", {0, 0, -1}}, {"+z", {0, 0, 1}}};
    driver.setAfterFrame([&] {
        for (auto it = pending.begin(); it != pending.end();) {
            Prisoner* p = it->prisoner.get();
            const bool still = p && p->gameObject()->activeInHierarchy() && !p->isMovingPoint && !p->isMovingPosition &&
                               p->GetAssignPosition() == it->at;
            if (!still) {
                it = pending.erase(it);
                continue;
            }
            if (Now() - it->time < 1.0) {
                ++it;
                continue;
            }
            engine::Vector3 forward = p->transform()->forward();
            forward.y = 0;
            ++checked[it->where];
            if (engine::Vector3::Dot(forward.normalized(), it->facing) < 0.99f) ++wrong[it->where];
            it = pending.erase(it);
        }
        for (const auto& o : engine::World::Get().objects()) {
            Prisoner* p = o->GetComponent<Prisoner>();
            if (!p || !o->activeInHierarchy()) continue;
            const Walk now = p->isMovingPosition ? Walk::ToPosition : p->isMovingPoint ? Walk::ToPoint : Walk::None;
            const Walk ended = now == Walk::None ? walk[p] : Walk::None;
            walk[p] = now;
            const engine::Vector3 at = p->GetAssignPosition();
            if (ended == Walk::ToPosition) {
                if (const auto q = kQueues.find(p->lookDir); q != kQueues.end())
                    pending.push_back({engine::Ref<Prisoner>(p), q->first, q->second, at, Now()});
                continue;
            }
            if (ended != Walk::ToPoint) continue;
            const Point* point = p->ArriveSavePoint.get();
            if (!point || point->pointType < POINT_TYPE::PROLINE1 || point->pointType > POINT_TYPE::PROLINE7) continue;
            const engine::GameObject* station = point->ownGameObj.get();
            const engine::Transform* look = station ? station->transform()->Find("LookPoint") : nullptr;
            if (!look) continue;
            engine::Vector3 toward = look->position() - p->transform()->position();
            toward.y = 0;
            pending.push_back({engine::Ref<Prisoner>(p), "workstation", toward.normalized(), at, Now()});
        }
    });
    driver.runFor(240.0f);
    driver.setAfterFrame({});
    for (const char* where : {"-x", "+x", "-z", "workstation"}) {
        EXPECT_GT(checked[where], 0) << where;
        EXPECT_EQ(wrong[where], 0) << where << ": " << wrong[where] << " of " << checked[where];
    }
}

} // namespace
} // namespace prison
