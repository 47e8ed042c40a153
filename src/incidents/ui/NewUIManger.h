// The incident mode's panel manager: one live panel per kind for the whole game scene.
#pragma once

#include <map>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "framework/singletons/ToolsDoSingle.h"
#include "incidents/ui/NewUIBase.h"
#include "incidents/ui/UITw.h"

namespace prison {

// Reached through ToolsDoSingle<NewUIManger>::Instance() (the persistent object "NewTool").
// Panels are recorded in UIObjDic when they are made; a destroyed panel reads as absent.
class NewUIManger : public ToolsDoSingle<NewUIManger> {
public:
    std::map<UITw, engine::Ref<engine::GameObject>> UIObjDic;

    // Forgets the panels of the previous scene.
    void Init();
    // The live panel of that kind, or nullptr with the log line "不存在该页面".
    NewUIBase* GetUIBase(UITw tw);
};

} // namespace prison
