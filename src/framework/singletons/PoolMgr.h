// Object pools of the game scene, keyed by resource path: idle instances are parked under "Pool" and reused first in,
// first out.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Template.h"

namespace prison {

// Lives with the game scene: its pools and the parked instances go with it. Every instance a
// pool makes is named exactly its pool name (the template's resource path). A reused instance
// is the very object that was returned, in the state it was returned in, only activated and
// re-parented: its Awake and Start ran once, when it was made, and its listeners stayed
// registered while it was parked. The code that takes it resets what it uses.
class PoolMgr : public engine::Component {
public:
    static inline engine::Ref<PoolMgr> Instance;
    static PoolMgr* getInstance() { return Instance.get(); }

    void Awake() override;

    // An active instance of the pool, put under parent (the top of the scene when none) keeping
    // its world position; OnSpawn goes to every RecyclableObject on it. A new instance is made
    // from tpl or, when none is given, from the template at the pool name; if that is missing
    // the result is none and the pool stays as it was. With time > 0 the instance goes back to
    // the pool after that many seconds of real time, unless it was returned (and perhaps handed
    // out again) before then.
    engine::GameObject* Spawn(std::string_view poolName, std::shared_ptr<const engine::Template> tpl = nullptr,
                              engine::GameObject* parent = nullptr, float time = 0.0f);
    engine::GameObject* Spawn(std::string_view poolName, engine::GameObject* parent, float time = 0.0f) {
        return Spawn(poolName, nullptr, parent, time);
    }
    // Parks an instance: inactive, under "Pool", at the back of the pool's queue; OnUnspawn
    // goes to its RecyclableObject components. Ignored with a log line for a pool that was
    // never spawned, for an instance that is already parked and for none.
    void Unspawn(std::string_view poolName, engine::GameObject* instance);

    // Makes size idle instances of the pool.
    void InitPool(const std::string& poolName, int size);
    // Destroys the pool's idle instances and forgets the pool.
    void ClearPool(const std::string& poolName);
    // Idle instances in the pool; 0 when there is no such pool.
    int GetPoolSize(std::string_view poolName) const;

    std::map<std::string, std::deque<engine::Ref<engine::GameObject>>, std::less<>> poolsDict;
    engine::Ref<engine::GameObject> poolObj;
    std::vector<int> list;

private:
    static void sendSpawn(engine::GameObject* g);
    static void sendUnspawn(engine::GameObject* g);
    void scheduleReturn(std::string_view poolName, engine::GameObject* g, float time);

    std::unordered_set<uint64_t> parked_;                // instance ids now in a queue
    std::unordered_map<uint64_t, uint64_t> spawnSerial_; // instance id -> count of its spawns
};

} // namespace prison
