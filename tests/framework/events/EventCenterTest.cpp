// The event bus: order, duplicates, removal rules, exact messages, changes during a broadcast.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "framework/events/EventCenter.h"
#include "framework/text/BigInteger.h"
#include "support/EventRecorder.h"
#include "support/GameTest.h"

using namespace prison;

namespace {

// Checks the event bus by letting listeners write their names into this list, so that the order
// and number of calls can be compared as plain strings. Listeners are added to an event, called by
// Broadcast or the typed Send, and removed again; an event keeps its entry and its signature only
// while it has listeners. When a component that listens is destroyed, its listener is dropped by
// the next broadcast, and much of the code is about removals that come after that. The list is
// global, so it is cleared before each test and between broadcasts where a test needs a fresh
// count.
std::vector<std::string> calls;

// Three signatures on one object, each leaving its own mark: for "A", OnPlain writes "A", OnInt(5)
// writes "A5" and OnTwo writes "A2".
struct Listener {
    std::string name;
    void OnPlain() { calls.push_back(name); }
    void OnInt(int v) { calls.push_back(name + std::to_string(v)); }
    void OnTwo(int, int) { calls.push_back(name + "2"); }
};

// As a component it has a lifetime the bus can check, which a plain Listener does not.
struct OwnerComponent : engine::Component {
    void OnPlain() { calls.push_back("component"); }
};

// Listens through Subscriptions in Awake; clears them in OnDestroy unless told to leave them to
// the destructor. Whatever follows the removal in OnDestroy must still run.
struct Subscriber : engine::Component {
    EventCenter::Subscriptions subs;
    bool clearOnDestroy = true;
    // Set as the last step of OnDestroy, so it stays false if clearing the subscriptions throws.
    bool destroyedFully = false;
    void Awake() override {
        // Two events with different signatures, so one Subscriptions object has to hold both
        // kinds.
        subs.Listen<EventDefine::OneTaskAwardFetched>(this, &Subscriber::OnTask);
        subs.Listen<EventDefine::PLLineBuild>(this, &Subscriber::OnBuild);
    }
    void OnDestroy() override {
        if (clearOnDestroy) subs.Clear();
        destroyedFully = true;
    }
    void OnTask() { calls.push_back("task"); }
    void OnBuild(int line) { calls.push_back("build" + std::to_string(line)); }
};

class EventCenterTest : public prison::testing::GameTest {
protected:
    Listener a{"A"}, b{"B"};
    // Callbacks are matched by object and method, so this one value serves to add, repeat and
    // remove the same listener.
    CallBack<> A{&a, &Listener::OnPlain};
    CallBack<> B{&b, &Listener::OnPlain};
    void SetUp() override {
        GameTest::SetUp();
        calls.clear();
    }
    // Gives the message of an EventException, or an empty string if nothing was thrown. Other
    // exceptions pass through and fail the test.
    static std::string errorOf(const std::function<void()>& f) {
        try {
            f();
        } catch (const EventException& e) { return e.what(); }
        return "";
    }
};

// An event without arguments, used wherever the signature does not matter.
constexpr auto kE = EventDefine::OneTaskAwardFetched;

TEST_F(EventCenterTest, BroadcastWithoutListenersDoesNothing) {
    EXPECT_NO_THROW(EventCenter::Broadcast(kE));
    EXPECT_NO_THROW(EventCenter::Broadcast(EventDefine::PLLineBuild, 3));
}

TEST_F(EventCenterTest, ListenersRunInRegistrationOrderWithDuplicates) {
    EventCenter::AddListener(kE, A);
    EventCenter::AddListener(kE, B);
    // Adding the same listener again is not merged: A is called twice, and each removal takes off
    // one registration.
    EventCenter::AddListener(kE, A);
    EventCenter::Broadcast(kE);
    EXPECT_EQ(calls, (std::vector<std::string>{"A", "B", "A"}));
    calls.clear();
    EventCenter::RemoveListener(kE, A); // the last registration goes
    EventCenter::Broadcast(kE);
    EXPECT_EQ(calls, (std::vector<std::string>{"A", "B"}));
    // Same method, other object. The event has an entry with a fitting signature, so removing an
    // unknown listener is silent and the count stays at 2; without an entry it would throw, as the
    // next test shows.
    Listener stranger{"S"};
    EXPECT_NO_THROW(EventCenter::RemoveListener(kE, CallBack<>(&stranger, &Listener::OnPlain)));
    EXPECT_EQ(EventCenter::ListenerCount(kE), 2u);
}

TEST_F(EventCenterTest, MisuseRaisesTheExactMessages) {
    const std::string noEntry = "移除监听错误：没有事件码OneTaskAwardFetched";
    EXPECT_EQ(errorOf([&] { EventCenter::RemoveListener(kE, A); }), noEntry);
    EventCenter::AddListener(kE, A);
    EventCenter::RemoveListener(kE, A);
    // Removing the last listener also removes the entry, so the event counts as never used and the
    // message is the same.
    EXPECT_EQ(errorOf([&] { EventCenter::RemoveListener(kE, A); }), noEntry);

    EventCenter::AddListener(kE, A);
    CallBack<int> intListener(&b, &Listener::OnInt);
    // The first listener fixes the signature. The message names the type held first and the type
    // offered second.
    EXPECT_EQ(errorOf([&] { EventCenter::AddListener(kE, intListener); }),
              "尝试为事件OneTaskAwardFetched添加不同类型的委托，当前事件所对应的委托是CallBack，要添加的委托类型为CallB"
              "ack<int>");
    EXPECT_EQ(errorOf([&] { EventCenter::RemoveListener(kE, intListener); }),
              "移除监听错误：尝试为事件OneTaskAwardFetched移除不同类型的委托，当前委托类型为CallBack，要移除的委托类型"
              "为CallBack<int>");
    EventCenter::Broadcast(kE);
    EXPECT_EQ(calls, (std::vector<std::string>{"A"})); // the old listener stayed
    EventCenter::RemoveListener(kE, A);
    // With A gone the entry is gone too, and with it the old signature.
    EXPECT_NO_THROW(EventCenter::AddListener(kE, intListener)); // the event may change signature now

    EventCenter::AddListener(EventDefine::PLLineLvUp, CallBack<int, int>(&a, &Listener::OnTwo));
    calls.clear();
    EXPECT_EQ(errorOf([&] { EventCenter::Broadcast(EventDefine::PLLineLvUp, 1); }),
              "广播事件错误：事件PLLineLvUp对应委托具有不同的类型");
    // Argument types must match exactly: a float is not converted to the int the listener takes.
    EXPECT_EQ(errorOf([&] { EventCenter::Broadcast(EventDefine::PLLineLvUp, 1, 2.0f); }),
              "广播事件错误：事件PLLineLvUp对应委托具有不同的类型");
    // Both broadcasts were refused before any listener ran.
    EXPECT_TRUE(calls.empty());
}

TEST_F(EventCenterTest, ChangesDuringABroadcastCountFromTheNextOne) {
    Listener late{"L"};
    CallBack<> L(&late, &Listener::OnPlain);
    // While running it removes itself and the listener after it and adds a new one. It holds
    // pointers because its own callback can be made only once the object exists.
    struct Remover {
        CallBack<>* self;
        CallBack<>* later;
        CallBack<>* added;
        void Run() {
            calls.push_back("R");
            EventCenter::RemoveListener(kE, *self);
            EventCenter::RemoveListener(kE, *later);
            EventCenter::AddListener(kE, *added);
        }
    } remover;
    CallBack<> R(&remover, &Remover::Run);
    // Filled in only now, since R had to be built from the address of remover first.
    remover = {&R, &B, &L};
    EventCenter::AddListener(kE, R);
    EventCenter::AddListener(kE, B);
    EventCenter::Broadcast(kE);
    // The broadcast works through the listeners it started with: B still runs although R has
    // removed it, and L has to wait.
    EXPECT_EQ(calls, (std::vector<std::string>{"R", "B"}));
    calls.clear();
    EventCenter::Broadcast(kE);
    // Now the changes count: R and B are gone and only L is left.
    EXPECT_EQ(calls, (std::vector<std::string>{"L"}));
}

TEST_F(EventCenterTest, FailingListenerStopsTheBroadcast) {
    struct Bad {
        void Run() { throw std::runtime_error("listener failed"); }
    } bad;
    EventCenter::AddListener(kE, A);
    EventCenter::AddListener(kE, CallBack<>(&bad, &Bad::Run));
    EventCenter::AddListener(kE, B);
    // The exception reaches the caller unchanged, and B, registered behind the failing listener,
    // is not called.
    EXPECT_THROW(EventCenter::Broadcast(kE), std::runtime_error);
    EXPECT_EQ(calls, (std::vector<std::string>{"A"}));
}

TEST_F(EventCenterTest, DestroyedOwnersAreSkippedAndPruned) {
    auto* owner = engine::GameObject::Create("owner")->AddComponent<OwnerComponent>();
    EventCenter::AddListener(kE, CallBack<>(owner, &OwnerComponent::OnPlain));
    EventCenter::AddListener(kE, A);
    EventCenter::Broadcast(kE);
    engine::GameObject::Destroy(owner->gameObject());
    // Destroy takes effect with the frame, so the owner counts as dead only after this step.
    driver.step();
    calls.clear();
    EventCenter::Broadcast(kE);
    EXPECT_EQ(calls, (std::vector<std::string>{"A"}));
    // The broadcast has not just skipped the dead owner but also taken its registration off,
    // leaving A.
    EXPECT_EQ(EventCenter::ListenerCount(kE), 1u);
}

TEST_F(EventCenterTest, SubscriptionsHearWhileParkedAndGoInOnDestroy) {
    engine::GameObject* go = engine::GameObject::Create("subscriber");
    // Awake subscribes during AddComponent, before A is added, which is why "task" comes ahead of
    // "A" below.
    auto* s = go->AddComponent<Subscriber>();
    EventCenter::AddListener(kE, A);
    EXPECT_EQ(s->subs.size(), 2u);
    go->SetActive(false); // parked or hidden: still listening
    EventCenter::Send<EventDefine::OneTaskAwardFetched>();
    EventCenter::Send<EventDefine::PLLineBuild>(4);
    EXPECT_EQ(calls, (std::vector<std::string>{"task", "A", "build4"}));
    engine::GameObject::Destroy(go);
    driver.step();
    EXPECT_EQ(EventCenter::ListenerCount(kE), 1u);
    // This event had no other listener, so its entry went as well.
    EXPECT_FALSE(EventCenter::HasEntry(EventDefine::PLLineBuild));
}

// A listener the bus dropped because its owner died must not make that owner's own removal
// fail: the removal used to throw "没有事件码" and cut the rest of OnDestroy short.
TEST_F(EventCenterTest, RemovingAListenerTheBusAlreadyDroppedSucceeds) {
    engine::GameObject* go = engine::GameObject::Create("owner");
    auto* owner = go->AddComponent<OwnerComponent>();
    std::shared_ptr<engine::Object> keep = owner->shared_from_this(); // its memory outlives the frame
    const CallBack<> listener(owner, &OwnerComponent::OnPlain);
    EventCenter::AddListener(kE, listener);
    engine::GameObject::Destroy(go);
    driver.step();
    EventCenter::Broadcast(kE); // drops the dead listener and with it the entry
    ASSERT_FALSE(EventCenter::HasEntry(kE));
    // The bus remembers that it dropped this listener itself, so the owner's late removal is
    // accepted instead of being reported as a missing event.
    EXPECT_NO_THROW(EventCenter::RemoveListener(kE, listener));
    // Only once: a second removal of the same listener is the caller's own misuse again.
    EXPECT_EQ(errorOf([&] { EventCenter::RemoveListener(kE, listener); }),
              "移除监听错误：没有事件码OneTaskAwardFetched");

    // Also after another signature has taken the event over meanwhile.
    auto* owner2 = engine::GameObject::Create("owner2")->AddComponent<OwnerComponent>();
    // Lets go of the first owner and keeps the second one's memory valid for the removal below.
    keep = owner2->shared_from_this();
    const CallBack<> listener2(owner2, &OwnerComponent::OnPlain);
    EventCenter::AddListener(kE, listener2);
    engine::GameObject::Destroy(owner2->gameObject());
    driver.step();
    EventCenter::Broadcast(kE);
    CallBack<int> intListener(&b, &Listener::OnInt);
    // The dropped listener left no entry behind, so the event is free to take an int signature.
    EventCenter::AddListener(kE, intListener);
    // Without the memory of the drop this would be a removal with the wrong type, since the event
    // now holds CallBack<int>.
    EXPECT_NO_THROW(EventCenter::RemoveListener(kE, listener2));
    EXPECT_EQ(EventCenter::ListenerCount(kE), 1u);
}

TEST_F(EventCenterTest, SubscriptionsLeftToTheDestructorAfterThePruneDoNotThrow) {
    engine::GameObject* go = engine::GameObject::Create("subscriber");
    auto* s = go->AddComponent<Subscriber>();
    // OnDestroy now skips the clearing and leaves the removal to the destructor of subs.
    s->clearOnDestroy = false;
    // Puts off the destructor until keep.reset(), after the bus has dropped both listeners.
    std::shared_ptr<engine::Object> keep = s->shared_from_this();
    engine::GameObject::Destroy(go);
    driver.step();
    EXPECT_TRUE(s->destroyedFully);
    // Each broadcast finds only the dead owner, calls nothing and removes the entry.
    EventCenter::Send<EventDefine::OneTaskAwardFetched>();
    EventCenter::Send<EventDefine::PLLineBuild>(1);
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(EventCenter::HasEntry(kE));
    keep.reset(); // the destructor's backstop removes what the bus already dropped
    // An exception leaving a destructor would end the process, so a failed removal is looked for
    // in the log.
    EXPECT_FALSE(logged("removing a listener"));
}

TEST_F(EventCenterTest, TheRecorderListensWithTheDeclaredTypes) {
    prison::testing::EventRecorder rec;
    rec.Record<EventDefine::PLLineLvUp, EventDefine::PlayerDollarsChange, EventDefine::CarArrivePark, kE>();
    EventCenter::Send<EventDefine::PLLineLvUp>(3, 7);
    EventCenter::Send<EventDefine::PlayerDollarsChange>(BigInteger(800));
    // A null pointer needs the cast to carry the declared type, and the recorder writes it as
    // "null".
    EventCenter::Send<EventDefine::CarArrivePark>(4, static_cast<Car*>(nullptr));
    EventCenter::Broadcast(kE);
    EXPECT_EQ(rec.lines(), (std::vector<std::string>{"PLLineLvUp(3,7)", "PlayerDollarsChange(800)",
                                                     "CarArrivePark(4,null)", "OneTaskAwardFetched"}));
    // The arguments also come back typed, as one tuple for each time the event was sent.
    EXPECT_EQ(rec.Args<EventDefine::PLLineLvUp>(), (std::vector<std::tuple<int, int>>{{3, 7}}));
    // The events now carry their declared signatures: another one is refused.
    EXPECT_THROW(EventCenter::Broadcast(EventDefine::PLLineLvUp, 3), EventException);

    prison::testing::ResetProcessState(); // its listeners went with the world, quietly
    EXPECT_FALSE(logged("removing a listener"));
    rec.Clear();
    // The reset took the recorder's listeners with it, so it has to register again before it hears
    // anything.
    rec.Record<EventDefine::PLLineBuild>();
    EventCenter::Send<EventDefine::PLLineBuild>(2);
    // For events with a single argument, the bare values without tuples.
    EXPECT_EQ(rec.Values<EventDefine::PLLineBuild>(), std::vector<int>{2});
}

TEST_F(EventCenterTest, TypedHelpersMatchTheEventList) {
    struct Wallet {
        double perMin = 0;
        void OnPerMin(double v) { perMin = v; }
    } w;
    // The typed form takes the signature from the event's declaration, so a method with other
    // parameters is refused by the compiler rather than at run time.
    EventCenter::Listen<EventDefine::PlayerDollarsPerMinChange>(&w, &Wallet::OnPerMin);
    EventCenter::Send<EventDefine::PlayerDollarsPerMinChange>(12.5);
    EXPECT_DOUBLE_EQ(w.perMin, 12.5);
    // EventCenter::Send<EventDefine::PlayerDollarsPerMinChange>(12);  // does not compile
    EventCenter::Unlisten<EventDefine::PlayerDollarsPerMinChange>(&w, &Wallet::OnPerMin);
    // Unlisten finds the listener by the same object and method, and being the last one it takes
    // the entry along.
    EXPECT_FALSE(EventCenter::HasEntry(EventDefine::PlayerDollarsPerMinChange));
    EXPECT_EQ(EventName(EventDefine::GuiMainfeiBanqian), "GuiMainfeiBanqian");
    // Pins the numbering and size of the event list: an event added to it has to be matched by a
    // change here.
    EXPECT_EQ(static_cast<int>(EventDefine::SpecProLineFinishedSendToSPLM4), 91);
    EXPECT_EQ(kEventCount, 114);
}

} // namespace
