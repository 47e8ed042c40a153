// Line 8's manager: the unfinished eighth line, never built (its number 11 is outside the economy).
#pragma once

#include "lines/NormalPLMgr.h"

namespace prison {

class ProLine8Mgr final : public NormalPLMgr {
public:
    static inline engine::Ref<ProLine8Mgr> Instance;

    ProLine8Mgr() : NormalPLMgr(lines::NormalLine(7)) {}
    ~ProLine8Mgr() override;

    void Awake() override {
        Instance = engine::Ref<ProLine8Mgr>(this);
        NormalPLMgr::Awake();
    }
    void OnDestroy() override {
        if (Instance.get() == this) Instance = nullptr;
        NormalPLMgr::OnDestroy();
    }
};

} // namespace prison
