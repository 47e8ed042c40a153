// Line 4's manager: the car workshop.
#pragma once

#include "lines/NormalPLMgr.h"

namespace prison {

// Drives the common line manager with lines::NormalLine(3) and offers the current object through
// Instance, registered before the base Awake runs.
class ProLine4Mgr final : public NormalPLMgr {
public:
    static inline engine::Ref<ProLine4Mgr> Instance;

    ProLine4Mgr() : NormalPLMgr(lines::NormalLine(3)) {}
    ~ProLine4Mgr() override;

    void Awake() override {
        Instance = engine::Ref<ProLine4Mgr>(this);
        NormalPLMgr::Awake();
    }
    void OnDestroy() override {
        // Only the registered object resets the pointer; a replaced one leaves it as it is.
        if (Instance.get() == this) Instance = nullptr;
        NormalPLMgr::OnDestroy();
    }
};

} // namespace prison
