// The UI manager's creation, scene wiring and the panel loading forms.
#include "ui/UIManager.h"

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/TemplateProperties.h"
#include "engine/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/services/AudioMgr.h"
#include "framework/services/ResMgr.h"
#include "ui/ResearchPanelPort.h"
#include "ui/MainPanel.h"

namespace prison {
namespace {

// A template anchored to its container's edges then fills the container exactly.
void stretchInto(engine::GameObject* go, engine::GameObject* parent) {
    // SetParent with false keeps the template's local values, which are then overwritten. The
    // offsets come last, so they decide the final rectangle; an object without a RectTransform
    // gets only position and scale.
    go->SetParent(parent, false);
    go->transform()->setLocalPosition(engine::Vector3{});
    go->transform()->setLocalScale(engine::Vector3{1, 1, 1});
    if (engine::RectTransform* r = engine::RectTransform::Of(go)) {
        r->setOffsetMin(engine::Vector2{});
        r->setOffsetMax(engine::Vector2{});
    }
}

} // namespace

void UIManager::ReadTemplateProperties(UIManager& m, const nlohmann::json& p, const engine::TemplateContext& ctx) {
    engine::ReadNodeRef(p, "bot", ctx, m.bot);
    engine::ReadNodeRef(p, "mid", ctx, m.mid);
    engine::ReadNodeRef(p, "top", ctx, m.top);
    engine::ReadNodeRef(p, "system", ctx, m.system);
    engine::ReadNodeRef(p, "ReConstructTip", ctx, m.ReConstructTip);
    engine::ReadNodeRef(p, "txt_rtip1", ctx, m.txt_rtip1);
    engine::ReadNodeRef(p, "txt_rtip2", ctx, m.txt_rtip2);
    engine::ReadNodeRef(p, "txt_rtip3", ctx, m.txt_rtip3);
    engine::ReadProperty(p, "NeedLog", m.NeedLog);
    if (auto it = p.find("image_ch_titles"); it != p.end() && it->is_array()) {
        // Emptied first, so reading the properties again replaces the titles instead of adding to
        // them.
        m.image_ch_titles.clear();
        for (const auto& path : *it) {
            engine::Ref<engine::GameObject> title;
            // ReadNodeRef looks a path up by key, so each array entry is wrapped in a small object
            // of its own under "t".
            const nlohmann::json one = {{"t", path}};
            engine::ReadNodeRef(one, "t", ctx, title);
            m.image_ch_titles.push_back(title);
        }
    }
}

void UIManager::Awake() {
    // Instance is set before anything else here, so code reached from the later steps can already
    // find the manager.
    Instance = engine::Ref<UIManager>(this);
    subscriptions_.Listen<EventDefine::PlayerDollarsChange>(this, &UIManager::OnPlayerDollarsChange);
    subscriptions_.Listen<EventDefine::GuideFirstRelease>(this, &UIManager::OnGuideFirstRelease);
    subscriptions_.Listen<EventDefine::GuideFirstWaitForCell>(this, &UIManager::OnGuideFirstWaitForCell);
    subscriptions_.Listen<EventDefine::LanguageSettingChange>(this, &UIManager::OnLanguageSettingChange);
    AudioMgr::getInstance()->PlayBgMusic("bgMusic");
    // The stored language and the device's do not move this index at start-up; keyed texts
    // follow the localization component on their own.
    language = static_cast<int>(E_LANGUAGE_UDEFINE::CHINESE);
    SetImageTitleState(true);
}

void UIManager::OnDestroy() {
    // Ends the event subscriptions made in Awake, so no event is delivered to a destroyed manager.
    subscriptions_.Clear();
    // Instance is emptied only while it still points here; a newer manager that has taken it over
    // keeps it.
    if (Instance.get() == this) Instance.reset();
}

// Gives nullptr when the template did not set that container; the loading forms check for this
// before they place a panel.
engine::GameObject* UIManager::canvas(E_UI_Layer layer) const {
    switch (layer) {
    case E_UI_Layer::Bot: return bot.get();
    case E_UI_Layer::Mid: return mid.get();
    case E_UI_Layer::System: return system.get();
    default: return top.get();
    }
}

engine::GameObject* UIManager::loadNow(const std::string& path, std::string_view name, engine::GameObject* parent,
                                       bool stretch) {
    // Container and template are both checked before loading, so a failure here leaves no instance
    // without a parent.
    if (!parent) {
        engine::Debug::LogError("panel " + path + " not opened: the UI root lacks its container");
        return nullptr;
    }
    if (!engine::Resources::TemplateExists(path)) {
        engine::Debug::LogError("panel template missing: " + path);
        return nullptr;
    }
    engine::GameObject* go = ResMgr::getInstance()->Load<engine::GameObject>(path);
    if (!go) return nullptr;
    go->setName(std::string(name));
    if (stretch)
        stretchInto(go, parent);
    else
        go->SetParent(parent, false);
    return go;
}

// Returns before the panel exists. The container is looked up only on arrival, and then runs after
// the panel has been named and placed, so it may rely on both.
void UIManager::loadAsync(std::string_view panelName, E_UI_Layer layer, Placed then) {
    const std::string path = "UI/" + std::string(panelName);
    if (!engine::Resources::TemplateExists(path)) {
        engine::Debug::LogError("panel template missing: " + path);
        return;
    }
    // The load may outlast the manager, so the callback holds a Ref and checks it.
    engine::Ref<UIManager> self(this);
    ResMgr::getInstance()->LoadAsync<engine::GameObject>(
        path, [self, layer, name = std::string(panelName), then = std::move(then)](engine::GameObject* go) {
            if (!go) return;
            go->setName(std::string(name));
            UIManager* m = self.get();
            engine::GameObject* parent = m ? m->canvas(layer) : nullptr;
            if (!parent) {
                // The scene went while the panel loaded: nothing to show it in.
                engine::GameObject::Destroy(go);
                return;
            }
            stretchInto(go, parent);
            if (then) then(go);
        });
}

void UIManager::ShowPanel(std::string_view panelName, E_UI_Layer layer) { loadAsync(panelName, layer, {}); }

// The instance is named panelName exactly as passed, folders included: "Guide/GuideSafetyLevel1"
// loads "UI/Guide/GuideSafetyLevel1" but keeps the shorter text as its name.
engine::GameObject* UIManager::ShowPanelSync(std::string_view panelName, E_UI_Layer layer, bool bAbsolutePath) {
    const std::string path = bAbsolutePath ? std::string(panelName) : "UI/" + std::string(panelName);
    return loadNow(path, panelName, canvas(layer), true);
}

engine::GameObject* UIManager::ShowPanelGo2(std::string_view panelName, E_UI_Layer layer) {
    return loadNow("UI/" + std::string(panelName), panelName, canvas(layer), false);
}

// The same as ShowPanelGo2 with the Mid layer: the template's own position, scale and anchors are
// kept.
engine::GameObject* UIManager::MyShowPanel(std::string_view panelName) {
    return loadNow("UI/" + std::string(panelName), panelName, mid.get(), false);
}

// Places the panel under the root with its template layout and always makes it the HUD's research
// panel, unlike the ShowPanel form with a flag, which stretches it and does so only when istrue is
// set.
void UIManager::ShowRes(std::string_view panelName) {
    if (engine::GameObject* go = loadNow("UI/" + std::string(panelName), panelName, canvas(), false)) SetReashPanel(go);
}

void UIManager::ShowPanel(bool istrue, std::string_view panelName, E_UI_Layer /*layer*/) {
    // The research panel lies directly under the root, so it never counts as an open panel.
    engine::GameObject* go = loadNow("UI/" + std::string(panelName), panelName, canvas(), true);
    if (go && istrue) SetReashPanel(go);
}

// Prepares a panel already placed under the root. If a "TaskShouzhi" sibling has a lower index,
// the panel takes that index: with the hand at 2 and the panel at 5, the panel is set to 2.
void UIManager::SetReashPanel(engine::GameObject* go) {
    if (!go) return;
    // The task's pointing hand stays drawn above everything under the root.
    for (engine::GameObject* c : canvas()->children())
        if (c != go && c->name() == "TaskShouzhi" &&
            c->transform()->GetSiblingIndex() < go->transform()->GetSiblingIndex())
            go->transform()->SetSiblingIndex(c->transform()->GetSiblingIndex());
    // A template without a CanvasGroup gets one here, so the lines below and the HUD can count on
    // having it.
    engine::CanvasGroup* group = go->GetComponent<engine::CanvasGroup>();
    if (!group) group = go->AddComponent<engine::CanvasGroup>();
    // The object stays active; only its alpha and its touch blocking are switched off, so it can
    // be shown later without loading it again.
    group->alpha = 0.0f;
    group->setBlocksRaycasts(false);
    // The HUD gets the object and its group together, so the two references always belong to the
    // same panel; without a HUD the panel just stays hidden.
    if (MainPanel* hud = MainPanel::Instance.get()) {
        hud->prReseachPanel = engine::Ref<engine::GameObject>(go);
        hud->prReseachPanelGr = engine::Ref<engine::CanvasGroup>(group);
    }
    if (auto* research = go->GetComponent<ResearchPanelPort>()) research->SetEffect(false);
}

} // namespace prison
