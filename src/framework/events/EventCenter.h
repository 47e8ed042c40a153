// The process-wide event bus: numbered events, typed listeners, copy-on-write listener lists.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <typeinfo>
#include <vector>

#include "framework/events/CallBack.h"
#include "framework/events/EventDefine.h"
#include "framework/singletons/TypeName.h"

namespace prison {

// Raised to the direct caller on a misuse of the bus (a listener of the wrong signature).
class EventException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Listeners are called at once, inside Broadcast, in registration order. Every addition or
// removal builds a new list, so a running broadcast walks the list it started with. A
// broadcast skips listeners whose owner object has been destroyed and drops them afterwards;
// that drop is invisible to the owner: its own later removal of the listener succeeds quietly,
// whatever the event's entry holds by then. The table belongs to the world (WorldLocal).
class EventCenter {
public:
    class Subscriptions;

    template <class... Args>
    static void AddListener(EventDefine e, CallBack<Args...> listener);
    template <class... Args>
    static void RemoveListener(EventDefine e, const CallBack<Args...>& listener);
    template <class... Args>
    static void Broadcast(EventDefine e, const Args&... args);

    // Typed helpers checked against the event list at compile time.
    template <EventDefine E, class T, class... Params>
    static void Listen(T* owner, void (T::*method)(Params...)) {
        static_assert(std::is_same_v<std::tuple<std::decay_t<Params>...>, typename EventArgs<E>::type>,
                      "listener parameters differ from the event's argument types");
        AddListener(E, makeCallBack<E>(owner, method, static_cast<typename EventArgs<E>::type*>(nullptr)));
    }
    template <EventDefine E, class T, class... Params>
    static void Unlisten(T* owner, void (T::*method)(Params...)) {
        static_assert(std::is_same_v<std::tuple<std::decay_t<Params>...>, typename EventArgs<E>::type>,
                      "listener parameters differ from the event's argument types");
        RemoveListener(E, makeCallBack<E>(owner, method, static_cast<typename EventArgs<E>::type*>(nullptr)));
    }
    template <EventDefine E, class... A>
    static void Send(const A&... args) {
        static_assert(std::is_same_v<std::tuple<std::decay_t<A>...>, typename EventArgs<E>::type>,
                      "broadcast arguments differ from the event's argument types");
        Broadcast(E, args...);
    }

    // Number of listeners registered for an event (0 without an entry).
    static size_t ListenerCount(EventDefine e);
    static bool HasEntry(EventDefine e);
    // Empties the table (tests; a fresh world).
    static void Clear();
    // Diagnostics (the world trace): told of every broadcast, in order, whether or not anyone listens.
    using Observer = void (*)(void* context, EventDefine e);
    static void SetObserver(Observer observer, void* context) {
        observer_ = observer;
        observerContext_ = context;
    }

private:
    struct Table;
    struct EntryBase {
        virtual ~EntryBase() = default;
        const void* signature = nullptr;
        std::string signatureName;
        virtual size_t size() const = 0;
    };
    template <class... Args>
    struct Entry final : EntryBase {
        using List = std::vector<CallBack<Args...>>;
        // A broadcast holds the list it walks; a change while one does goes to a copy.
        std::shared_ptr<List> list = std::make_shared<List>();
        size_t size() const override { return list->size(); }
    };
    template <class... Args>
    static inline const char signatureTag = 0;
    template <class... Args>
    static std::string signatureName() {
        std::string s = "CallBack";
        if constexpr (sizeof...(Args) > 0) {
            s += "<";
            bool first = true;
            ((s += (first ? "" : ","), s += TypeName<Args>::get(), first = false), ...);
            s += ">";
        }
        return s;
    }
    template <EventDefine E, class T, class M, class... Args>
    static CallBack<Args...> makeCallBack(T* owner, M method, std::tuple<Args...>*) {
        return CallBack<Args...>(owner, method);
    }

    static inline Observer observer_ = nullptr;
    static inline void* observerContext_ = nullptr;
    static Table& table();
    static std::unique_ptr<EntryBase>& slot(EventDefine e);
    // Remembers a listener the bus dropped because its owner died.
    static void notePruned(EventDefine e, ListenerIdentity who);
    // True (and forgotten) when the bus dropped this listener of this event.
    static bool takePruned(EventDefine e, const ListenerIdentity& who);
};

// The listeners one owner adds, removed together. An owner listens through it and clears it in
// OnDestroy (never in OnDisable: parked and hidden objects keep hearing events); its destructor
// clears what is left. Clearing never throws: a removal the bus refuses is logged.
class EventCenter::Subscriptions {
public:
    Subscriptions() = default;
    ~Subscriptions() { Clear(); }
    Subscriptions(const Subscriptions&) = delete;
    Subscriptions& operator=(const Subscriptions&) = delete;

    // EventCenter::Listen, remembered for Clear.
    template <EventDefine E, class T, class... Params>
    void Listen(T* owner, void (T::*method)(Params...)) {
        EventCenter::Listen<E>(owner, method);
        removals_.push_back([owner, method] { EventCenter::Unlisten<E>(owner, method); });
    }
    // EventCenter::AddListener, remembered for Clear.
    template <class... Args>
    void Add(EventDefine e, CallBack<Args...> listener) {
        EventCenter::AddListener(e, listener);
        removals_.push_back([e, listener = std::move(listener)] { EventCenter::RemoveListener(e, listener); });
    }
    // Removes every listener added through this, the latest first.
    void Clear() noexcept;
    size_t size() const { return removals_.size(); }

private:
    std::vector<std::function<void()>> removals_;
};

template <class... Args>
void EventCenter::AddListener(EventDefine e, CallBack<Args...> listener) {
    auto& entry = slot(e);
    if (!entry) {
        auto created = std::make_unique<Entry<Args...>>();
        created->signature = &signatureTag<Args...>;
        created->signatureName = signatureName<Args...>();
        entry = std::move(created);
    }
    if (entry->signature != &signatureTag<Args...>) {
        if (entry->size() != 0)
            throw EventException("尝试为事件" + std::string(EventName(e)) +
                                 "添加不同类型的委托，当前事件所对应的委托是" + entry->signatureName +
                                 "，要添加的委托类型为" + signatureName<Args...>());
        // An entry left without listeners takes the new signature.
        auto created = std::make_unique<Entry<Args...>>();
        created->signature = &signatureTag<Args...>;
        created->signatureName = signatureName<Args...>();
        entry = std::move(created);
    }
    auto* typed = static_cast<Entry<Args...>*>(entry.get());
    if (typed->list.use_count() == 1) { // no broadcast walks the list
        typed->list->push_back(std::move(listener));
        return;
    }
    auto next = std::make_shared<typename Entry<Args...>::List>(*typed->list);
    next->push_back(std::move(listener));
    typed->list = std::move(next);
}

template <class... Args>
void EventCenter::RemoveListener(EventDefine e, const CallBack<Args...>& listener) {
    auto& entry = slot(e);
    const std::string name(EventName(e));
    const bool sameSignature = entry && entry->signature == &signatureTag<Args...>;
    auto* typed = sameSignature ? static_cast<Entry<Args...>*>(entry.get()) : nullptr;
    if (typed) {
        const auto& current = *typed->list;
        for (size_t i = current.size(); i-- > 0;) {
            if (current[i] == listener) {
                if (typed->list.use_count() == 1) { // no broadcast walks the list
                    typed->list->erase(typed->list->begin() + static_cast<std::ptrdiff_t>(i));
                } else {
                    auto next = std::make_shared<typename Entry<Args...>::List>(current);
                    next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
                    typed->list = std::move(next);
                }
                if (typed->list->empty()) entry.reset();
                return;
            }
        }
    }
    // Dropped by the bus because its owner died: the owner's own removal still succeeds.
    if (takePruned(e, listener.identity())) return;
    if (!entry) throw EventException("移除监听错误：没有事件码" + name);
    if (entry->size() == 0) throw EventException("移除监听错误：事件" + name + "没有对应的委托");
    if (!sameSignature)
        throw EventException("移除监听错误：尝试为事件" + name + "移除不同类型的委托，当前委托类型为" +
                             entry->signatureName + "，要移除的委托类型为" + signatureName<Args...>());
    // Not in the list: nothing changes.
}

template <class... Args>
void EventCenter::Broadcast(EventDefine e, const Args&... args) {
    if (observer_) observer_(observerContext_, e);
    auto& entry = slot(e);
    if (!entry) return;
    using Sig = Entry<std::decay_t<Args>...>;
    if (entry->signature != &signatureTag<std::decay_t<Args>...> || entry->size() == 0)
        throw EventException("广播事件错误：事件" + std::string(EventName(e)) + "对应委托具有不同的类型");
    // Holding the list keeps it alive even if a listener replaces it.
    std::shared_ptr<const typename Sig::List> list = static_cast<Sig*>(entry.get())->list;
    bool sawDead = false;
    for (const auto& listener : *list) {
        if (!listener.alive()) {
            sawDead = true;
            continue;
        }
        listener(args...);
    }
    if (sawDead) {
        auto& again = slot(e);
        if (!again || again->signature != &signatureTag<std::decay_t<Args>...>) return;
        auto* typed = static_cast<Sig*>(again.get());
        auto next = std::make_shared<typename Sig::List>();
        for (const auto& l : *typed->list) {
            if (l.alive())
                next->push_back(l);
            else
                notePruned(e, l.identity());
        }
        typed->list = std::move(next);
        if (typed->list->empty()) again.reset();
    }
}

} // namespace prison
