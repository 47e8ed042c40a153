// What a normal and a special line's workstation share: the timed cycle's state, its timer and
// money popups, the station's animated parts and the boost.
#pragma once

#include <string>
#include <vector>

#include "data/points/Point.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "framework/events/EventCenter.h"
#include "lines/HeldRef.h"

namespace engine {
class ParticleSystem;
class PlayableDirector;
} // namespace engine

namespace prison {

class Prisoner;

// The finished event of a work point on lines first..last: firstEvent, then every third event.
bool lineFinishedEvent(const Point* point, POINT_TYPE first, POINT_TYPE last, EventDefine firstEvent, EventDefine& out);

class StationCycle : public engine::Component {
public:
    ~StationCycle() override;

    static constexpr const char* kTimerPath = "Prefabs/Effect/EffectTimer_1";
    static constexpr const char* kMoneyPath = "Prefabs/Effect/Effect_money";

    bool isShow = false;   // a cycle runs
    bool isOrder = false;  // taken: a prisoner walks here or works here
    float showTime = 4.0f; // length of the running cycle
    float tempTime = 0.0f; // seconds of it elapsed

private:
    // The timer's fill bar, while the timer shows. Beside the cycle's clock: a running cycle's
    // frame reads these and nothing else of the station.
    HeldRef<engine::Image> bar_;

public:
    engine::Ref<Prisoner> savePrisoner;          // the prisoner sent or working here
    engine::Ref<Point> workPoint;                // where he works
    engine::Ref<Point> lookPoint;                // what he faces on arrival
    engine::Ref<engine::GameObject> timer;       // the running cycle's progress timer
    engine::Ref<engine::GameObject> moneyEffect; // the latest money popup
    engine::Ref<engine::ParticleSystem> ps;
    engine::Ref<engine::PlayableDirector> pd;
    std::vector<engine::Ref<engine::GameObject>> invisibles;

    void OnDestroy() override;

    // The end of a cycle: its effects, the prisoner's release and what the station does then.
    virtual void AfterFinishWork() = 0;
    void PrisonerPlayAction();

    void GameSpeedUp();
    void GameSpeedNor();

protected:
    bool cutShort_ = false; // the cycle ending now is cut short by a rebuild: no popup, no payment

    template <class T>
    static void readRef(const nlohmann::json& p, const char* key, const engine::TemplateContext& ctx,
                        engine::Ref<T>& out) {
        if (auto it = p.find(key); it != p.end() && it->is_string())
            out = engine::Ref<T>(ctx.FindComponent<T>(it->get<std::string>()));
    }
    // "workPoint", "lookPoint", "ps" and "invisibles".
    static void readStationProperties(StationCycle& s, const nlohmann::json& p, const engine::TemplateContext& ctx);

    // The boost listeners and the station's own director, stopped until a cycle runs.
    void awakeStation();
    void startCycle(float workingTime);
    // The running cycle's timer over the station, shifted by shiftX, its bar empty.
    void showTimer(float shiftX);
    bool cycleRunning() const { return isShow && tempTime < showTime; }
    // Advances the running cycle by a frame; true when it ends now (the station is free again).
    // Both run every frame of every station's cycle: inline.
    bool advanceCycle() {
        tempTime += engine::Time::deltaTime();
        if (tempTime < showTime) return false;
        tempTime = 0.0f;
        isShow = false;
        isOrder = false;
        return true;
    }
    // The bar is a part of the timer's own model, found when the timer showed, and the two are
    // let go together: the bar alone answers for both (destroying the timer destroys its parts).
    void fillTimerBar() {
        if (engine::Image* bar = bar_.get()) bar->fillAmount = showTime > 0 ? tempTime / showTime : 0.0f;
    }
    // Ends the cycle's effects: the particles, the sound and the timer back to the pool (put back
    // at the origin first where resetTimer).
    void endCycleEffects(bool resetTimer);
    // The revenue popup over the station, also kept as moneyEffect; null without a pool.
    engine::GameObject* showMoneyPopup();
    void returnPopup(engine::GameObject* popup);
    void setPartsVisible(bool visible);
    // Counts the cycle for the prisoner and ends his work animation, reporting with reportEvent.
    void stopPrisoner(EventDefine reportEvent);
    // Ends the running cycle now for a rebuild: as at its end, but cutShort_ while it ends.
    void cutCycleShort();

private:
    EventCenter::Subscriptions subscriptions_;
};

} // namespace prison
