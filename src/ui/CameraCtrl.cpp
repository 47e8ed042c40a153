// The camera controller's creation wiring, touch handling, follow and late step.
#include "ui/CameraCtrl.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "data/state/GameDataMgr.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/SaveStore.h"
#include "engine/TemplateProperties.h"
#include "engine/Time.h"
#include "engine/physics/Physics.h"
#include "engine/presentation/Camera.h"
#include "engine/ui/EventSystem.h"
#include "framework/storage/GameGamePlayerPrefsKey.h"
#include "framework/text/BigInteger.h"
#include "framework/timers/SceneTimeSev.h"
#include "framework/timers/TimerSys.h"
#include "incidents/model/TwSceneTimeSev.h"
#include "incidents/ui/NewUIManger.h"
#include "ui/CamMoveManager.h"
#include "ui/MainPanel.h"
#include "world/characters/SqpathManager.h"

namespace prison {
namespace {

// What the camera's creation reads of the special-character manager, which outlives scene loads.
struct SpecialCharacterFlags {
    bool isJz = false;
    bool isOnAdsPlayJz = false;
    bool isPlayJzEff = false;
    bool CanBronHero2 = false;
};
// Copies the flags into a value, so a caller tests one consistent snapshot and has to call again
// to see a later change. The braces fill the struct by position: keep them in field order, since
// two swapped bools would still compile.
SpecialCharacterFlags SqpathManagerFlags() {
    const SqpathManager* sq = SqpathManager::Instance();
    return {sq->isJz, sq->isOnAdsPlayJz, sq->isPlayJzEff, sq->CanBronHero2()};
}

} // namespace

// The pairs minSize/maxSize, xMin/xMax and zMin/zMax end up in std::clamp, which requires the low
// bound not to exceed the high one, so stored values must keep that order.
void CameraCtrl::ReadTemplateProperties(CameraCtrl& c, const nlohmann::json& p, const engine::TemplateContext& ctx) {
    engine::ReadProperty(p, "minSize", c.minSize);
    engine::ReadProperty(p, "maxSize", c.maxSize);
    engine::ReadProperty(p, "scaleFactor", c.scaleFactor);
    engine::ReadProperty(p, "MoveSpeed", c.MoveSpeed);
    engine::ReadProperty(p, "clickInterval", c.clickInterval);
    engine::ReadProperty(p, "xMin", c.xMin);
    engine::ReadProperty(p, "xMax", c.xMax);
    engine::ReadProperty(p, "zMin", c.zMin);
    engine::ReadProperty(p, "zMax", c.zMax);
    engine::ReadProperty(p, "smoothing", c.smoothing);
    engine::ReadNodeRef(p, "lineTar", ctx, c.lineTar);
}

void CameraCtrl::InitFight() {
    SqpathManager* sq = SqpathManager::Instance();
    sq->InitMid(); // the hidden map icon
    sq->LoadHeroinGame();
    sq->NewGameLoadinGame(); // every bought special guard into the prison
    sq->SetJingbao(false);
    sq->SetNewJingbao(false);
    sq->InitTaskShouzhi();
}

void CameraCtrl::Awake() {
    Instance = engine::Ref<CameraCtrl>(this);
    engine::GameObject* root = engine::GameObject::Find("Canvas");
    if (root) {
        if (MainPanel* hud = root->GetComponent<MainPanel>()) hud->DoInitInstance();
        if (engine::Transform* m = root->transform()->Find("mid"))
            mid = engine::Ref<engine::GameObject>(m->gameObject());
    }
    CamMoveManager::Instance()->SetCam();
    NewUIManger* incidentUi = NewUIManger::Instance();
    incidentUi->Init();
    for (UITw kind : {UITw::TwTaskPanel, UITw::AtkPanel, UITw::JailerOrAchievementPanel}) incidentUi->AdcPanel(kind);
    if (TwSceneTimeSev* tw = TwSceneTimeSev::Instance()) tw->Init();

    const SpecialCharacterFlags flags = SqpathManagerFlags();
    if (flags.isJz && !flags.isOnAdsPlayJz) {
        // The paid renovation reloaded the scene: show the relocated prison, then its panel.
        EventCenter::Send<EventDefine::TouchClose>(true);
        // The timer fires two seconds later, when the controller may already be gone, so the
        // callback holds a Ref and resolves it then instead of using a raw this.
        engine::Ref<CameraCtrl> self(this);
        TimerSys::Instance()->AddTimer(
            this,
            [self] {
                CameraCtrl* c = self.get();
                if (!c || !c->lineTar) return;
                CamMoveManager::Instance()->Move2VenBox(c->lineTar.get())->RegisterAction([] {
                    NewUIManger::Instance()->ShowUI(UITw::RelocationEndPanel);
                    EventCenter::Send<EventDefine::TouchClose>(false);
                });
            },
            2000, TimeUnit::MilliSecond, 1);
    }
    // The first check waits two seconds; StartCheckNewGame is the entry that runs the same check
    // without a delay.
    if (flags.CanBronHero2) Invoke([this] { newGameCheck2(); }, 2.0f);

    m_Camera = engine::Ref<engine::Camera>(GetComponent<engine::Camera>());
    // LateUpdate writes this offset back to the transform, so it has to begin as the camera's own
    // position or the first write would move the camera away from where the scene put it.
    m_CameraOffset = transform()->position();
    // Pinches add to orgSize, so it starts from the camera's real size. Left at 0, the first pinch
    // would be clamped straight to minSize.
    if (engine::Camera* cam = m_Camera.get()) orgSize = cam->orthographicSize;
    SceneTimeSev::Instance();
    subscriptions_.Listen<EventDefine::GuideResumeGate>(this, &CameraCtrl::StartFollow);
    subscriptions_.Listen<EventDefine::TouchClose>(this, &CameraCtrl::SetTouch);
}

void CameraCtrl::Start() {
    // The special guards are placed once every scene object has been created.
    InitFight();
    // After a renovation the wallet starts at 800 whatever was saved. Applied in the first frame,
    // after the game state has set the saved wallet at its own start.
    if (engine::PlayerPrefs::GetInt("ReBuild", 0) == 1)
        Invoke(
            [] {
                // The parse result is dereferenced untested because the text is a fixed decimal
                // literal. The game data is looked up when the callback runs, not when it is
                // queued.
                if (GameDataMgr* data = GameDataMgr::Instance.get()) data->SetMoney(*BigInteger::TryParse("800"));
            },
            0.0f);
}

void CameraCtrl::OnDestroy() {
    subscriptions_.Clear();
    // Cleared only while it still points here: a newer controller may have registered itself in
    // its Awake before this one is destroyed, and its entry must survive.
    if (Instance.get() == this) Instance.reset();
}

// Polls by queueing itself again with zero delay and takes fresh flags on each pass. The wait ends
// when isPlayJzEff drops or isOnAdsPlayJz is set. InitNewGame then runs whether or not the
// tutorial preference caused "mid" to be emptied.
void CameraCtrl::newGameCheck2() {
    const SpecialCharacterFlags flags = SqpathManagerFlags();
    if (flags.isPlayJzEff && !flags.isOnAdsPlayJz) {
        Invoke([this] { newGameCheck2(); }, 0.0f); // wait while a relocation effect plays
        return;
    }
    if (engine::SaveStore::Load("NewGameGruide", 0) == 0) {
        // The incident tutorial starts over a clear screen.
        if (engine::GameObject* m = mid.get())
            for (engine::GameObject* child : m->children()) engine::GameObject::Destroy(child);
    }
    TwSceneTimeSev::Instance()->InitNewGame();
}

void CameraCtrl::StartCheckNewGame() {
    if (SqpathManagerFlags().CanBronHero2) newGameCheck2();
}

// ---- following ----

void CameraCtrl::StartFollow() {
    engine::GameObject* mgr = engine::GameObject::Find("PrisonerMgr");
    const auto& kids = mgr ? mgr->children() : std::vector<engine::GameObject*>{};
    // The followed object is child 1, so two children are the minimum; a missing PrisonerMgr
    // counts as an empty list and ends in the same warning.
    if (kids.size() < 2) {
        engine::Debug::LogWarning("CameraCtrl: nothing to follow under PrisonerMgr");
        return;
    }
    FollowTarget(kids[1]);
}

// Keeps the present framing by storing the gap between camera and target. With the camera at (10,
// 20, 5) and the target at (4, 0, 5) the offset is (6, 20, 0), so a target that walks to (8, 0, 5)
// draws the camera towards (14, 20, 5). The rotation is saved for StopFollow.
void CameraCtrl::FollowTarget(engine::GameObject* go) {
    if (!go) return;
    player = engine::Ref<engine::Transform>(go->transform());
    saveQuat = transform()->rotation();
    offset = transform()->position() - go->transform()->position();
    isStart = true;
}

// Call it after FollowTarget, because the rotation put back is the one saved there. The position
// is not restored: LateUpdate copied it into m_CameraOffset during the follow, so the camera stays
// where the follow left it.
void CameraCtrl::StopFollow() {
    isStart = false;
    transform()->setRotation(saveQuat);
}

// ---- touches ----

bool CameraCtrl::pointerOverUi(engine::Vector2 p) const { return !engine::EventSystem::RaycastAll(p).empty(); }

void CameraCtrl::Update() {
    const int count = engine::Input::touchCount();
    if (count == 0) return;
    const engine::Touch first = engine::Input::GetTouch(0);
    if (isCloseTouch || isAutoMove || pointerOverUi(first.position)) return;
    if (count == 1) {
        // A pinch that drops to one finger brings no Began phase, so the change of mode also
        // restarts the anchor and the clock. Without that, the next drag would be measured from an
        // old single-touch position and the view would jump.
        if (first.phase == engine::TouchPhase::Began || !m_IsSingleFinger) {
            lastSingleTouchPosition = first.position;
            cdTime = engine::Time::time();
        }
        if (first.phase == engine::TouchPhase::Moved) drag(first.position);
        // drag moves lastSingleTouchPosition along with the finger, so the time limit is what
        // keeps a long drag from counting as a tap. With clickInterval 1, a touch begun at 10.0
        // may end at 10.6 but not at 11.0, as the comparison is strict.
        if (first.phase == engine::TouchPhase::Ended && first.position == lastSingleTouchPosition &&
            engine::Time::time() - cdTime < clickInterval)
            tap(first.position);
        m_IsSingleFinger = true;
    } else {
        const engine::Touch second = engine::Input::GetTouch(1);
        // A pinch right after another pinch goes on from where that one ended.
        if (m_IsSingleFinger) {
            // Coming from one finger, both anchors take the current positions, so the first zoom
            // step sees no change in distance and the size does not jump.
            oldPosition1 = first.position;
            oldPosition2 = second.position;
        }
        if (first.phase == engine::TouchPhase::Moved || second.phase == engine::TouchPhase::Moved)
            zoom(first.position, second.position);
        m_IsSingleFinger = false;
    }
}

// Changes only m_CameraOffset; LateUpdate moves the camera. Dropping y keeps its height. With
// MoveSpeed -1, a finger that travels 2 world units along +x shifts the offset by -2, so the
// ground appears to stay under the finger.
void CameraCtrl::drag(engine::Vector2 p) {
    engine::Camera* cam = m_Camera.get();
    if (!cam) return;
    const engine::Vector3 from = cam->ScreenToWorldPoint({lastSingleTouchPosition.x, lastSingleTouchPosition.y, -1});
    const engine::Vector3 to = cam->ScreenToWorldPoint({p.x, p.y, -1});
    const engine::Vector3 d = to - from;
    m_CameraOffset = m_CameraOffset + engine::Vector3{d.x, 0, d.z} * MoveSpeed;
    m_CameraOffset.x = std::clamp(m_CameraOffset.x, xMin, xMax);
    m_CameraOffset.z = std::clamp(m_CameraOffset.z, zMin, zMax);
    // The anchor advances with every step, so the next call adds only the new movement and not the
    // whole drag again.
    lastSingleTouchPosition = p;
}

void CameraCtrl::zoom(engine::Vector2 p1, engine::Vector2 p2) {
    const float d1 = (p1 - p2).magnitude();
    const float d0 = (oldPosition1 - oldPosition2).magnitude();
    // Spreading the fingers shrinks the orthographic size, which brings the view closer. From 200
    // to 220 pixels apart, with scaleFactor 1 and a frame of 0.02 s, the change is 20 * 0.02 *
    // -0.5 = -0.2, so 20 becomes 19.8.
    orgSize += (d1 - d0) * scaleFactor * engine::Time::deltaTime() * -0.5f;
    // The stored size itself is clamped, so pinching on past a limit builds up no excess that
    // would have to be undone first.
    orgSize = std::clamp(orgSize, minSize, maxSize);
    if (engine::Camera* cam = m_Camera.get()) cam->orthographicSize = orgSize;
    oldPosition1 = p1;
    oldPosition2 = p2;
}

// The ray is cast only after the UI tests and the guide stage have let the tap through; a ray that
// hits nothing ends the tap without effect.
void CameraCtrl::tap(engine::Vector2 p) {
    if (pointerOverUi(p)) return;
    if (GameDataMgr* data = GameDataMgr::Instance.get(); data && data->bInGuideUIStage) return;
    if (engine::EventSystem::IsPointerOverGameObject(0)) return;
    engine::RaycastHit hit;
    if (engine::Physics::RaycastFromScreen(p, hit)) CheckHitTag(hit);
}

// ---- late step ----

void CameraCtrl::LateUpdate() {
    // TouchClose holds back the follow and the placement below as well as the touches.
    if (isCloseTouch) return;
    if (isStart && player) {
        const engine::Vector3 target = player->position() + offset;
        // Covers a share of the remaining gap each frame: at 0.02 s and smoothing 2 the share is
        // 0.04, so a gap of 5 units closes by 0.2.
        transform()->setPosition(
            engine::Vector3::Lerp(transform()->position(), target, engine::Time::deltaTime() * smoothing));
        // Keeps the offset equal to the followed position; otherwise the placement below would
        // pull the camera back to where it was before the follow.
        m_CameraOffset = transform()->position();
    }
    GameDataMgr* data = GameDataMgr::Instance.get();
    const bool nonForced = data && data->bInNonForceGuideStage;
    // Tutorials and scripted moves keep control of the transform while they run. Whatever moves
    // the camera meanwhile must store the end position through SetCamOffset or CameraOffset, or
    // this line returns the camera to the old offset.
    if (guideComplete() && !nonForced && !isAutoMove) transform()->setPosition(m_CameraOffset);
}

bool CameraCtrl::guideComplete() {
    const uint64_t revision = engine::PlayerPrefs::Revision();
    // guideRevision_ starts with all bits set, a value no ordinary revision count reaches, so the
    // first call reads the preference. Later frames cost one comparison.
    if (revision != guideRevision_) {
        guideRevision_ = revision;
        guideComplete_ = engine::PlayerPrefs::GetInt(GameGamePlayerPrefsKey::UserGuideComplete, 0) == 1;
    }
    return guideComplete_;
}

} // namespace prison
