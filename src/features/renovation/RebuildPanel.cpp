// The renovation panel: pages and dots, the arrows and the page view, the mask fade and the relocation.
#include "features/renovation/RebuildPanel.h"

#include <nlohmann/json.hpp>

#include "ads/MyMetaVelm.h"
#include "data/economy/PLDataMgr.h"
#include "data/state/GameDataMgr.h"
#include "engine/Log.h"
#include "engine/Template.h"
#include "engine/TemplateProperties.h"
#include "engine/Transform.h"
#include "engine/anim/Animate.h"
#include "engine/ui/Binder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "features/renovation/RebuildItemGrid.h"
#include "framework/services/AudioMgr.h"
#include "framework/storage/GameGamePlayerPrefsKey.h"
#include "framework/storage/GamePlayerPrefs.h"
#include "ui/controls/PageView.h"
#include "ui/panels/PanelParts.h"

namespace prison {

// Builds the renovation pages, moves between them and carries out the renovation the player paid
// for. Awake binds the widgets and listeners; then Start or Init builds the pages, whichever comes
// first, with isInit blocking a second build. The arrows only ask the page view to move, and the
// view's callback updates curIndex and the arrows in return. OnJz and OnJzAdsEnd both go through
// Relocate, which applies the upgrade to GameDataMgr and then destroys the panel, so the saves in
// OnDestroy run after the upgrade.
void RebuildPanel::ReadTemplateProperties(RebuildPanel& p, const nlohmann::json& props,
                                          const engine::TemplateContext&) {
    engine::ReadTemplate(props, "rebuildItemGrid", p.rebuildItemGrid);
    engine::ReadTemplate(props, "tr_dot", p.tr_dot);
}

void RebuildPanel::Awake() {
    engine::Ref<engine::Button> close, left, right;
    engine::Binder bind(this, "UI/RebuildPanel");
    bind.Required("pageView", "ScrollView", pageView)
        .Required("scorllContent", "Content", scorllContent)
        .Required("toggleList", "toggleList", toggleList)
        .Required("go_LeftButton", "go_LeftButton", go_LeftButton)
        .Required("go_RightButton", "go_RightButton", go_RightButton)
        .Required("left", "go_LeftButton", left)
        .Required("right", "go_RightButton", right)
        .Required("btn_close", "btn_close", close)
        .Required("mask", "mask", mask)
        .Optional("txt_title", "txt_title", txt_title)
        .Optional("txt_ins", "txt_ins", txt_ins);
    // The listeners below hold this reference instead of a bare pointer, and get() is tested on
    // each call because a click or page event can come after the panel has gone.
    const engine::Ref<RebuildPanel> self(this);
    const std::pair<engine::Ref<engine::Button>*, void (RebuildPanel::*)()> buttons[] = {
        {&close, &RebuildPanel::OnCloseButtonClicked},
        {&left, &RebuildPanel::OnLeftArrowButtonClicked},
        {&right, &RebuildPanel::OnRightArrowButtonClicked}};
    // The init-capture copies action into the lambda, since capturing a structured binding
    // directly is not allowed before C++20.
    for (const auto& [button, action] : buttons)
        if (engine::Button* b = button->get())
            b->AddListener([self, action = action] {
                if (RebuildPanel* p = self.get()) (p->*action)();
            });
    if (PageView* view = pageView.get()) {
        view->OnPageInited = [self] {
            RebuildPanel* p = self.get();
            PageView* v = p ? p->pageView.get() : nullptr;
            // The size is made an int before the subtraction, so an empty list gives -2 instead of
            // wrapping to a huge number. With one position per page, level 2 has five pages and
            // opens page 3, the next renovation.
            if (v) v->pageTo(static_cast<int>(v->posList.size()) - 2);
        };
        view->OnPageChanged = [self](int page) {
            if (RebuildPanel* p = self.get()) {
                // After Build, curIndex changes only here, so a swipe and an arrow press update it
                // in the same way.
                p->curIndex = page;
                p->RefreshArrows();
            }
        };
    }
}

void RebuildPanel::Start() {
    // If Init has already built the pages, this returns before the banner is shown.
    if (isInit) return;
    panels::ShowBanner();
    Build();
}

void RebuildPanel::Init() {
    if (isInit) return;
    Build();
}

void RebuildPanel::OnDestroy() {
    // The relocation destroys the panel too: the banner must not stay up through the reload.
    MyMetaVelm::Get().CloseBannerADS();
    if (PageView* view = pageView.get()) {
        // The view must not call back into a panel that is being destroyed.
        view->OnPageInited = nullptr;
        view->OnPageChanged = nullptr;
    }
    panels::CloseTaskHand();
    if (PLDataMgr* lines = PLDataMgr::Instance.get()) lines->SavePldataFile();
    if (GameDataMgr* data = GameDataMgr::Instance.get()) data->SaveGamedataFile();
}

void RebuildPanel::Build() {
    // Set before the pages are made, so whichever of Start and Init comes second does nothing.
    isInit = true;
    const GameDataMgr* data = GameDataMgr::Instance.get();
    const int level = data ? data->GetJailConstructLv() : 0;
    // The pages run two past the current level: level 0 gives pages 0 to 2, level 2 gives pages 0
    // to 4. A level outside the accepted range leaves count at 0 and no page is built.
    if (level >= 0 && level < GameDataMgr::kMaxJailConstructLv)
        count = level + 3;
    else if (level == GameDataMgr::kMaxJailConstructLv)
        count = 7;
    for (int i = 0; i < count; ++i) {
        // Page 0 creates no dot here, so five pages add four dots.
        if (i > 0 && tr_dot && toggleList) tr_dot->Instantiate(toggleList.get());
        engine::GameObject* content = scorllContent.get();
        engine::GameObject* go = rebuildItemGrid && content ? rebuildItemGrid->Instantiate(content) : nullptr;
        if (!go) {
            engine::Debug::LogError("RebuildPanel: no page template");
            break;
        }
        go->transform()->setLocalScale(engine::Vector3{1, 1, 1});
        go->transform()->setLocalPosition(engine::Vector3{});
        // The page needs its index to compare with the renovation level, and this panel to call
        // one of the two endings after paying.
        if (auto* page = go->GetComponent<RebuildItemGrid>()) page->InitItem(i, this);
    }
    // A starting value for the arrows, replaced as soon as the view reports a page.
    curIndex = level;
    RefreshArrows();
}

void RebuildPanel::RefreshArrows() {
    if (engine::GameObject* l = go_LeftButton.get()) l->SetActive(curIndex > 0);
    // Pages count from 0, so with five of them the right arrow disappears at index 4.
    if (engine::GameObject* r = go_RightButton.get()) r->SetActive(curIndex < count - 1);
}

void RebuildPanel::OnLeftArrowButtonClicked() {
    AudioMgr::getInstance()->PlaySound("btnClicked");
    // The target is not clamped here: RefreshArrows hides the arrow at either end.
    if (PageView* view = pageView.get()) view->pageTo(curIndex - 1);
}

void RebuildPanel::OnRightArrowButtonClicked() {
    AudioMgr::getInstance()->PlaySound("btnClicked");
    if (PageView* view = pageView.get()) view->pageTo(curIndex + 1);
}

void RebuildPanel::OnCloseButtonClicked() {
    MyMetaVelm::Get().CloseBannerADS();
    AudioMgr::getInstance()->PlaySound("btnClicked");
    engine::GameObject::Destroy(gameObject());
}

void RebuildPanel::Relocate(bool keepLines) {
    // Stored before the fade begins, so it does not depend on the fade finishing.
    GamePlayerPrefs::SetInt(GameGamePlayerPrefsKey::HasShowGuideRenovate, 1);
    engine::GameObject* m = mask.get();
    engine::Image* image = m ? m->GetComponent<engine::Image>() : nullptr;
    auto relocate = [self = engine::Ref<RebuildPanel>(this), keepLines] {
        RebuildPanel* p = self.get();
        if (!p) return;
        // The upgrade comes before Destroy, because destroying the panel triggers the saves.
        if (GameDataMgr* data = GameDataMgr::Instance.get()) {
            if (keepLines)
                data->JailConstructUpgradeOnAdsEnd();
            else
                data->JailConstructUpgrade();
        }
        engine::GameObject::Destroy(p->gameObject());
    };
    // Without a mask image there is no fade to wait for, so the relocation runs at once.
    if (!image) {
        relocate();
        return;
    }
    m->SetActive(true);
    engine::Animate::Fade(image, kMaskAlpha, kMaskSeconds).OnComplete(relocate);
}

void RebuildPanel::OnJz() { Relocate(false); }
void RebuildPanel::OnJzAdsEnd() { Relocate(true); }

} // namespace prison
