// The renovation panel "UI/RebuildPanel": one page per renovation level in a paged view, and the two endings.
#pragma once

#include <memory>

#include <nlohmann/json_fwd.hpp>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace engine {
class Template;
class Text;
class TemplateContext;
} // namespace engine

namespace prison {

class PageView;

// On the root of "UI/RebuildPanel" (tag "renovatePanel", Mid layer). Widgets by child name:
// "ScrollView" (its PageView) with "Content" (the pages), "toggleList" (the dots), the arrows
// "go_LeftButton" and "go_RightButton", "btn_close", "txt_title", "txt_ins" and "mask" (an image
// faded in before the relocation). Template properties: "rebuildItemGrid" (the page template,
// "UI/RebuildItemGrid") and "tr_dot" (the dot template).
//
// The pages are built once (`isInit`): when the panel starts (with the banner), or at once by
// Init (the renovation task's go-to). Whenever the panel is destroyed it hides the banner, hides
// the task pointer and writes both save files.
class RebuildPanel : public engine::Component {
public:
    static void ReadTemplateProperties(RebuildPanel& p, const nlohmann::json& props,
                                       const engine::TemplateContext& ctx);

    static constexpr float kMaskAlpha = 0.5f, kMaskSeconds = 0.7f;

    std::shared_ptr<const engine::Template> rebuildItemGrid, tr_dot;
    engine::Ref<engine::GameObject> toggleList, scorllContent, go_LeftButton, go_RightButton, mask;
    engine::Ref<PageView> pageView;
    engine::Ref<engine::Text> txt_title, txt_ins;
    int count = 0;
    int curIndex = 0;
    bool isInit = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void Init();
    // The two endings, after the page has paid: the mask fades in, then the relocation runs and
    // the panel goes. OnJz starts over; OnJzAdsEnd keeps the lines.
    void OnJz();
    void OnJzAdsEnd();
    void OnCloseButtonClicked();
    void OnLeftArrowButtonClicked();
    void OnRightArrowButtonClicked();

private:
    void Build();
    void RefreshArrows();
    void Relocate(bool keepLines);
};

} // namespace prison
