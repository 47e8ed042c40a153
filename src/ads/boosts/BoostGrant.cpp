// Starting a boost.
#include "ads/boosts/BoostGrant.h"

#include <string>

#include "data/state/GameDataMgr.h"
#include "engine/Log.h"
#include "engine/anim/Animate.h"
#include "engine/presentation/Camera.h"
#include "framework/events/EventCenter.h"
#include "ui/CameraCtrl.h"

namespace prison::boosts {

// Starts a boost in two stages: a camera glide, then the event and the cycle state that make it
// take effect. Grant ties the helpers together and passes the second stage to Glide as its arrival
// callback, so nothing is started until the camera is there. The guide flag in GameDataMgr is up
// for exactly that stretch.
void SendStart(function_Type type) {
    switch (type) {
    case function_Type::yunshuqiufan: EventCenter::Send<EventDefine::PrisonCountRaise>(); break;
    case function_Type::jiasushengchan: EventCenter::Send<EventDefine::GameSpeedUp>(); break;
    case function_Type::jiasutongdao: EventCenter::Send<EventDefine::GateSpeedUp>(); break;
    case function_Type::Null: break;
    }
}

void WriteCycle(function_Type type, TransportPrisoner_Type state) {
    if (TransportPrisonerTime* cycle = TransportPrisonerTime::At(TransportPrisonerTime::PathOf(type)))
        cycle->turnoffLater = state;
    else
        engine::Debug::LogWarning(std::string("boost: no cycle at ") + TransportPrisonerTime::PathOf(type));
}

void SetGuideFlag(bool on) {
    if (GameDataMgr* data = GameDataMgr::Instance.get()) data->bInNonForceGuideStage = on;
}

void Glide(engine::Vector3 point, std::function<void()> arrived) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) {
        engine::Debug::LogWarning("boost: no main camera to glide");
        // Arrival is reported even without a camera; otherwise Grant would leave the guide flag
        // raised and the boost would not start.
        if (arrived) arrived();
        return;
    }
    engine::Animate::Move(camera->transform(), point, kGlideSeconds)
        .SetEase(engine::Ease::Linear)
        .OnComplete(std::move(arrived));
}

void Grant(function_Type type, engine::Vector3 point, std::function<void()> afterwards) {
    SetGuideFlag(true);
    Glide(point, [type, point, afterwards = std::move(afterwards)] {
        // The controller receives the new point while the flag still holds it off, so it resumes
        // with that offset in place.
        if (CameraCtrl* ctrl = CameraCtrl::Instance.get()) ctrl->CameraOffset(point);
        SetGuideFlag(false);
        SendStart(type);
        WriteCycle(type, TransportPrisoner_Type::stay);
        if (afterwards) afterwards();
    });
}

} // namespace prison::boosts
