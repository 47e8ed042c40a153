// Special line 1's manager: the bathhouse.
#pragma once

#include "lines/SpecProLineMgr.h"

namespace prison {

// Runs the shared batch-line manager on the first special-line row and registers itself in
// Instance before the base class wakes.
class SpecProLine1Mgr final : public SpecProLineMgr {
public:
    static inline engine::Ref<SpecProLine1Mgr> Instance;

    SpecProLine1Mgr() : SpecProLineMgr(lines::SpecialLine(1 - 1)) {}
    ~SpecProLine1Mgr() override;

    // Another name for the base's SPLRoom, not a second room: setting either changes both.
    engine::Ref<engine::GameObject>& SPLRoom1 = SPLRoom;

    void Awake() override {
        Instance = engine::Ref<SpecProLine1Mgr>(this);
        SpecProLineMgr::Awake();
    }
    void OnDestroy() override {
        if (Instance.get() == this) Instance = nullptr;
        SpecProLineMgr::OnDestroy();
    }
};

} // namespace prison
