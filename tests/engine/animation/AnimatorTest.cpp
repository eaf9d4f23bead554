/*
 * Plays controllers and clips through whole runtime frames and checks what they leave on scene
 * objects, in state queries and in the log. The fixture builds a panel with a "Glow" child, gives
 * it the controller from kController and steps time in fixed slices, so expected positions and
 * fades can be worked out by hand. The table of malformed assets needs no scene and looks at the
 * decoders' results and log lines instead. Where frames are run, the runtime is reset first, the
 * animation system is registered before objects are created, and the runtime is reset again at the
 * end.
 */
#include "engine/animation/Animator.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Time.h"
#include "engine/render/assets/Material.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "tests/engine/core/LogCapture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Idle (2 s, looping) keeps the object at x 0; Pop (1 s) moves it from x 0 to x 10 and fades the
// child "Glow"; Hide switches the child off half-way.
constexpr const char* kController = R"({
    "parameters": [{"name": "Pop", "type": "Trigger"}, {"name": "Open", "type": "Bool"},
                   {"name": "Speed", "type": "Float", "default": 0.5}],
    "defaultState": "Idle",
    "states": [
        {"name": "Idle", "length": 2, "loop": true,
         "curves": [{"path": "", "property": "position", "keys": [[0, [0, 0, 0]], [2, [0, 0, 0]]]}]},
        {"name": "Pop", "length": 1,
         "curves": [{"path": "", "property": "position", "keys": [[0, [0, 0, 0]], [1, [10, 0, 0]]]},
                    {"path": "Glow", "property": "alpha", "keys": [[0, 1], [1, 0]]}]},
        {"name": "Hide", "length": 1, "speed": 2,
         "curves": [{"path": "Glow", "property": "active", "keys": [[0, true], [0.5, false]]}]}
    ],
    "transitions": [
        {"from": "Idle", "to": "Pop", "duration": 0, "conditions": [{"parameter": "Pop", "mode": "If"}]},
        {"from": "Pop", "to": "Idle", "duration": 0, "exitTime": 1},
        {"from": "Any", "to": "Hide", "duration": 0,
         "conditions": [{"parameter": "Open", "mode": "IfNot"}, {"parameter": "Speed", "mode": "Greater", "threshold": 2}]}
    ]})";

class AnimatorTest : public ::testing::Test {
protected:
    // A failed ASSERT here also keeps the test body from running, so tests can use the controller
    // unchecked. Glow has to be a child of the panel because the curves address it by the path
    // "Glow", and it carries a MeshRenderer because the fade is read back from that renderer's
    // material.
    void SetUp() override {
        Runtime::Reset();
        Runtime::Get().AddSystem(&AnimationSystem::Get());
        controller = AnimatorController::Decode("Test.controller", kController);
        ASSERT_TRUE(controller);
        object = GameObject::Create("Panel");
        glow = GameObject::Create("Glow", object->transform());
        glow->AddComponent<MeshRenderer>();
        animator = object->AddComponent<Animator>();
        animator->SetController(controller);
    }
    void TearDown() override { Runtime::Reset(); }

    // Runs separate frames rather than one long one, so transitions get evaluated at every step:
    // Frames(11) is eleven steps of 0.1 s.
    static void Frames(int count, float seconds = 0.1f) {
        for (int i = 0; i < count; ++i) {
            Runtime::Get().Frame(seconds);
        }
    }
    // The position curves have an empty path, which is the animator's own object, so Pop at t
    // seconds puts this at 10 * t.
    float X() const { return object->transform()->localPosition().x; }

    std::shared_ptr<AnimatorController> controller;
    GameObject* object = nullptr;
    GameObject* glow = nullptr;
    Animator* animator = nullptr;
};

// The start time is a fraction of the state's length, and the first frame already advances from
// it: 0.5 plus 0.1 s of Pop's 1 s is 0.6, hence x 6 and a Glow alpha of 1 - 0.6 = 0.4.
TEST_F(AnimatorTest, PlayByNameOrHashFromANormalisedTime) {
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    animator->Play("Pop", 0, 0.5f);
    Frames(1);
    AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Pop"));
    EXPECT_TRUE(info.IsName("Base Layer.Pop"));
    EXPECT_FALSE(info.IsName("Idle"));
    EXPECT_NEAR(info.normalizedTime, 0.6f, 1e-5f);
    EXPECT_EQ(info.length, 1);
    EXPECT_NEAR(X(), 6, 1e-4f);
    EXPECT_NEAR(glow->GetComponent<MeshRenderer>()->material()->color().a, 0.4f, 1e-5f);

    // Without a time, playing the current state carries on.
    animator->Play(Animator::StringToHash("Pop"));
    // One step on from 0.6 is 0.7; a restarted Pop would stand at 0.1.
    Frames(1);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.7f, 1e-5f);

    // An unknown state name is logged and otherwise ignored, so Pop stays current.
    LogCapture log;
    animator->Play("Missing");
    EXPECT_TRUE(log.Contains("no state"));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Pop"));
}

// Layer -1 answers like layer 0. A layer the controller lacks, or an animator without a
// controller, counts no clips.
TEST_F(AnimatorTest, OneClipPlaysOnTheLayerWhileItHasAState) {
    EXPECT_EQ(animator->GetCurrentAnimatorClipInfoCount(0), 1);
    EXPECT_EQ(animator->GetCurrentAnimatorClipInfoCount(-1), 1);
    EXPECT_EQ(animator->GetCurrentAnimatorClipInfoCount(1), 0);
    // No frame runs after this call, so Idle is still current and Pop is merely the next state.
    animator->CrossFade("Pop", 0.5f, 0, 0);
    EXPECT_EQ(animator->GetCurrentAnimatorClipInfoCount(0), 1) << "the next state's clip is not current";

    auto* bare = GameObject::Create("Bare")->AddComponent<Animator>();
    EXPECT_EQ(bare->GetCurrentAnimatorClipInfoCount(0), 0);
}

TEST_F(AnimatorTest, CrossFadeBlendsOverAFractionOfTheSourceStateLength) {
    animator->Play("Pop", 0, 0);
    Frames(1);
    // A quarter of Pop's 1 s: 0.25 s of blending into Idle, which holds x at 0.
    animator->CrossFade("Idle", 0.25f, 0, 0);
    EXPECT_TRUE(animator->IsInTransition(0));
    EXPECT_TRUE(animator->GetNextAnimatorStateInfo(0).IsName("Idle"));
    Frames(1);
    // Pop is at 0.2 s (x 2), Idle weighs 0.4.
    EXPECT_NEAR(X(), 2 * 0.6f, 1e-4f);
    // Two steps make 0.2 s of the 0.25 s, a weight of 0.8, so the blend is still on; the third
    // step passes its end.
    Frames(1);
    EXPECT_TRUE(animator->IsInTransition(0));
    Frames(1);
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_NEAR(X(), 0, 1e-5f);
    // Idle's clock started with the cross-fade, not at its end: three steps are 0.3 s of its 2 s,
    // which is 0.15.
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.15f, 1e-5f);
}

// Speed starts at 0.5 and so fails the "greater than 2" condition of the transition from Any. That
// keeps Hide out of the way while the trigger is tried.
TEST_F(AnimatorTest, ParametersDriveTransitionsAndTriggersAreUsedUp) {
    animator->SetTrigger("Pop");
    Frames(1);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Pop"));
    // Pop reaches its exit time after 1 s. Eleven steps go clearly past it, where ten would leave
    // the outcome to float rounding.
    Frames(11);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle")) << "back at exit time";
    // The trigger is the sole condition for entering Pop, so if it were still set, these frames
    // would leave Idle again.
    Frames(3);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle")) << "the trigger was used up";

    // Both conditions of the transition must hold. Speed 3 passes, but IfNot wants Open to be
    // false, so the animator stays in Idle until Open is cleared.
    animator->SetBool("Open", true);
    animator->SetFloat("Speed", 3);
    Frames(1);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    animator->SetBool("Open", false);
    Frames(1);
    ASSERT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Hide"));
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).speed, 2);
    EXPECT_TRUE(glow->activeSelf());
    // At speed 2 three steps move Hide on by 0.6 s, past its key at 0.5. The conditions from Any
    // still hold during these frames, so this also needs Hide not to be started over each time.
    Frames(3);
    EXPECT_FALSE(glow->activeSelf()) << "Hide at 2x switches Glow off after 0.25 s";
    EXPECT_EQ(animator->GetFloat("Speed"), 3);
    EXPECT_FALSE(animator->GetBool("Open"));
}

// At time scale 0 scaled frames leave Pop at x 0. Switched to unscaled time at half speed, two
// steps of 0.1 s advance it by 0.1 s, which is x 1.
TEST_F(AnimatorTest, UnscaledAnimatorsRunWhileTheGameIsPaused) {
    Time::SetTimeScale(0);
    animator->Play("Pop", 0, 0);
    Frames(2);
    EXPECT_EQ(X(), 0);
    animator->updateMode = AnimatorUpdateMode::UnscaledTime;
    animator->speed = 0.5f;
    Frames(2);
    EXPECT_NEAR(X(), 1, 1e-4f);
}

// A controller without states is refused, while a transition to an unknown state is logged and the
// rest still loads. Clips are listed in the order of the states, so index 1 is Pop.
TEST_F(AnimatorTest, ControllerErrorsAreLoggedAndClipsListed) {
    LogCapture log;
    EXPECT_FALSE(AnimatorController::Decode("Empty.controller", R"({"states": []})"));
    auto partial =
        AnimatorController::Decode("Partial.controller", R"({"states": [{"name": "A", "length": 0.5}],
                                  "transitions": [{"from": "A", "to": "Nowhere"}]})");
    ASSERT_TRUE(partial);
    EXPECT_TRUE(log.Contains("missing state"));
    ASSERT_EQ(controller->animationClips().size(), 3u);
    EXPECT_EQ(controller->animationClips()[1]->name, "Pop");
    EXPECT_EQ(controller->animationClips()[1]->length, 1);
}

// A value of the wrong type anywhere makes the asset fail to load, with one line naming the field.
TEST(AnimationAssetTest, AWrongValueIsOneLineNamingTheFieldAndNoAsset) {
    // The flag picks the decoder. The message is searched for inside the logged line, so it may
    // leave out any text around it.
    struct Case {
        bool controller;
        const char* json;
        const char* message;
    };
    // The two oversized numbers fail at different stages: 1e300 fits a double but not a float, so
    // the JSON parses and the field is blamed; 1e999 overflows a double too, and the whole text is
    // rejected.
    const Case cases[] = {
        {false, R"({"name": 5})", "Animation Bad: field 'name' needs a string"},
        {false, R"({"length": "long"})", "Animation Bad: field 'length' needs a number"},
        {false, R"({"length": 1e300})", "Animation Bad: field 'length' needs a number"},
        {false, R"({"curves": [5]})", "Animation Bad: field 'curves[0]' needs an object"},
        {false, R"({"curves": 5})", "Animation Bad: field 'curves' needs a list"},
        {false, R"({"curves": [{"property": 5}]})",
         "Animation Bad: field 'curves[0].property' needs a string"},
        {false, R"({"curves": [{"property": "scale", "keys": {"a": 1}}]})",
         "Animation Bad: field 'curves[0].keys' needs a list"},
        {true, R"({"states": [5]})", "Animator controller Bad: field 'states[0]' needs an object"},
        {true, R"({"states": [{"name": "A", "speed": true}]})",
         "Animator controller Bad: field 'states[0].speed' needs a number"},
        {true, R"({"states": [{"name": "A", "curves": [7]}]})",
         "Animator controller Bad: field 'states[0].curves[0]' needs an object"},
        {true, R"({"states": [{"name": "A"}], "parameters": [{"name": "p", "type": 3}]})",
         "Animator controller Bad: field 'parameters[0].type' needs a string"},
        {true, R"({"states": [{"name": "A"}], "parameters": 3})",
         "Animator controller Bad: field 'parameters' needs a list"},
        {true, R"({"states": [{"name": "A"}], "defaultState": 0})",
         "Animator controller Bad: field 'defaultState' needs a string"},
        {true,
         R"({"states": [{"name": "A"}], "transitions": [{"to": "A", "conditions": [{"parameter": []}]}]})",
         "Animator controller Bad: field 'transitions[0].conditions[0].parameter' needs a string"},
        {true, R"({"states": [{"name": "A", "x": 1e999}]})", "Animator controller Bad is not valid JSON"},
    };
    for (const Case& c : cases) {
        // A capture per case keeps the count of one line from including earlier cases. The ASSERT
        // on that count also guards the access to lines[0].
        LogCapture log;
        const bool loaded = c.controller ? AnimatorController::Decode("Bad", c.json) != nullptr
                                         : AnimationClip::Decode("Bad", c.json) != nullptr;
        EXPECT_FALSE(loaded) << c.json;
        ASSERT_EQ(log.lines.size(), 1u) << c.json;
        EXPECT_NE(log.lines[0].find(c.message), std::string::npos) << c.json << "\n" << log.lines[0];
    }
}

// The clip is set while the object is inactive, and activating the object starts it. Scale goes
// from 1 to 2 in 0.5 s, so 0.25 s gives 1.5; the next frame takes the time to 0.75 s, past the
// end, where playing stops and the last key's 2 remains.
TEST(AnimationTest, TheLegacyPlayerPlaysOnceAndHoldsTheLastKey) {
    Runtime::Reset();
    Runtime::Get().AddSystem(&AnimationSystem::Get());
    auto clip = AnimationClip::Decode(
        "Spin.anim",
        R"({"length": 0.5, "curves": [{"property": "scale", "keys": [[0, [1, 1, 1]], [0.5, [2, 2, 2]]]}]})");
    ASSERT_TRUE(clip);
    GameObject* object = GameObject::Create("Coin");
    object->SetActive(false);
    auto* animation = object->AddComponent<Animation>();
    animation->SetClip(clip);
    object->SetActive(true);
    EXPECT_TRUE(animation->isPlaying());
    Runtime::Get().Frame(0.25f);
    EXPECT_NEAR(object->transform()->localScale().x, 1.5f, 1e-5f);
    Runtime::Get().Frame(0.5f);
    EXPECT_FALSE(animation->isPlaying());
    EXPECT_NEAR(object->transform()->localScale().x, 2, 1e-5f);
    Runtime::Reset();
}

} // namespace
