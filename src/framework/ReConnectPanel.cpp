// Retry overlay of the network-time check.
#include "framework/ReConnectPanel.h"

#include "engine/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/ProjectTools.h"
#include "framework/TimeNetSev.h"

namespace prison {
namespace {

// Builds the retry overlay in code and runs its retry button. Create makes the node tree and hides
// it; BindChildren finds the parts again by the names given there, so the names must match in both
// places. Init connects the button to DoNetWork, which swaps the message for the busy image and
// starts the network-time check.
engine::GameObject* uiNode(const char* name, engine::GameObject* parent) {
    auto* node = engine::GameObject::Create(name, parent);
    node->AddComponent<engine::RectTransform>();
    return node;
}

// Expects a node made by uiNode, because the RectTransform is used without a null check.
void stretch(engine::GameObject* node) {
    auto* rect = node->GetComponent<engine::RectTransform>();
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    rect->sizeDelta = {0, 0};
}

engine::GameObject* child(engine::Transform* root, const char* name) {
    engine::Transform* t = ProjectTools::FindChildByName(root, name);
    return t ? t->gameObject() : nullptr;
}

}  // namespace

ReConnectPanel* ReConnectPanel::Create(engine::GameObject* parent) {
    auto* root = uiNode("ReConnectPanel", parent);
    stretch(root);
    root->AddComponent<engine::Image>()->alpha = 0.6f;

    auto* tipsNode = uiNode("tips", root);
    tipsNode->AddComponent<engine::Image>()->sprite = "tips_bg";
    auto* message = uiNode("tips_tt", tipsNode)->AddComponent<engine::Text>();
    message->setText("网络连接失败，请检查网络后重试");
    auto* retry = uiNode("retry_btn", tipsNode);
    retry->AddComponent<engine::Image>()->sprite = "btn_retry";
    retry->AddComponent<engine::Button>();
    uiNode("retry_tt", retry)->AddComponent<engine::Text>()->setText("重试");

    auto* busy = uiNode("loading_img", root);
    busy->AddComponent<engine::Image>()->sprite = "loading";
    busy->AddComponent<engine::UiAnimation>();

    // Added after the whole tree is built, so a lookup by name from the panel can find every
    // child.
    auto* panel = root->AddComponent<ReConnectPanel>();
    // The two children are hidden as well as the root, so activating the root alone shows neither
    // the message nor the busy image.
    tipsNode->SetActive(false);
    busy->SetActive(false);
    root->SetActive(false);
    return panel;
}

void ReConnectPanel::BindChildren() {
    engine::Transform* root = transform();
    if (!root) return;
    if (!tips) tips = child(root, "tips");
    if (!img) img = child(root, "loading_img");
    // The animation is taken from the img node, so img has to be resolved first; without it ani
    // stays unset.
    if (!ani)
        if (auto* node = img.get()) ani = node->GetComponent<engine::UiAnimation>();
    // The button sits under tips, so the search must reach below the root's direct children.
    if (!btn)
        if (auto* node = child(root, "retry_btn")) btn = node->GetComponent<engine::Button>();
}

void ReConnectPanel::Init() {
    BindChildren();
    engine::Button* button = btn.get();
    if (!button) {
        engine::Debug::LogError("ReConnectPanel: 没有重试按钮");
        return;
    }
    // A repeated Init on the same button stops here; a second listener would start two checks per
    // click.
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
    TimeNetSev::Instance()->StartNetTimeCheck();
}

}  // namespace prison
