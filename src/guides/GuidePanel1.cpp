// The tutorial's opening step.
#include "guides/GuidePanel1.h"

#include "data/state/GameDataLinks.h"
#include "data/state/GameDataMgr.h"
#include "engine/GameObject.h"
#include "engine/TemplateProperties.h"
#include "ui/UIManager.h"

namespace prison {

void GuidePanel1::Start() {
    if (GameDataMgr* mgr = GameDataMgr::Instance.get()) mgr->bInGuideUIStage = true;
    GameDataLinks::SetUserGuideComplete(0);
    if (UIManager* ui = UIManager::Instance.get()) {
        if (engine::GameObject* bot = ui->canvas(E_UI_Layer::Bot)) bot->SetActive(false);
        if (engine::GameObject* top = ui->canvas(E_UI_Layer::Top)) top->SetActive(false);
    }
}

} // namespace prison
