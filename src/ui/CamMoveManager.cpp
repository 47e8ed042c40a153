// The scripted camera moves and the camera follow.
#include "ui/CamMoveManager.h"

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/anim/Animate.h"
#include "engine/presentation/Camera.h"
#include "framework/timers/TimeUnit.h"
#include "framework/timers/TimerSys.h"
#include "incidents/fight/FightManger.h"
#include "incidents/ui/NewUIManger.h"
#include "ui/CameraCtrl.h"

namespace prison {
namespace {

// The fight's follow mode (FightManger.IsDofollow): the overlay then stays up for the follow
// that comes next.
bool FightFollows() { return FightManger::Instance()->IsDofollow(); }

void setAutoMove(bool on) {
    if (CameraCtrl* cam = CameraCtrl::Instance.get()) cam->isAutoMove = on;
}

} // namespace

// The references belong to the scene loaded at the time, so this has to run again after a scene
// change. Anything not found leaves its reference empty, and without a camera Move and StartFllow
// do nothing.
void CamMoveManager::SetCam() {
    engine::Camera* cam = engine::Camera::main();
    curcamera = engine::Ref<engine::Camera>(cam);
    camMain = engine::Ref<engine::Transform>(cam ? cam->transform() : nullptr);
    engine::GameObject* root = engine::GameObject::Find("Canvas");
    canvas = engine::Ref<engine::GameObject>(root);
    engine::Transform* m = root ? root->transform()->Find("mid") : nullptr;
    mid = engine::Ref<engine::GameObject>(m ? m->gameObject() : nullptr);
}

engine::Vector3 CamMoveManager::Destination(engine::Vector3 target) const {
    engine::Camera* cam = curcamera.get();
    engine::Transform* t = camMain.get();
    if (!cam || !t) return target;
    const engine::Vector3 c = cam->ScreenToWorldPoint(
        {static_cast<float>(engine::Screen::width()) * 0.5f, static_cast<float>(engine::Screen::height()) * 0.5f, 0});
    // Offset from the camera to the screen centre's world point; taking it from the target gives
    // the camera position that puts that point on the target.
    const engine::Vector3 v = c - t->position();
    engine::Vector3 p = target - v;
    const engine::Vector3 f = t->forward();
    if (f.y == 0) return p; // a level camera cannot reach another height along its view
    // Sliding along the view direction keeps the target centred. With p.y 22.4 and f.y -0.5 the
    // factor is 200, which raises the camera by 100 to 122.4.
    return p - f * ((p.y - kHeight) / f.y);
}

CamMoveManager* CamMoveManager::Move(engine::Transform* target, float seconds) {
    engine::Transform* cam = camMain.get();
    if (!target || !cam) {
        engine::Debug::LogWarning("CamMoveManager: no camera or no target to move to");
        return this;
    }
    NewUIManger::Instance()->ShowUI(UITw::CamMove);
    setAutoMove(true);
    const engine::Vector3 p = Destination(target->position());
    // Queued like any other end action, so those registered earlier run first; the overlay closes
    // a second after the glide ends.
    if (!FightFollows())
        onMoveEnd.push_back([] {
            TimerSys::Instance()->AddTimer([] { NewUIManger::Instance()->CloseUI(UITw::CamMove, false); }, 1000,
                                           TimeUnit::MilliSecond, 1);
        });
    // Must be set before watchEnd starts, whose wait would otherwise be over at once.
    isMove = true;
    if (CameraCtrl* ctrl = CameraCtrl::Instance.get()) ctrl->SetCamOffset(p);
    StartCoroutine(watchEnd());
    // The glide may outlast the manager, so its end looks the manager up instead of relying on a
    // bare this.
    engine::Ref<CamMoveManager> self(this);
    engine::Animate::LocalMove(cam, p, seconds).OnComplete([self] {
        if (CamMoveManager* m = self.get()) m->isMove = false;
    });
    return this;
}

engine::Routine CamMoveManager::watchEnd() {
    auto moving = engine::Wait::Until([this] { return !isMove; });
    co_yield moving;
    std::vector<std::function<void()>> actions;
    // The list is emptied before the actions run, so one that registers another adds to the next
    // move's list and doesn't disturb this loop.
    actions.swap(onMoveEnd);
    for (auto& action : actions)
        if (action) action();
    // The controller gets the camera back only after the actions have run.
    setAutoMove(false);
}

// Returns the manager so that calls can be chained onto a move.
CamMoveManager* CamMoveManager::RegisterAction(std::function<void()> action) {
    if (action) onMoveEnd.push_back(std::move(action));
    return this;
}

void CamMoveManager::StartFllow(engine::Transform* target) {
    engine::Transform* cam = camMain.get();
    if (!target || !cam) return;
    setAutoMove(true);
    NewUIManger::Instance()->ShowUI(UITw::CamMove);
    followTar = engine::Ref<engine::Transform>(target);
    // Fixed at the start, so the first followed frame doesn't jump. With the target at x 10 and
    // the camera at x 4 it is 6; when the target reaches 12 the camera goes to 6.
    dir = target->position() - cam->position();
    isFollow = true;
}

// Closes the overlay at once, without the delay a glide has. followTar and dir keep their values
// but are not used while isFollow is false.
void CamMoveManager::StopFllow() {
    NewUIManger::Instance()->CloseUI(UITw::CamMove, false);
    isFollow = false;
    setAutoMove(false);
}

void CamMoveManager::Update() {
    if (!isFollow) return;
    engine::Transform* cam = camMain.get();
    engine::Transform* tar = followTar.get();
    // If the target disappears the camera holds its place until StopFllow is called.
    if (!cam || !tar) return;
    cam->setPosition(tar->position() - dir);
    // The controller's offset is kept level with the camera on each followed frame, so it matches
    // whenever the follow stops.
    if (CameraCtrl* ctrl = CameraCtrl::Instance.get()) ctrl->SetCamOffset(cam->position());
}

} // namespace prison
