// Line 3's manager: sewing.
#pragma once

#include "lines/NormalPLMgr.h"

namespace prison {

// Supplies lines::NormalLine(2) to the shared manager and keeps Instance pointing at the object
// that woke last.
class ProLine3Mgr final : public NormalPLMgr {
public:
    static inline engine::Ref<ProLine3Mgr> Instance;

    ProLine3Mgr() : NormalPLMgr(lines::NormalLine(2)) {}
    ~ProLine3Mgr() override;

    void Awake() override {
        Instance = engine::Ref<ProLine3Mgr>(this);
        NormalPLMgr::Awake();
    }
    void OnDestroy() override {
        // The comparison keeps an older manager's teardown from wiping a newer one's registration.
        if (Instance.get() == this) Instance = nullptr;
        NormalPLMgr::OnDestroy();
    }
};

} // namespace prison
