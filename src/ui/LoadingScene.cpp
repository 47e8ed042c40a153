// The loading scene's start order and its gate to the game scene.
#include "ui/LoadingScene.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SaveStore.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"
#include "framework/services/ArriverSys.h"
#include "framework/services/AudioMgr.h"
#include "data/tables/CSVHelper.h"
#include "framework/events/EventCenter.h"
#include "framework/storage/GamePlayerPrefs.h"
#include "framework/text/LanguageSeeting.h"
#include "framework/services/ResMgr.h"
#include "framework/services/SceneMgr.h"
#include "framework/services/TimeNetSev.h"
#include "framework/timers/TimerSys.h"
#include "world/characters/SqpathManager.h"

namespace prison {

namespace {
constexpr float kStepPerFrame = 0.007f;
constexpr float kHoldAt = 0.9f;
constexpr const char* kRetryPanelPath = "UI/ReConnectPanel";
constexpr const char* kConsentPanelPath = "UI/securityprotocoltPanel";
} // namespace

void LoadingScene::BuildScene() {
    // Loads the language table and settles the language each time the loading scene is made.
    engine::GameObject::Create("LanguageSeeting")->AddComponent<LanguageSeeting>();
    auto* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    // A missing template is logged by the resources; the scene then runs without that panel.
    engine::Resources::Instantiate(kRetryPanelPath, canvas);
    auto* root = engine::GameObject::Create("LoadingScene", canvas);
    if (auto* consent = engine::Resources::Instantiate(kConsentPanelPath, root)) consent->SetActive(false);
    root->AddComponent<LoadingScene>();
}

void LoadingScene::Awake() {
    Instance = engine::Ref<LoadingScene>(this);
    // 1 later means a relocation reloaded the game scene in this run of the application.
    GamePlayerPrefs::SetInt("ReBuild", 0);
    engine::SaveStore::Save("INIT", 1);
    subscriptions_.Listen<EventDefine::SceneLoadProcess>(this, &LoadingScene::OnSceneLoadProcess);
    AudioMgr::getInstance()->init();
}

void LoadingScene::Start() {
    ArriverSys::Instance()->Init();
    TimerSys::Instance()->Init();
    SqpathManager::Instance()->Init();
    TimeNetSev::Instance()->Init();
    // The first call loads every positional balance table; a later visit loads nothing.
    CSVHelper::getInstance();
    engine::Ref<LoadingScene> self(this);
    ResMgr::getInstance()->LoadAllAsync("", [self](float value) {
        if (value >= 1.0f)
            if (auto* scene = self.get()) scene->preloadComplete_ = true;
    });
}

void LoadingScene::OnSceneLoadProcess(float value) { sceneLoadProgress_ = value; }

void LoadingScene::Update() {
    if (finished_) return;
    progress_ = std::min(1.0f, progress_ + kStepPerFrame); // a full bar waits for consent and time
    if (!preloadComplete_ && progress_ > kHoldAt) progress_ = kHoldAt;
    const bool consented = GamePlayerPrefs::GetString("YESgoon") == "1";
    if (!consented) {
        if (auto* panel = transform()->Find("securityprotocoltPanel"); panel && !panel->gameObject()->activeSelf())
            panel->gameObject()->SetActive(true);
    }
    auto* net = TimeNetSev::Instance();
    if (preloadComplete_ && progress_ >= kHoldAt && net->isSuccessCheckTime && consented) {
        finished_ = true;
        AudioMgr::getInstance()->PlaySound("loadFinished");
        progress_ = 1.0f;
        SceneMgr::getInstance()->LoadScene("Game");
    }
}

void LoadingScene::OnDestroy() { subscriptions_.Clear(); }

} // namespace prison
