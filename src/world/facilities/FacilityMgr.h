// The manager side of the facilities' shared pattern: places read afresh, a random search for a free one, arrival.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "framework/events/EventCenter.h"
#include "world/facilities/FacilityPlace.h"

namespace prison {

class Prisoner;

namespace detail {
// The free place the search takes (random order, first free), or -1. Reserves nothing.
int FindFreePlace(const std::vector<FacilityPlace*>& places);
// The place whose object owns the prisoner's arrival point, or -1.
int FindArrivalPlace(const std::vector<FacilityPlace*>& places, const Prisoner& p);
// Reserves places[i] and sends p to its work point.
void ReservePlace(FacilityPlace& place, Prisoner& p);
} // namespace detail

// Place is the place component (a FacilityPlace); Arrange and Arrive the facility's events.
// The places are the objects below the manager that carry Place, active ones, in hierarchy
// order, read at every count, reservation and arrival (again only when the subtree changed); `places()` is the manager's own
// field (seats, beds, vms) that keeps the last reading.
template <class Place, EventDefine Arrange, EventDefine Arrive>
class FacilityMgr : public engine::Component {
public:
    void Start() override {
        subscriptions_.Listen<Arrive>(this, &FacilityMgr::setWorkShow);
        subscriptions_.Listen<Arrange>(this, &FacilityMgr::ArrangeWork);
    }
    void OnDestroy() override { subscriptions_.Clear(); }

    // Reserves a free place found in random order and sends p to it; with every place
    // reserved nothing happens (the prisoner manager asks only when one is free).
    void ArrangeWork(Prisoner* p) {
        if (!p) return;
        std::vector<FacilityPlace*> all = read();
        const int i = detail::FindFreePlace(all);
        if (i >= 0) detail::ReservePlace(*all[i], *p);
    }
    // The first place whose object owns p's arrival point takes him (ShowImage).
    void setWorkShow(Prisoner* p) {
        if (!p) return;
        std::vector<FacilityPlace*> all = read();
        const int i = detail::FindArrivalPlace(all, *p);
        if (i >= 0) all[i]->ShowImage(p);
    }

protected:
    virtual std::vector<engine::Ref<Place>>& places() = 0;
    // Reads the places into the field; their number.
    int readPlaces() { return static_cast<int>(read().size()); }
    // Whether a place is not reserved (the prisoner manager's question before it asks).
    bool anyFree() {
        for (FacilityPlace* place : read())
            if (!place->isOrder) return true;
        return false;
    }

private:
    // The field is read again only when the subtree changed since the last reading.
    std::vector<FacilityPlace*> read() {
        std::vector<engine::Ref<Place>>& field = places();
        const uint64_t version = gameObject()->subtreeVersion();
        if (!placesRead_ || placesVersion_ != version) {
            placesRead_ = true;
            placesVersion_ = version;
            field.clear();
            for (Place* place : gameObject()->template GetComponentsInChildren<Place>()) field.emplace_back(place);
        }
        std::vector<FacilityPlace*> out;
        out.reserve(field.size());
        for (const auto& place : field) out.push_back(place.get());
        return out;
    }

    EventCenter::Subscriptions subscriptions_;
    uint64_t placesVersion_ = 0;
    bool placesRead_ = false;
};

} // namespace prison
