// The incident mode's panel manager: one live panel per kind for the whole game scene.
#pragma once

#include <any>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "framework/singletons/ToolsDoSingle.h"
#include "incidents/ui/NewUIBase.h"
#include "incidents/ui/UITw.h"

namespace prison {

// Reached through ToolsDoSingle<NewUIManger>::Instance() (the persistent object "NewTool").
// Panels are templates "Prefabs/MoveUI/<name>", recorded in UIObjDic by weak handle when they
// are made: a panel destroyed by anyone (a cleared "mid", the scene going) reads as absent and
// the next ShowUI or AdcPanel makes it anew. Shown panels are children of the scene's "mid",
// hidden ones of "Recover". A kind whose template is missing logs its path and shows nothing.
class NewUIManger : public ToolsDoSingle<NewUIManger> {
public:
    engine::Ref<engine::GameObject> canvas, mid, recover, moveUI;
    std::map<UITw, engine::Ref<engine::GameObject>> UIObjDic;
    engine::Ref<engine::GameObject> guideJail; // the incident tutorial overlay, apart from UIObjDic

    // Finds "Canvas" and its descendants "mid", "Recover" and "MoveUI"; forgets the panels of
    // the previous scene.
    void Init();
    // "Prefabs/MoveUI/" + the kind's template name; "" for a kind without one.
    static std::string GetPath(UITw tw);
    // Shows the kind's panel under "mid" (made first when absent: Init, OnStart), then SetInfo
    // with args and Show, and activates it.
    void ShowUI(UITw tw, const std::vector<std::any>& args = {});
    // Makes the panel (Init, OnStart) when absent, parks it hidden under "Recover", then hands
    // its object to the action.
    void AdcPanel(UITw tw, const std::function<void(engine::GameObject*)>& action = {});
    // Hide, then parked under "Recover" (isDestroy false) or forgotten and destroyed; a kind
    // never opened logs "此页面没有开启过".
    void CloseUI(UITw tw, bool isDestroy = false);
    // Moves the tutorial overlay under "mid", active and drawn over the panels.
    void LoadGui();
    // The live panel of that kind, or nullptr with the log line "不存在该页面".
    NewUIBase* GetUIBase(UITw tw);
    // The live panel object of that kind, nullptr when there is none (no log).
    engine::GameObject* Live(UITw tw) const;

private:
    engine::GameObject* make(UITw tw);
};

} // namespace prison
