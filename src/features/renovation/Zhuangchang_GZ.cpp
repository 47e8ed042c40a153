// The transition effect's animation by UI language.
#include "features/renovation/Zhuangchang_GZ.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/presentation/SkeletonGraphic.h"
#include "ui/UIManager.h"

namespace prison {

// Picks one of two animations by the UI language and plays it once, without looping, when the
// effect starts.
void Zhuangchang_GZ::Start() {
    // An sg that is already set is kept; the search is only a fallback.
    if (!sg)
        sg = engine::Ref<engine::SkeletonGraphic>(gameObject()->GetComponentInChildren<engine::SkeletonGraphic>(true));
    const UIManager* ui = UIManager::Instance.get();
    // With no UIManager the language counts as Chinese, so "add" plays.
    const int language = ui ? ui->language : static_cast<int>(E_LANGUAGE_UDEFINE::CHINESE);
    aniName = language == static_cast<int>(E_LANGUAGE_UDEFINE::CHINESE) ? "add" : "add2";
    if (engine::SkeletonGraphic* g = sg.get())
        g->AnimationState().SetAnimation(0, aniName, false);
    else
        engine::Debug::LogWarning("Zhuangchang_GZ: no skeletal animation to play");
}

} // namespace prison
