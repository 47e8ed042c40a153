// The packed transform store: lazily worked-out world poses, exactly those of a walk from the root, and the moved
// lists that tell services which transforms moved.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/detail/TransformStore.h"
#include "support/EngineTest.h"

using namespace engine;
using detail::TransformStore;

namespace {

using TransformStoreTest = test::EngineTest;

// The world position composed from the root down, level by level.
Vector3 walkedPosition(const Transform* t) {
    std::vector<const Transform*> chain;
    for (const Transform* at = t; at; at = at->parent()) chain.push_back(at);
    Vector3 p = chain.back()->localPosition();
    Quaternion r = chain.back()->localRotation();
    Vector3 s = chain.back()->localScale();
    for (size_t i = chain.size() - 1; i-- > 0;) {
        p = p + r * Vector3::Scale(s, chain[i]->localPosition());
        r = r * chain[i]->localRotation();
        s = Vector3::Scale(s, chain[i]->localScale());
    }
    return p;
}

bool sameBits(Vector3 a, Vector3 b) { return std::memcmp(&a, &b, sizeof a) == 0; }

std::vector<uint32_t> takeMoved(int bit) {
    std::vector<uint32_t> out;
    TransformStore::TakeMoved(bit, [&](uint32_t s) { out.push_back(s); });
    return out;
}

TEST_F(TransformStoreTest, PosesFollowEveryChangeAboveExactlyAsAWalkFromTheRoot) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B", a);
    GameObject* c = GameObject::Create("C", b);
    GameObject* other = GameObject::Create("Other");
    a->transform()->setLocalPosition({1.1f, 2.2f, 3.3f});
    a->transform()->setLocalEulerAngles({0, 33.3f, 0});
    b->transform()->setLocalPosition({0.7f, 0, -4.9f});
    b->transform()->setLocalScale({1.5f, 0.25f, 3});
    c->transform()->setLocalPosition({2.3f, 1.9f, 0.1f});
    other->transform()->setLocalEulerAngles({10, 70, 5});
    const Vector3 local{0.3f, -0.6f, 1.7f};
    auto check = [&](const char* when) {
        EXPECT_TRUE(sameBits(c->transform()->position(), walkedPosition(c->transform()))) << when;
        EXPECT_TRUE(sameBits(c->transform()->TransformPoint(local),
                             [&] {
                                 const Transform* t = c->transform();
                                 return t->position() + t->rotation() * Vector3::Scale(t->lossyScale(), local);
                             }()))
            << when;
    };
    check("at first");
    a->transform()->setLocalEulerAngles({0, 81.0f, 12.0f}); // the root turns under a known pose
    check("after the root turned");
    b->transform()->setLocalScale({0.5f, 2, 1});
    a->transform()->setLocalPosition({-5, 0, 5});
    check("after two changes before a read");
    b->SetParent(other, false);
    check("under another parent");
    GameObject::Destroy(b);
    frame(0.0f);
    EXPECT_EQ(a->transform()->childCount(), 0);
}

TEST_F(TransformStoreTest, AMovedListHandsOutEachListenerOnceAfterItOrAnAncestorMoved) {
    GameObject* root = GameObject::Create("Root");
    GameObject* walker = GameObject::Create("Walker", root);
    GameObject* sibling = GameObject::Create("Sibling", root);
    const uint32_t s = walker->transform()->slot();
    constexpr int bit = 7;
    TransformStore::Listen(s, bit);
    EXPECT_EQ(takeMoved(bit), std::vector<uint32_t>{s}) << "a new listener is handed out once";
    EXPECT_TRUE(takeMoved(bit).empty());

    walker->transform()->setLocalPosition({1, 0, 0});
    walker->transform()->setLocalPosition({2, 0, 0});
    root->transform()->setLocalPosition({0, 0, 3});
    EXPECT_EQ(takeMoved(bit), std::vector<uint32_t>{s}) << "three moves, one entry";
    root->transform()->setLocalPosition({0, 0, 3.5f}); // no pose was read since the hand-out
    EXPECT_EQ(takeMoved(bit), std::vector<uint32_t>{s}) << "a move above a listener just handed out";

    // The sibling's read cleans the root; the root's next move still reaches the walker.
    root->transform()->setLocalPosition({0, 0, 4});
    (void)sibling->transform()->position();
    root->transform()->setLocalPosition({0, 0, 5});
    EXPECT_EQ(takeMoved(bit), std::vector<uint32_t>{s});
    EXPECT_TRUE(sameBits(walker->transform()->position(), Vector3{2, 0, 5}));

    walker->transform()->setLocalPosition({9, 0, 0});
    TransformStore::Unlisten(s, bit);
    EXPECT_TRUE(takeMoved(bit).empty()) << "a listener that stopped is not handed out";
}

// A list that outgrows its room (twice) while transforms move keeps every entry, in the order moved.
TEST_F(TransformStoreTest, AMovedListLongerThanItsRoomHandsOutEverySlotInOrder) {
    constexpr int bit = 6;
    GameObject* root = GameObject::Create("Root");
    std::vector<GameObject*> walkers;
    std::vector<uint32_t> slots;
    for (int i = 0; i < 700; ++i) {
        walkers.push_back(GameObject::Create("Walker", root));
        slots.push_back(walkers.back()->transform()->slot());
        TransformStore::Listen(slots.back(), bit);
    }
    EXPECT_EQ(takeMoved(bit), slots) << "the new listeners";
    for (int round = 0; round < 2; ++round) {
        std::vector<uint32_t> expected;
        for (size_t i = walkers.size(); i-- > 0;) {
            walkers[i]->transform()->setLocalPosition({static_cast<float>(round), 0, static_cast<float>(i + 1)});
            expected.push_back(slots[i]);
        }
        EXPECT_EQ(takeMoved(bit), expected) << "round " << round;
    }
    for (const uint32_t s : slots) TransformStore::Unlisten(s, bit);
}

// A service's own write: the pose it leaves is the one a walk from the root gives, bit for bit, for
// values the short ways of working it out could get wrong (-0, tiny, infinite, NaN), under a plain
// parent and a turned, scaled one; the children follow every write, also after being read; the other
// services hear of it, the writer does not (the other's bit 0 alone, too: queued without the loop).
TEST_F(TransformStoreTest, AnOwnWriteLeavesThePoseOfAWalkFromTheRootAndTellsTheOthers) {
    const float inf = std::numeric_limits<float>::infinity();
    const Vector3 values[] = {{-0.0f, 1, -0.0f},     {1.5f, -0.0f, 7},      {1e-40f, -2.5f, 3}, {inf, 0, 1},
                              {std::nanf(""), 0, 2}, {-0.0f, -0.0f, -0.0f}, {0, 0, 0},          {4, 5, 6}};
    for (const auto& [own, other] : {std::pair{6, 5}, std::pair{1, 0}})
        for (bool plainParent : {true, false}) {
            World::Get().Reset(1);
            GameObject* parent = GameObject::Create("Parent");
            GameObject* walker = GameObject::Create("Walker", parent);
            GameObject* child = GameObject::Create("Child", walker);
            GameObject* grandchild = GameObject::Create("Grandchild", child);
            parent->transform()->setLocalPosition({-0.0f, 5, -0.0f});
            if (!plainParent) {
                parent->transform()->setLocalEulerAngles({0, 30, 0});
                parent->transform()->setLocalScale({2, 1, 0.5f});
            }
            child->transform()->setLocalPosition({0.5f, 0, 0});
            grandchild->transform()->setLocalPosition({0, 0.25f, -1});
            const uint32_t s = walker->transform()->slot();
            TransformStore::Listen(s, own);
            TransformStore::Listen(s, other);
            (void)takeMoved(own), (void)takeMoved(other);
            (void)walker->transform()->position(); // clean: the write works the pose out at once
            for (const Vector3& v : values) {
                const Quaternion turn = Quaternion::Euler(0, v.z * 10, 0);
                const uint32_t p = parent->transform()->slot();
                const detail::TransformPose& parentPose = TransformStore::Pose(p);
                TransformStore::WriteOwn(s, v, v.x == 4 ? &turn : nullptr, own, &parentPose,
                                         TransformStore::PlainBits(p));
                const char* parentKind = plainParent ? "plain parent" : "turned, scaled parent";
                EXPECT_TRUE(sameBits(walker->transform()->position(), walkedPosition(walker->transform())))
                    << parentKind << ", " << v.x << " " << v.y << " " << v.z;
                EXPECT_TRUE(sameBits(grandchild->transform()->position(), walkedPosition(grandchild->transform())))
                    << parentKind << ", " << v.x << " " << v.y << " " << v.z;
                EXPECT_EQ(takeMoved(other), std::vector<uint32_t>{s});
                EXPECT_TRUE(takeMoved(own).empty());
            }
        }
}

} // namespace
