// LookAt keeps its last result for the same inputs: every call must still turn the transform exactly as the rotation
// worked out afresh would, whatever changed in between.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

using TransformLookAtTest = test::EngineTest;

// The local rotation LookAt(target) must leave, worked out from scratch.
Quaternion expectedLocal(const Transform* t, Vector3 target) {
    // Reads the position as it is now, so it must be called after a step's change. Turning the
    // transform does not move it, which is why one result serves both LookAt calls that follow.
    const Quaternion world = Quaternion::LookRotation(target - t->position());
    const Transform* p = t->parent();
    // World rotation is parent times local, so the parent's inverse goes on the left; without a
    // parent, world and local are the same.
    return p ? p->rotation().inverse() * world : world;
}

// Exact bits, not a tolerance: a kept result from slightly different inputs could pass an
// approximate comparison.
bool sameBits(Quaternion a, Quaternion b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST_F(TransformLookAtTest, EveryCallTurnsAsAFreshRotationWouldWhateverChangedBetween) {
    GameObject* parent = GameObject::Create("Parent");
    GameObject* walker = GameObject::Create("Walker", parent);
    GameObject* other = GameObject::Create("Other", parent);
    Transform* t = walker->transform();
    parent->transform()->setLocalPosition({2.5f, 0.0f, -1.25f});
    parent->transform()->setLocalEulerAngles({0.0f, 37.0f, 0.0f});
    // He stands on his parent's origin first: a turn of the parent leaves where he stands as it is.
    Vector3 target{9.1f, 0.0f, 4.4f};

    // The changes capture by reference, so they act on the live objects and on the target the loop
    // reads.
    struct Step {
        std::string what;
        std::function<void()> change;
    };
    // The order matters, as each step starts from the state the one before left.
    const std::vector<Step> steps = {
        {"the same target from the same place", [] {}},
        {"the parent turned",
         [&] {
             // His position and the target stay the same here, so only the parent's rotation tells
             // that the kept local rotation is out of date.
             parent->transform()->setLocalEulerAngles({0.0f, 212.5f, 0.0f});
         }},
        {"the parent turned to no rotation", [&] { parent->transform()->setLocalRotation({}); }},
        {"he left a parent without rotation", [&] { walker->SetParent(nullptr, true); }},
        {"he is under it again", [&] { walker->SetParent(parent, true); }},
        {"someone else turned him",
         [&] {
             // All inputs of LookAt are unchanged, yet his rotation is not: the call must put it
             // back, not skip the work.
             t->setLocalEulerAngles({0.0f, 90.0f, 0.0f});
         }},
        {"he moved",
         [&] {
             t->setLocalPosition({-3.0f, 0.0f, 1.5f});
         }},
        {"the target moved",
         [&] {
             target = {-8.0f, 0.5f, 2.0f};
         }},
        {"another transform looked elsewhere",
         [&] {
             // Shares the parent but not the result: his next call must not pick up the other's
             // direction.
             other->transform()->LookAt({0.0f, 0.0f, -5.0f});
         }},
        {"the parent moved, not turned",
         [&] {
             // His local position is unchanged, but his world position goes along with the parent,
             // and with it the direction.
             parent->transform()->setLocalPosition({7.0f, 0.0f, 3.0f});
         }},
        {"he left his parent", [&] { walker->SetParent(nullptr, true); }},
        {"he is under a turned parent again",
         [&] {
             parent->transform()->setLocalEulerAngles({0.0f, -71.0f, 0.0f});
             walker->SetParent(parent, true);
         }},
    };
    // Fills the kept result, so that the first step, which changes nothing, already repeats a
    // call.
    t->LookAt(target);
    for (const Step& step : steps) {
        step.change();
        const Quaternion want = expectedLocal(t, target);
        t->LookAt(target);
        EXPECT_TRUE(sameBits(t->localRotation(), want)) << step.what;
        t->LookAt(target);
        EXPECT_TRUE(sameBits(t->localRotation(), want)) << step.what << ", asked twice";
    }
}

TEST_F(TransformLookAtTest, ATargetOnHisOwnPositionLeavesHimAsHeIs) {
    Transform* t = GameObject::Create("Walker")->transform();
    t->setLocalPosition({1.0f, 2.0f, 3.0f});
    t->LookAt({4.0f, 2.0f, 3.0f});
    // The look before went along +x, a difference of (3, 0, 0), so falling back to no rotation
    // would be noticed.
    const Quaternion before = t->localRotation();
    // An equal stamp shows that the call did not even count as a change, which equal rotation bits
    // alone would not prove.
    const uint64_t stamp = t->changeStamp();
    t->LookAt({1.0f, 2.0f, 3.0f});
    EXPECT_TRUE(sameBits(t->localRotation(), before));
    EXPECT_EQ(t->changeStamp(), stamp);
}

} // namespace
