// The loading scene's start order and its gate to the game scene.
#include "ui/LoadingScene.h"

#include <algorithm>

#include "data/tables/CSVHelper.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/SaveStore.h"
#include "engine/Transform.h"
#include "engine/anim/Animate.h"
#include "engine/ui/Binder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/CamMoveManager.h"
#include "framework/events/EventCenter.h"
#include "framework/services/ArriverSys.h"
#include "framework/services/AudioMgr.h"
#include "framework/services/ResMgr.h"
#include "framework/services/SceneMgr.h"
#include "framework/services/TimeNetSev.h"
#include "framework/storage/GamePlayerPrefs.h"
#include "framework/text/LanguageSeeting.h"
#include "framework/text/Localization.h"
#include "framework/timers/TimerSys.h"
#include "incidents/IncidentSetup.h"
#include "world/characters/SqpathManager.h"

namespace prison {

namespace {
constexpr float kStepPerFrame = 0.007f;
constexpr float kHoldAt = 0.9f;
constexpr int kLastTip = 7;
constexpr const char* kTipKey = "LoadingSecne_Tips"; // followed by 0 to 7
constexpr const char* kRetryPanelPath = "UI/ReConnectPanel";
constexpr const char* kConsentPanelPath = "UI/securityprotocoltPanel";
constexpr const char* kScreenPath = "UI/LoadingScene";
} // namespace

void LoadingScene::BuildScene() {
    // Loads the language table and settles the language each time the loading scene is made.
    engine::GameObject::Create("LanguageSeeting")->AddComponent<LanguageSeeting>();
    auto* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    // Back to front: the loading picture, the retry overlay, the consent panel. A missing
    // template is logged by the resources; the scene then runs without that part.
    engine::Resources::Instantiate(kScreenPath, canvas);
    engine::Resources::Instantiate(kRetryPanelPath, canvas);
    auto* root = engine::GameObject::Create("LoadingScene", canvas);
    root->AddComponent<engine::RectTransform>()->Stretch();
    if (auto* consent = engine::Resources::Instantiate(kConsentPanelPath, root)) consent->SetActive(false);
    root->AddComponent<LoadingScene>();
}

void LoadingScene::Awake() {
    Instance = engine::Ref<LoadingScene>(this);
    // The picture, bar and tips are the sibling "LoadingScreen" (or children of this object).
    engine::GameObject* screen = gameObject();
    if (engine::Transform* parent = transform()->parent())
        if (engine::Transform* sibling = parent->Find("LoadingScreen")) screen = sibling->gameObject();
    auto find = [screen]<class T>(engine::Ref<T>& out, const char* name) {
        if (engine::GameObject* g = engine::Binder::FindChild(screen, name)) out = engine::Ref<T>(g->GetComponent<T>());
    };
    find(slider, "Slider");
    find(tipText, "loadingTips_tt");
    find(idle_icon, "idle_img");
    // 1 later means a relocation reloaded the game scene in this run of the application.
    GamePlayerPrefs::SetInt("ReBuild", 0);
    engine::SaveStore::Save("INIT", 1);
    // Simplified Chinese pictures whatever "AppLanguage" holds; keyed texts follow the language component.
    language = 1;
    subscriptions_.Listen<EventDefine::SceneLoadProcess>(this, &LoadingScene::OnSceneLoadProcess);
    AudioMgr::getInstance()->init();
}

void LoadingScene::InitIncidentMode() { IncidentSetup::InitIncidentMode(); }

void LoadingScene::Start() {
    InitIncidentMode();
    ArriverSys::Instance()->Init();
    TimerSys::Instance()->Init();
    SqpathManager::Instance()->Init();
    TimeNetSev::Instance()->Init();
    CamMoveManager::Instance()->Init();
    if (engine::Image* icon = idle_icon.get(); icon && language >= 0 && language < static_cast<int>(spr_idles.size()))
        icon->sprite = spr_idles[static_cast<size_t>(language)];
    StartTips();
    // The first call loads every positional balance table; a later visit loads nothing.
    CSVHelper::getInstance();
    engine::Ref<LoadingScene> self(this);
    ResMgr::getInstance()->LoadAllAsync("", [self](float value) {
        if (value >= 1.0f)
            if (auto* scene = self.get()) scene->complete = true;
    });
}

void LoadingScene::ShowTip() {
    if (engine::Text* text = tipText.get()) text->setText(Localization::Get(kTipKey + std::to_string(tipIndex_)));
}

void LoadingScene::StartTips() {
    tipIndex_ = engine::Random::Range(1, kLastTip + 1); // never 0 at first
    ShowTip();
    engine::Text* text = tipText.get();
    if (!text) return;
    mySequence = engine::Sequence::Create();
    mySequence.Append(engine::Animate::LocalMoveY(text->transform(), 50.0f, 2.0f).SetRelative());
    mySequence.Join(engine::Animate::Fade(text, 0.0f, 2.0f).SetEase(engine::Ease::InExpo));
    mySequence.SetLink(text);
    mySequence.SetAutoKill(false);
    engine::Ref<LoadingScene> self(this);
    mySequence.OnComplete([self] {
        LoadingScene* scene = self.get();
        if (!scene) return;
        scene->tipIndex_ = scene->tipIndex_ >= kLastTip ? 0 : scene->tipIndex_ + 1;
        scene->ShowTip();
        scene->mySequence.Restart(); // back at the first position, opaque again
    });
}

void LoadingScene::OnSceneLoadProcess(float value) { sceneLoadProgress_ = value; }

void LoadingScene::Update() {
    if (finished_) return;
    uprocess += kStepPerFrame;
    if (!complete && uprocess > kHoldAt) uprocess = kHoldAt;
    if (engine::Slider* bar = slider.get()) bar->SetValueWithoutNotify(std::min(1.0f, uprocess));
    const bool consented = GamePlayerPrefs::GetString("YESgoon") == "1";
    if (!consented) {
        if (auto* panel = transform()->Find("securityprotocoltPanel"); panel && !panel->gameObject()->activeSelf())
            panel->gameObject()->SetActive(true);
    }
    auto* net = TimeNetSev::Instance();
    if (complete && uprocess >= kHoldAt && net->isSuccessCheckTime && consented) {
        finished_ = true;
        mySequence.Kill();
        AudioMgr::getInstance()->PlaySound("loadFinished");
        uprocess = 1.0f;
        if (engine::Slider* bar = slider.get()) bar->SetValueWithoutNotify(1.0f);
        SceneMgr::getInstance()->LoadScene("Game");
    }
}

void LoadingScene::OnDestroy() {
    mySequence.Kill();
    subscriptions_.Clear();
}

} // namespace prison
