// The incident mode's panel manager.
#include "incidents/ui/NewUIManger.h"

#include <functional>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Transform.h"

namespace prison {
namespace {

// Depth-first from the root (the root itself included), inactive objects too.
engine::GameObject* findBelow(engine::GameObject* root, std::string_view name) {
    if (!root) return nullptr;
    if (root->name() == name) return root;
    for (engine::GameObject* child : root->children())
        if (engine::GameObject* g = findBelow(child, name)) return g;
    return nullptr;
}

const char* templateName(UITw tw) {
    switch (tw) {
    case UITw::CamMove: return "CamMovePanel";
    case UITw::TwTaskPanel: return "TaskPanel";
    case UITw::TaskCell: return "TaskCell";
    case UITw::JailerOrAchievementPanel: return "JailerOrAchievementPanel";
    case UITw::AtkYuJinInfoPanel: return "AtkYuJinInfoPanel";
    case UITw::AtkPanel: return "AtkPanel";
    case UITw::AchievementPanel: return "AchievementPanel";
    case UITw::TwFightingPanel: return "TwFightingPanel";
    case UITw::CombatEndPanel: return "CombatEndPanel";
    case UITw::CombatEndDatePanel: return "CombatEndDatePanel";
    case UITw::TaoPaoPanel: return "TaoPaoPanel";
    case UITw::GuideJailerUI1: return "GuideJailerUI1";
    case UITw::RelocationEndPanel: return "RelocationEndPanel";
    case UITw::DebuffAdsPanel: return "DebuffAdsPanel";
    case UITw::DeBuffCell: return "DeBuffCell";
    case UITw::EvtClick: return "EvtClick";
    default: return "";
    }
}

} // namespace

void NewUIBase::Init() { UIMgr = engine::Ref<NewUIManger>(NewUIManger::Instance()); }

void NewUIManger::Init() {
    engine::GameObject* root = engine::GameObject::FindIncludingInactive("Canvas");
    canvas = engine::Ref<engine::GameObject>(root);
    mid = engine::Ref<engine::GameObject>(findBelow(root, "mid"));
    recover = engine::Ref<engine::GameObject>(findBelow(root, "Recover"));
    moveUI = engine::Ref<engine::GameObject>(findBelow(root, "MoveUI"));
    UIObjDic.clear();
}

std::string NewUIManger::GetPath(UITw tw) {
    const std::string name = templateName(tw);
    return name.empty() ? std::string() : "Prefabs/MoveUI/" + name;
}

engine::GameObject* NewUIManger::Live(UITw tw) const {
    const auto it = UIObjDic.find(tw);
    engine::GameObject* go = it == UIObjDic.end() ? nullptr : it->second.get();
    return go && !go->isDestroyPending() ? go : nullptr;
}

engine::GameObject* NewUIManger::make(UITw tw) {
    const std::string path = GetPath(tw);
    if (path.empty() || !engine::Resources::TemplateExists(path)) {
        // The incident panels arrive one by one; until then a kind without its template shows nothing.
        engine::Debug::Log("panel template missing: " + (path.empty() ? std::string("<no entry>") : path));
        return nullptr;
    }
    engine::GameObject* go = engine::Resources::Instantiate(path);
    if (!go) return nullptr;
    go->setName(templateName(tw));
    UIObjDic[tw] = engine::Ref<engine::GameObject>(go);
    return go;
}

void NewUIManger::ShowUI(UITw tw, const std::vector<std::any>& args) {
    engine::GameObject* go = Live(tw);
    const bool fresh = !go;
    if (fresh && !(go = make(tw))) return;
    if (engine::GameObject* parent = mid.get()) go->SetParent(parent, false);
    if (NewUIBase* base = go->GetComponent<NewUIBase>()) {
        if (fresh) {
            base->Init();
            base->OnStart();
        }
        base->SetInfo(args);
        base->Show();
    }
    go->SetActive(true);
}

void NewUIManger::AdcPanel(UITw tw, const std::function<void(engine::GameObject*)>& action) {
    engine::GameObject* go = Live(tw);
    const bool fresh = !go;
    if (fresh && !(go = make(tw))) return;
    if (engine::GameObject* parent = recover.get()) go->SetParent(parent, false);
    if (fresh)
        if (NewUIBase* base = go->GetComponent<NewUIBase>()) {
            base->Init();
            base->OnStart();
        }
    go->SetActive(false);
    if (action) action(go);
}

void NewUIManger::CloseUI(UITw tw, bool isDestroy) {
    engine::GameObject* go = Live(tw);
    if (!go) {
        engine::Debug::Log("此页面没有开启过");
        return;
    }
    if (NewUIBase* base = go->GetComponent<NewUIBase>()) base->Hide();
    if (isDestroy) {
        UIObjDic.erase(tw);
        engine::GameObject::Destroy(go);
        return;
    }
    go->SetActive(false);
    if (engine::GameObject* parent = recover.get()) go->SetParent(parent, false);
}

void NewUIManger::LoadGui() {
    engine::GameObject* go = guideJail.get();
    engine::GameObject* parent = mid.get();
    if (!go || !parent) return;
    go->SetParent(parent, false);
    go->SetActive(true);
    go->transform()->SetAsLastSibling();
}

NewUIBase* NewUIManger::GetUIBase(UITw tw) {
    engine::GameObject* panel = Live(tw);
    NewUIBase* base = panel ? panel->GetComponent<NewUIBase>() : nullptr;
    if (!base) engine::Debug::Log("不存在该页面");
    return base;
}

} // namespace prison
