// Line 7's manager: biology.
#pragma once

#include "lines/NormalPLMgr.h"

namespace prison {

// Ties the shared manager to lines::NormalLine(6) and holds the static Instance from waking until
// destruction.
class ProLine7Mgr final : public NormalPLMgr {
public:
    static inline engine::Ref<ProLine7Mgr> Instance;

    ProLine7Mgr() : NormalPLMgr(lines::NormalLine(6)) {}
    ~ProLine7Mgr() override;

    void Awake() override {
        Instance = engine::Ref<ProLine7Mgr>(this);
        NormalPLMgr::Awake();
    }
    void OnDestroy() override {
        // Checks ownership first, because a second manager's Awake overwrites Instance without
        // asking the first.
        if (Instance.get() == this) Instance = nullptr;
        NormalPLMgr::OnDestroy();
    }
};

} // namespace prison
