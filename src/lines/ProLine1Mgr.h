// Line 1's manager: washing.
#pragma once

#include "lines/NormalPLMgr.h"

namespace prison {

// Runs the shared normal-line manager on lines::NormalLine(0) and publishes the live object as
// Instance before the base class wakes.
class ProLine1Mgr final : public NormalPLMgr {
public:
    static inline engine::Ref<ProLine1Mgr> Instance;

    ProLine1Mgr() : NormalPLMgr(lines::NormalLine(0)) {}
    ~ProLine1Mgr() override;

    void Awake() override {
        Instance = engine::Ref<ProLine1Mgr>(this);
        NormalPLMgr::Awake();
    }
    void OnDestroy() override {
        // Cleared only while it still points here, so a later manager's registration survives.
        if (Instance.get() == this) Instance = nullptr;
        NormalPLMgr::OnDestroy();
    }
};

} // namespace prison
