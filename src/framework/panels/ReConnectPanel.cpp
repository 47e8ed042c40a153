// Retry overlay of the network-time check.
#include "framework/panels/ReConnectPanel.h"

#include <type_traits>

#include "engine/TemplateProperties.h"
#include "engine/Transform.h"
#include "framework/text/ProjectTools.h"
#include "framework/services/TimeNetSev.h"

namespace prison {
namespace {

// Fills the overlay's four references and carries out a retry. ReadTemplateProperties takes the
// references from node paths in the template data, while BindChildren looks up by child name only
// those still unset, so it never replaces one the template supplied. Init connects the button to
// DoNetWork, which switches from message to busy image and starts the time check.
engine::GameObject* child(engine::Transform* root, const char* name) {
    engine::Transform* t = ProjectTools::FindChildByName(root, name);
    return t ? t->gameObject() : nullptr;
}

// A template property naming a node by its path from the panel's root ("tips/retry_btn"), for
// the node itself or its component of type T; null clears.
template <class T>
void readRef(const nlohmann::json& props, const char* key, const engine::TemplateContext& ctx, engine::Ref<T>& out) {
    // A missing key leaves the field as it was. An explicit null empties it, and the next
    // BindChildren then tries the child name instead.
    auto it = props.find(key);
    if (it == props.end()) return;
    if (it->is_null()) {
        out.reset();
    } else if constexpr (std::is_same_v<T, engine::GameObject>) {
        out = engine::Ref<T>(ctx.Find(it->get<std::string>()));
    } else {
        // Resolves the path to the component itself, so btn holds the Button and not its node.
        out = engine::Ref<T>(ctx.FindComponent<T>(it->get<std::string>()));
    }
}

} // namespace

void ReConnectPanel::ReadTemplateProperties(ReConnectPanel& p, const nlohmann::json& props,
                                            const engine::TemplateContext& ctx) {
    readRef(props, "tips", ctx, p.tips);
    readRef(props, "img", ctx, p.img);
    readRef(props, "ani", ctx, p.ani);
    readRef(props, "btn", ctx, p.btn);
}

void ReConnectPanel::BindChildren() {
    engine::Transform* root = transform();
    if (!root) return;
    if (!tips) tips = child(root, "tips");
    if (!img) img = child(root, "loading_img");
    // Searches whichever node img refers to, so an img path set by the template also decides where
    // the animation is looked for.
    if (!ani)
        if (auto* node = img.get()) ani = node->GetComponent<engine::UiAnimation>();
    if (!btn)
        if (auto* node = child(root, "retry_btn")) btn = node->GetComponent<engine::Button>();
}

void ReConnectPanel::Init() {
    BindChildren();
    engine::Button* button = btn.get();
    // listeningOn_ stays untouched on this path, so a later Init can still connect a button once
    // one is found.
    if (!button) {
        engine::Debug::LogError("ReConnectPanel: 没有重试按钮");
        return;
    }
    if (listeningOn_ == button) return;
    button->AddListener([this] { DoNetWork(); });
    listeningOn_ = button;
}

void ReConnectPanel::DoNetWork() {
    if (auto* t = tips.get()) t->SetActive(false);
    if (auto* a = ani.get()) {
        if (a->isPlaying()) a->Stop();
        a->Play();
    }
    if (auto* i = img.get()) i->SetActive(true);
    // Runs even if the message, animation or image is missing; those only affect the display.
    TimeNetSev::Instance()->StartNetTimeCheck();
}

} // namespace prison
