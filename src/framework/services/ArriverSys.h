// The move-order service: walks objects to their targets on every physics step and calls back on arrival.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Transform.h"
#include "framework/services/Mover.h"
#include "framework/singletons/ToolsDoSingle.h"

namespace prison {

// Lives on the persistent "NewTool" and so outlives the scene objects it moves: an order whose
// object (or its agent) or followed node has gone is dropped with one log line and never
// completes. Each object has at most one order; a new order replaces the old one, whose
// completion is then never called.
class ArriverSys : public ToolsDoSingle<ArriverSys> {
public:
    void Init() {}

    std::shared_ptr<Mover> AddMover(engine::GameObject* obj, engine::Transform* target,
                                    std::function<void()> onCompelete, float speed, float minDis);
    std::shared_ptr<Mover> AddMover(engine::GameObject* obj, engine::Vector3 tarPos, std::function<void()> onCompelete,
                                    float speed, float minDis);
    // Removes the object's order, if any, without calling its completion.
    void DeleMover(engine::GameObject* obj);
    // Removes that order, if it is registered, without calling its completion.
    void DeleMover(const Mover* mover);

    // Advances every order once, in the order they were added (orders added meanwhile too).
    void FixedUpdate() override;

    // Live orders in registration order (the list without the orders removed during a walk).
    std::vector<std::shared_ptr<Mover>> moverLst;
    std::map<uint64_t, std::shared_ptr<Mover>> obj2MoverDic; // by the walking object's instance id

private:
    std::shared_ptr<Mover> registerMover(std::shared_ptr<Mover> mover, uint64_t objId);
    void dropFromMap(const Mover* mover);
    void compact();

    std::mutex lstLock_;
    std::mutex dicLock_;
    int walking_ = 0;
};

} // namespace prison
