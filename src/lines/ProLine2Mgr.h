// Line 2's manager: woodwork.
#pragma once

#include "lines/NormalPLMgr.h"

namespace prison {

// Binds the common normal-line behaviour to lines::NormalLine(1); Instance is set at the start of
// Awake, ahead of the base class's own set-up.
class ProLine2Mgr final : public NormalPLMgr {
public:
    static inline engine::Ref<ProLine2Mgr> Instance;

    ProLine2Mgr() : NormalPLMgr(lines::NormalLine(1)) {}
    ~ProLine2Mgr() override;

    void Awake() override {
        Instance = engine::Ref<ProLine2Mgr>(this);
        NormalPLMgr::Awake();
    }
    void OnDestroy() override {
        // If another manager has registered since, its pointer is left alone.
        if (Instance.get() == this) Instance = nullptr;
        NormalPLMgr::OnDestroy();
    }
};

} // namespace prison
