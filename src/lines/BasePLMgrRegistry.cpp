// The line registry's questions about all lines together: the shared queue alarm and the count of working lines.
#include "framework/events/EventCenter.h"
#include "lines/BasePLMgr.h"
#include "lines/ProLine1Mgr.h"
#include "lines/ProLine2Mgr.h"
#include "lines/ProLine3Mgr.h"
#include "lines/ProLine4Mgr.h"
#include "lines/ProLine5Mgr.h"
#include "lines/ProLine6Mgr.h"
#include "lines/ProLine7Mgr.h"
#include "lines/SpecProLine1Mgr.h"
#include "lines/SpecProLine2Mgr.h"
#include "lines/SpecProLine3Mgr.h"
#include "lines/SpecProLine4Mgr.h"

namespace prison {

// Answers for all lines at once, with one shared alarm flag and counts taken afresh from the
// managers. The flag reduces repeated calls to one event per change: after a first increase,
// further ones send nothing until a decrease has lowered it.
void BasePLMgr::CheckPLWaitCount(bool increase) {
    if (increase) {
        if (WaitCountFlag) return;
        // Set before the event goes out, so a listener that calls back in finds the alarm already
        // up.
        WaitCountFlag = true;
        EventCenter::Send<EventDefine::ProLineWaitCountGT10>();
    } else {
        if (!WaitCountFlag) return;
        WaitCountFlag = false;
        EventCenter::Send<EventDefine::ProLineWaitCountEQ10>();
    }
}

int BasePLMgr::GetTotalCount() const {
    BasePLMgr* lines[] = {ProLine1Mgr::Instance.get(), ProLine2Mgr::Instance.get(), ProLine3Mgr::Instance.get(),
                          ProLine4Mgr::Instance.get(), ProLine5Mgr::Instance.get(), ProLine6Mgr::Instance.get(),
                          ProLine7Mgr::Instance.get()};
    int count = 0;
    // A manager without an instance is skipped. Lines are counted, not stations: lines with 3, 0
    // and 2 stations give 2.
    for (BasePLMgr* line : lines)
        if (line && line->GetWorkCount() > 0) ++count;
    return count;
}

int BasePLMgr::GetAllTotalCount() const {
    // The special managers derive from BaseSPLMgr, not BasePLMgr, so they need an array of their
    // own.
    BaseSPLMgr* special[] = {SpecProLine1Mgr::Instance.get(), SpecProLine2Mgr::Instance.get(),
                             SpecProLine3Mgr::Instance.get(), SpecProLine4Mgr::Instance.get()};
    int count = GetTotalCount();
    for (BaseSPLMgr* line : special)
        if (line && line->GetWorkCount() > 0) ++count;
    return count;
}

} // namespace prison
