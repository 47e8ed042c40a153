// Presentation stand-ins: what they were told, their clocks and notices, and their template properties.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Template.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/presentation/Animator.h"
#include "engine/presentation/Camera.h"
#include "engine/presentation/ParticleSystem.h"
#include "engine/presentation/PlayableDirector.h"
#include "engine/presentation/Renderer.h"
#include "engine/presentation/SkeletonGraphic.h"
#include "engine/presentation/TextMesh.h"
#include "support/EngineTest.h"

namespace {

using namespace engine;

// Drives the presentation components through one fixture. Objects come either from JSON through
// `instantiate()` or from `objectAt()` plus `AddComponent`, time moves on by `frame(seconds)`, and
// refusals are read back from the log with `logged()`. The checks then compare counters, clocks
// and recorded callbacks with values worked out by hand. `Owner` is an empty component that is
// passed along with a callback, so a test can destroy its object and see that the callback falls
// silent.
struct Owner : Component {};

class PresentationTest : public test::EngineTest {
protected:
    // A parse error is reported as a test failure carrying the parser's text, and null is returned
    // instead of stopping the test. Callers therefore check the pointer before they use it. The
    // template is a local here, so the object is used after the template has gone out of scope.
    GameObject* instantiate(const char* json) {
        std::string error;
        auto tpl = Template::ParseText("Test", json, &error);
        EXPECT_TRUE(tpl) << error;
        return tpl ? tpl->Instantiate() : nullptr;
    }
};

// One template carries all nine component types, with values chosen to be told apart from one
// another, and each component is then fetched by type and compared with the JSON. Later blocks
// cover two kinds of bad value, which fail at different stages.
TEST_F(PresentationTest, EveryStandInReadsItsTemplateProperties) {
    GameObject* g = instantiate(R"({"name": "Model", "tag": "Player", "layer": "IgnoreRaycast", "components": [
        {"type": "BoxCollider", "properties": {"center": [0, 1, 0], "size": [1, 2, 3], "isTrigger": true,
                                               "layer": "Default", "enabled": false}},
        {"type": "SphereCollider", "properties": {"center": [0, 0.5, 0], "radius": 0.4}},
        {"type": "Animator", "properties": {"parameters": {"isWalk": "bool", "Blend": "float", "Act": "int"},
                                            "clips": {"other": 2.0}, "speed": 1.5, "applyRootMotion": true}},
        {"type": "ParticleSystem", "properties": {"playOnAwake": true}},
        {"type": "SkeletonGraphic", "properties": {"animations": {"appear": 0.8}}},
        {"type": "Renderer", "properties": {"visible": false, "castShadows": false, "mainTexture": "textures/JY_juese",
                                            "skinned": true}},
        {"type": "TextMesh", "properties": {"text": "12", "fontSize": 40}},
        {"type": "PlayableDirector", "properties": {"duration": 3.5}},
        {"type": "Camera", "properties": {"fieldOfView": 8, "orthographic": true, "orthographicSize": 20}}]})");
    ASSERT_TRUE(g);
    // The layer is written by name in the JSON and compared as the `Layers` constant.
    EXPECT_EQ(g->layer, Layers::IgnoreRaycast);
    auto* box = g->GetComponent<BoxCollider>();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->center, Vector3(0, 1, 0));
    EXPECT_EQ(box->size, Vector3(1, 2, 3));
    EXPECT_TRUE(box->isTrigger);
    EXPECT_FALSE(box->enabled());
    // The box names a layer of its own, which wins over the `IgnoreRaycast` of its object. The
    // sphere further down names none and answers with the object's layer.
    EXPECT_EQ(box->layer(), Layers::Default);
    auto* sphere = g->GetComponent<SphereCollider>();
    EXPECT_EQ(sphere->radius, 0.4f);
    EXPECT_EQ(sphere->layer(), Layers::IgnoreRaycast);
    auto* anim = g->GetComponent<Animator>();
    // The JSON maps each parameter name to its type. Only the presence of the names is checked
    // here, not their types or values.
    EXPECT_TRUE(anim->HasParameter("isWalk") && anim->HasParameter("Blend") && anim->HasParameter("Act"));
    EXPECT_EQ(anim->clipLength("other"), 2.0f);
    EXPECT_EQ(anim->speed, 1.5f);
    EXPECT_TRUE(anim->applyRootMotion);
    EXPECT_EQ(g->GetComponent<ParticleSystem>()->playCount(), 1); // played on awake
    EXPECT_EQ(g->GetComponent<SkeletonGraphic>()->animationLength("appear"), 0.8f);
    auto* r = g->GetComponent<Renderer>();
    EXPECT_FALSE(r->visible());
    EXPECT_FALSE(r->castShadows);
    EXPECT_TRUE(r->skinned);
    EXPECT_EQ(r->material.mainTexture, "textures/JY_juese");
    EXPECT_EQ(g->GetComponent<TextMesh>()->text, "12");
    EXPECT_EQ(g->GetComponent<TextMesh>()->fontSize, 40);
    EXPECT_EQ(g->GetComponent<PlayableDirector>()->duration, 3.5);
    auto* cam = g->GetComponent<Camera>();
    EXPECT_EQ(cam->fieldOfView, 8.0f);
    EXPECT_TRUE(cam->orthographic);
    EXPECT_EQ(cam->orthographicSize, 20.0f);

    // Wrong values are refused with a line naming the type; the rest of the object stands.
    EXPECT_TRUE(instantiate(R"({"components": [{"type": "Animator", "properties": {"parameters": {"x": "vector"}}},
        {"type": "BoxCollider", "properties": {"layer": "Water"}}]})"));
    // "vector" is not accepted as a parameter type and "Water" is not accepted as a layer, yet
    // `instantiate()` still returned an object. A bad component property is logged while the
    // object is being built and does not stop it.
    EXPECT_TRUE(logged("properties of Animator"));
    EXPECT_TRUE(logged("properties of BoxCollider"));
    std::string error;
    // The same unknown layer on the object itself is stricter: parsing fails, and the error text
    // carries the offending name.
    EXPECT_FALSE(Template::ParseText("Bad", R"({"layer": "Water"})", &error));
    EXPECT_NE(error.find("Water"), std::string::npos);
}

// Covers the good path first and the refused calls second. The order matters because the check for
// a quiet log has to run before anything is meant to warn.
TEST_F(PresentationTest, AnimatorKeepsDeclaredParametersAndWarnsOfOthers) {
    auto* a = objectAt("prisoner", {})->AddComponent<Animator>();
    a->DeclareParameter("isWalk", Animator::ParameterType::Bool);
    a->DeclareParameter("Blend", Animator::ParameterType::Float);
    a->DeclareParameter("Act", Animator::ParameterType::Int);
    a->SetBool("isWalk", true);
    a->SetBool("isWalk", true); // no change
    a->SetFloat("Blend", 0.5f);
    a->SetInteger("Act", -3);
    EXPECT_TRUE(a->GetBool("isWalk"));
    // The counter follows changes of value, not calls. Two `SetBool` calls with true make one
    // change, from false to true.
    EXPECT_EQ(a->changeCount("isWalk"), 1);
    EXPECT_EQ(a->GetFloat("Blend"), 0.5f);
    EXPECT_EQ(a->GetInteger("Act"), -3);
    // Has to stay ahead of the calls below, which put Animator warnings into the log on purpose.
    EXPECT_FALSE(logged("Animator"));

    // An undeclared name is not created by setting it: the call warns, and reading the name
    // afterwards gives false.
    a->SetBool("isWash1_5", true);
    EXPECT_FALSE(a->GetBool("isWash1_5"));
    EXPECT_TRUE(logged("'isWash1_5' is no parameter of 'prisoner'"));
    // A setter of the wrong type warns with the declared type and leaves the stored value alone,
    // so `isWalk` is still true afterwards.
    a->SetFloat("isWalk", 1.0f);
    EXPECT_TRUE(logged("'isWalk' of 'prisoner' is a bool parameter"));
    EXPECT_TRUE(a->GetBool("isWalk"));
}

// Each lookup answers for its own name and type, whatever was looked up just before: names of the same
// length or a prefix of the last one, a grown parameter table, a parameter declared again with
// another type.
TEST_F(PresentationTest, AnimatorParametersAnswerByNameWhateverWasAskedBefore) {
    using T = Animator::ParameterType;
    auto* a = objectAt("prisoner", {})->AddComponent<Animator>();
    // `isWalk` and `isWash` have the same length and share their first four letters, so a
    // comparison by length or by prefix would mix them up. They get opposite values below to make
    // such a mix-up visible.
    a->DeclareParameter("isWalk", T::Bool);
    a->DeclareParameter("isWash", T::Bool);
    a->DeclareParameter("Blend", T::Float);
    a->SetBool("isWalk", true);
    a->SetBool("isWash", false);
    EXPECT_TRUE(a->GetBool("isWalk"));
    EXPECT_FALSE(a->GetBool("isWash"));
    // The three near misses are a same-length name with one other letter, a prefix, and a longer
    // name that starts with the real one. Each writes false, so a wrong match would turn `isWalk`
    // off and fail the read that follows.
    for (const char* other : {"isWolk", "isWal", "isWalk2"}) {
        a->SetBool(other, false);
        EXPECT_TRUE(logged(std::string("'") + other + "' is no parameter")) << other;
        EXPECT_TRUE(a->GetBool("isWalk")) << other;
    }
    // Brings the table from 3 to 67 parameters after lookups have already been made. A position or
    // address remembered from an earlier lookup must not lead to the wrong entry once the table
    // has grown.
    for (int i = 0; i < 64; ++i) a->DeclareParameter("p" + std::to_string(i), T::Int);
    a->SetInteger("p7", 7);
    EXPECT_TRUE(a->GetBool("isWalk"));
    EXPECT_EQ(a->GetInteger("p7"), 7);
    // `p8` was declared but never set, so it reads 0. It also shows that writing 7 to its
    // neighbour `p7` did not spill over.
    EXPECT_EQ(a->GetInteger("p8"), 0);
    a->SetFloat("isWalk", 2.0f);
    EXPECT_TRUE(logged("'isWalk' of 'prisoner' is a bool parameter"));
    a->SetFloat("Blend", 0.25f);
    EXPECT_EQ(a->GetFloat("Blend"), 0.25f);
    // Still one change: the writes to near-miss names and the `SetFloat` of the wrong type did not
    // count.
    EXPECT_EQ(a->changeCount("isWalk"), 1);
    // A parameter found once sets what its name sets, whatever was asked in between.
    const Animator::ParameterRef walk = a->FindParameter("isWalk", T::Bool);
    ASSERT_TRUE(walk);
    // `FindParameter` matches the type as well as the name. A mismatch in either gives an empty
    // reference that tests false.
    EXPECT_FALSE(a->FindParameter("isWalk", T::Float));
    EXPECT_FALSE(a->FindParameter("isWolk", T::Bool));
    a->SetBool(walk, false);
    // A write by name to another parameter comes between two writes through the reference. The
    // reference must go on meaning `isWalk` and not the last parameter looked up.
    a->SetBool("isWash", true);
    a->SetBool(walk, true);
    EXPECT_TRUE(a->GetBool("isWalk"));
    EXPECT_TRUE(a->GetBool("isWash"));
    // The count continues across both ways of writing: true by name is 1, false through the
    // reference is 2, and true through it again is 3.
    EXPECT_EQ(a->changeCount("isWalk"), 3);
    // Declaring a known name with another type replaces its type and drops the old value, so the
    // integer reads 0 although the bool was true.
    a->DeclareParameter("isWalk", T::Int);
    EXPECT_EQ(a->GetInteger("isWalk"), 0);
    a->SetBool("isWalk", true);
    EXPECT_TRUE(logged("'isWalk' of 'prisoner' is a int parameter"));
    // The same text has just been logged by the write by name. Taking the count first lets the
    // next check prove that the write through the old reference adds a warning of its own.
    const int warned = loggedCount("'isWalk' of 'prisoner' is a int parameter");
    // `walk` was found while `isWalk` was a bool. The reference is checked against the type at the
    // time of the write, so it warns and the integer stays 0.
    a->SetBool(walk, true);
    EXPECT_EQ(loggedCount("'isWalk' of 'prisoner' is a int parameter"), warned + 1);
    EXPECT_EQ(a->GetInteger("isWalk"), 0);
}

// Follows one clip of 1 second at double speed through three frames of 0.2 seconds. Normalized
// time goes 0.4, 0.8, 1.2, so the end is crossed in the third frame.
TEST_F(PresentationTest, AnimatorStateTimeAndClipEnds) {
    auto* a = objectAt("cook", {})->AddComponent<Animator>();
    auto* listener = objectAt("listener", {})->AddComponent<Owner>();
    auto* gone = objectAt("gone", {})->AddComponent<Owner>();
    a->AddClip("other", 1.0f);
    std::vector<std::string> ends;
    a->AddClipEndListener(listener, [&](const std::string& s) { ends.push_back(s); });
    a->AddClipEndListener(gone, [&](const std::string&) { ends.push_back("gone"); });
    // The second listener's object is destroyed before any clip has ended. Its callback would add
    // "gone" to `ends`, which the exact comparison below would catch.
    GameObject::Destroy(gone->gameObject());
    // Before the first successful `Play` there is no current state, which shows as an empty name.
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).name, "");
    a->Play("missing");
    EXPECT_TRUE(logged("no state 'missing'"));
    a->Play("other");
    // The speed is changed after `Play` and still applies, because it scales the frames that
    // follow.
    a->speed = 2.0f;
    frame(0.2f);
    frame(0.2f);
    const AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("other"));
    // 0.2 s times speed 2, over two frames, divided by the clip length of 1 s gives 0.8. The
    // tolerance allows for rounding in the summed floats.
    EXPECT_NEAR(info.normalizedTime, 0.8f, 1e-5f);
    EXPECT_TRUE(ends.empty());
    frame(0.2f); // passes the end once
    EXPECT_EQ(ends, (std::vector<std::string>{"other"}));
    // The clock runs on past the end to about 1.2. It is neither held at 1 nor wrapped to 0, so
    // code may test for a finished clip with a value of 1 or more.
    EXPECT_GT(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f);
}

// Three independent parts: play and stop in a particle hierarchy, completion events on two
// skeleton tracks, and the life of a sequence from build to stop.
TEST_F(PresentationTest, ParticlesSkeletonAndSequencePlayer) {
    GameObject* fx = objectAt("fx", {});
    auto* root = fx->AddComponent<ParticleSystem>();
    auto* spark = objectAt("spark", {}, fx)->AddComponent<ParticleSystem>();
    root->Play();
    root->Stop();
    spark->Play(false);
    EXPECT_EQ(root->playCount(), 1);
    // One play was passed down by `root->Play()` and one is the child's own.
    EXPECT_EQ(spark->playCount(), 2);
    EXPECT_TRUE(spark->isPlaying());
    // Playing the child after the root was stopped does not start the root again.
    EXPECT_FALSE(root->isPlaying());

    auto* bubble = objectAt("bubble", {})->AddComponent<SkeletonGraphic>();
    auto* owner = objectAt("prisoner", {})->AddComponent<Owner>();
    bubble->animations = {{"appear", 0.5f}, {"idle", 0.3f}};
    std::vector<std::string> done;
    bubble->AnimationState().AddComplete(owner, [&](TrackEntry* e) { done.push_back(e->animation); });
    EXPECT_EQ(bubble->AnimationState().SetAnimation(0, "nope", false), nullptr);
    EXPECT_TRUE(logged("no animation 'nope'"));
    // The two animations go on separate tracks and so run side by side: `appear` once on track 0,
    // and `idle` in a loop on track 1.
    TrackEntry* appear = bubble->AnimationState().SetAnimation(0, "appear", false);
    ASSERT_TRUE(appear);
    bubble->AnimationState().SetAnimation(1, "idle", true);
    frame(0.4f);
    // At 0.4 s `idle` has passed its end at 0.3, while `appear` still has 0.1 s to go.
    EXPECT_EQ(done, (std::vector<std::string>{"idle"}));
    frame(0.4f);  // appear ends once; idle loops again at 0.6
    frame(1.05f); // idle at 0.9, 1.2, 1.5, 1.8
    // A long frame reports each loop end it passes. The last one goes from 0.8 to 1.85 s and adds
    // four entries for `idle`, giving seven in all.
    EXPECT_EQ(done, (std::vector<std::string>{"idle", "appear", "idle", "idle", "idle", "idle", "idle"}));
    // An animation that has ended without looping stays the current entry of its track.
    EXPECT_EQ(bubble->AnimationState().GetCurrent(0), appear);
    GameObject::Destroy(owner->gameObject());
    // `idle` would end three more times by 2.85 s, but the listener's owner is gone, so the list
    // keeps its seven entries.
    frame(1.0f);
    EXPECT_EQ(done.size(), 7u);

    auto* pd = objectAt("station", {})->AddComponent<PlayableDirector>();
    pd->duration = 2.0;
    pd->Stop();
    pd->SetSpeed(2.0); // nothing built: ignored
    EXPECT_EQ(pd->speed(), 1.0);
    // Building the graph is what makes the next `SetSpeed` take effect. The same call before it
    // was ignored.
    pd->RebuildGraph();
    pd->SetSpeed(3.0);
    pd->Play();
    frame(0.5f);
    EXPECT_TRUE(pd->isPlaying());
    // Half a second at speed 3 gives 1.5. The next half second would reach 3.0 and is held at the
    // duration of 2.0.
    EXPECT_NEAR(pd->time(), 1.5, 1e-6);
    frame(0.5f);
    EXPECT_EQ(pd->time(), 2.0); // holds the last frame
    // Reaching the end does not stop the player. It counts as playing until `Stop` is called.
    EXPECT_TRUE(pd->isPlaying());
    pd->Stop();
    pd->Play(); // a new sequence at speed 1
    EXPECT_EQ(pd->speed(), 1.0);
    // The second `Play` followed a `Stop` without an explicit `RebuildGraph`, and the counter did
    // not move.
    EXPECT_EQ(pd->rebuildCount(), 1);
    EXPECT_EQ(pd->playCount(), 2);
    // The `Stop` made before anything was built or played is counted too.
    EXPECT_EQ(pd->stopCount(), 2);
}

} // namespace
