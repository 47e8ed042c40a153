// The timed cycle of one of the HUD's three boost buttons: wait hidden, offer the boost, count the
// boost down for two minutes, broadcast its end, hide, wait again.
#pragma once

#include <string_view>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {
class Button;
class GameObject;
} // namespace engine

namespace prison {

enum class function_Type { Null = 0, yunshuqiufan = 1, jiasushengchan = 2, jiasutongdao = 3 };
enum class TransportPrisoner_Type { start = 0, start_now = 1, stay = 2, stay_now = 3, end = 4 };

// On each boost button of "Canvas/Panel/bot/RightBanner" (template properties: TorJ_Type,
// doubleTime, circulateTime and the nodes thisbutton, textDaojishi, texiao, shouzhi). It grants no
// boost itself: an offer broadcasts the start event (92, 94, 96) and writes `turnoffLater` = stay;
// this component counts the boost down and broadcasts the end event (93, 95, 97) once. An offer
// panel's turn-down writes `end`. Its routines and the hand's timer end with the button.
class TransportPrisonerTime : public engine::Component {
public:
    static constexpr float kTickSeconds = 0.5f;
    static constexpr float kHandDelayMs = 500.0f;

    function_Type TorJ_Type = function_Type::Null;
    int doubleTime = 120;   // boost seconds
    int circulateTime = 60; // wait seconds; a new value applies from the next wait
    int realdoubleTime = -1;
    int realcirculateTime = -1;
    TransportPrisoner_Type turnoffLater = TransportPrisoner_Type::start;
    engine::Ref<engine::Button> thisbutton;
    engine::Ref<engine::GameObject> textDaojishi, texiao, shouzhi;
    engine::Vector2 orgSizeDelta;
    float utime = 0;
    bool isShouzhi = false; // the hand has been scheduled (the hand clears it when switched off)
    engine::RoutineHandle circulateTimeEtor, daojishiIEtor;

    // The cycle of the HUD's button of that type, or at that object path
    // ("Canvas/Panel/bot/RightBanner/jiasushengchan"); nullptr when there is none.
    static TransportPrisonerTime* Of(function_Type type);
    static TransportPrisonerTime* At(std::string_view path);
    // The path of each type's button.
    static const char* PathOf(function_Type type);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void Hide(); // scale 0, size 0 x 0, effect off
    void Show(); // scale 1, the recorded size, effect on

private:
    void tick();
    void takeTouches(bool on);
    engine::Routine waitRoutine();
    engine::Routine countdownRoutine();
    void writeCountdown(int seconds);
    bool alarmShown() const;
    void sendEndEvent() const;
};

} // namespace prison
