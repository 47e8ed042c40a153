// The scene's registry of incident points: which points can host each incident type, and their map markers.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/Transform.h"
#include "incidents/model/TwScenenDoSingle.h"

namespace prison {

class EvtContr;

// The points able to host incident type evtId (a point may be listed under several types).
struct NewEvtAniContr {
    int evtId = 0;
    std::vector<engine::Ref<engine::Transform>> contrs;
};

// On the scene object "NewEventPoint", whose descendants are the points "NewEvtAni_<id>". Template
// type "NewEventPoint", property "EvtAnis": [{"evtId": 1, "contrs": ["NewEvtAni_10", ...]}, ...]
// (point names, looked up among the object's descendants at creation).
class NewEventPoint : public TwScenenDoSingle<NewEventPoint> {
public:
    static constexpr const char* kTypeName = "NewEventPoint";

    std::vector<NewEvtAniContr> EvtAnis;
    std::map<int, NewEvtAniContr> evtPointDic;
    // The markers made by the last Init, one per listing.
    std::vector<engine::Ref<engine::GameObject>> markers;

    // Names of the scene property, resolved in Awake.
    struct Listing {
        int evtId = 0;
        std::vector<std::string> contrs;
    };
    std::vector<Listing> evtAniNames;

    void Awake() override;
    // Rebuilds evtPointDic from EvtAnis and gives every listed point a marker; markers of an
    // earlier Init are destroyed first, so a second registration replaces them.
    void Init();
    // The listing of incident type evtid; nullptr when the type has none.
    const NewEvtAniContr* GetEvtContr(int evtid) const;
    // The EvtContr of the descendant "NewEvtAni_<id>" (depth-first), or nullptr.
    EvtContr* GetEvtContrById(int id) const;
};

} // namespace prison
