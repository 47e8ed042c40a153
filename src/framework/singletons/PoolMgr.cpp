// Spawning from and returning to the object pools.
#include "framework/singletons/PoolMgr.h"

#include <typeinfo>
#include <unordered_map>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Routine.h"
#include "framework/singletons/MonoMgr.h"
#include "framework/singletons/RecyclableObject.h"

namespace prison {
namespace {

engine::Routine returnLater(engine::Ref<PoolMgr> pool, std::string poolName, engine::Ref<engine::GameObject> object,
                            uint64_t serial, float seconds,
                            std::function<bool(PoolMgr*, engine::GameObject*, uint64_t)> stillOwned) {
    co_yield engine::Wait::Realtime(seconds);
    PoolMgr* p = pool.get();
    engine::GameObject* g = object.get();
    // The pool and the instance die with the scene; an instance given back meanwhile is not ours.
    if (!p || !g || g->isDestroyPending() || !stillOwned(p, g, serial)) co_return;
    p->Unspawn(poolName, g);
}

// The component as a RecyclableObject, or none. Whether a class is one is the class's own answer: the
// type system is asked once a class (keyed by its type_info's address; a class met under two addresses
// is asked twice), not for every component of every spawn. RecyclableObject has Component as its only
// base, so a component that is one is one at its own address.
RecyclableObject* recyclable(engine::Component* c) {
    if (!c) return nullptr;
    static std::unordered_map<const std::type_info*, bool> known;
    auto [it, fresh] = known.try_emplace(&typeid(*c), false);
    if (fresh) it->second = dynamic_cast<RecyclableObject*>(c) != nullptr;
    return it->second ? static_cast<RecyclableObject*>(c) : nullptr;
}

} // namespace

void PoolMgr::Awake() { Instance = engine::Ref<PoolMgr>(this); }

void PoolMgr::sendSpawn(engine::GameObject* g) {
    // By index: a handler may add components (those are not told).
    const auto& comps = g->components();
    for (size_t i = 0, n = comps.size(); i < n && i < comps.size(); ++i)
        if (auto* r = recyclable(comps[i].get()); r && !r->isDestroyPending()) r->OnSpawn();
}

void PoolMgr::sendUnspawn(engine::GameObject* g) {
    const auto& comps = g->components();
    for (size_t i = 0, n = comps.size(); i < n && i < comps.size(); ++i)
        if (auto* r = recyclable(comps[i].get()); r && !r->isDestroyPending()) r->OnUnspawn();
}

engine::GameObject* PoolMgr::Spawn(std::string_view poolName, std::shared_ptr<const engine::Template> tpl,
                                   engine::GameObject* parent, float time) {
    engine::GameObject* g = nullptr;
    auto it = poolsDict.find(poolName);
    if (it != poolsDict.end()) {
        auto& queue = it->second;
        while (!g && !queue.empty()) {
            engine::GameObject* head = queue.front().get();
            queue.pop_front();
            if (!head || head->isDestroyPending()) {
                engine::Debug::LogWarning(std::string("对象池 ").append(poolName) + ": 闲置对象已被销毁，跳过");
                continue;
            }
            parked_.erase(head->instanceId());
            g = head;
        }
    }
    if (!g) {
        if (!tpl) tpl = engine::Resources::LoadTemplate(poolName); // logs a missing path
        if (!tpl) return nullptr;
        g = tpl->Instantiate();
        g->setName(std::string(poolName));
        if (it == poolsDict.end())
            poolsDict.emplace(std::string(poolName), std::deque<engine::Ref<engine::GameObject>>{});
    }
    // A reused instance comes back as it was returned: its takers reset what they use.
    g->SetActive(true);
    g->SetParent(parent, true);
    sendSpawn(g);
    ++spawnSerial_[g->instanceId()];
    if (time > 0.0f) scheduleReturn(poolName, g, time);
    return g;
}

void PoolMgr::scheduleReturn(std::string_view poolName, engine::GameObject* g, float time) {
    const uint64_t serial = spawnSerial_[g->instanceId()];
    auto stillOwned = [](PoolMgr* p, engine::GameObject* obj, uint64_t s) {
        auto found = p->spawnSerial_.find(obj->instanceId());
        return found != p->spawnSerial_.end() && found->second == s && !p->parked_.count(obj->instanceId());
    };
    MonoMgr::getInstance()->StartCoroutine(returnLater(engine::Ref<PoolMgr>(this), std::string(poolName),
                                                       engine::Ref<engine::GameObject>(g), serial, time, stillOwned));
}

void PoolMgr::Unspawn(std::string_view poolName, engine::GameObject* instance) {
    if (!instance || instance->isDestroyPending()) {
        engine::Debug::LogWarning(std::string("对象池 ").append(poolName) + ": 回收的对象为空");
        return;
    }
    auto it = poolsDict.find(poolName);
    if (it == poolsDict.end()) {
        engine::Debug::LogWarning(std::string("对象池 ").append(poolName) + " 不存在，对象未回收: " + instance->name());
        return;
    }
    if (parked_.count(instance->instanceId())) {
        engine::Debug::LogWarning(std::string("对象池 ").append(poolName) +
                                  ": 对象已回收，忽略重复回收: " + instance->name());
        return;
    }
    it->second.emplace_back(instance);
    parked_.insert(instance->instanceId());
    engine::GameObject* pool = poolObj.get();
    if (!pool || pool->isDestroyPending()) {
        pool = engine::GameObject::Create("Pool");
        poolObj = engine::Ref<engine::GameObject>(pool);
    }
    instance->SetActive(false);
    instance->SetParent(pool, true);
    sendUnspawn(instance);
}

void PoolMgr::InitPool(const std::string& poolName, int size) {
    // All made first, then all parked: spawning and returning one at a time would reuse one.
    std::vector<engine::Ref<engine::GameObject>> made;
    for (int i = 0; i < size; ++i)
        if (engine::GameObject* g = Spawn(poolName)) made.emplace_back(g);
    for (auto& ref : made)
        if (engine::GameObject* g = ref.get()) Unspawn(poolName, g);
}

void PoolMgr::ClearPool(const std::string& poolName) {
    auto it = poolsDict.find(poolName);
    if (it == poolsDict.end()) return;
    for (auto& ref : it->second)
        if (engine::GameObject* g = ref.get()) {
            parked_.erase(g->instanceId());
            spawnSerial_.erase(g->instanceId());
            engine::GameObject::Destroy(g);
        }
    poolsDict.erase(it);
}

int PoolMgr::GetPoolSize(std::string_view poolName) const {
    auto it = poolsDict.find(poolName);
    return it == poolsDict.end() ? 0 : static_cast<int>(it->second.size());
}

} // namespace prison
