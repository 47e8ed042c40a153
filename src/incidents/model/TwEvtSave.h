// The saved form of one pending incident.
#pragma once

#include <cstdint>

#include "framework/storage/JsonRecord.h"

namespace prison {

struct TwEvtSave {
    int evtId = 0;           // incident type 1..8
    int curTimeId = 0;       // id of its countdown in this process
    int64_t lefttime = 0;    // milliseconds left when last saved; 0 until then
    int64_t curDataTime = 0; // game-clock second at which the countdown would run out
    int TranformId = 0;      // the incident point's id
    int atk = 0;             // power required when it started

    TwEvtSave() = default;
    TwEvtSave(int evtId_, int curTimeId_, int64_t lefttime_, int trId, int atk_)
        : evtId(evtId_), curTimeId(curTimeId_), lefttime(lefttime_), TranformId(trId), atk(atk_) {}

    // curDataTime = game clock + lefttime x 0.001 (single precision, truncated to seconds).
    void SetTime();

    bool operator==(const TwEvtSave&) const = default;

    PRISON_JSON_FIELDS(evtId, curTimeId, lefttime, curDataTime, TranformId, atk)
};

} // namespace prison
