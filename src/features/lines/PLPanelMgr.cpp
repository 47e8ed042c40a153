// The line panels' cache: opening, pre-creating the neighbours, dropping dead panels, closing them all.
#include "features/lines/PLPanelMgr.h"

#include <string>
#include <vector>

#include "data/economy/PLDataMgr.h"
#include "data/tables/ProductLineConfig.h"
#include "engine/Log.h"
#include "features/lines/PLineBasePanel.h"
#include "ui/UIManager.h"

namespace prison {
namespace {

// Keeps one panel object per line number, so that a neighbouring line's panel is ready before it
// is asked for. CreatePLPanel shows a line and then has hidden panels made for the built lines on
// either side; both paths go through open, which fills the cache. A panel counts as dead as soon
// as its destruction is pending, and Find clears such entries before looking up.
bool Dead(const engine::Ref<engine::GameObject>& panel) {
    const engine::GameObject* go = panel.get();
    return !go || go->isDestroyPending();
}

} // namespace

bool PLPanelMgr::IsBuilt(int lineNo) {
    const PLDataMgr* lines = PLDataMgr::Instance.get();
    return lines && lineNo >= 0 && lineNo <= PLDataMgr::maxLineNo && lines->IsProductLineAlreadyBuild(lineNo);
}

void PLPanelMgr::dropDead() {
    for (auto it = plPanelDic.begin(); it != plPanelDic.end();)
        it = Dead(it->second) ? plPanelDic.erase(it) : std::next(it);
}

PLineBasePanel* PLPanelMgr::Find(int lineNo) {
    dropDead();
    const auto it = plPanelDic.find(lineNo);
    return it == plPanelDic.end() ? nullptr : it->second->GetComponent<PLineBasePanel>();
}

// This replaces whatever the cache holds for the line without destroying it, so callers check the
// cache beforehand.
PLineBasePanel* PLPanelMgr::open(int lineNo, bool bcurshow) {
    UIManager* ui = UIManager::Instance.get();
    if (!ui) return nullptr;
    const bool special = ProductLineConfig::IsSpecialLine(lineNo);
    engine::GameObject* go = ui->ShowPanelSync(special ? "PLinePanelSE" : "PLinePanel", E_UI_Layer::Mid, false);
    PLineBasePanel* panel = go ? go->GetComponent<PLineBasePanel>() : nullptr;
    if (!panel) {
        if (go) {
            engine::Debug::LogError("PLPanelMgr: the line panel template has no line panel");
            engine::GameObject::Destroy(go);
        }
        return nullptr;
    }
    // Stored before InitPanel, so a lookup made during the setup already finds the panel. Special
    // lines get false for bcurshow whatever the caller passed.
    plPanelDic[lineNo] = engine::Ref<engine::GameObject>(go);
    panel->InitPanel(lineNo, bcurshow && !special);
    return panel;
}

// Null does not always mean failure: a cached panel is switched on again and null is returned for
// it as well. Only a newly made panel is returned.
engine::GameObject* PLPanelMgr::CreatePLPanel(int lineNo) {
    if (lineNo < 0 || lineNo > PLDataMgr::maxLineNo) {
        engine::Debug::LogWarning("PLPanelMgr: no line " + std::to_string(lineNo));
        return nullptr;
    }
    if (PLineBasePanel* cached = Find(lineNo)) {
        engine::Debug::Log("异常 , plPanelDic已包含面板ID" + std::to_string(lineNo));
        cached->gameObject()->SetActive(true);
        return nullptr;
    }
    PLineBasePanel* panel = open(lineNo, true);
    if (!panel) return nullptr;
    // Held as a Ref while the neighbours are made, so a panel lost in the meantime comes back as
    // null and not as a dangling pointer.
    engine::Ref<engine::GameObject> shown(panel->gameObject());
    PreCreateIfBuilt(lineNo - 1);
    PreCreateIfBuilt(lineNo + 1);
    return shown.get();
}

void PLPanelMgr::PreCreatePanel(int lineNo) {
    if (PLineBasePanel* panel = open(lineNo, false)) panel->gameObject()->SetActive(false);
}

void PLPanelMgr::PreCreateIfBuilt(int lineNo) {
    if (IsBuilt(lineNo) && !IsCached(lineNo)) PreCreatePanel(lineNo);
}

void PLPanelMgr::DestroyAll() {
    // Taken out first: each panel's destruction reaches the cache again.
    std::vector<engine::Ref<engine::GameObject>> panels;
    for (auto& [line, panel] : plPanelDic) panels.push_back(panel);
    plPanelDic.clear();
    for (auto& panel : panels)
        if (engine::GameObject* go = panel.get()) engine::GameObject::Destroy(go);
}

// The entry goes only if it still refers to this panel or is dead, so a late call from an old
// panel cannot remove its live successor on the same line.
void PLPanelMgr::Forget(int lineNo, const engine::GameObject* panel) {
    const auto it = plPanelDic.find(lineNo);
    if (it != plPanelDic.end() && (it->second.raw() == panel || Dead(it->second))) plPanelDic.erase(it);
}

} // namespace prison
