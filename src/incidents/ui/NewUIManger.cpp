// The incident mode's panel manager.
#include "incidents/ui/NewUIManger.h"

#include "engine/Log.h"

namespace prison {

void NewUIBase::Init() { UIMgr = engine::Ref<NewUIManger>(NewUIManger::Instance()); }

void NewUIManger::Init() { UIObjDic.clear(); }

NewUIBase* NewUIManger::GetUIBase(UITw tw) {
    const auto it = UIObjDic.find(tw);
    engine::GameObject* panel = it == UIObjDic.end() ? nullptr : it->second.get();
    NewUIBase* base = panel ? panel->GetComponent<NewUIBase>() : nullptr;
    if (!base) engine::Debug::Log("不存在该页面");
    return base;
}

} // namespace prison
