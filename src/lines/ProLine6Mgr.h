// Line 6's manager: arms.
#pragma once

#include "lines/NormalPLMgr.h"

namespace prison {

// Passes lines::NormalLine(5) to the base manager, which does the line's work, and registers
// itself in Instance first.
class ProLine6Mgr final : public NormalPLMgr {
public:
    static inline engine::Ref<ProLine6Mgr> Instance;

    ProLine6Mgr() : NormalPLMgr(lines::NormalLine(5)) {}
    ~ProLine6Mgr() override;

    void Awake() override {
        Instance = engine::Ref<ProLine6Mgr>(this);
        NormalPLMgr::Awake();
    }
    void OnDestroy() override {
        // Skipped when another object has taken over Instance, so that one stays reachable.
        if (Instance.get() == this) Instance = nullptr;
        NormalPLMgr::OnDestroy();
    }
};

} // namespace prison
