/*
 * Exercises an animator manager, a touch joystick and a screenshot tool by feeding them exact time
 * steps, touches and frames. The animator tests read the effect back from the engine's animator
 * after a frame, and the joystick test injects touches before it updates the stick. All three
 * depend on engine state shared by the whole process, so they reset it before use and again at the
 * end.
 */
#include "../../engine/core/LogCapture.h"

#include "framework/tools/AnimatorMgr.h"
#include "framework/tools/JoyStickContronller.h"
#include "framework/tools/VekShotScreen.h"

#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/components/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace Framework {
namespace {

// Idle is playing when a test starts. The lengths of 2 s and 1 s decide how long the fade lasts
// and how seconds turn into normalized time.
constexpr const char* kController = R"({"states": [
    {"name": "Idle", "length": 2, "loop": true}, {"name": "Run", "length": 1, "loop": true}]})";

class AnimatorMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        engine::Runtime::Get().AddSystem(&engine::AnimationSystem::Get());
        animator = engine::GameObject::Create("Rooster")->AddComponent<engine::Animator>();
        animator->SetController(engine::AnimatorController::Decode("Rooster.controller", kController));
        manager.SetAnimator(animator);
    }
    void TearDown() override { engine::Runtime::Reset(); }

    engine::Animator* animator = nullptr;
    AnimatorMgr manager;
};

TEST_F(AnimatorMgrTest, PlayingTheSameStateTwiceCrossFadesOnce) {
    manager.PlayAnim("Run", 1.5f);
    EXPECT_TRUE(animator->IsInTransition(0));
    EXPECT_EQ(animator->speed, 1.5f);
    // A tenth of Idle's 2 s: 0.2 s of fade at speed 1.5.
    engine::Runtime::Get().Frame(0.1f);
    // The first frame covered 0.1 * 1.5 = 0.15 s of the 0.2 s fade, and the next adds 0.075 s,
    // which ends it. Had this call begun the fade again, only 0.075 s would have passed and the
    // animator would still be in transition.
    manager.PlayAnim("Run", 1.5f);
    engine::Runtime::Get().Frame(0.05f);
    EXPECT_FALSE(animator->IsInTransition(0)) << "the second call did not start the fade again";
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Run"));

    // The last argument asks for a replay, so the fade starts although Run is already the current
    // state.
    manager.PlayAnim("Run", 1, true);
    EXPECT_TRUE(animator->IsInTransition(0));
    EXPECT_EQ(animator->GetNextAnimatorStateInfo(0).normalizedTime, 0);
}

TEST_F(AnimatorMgrTest, PlayWithoutFadeJumpsAndReplayRestarts) {
    manager.PlayAnimWithoutFade("Run");
    EXPECT_FALSE(animator->IsInTransition(0));
    engine::Runtime::Get().Frame(0.25f);
    // Without the replay argument this changes nothing: Run is 1 s long, so 0.25 s of play stays
    // at 0.25 instead of jumping back to 0.
    manager.PlayAnimWithoutFade("Run");
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f, 1e-5f);
    manager.PlayAnimWithoutFade("Run", 1, true);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0);
}

TEST_F(AnimatorMgrTest, SlowDownRevertsAfterItsTimeAndPauseRemembersTheSpeed) {
    LogCapture log;
    // The first number is the duration in seconds and the second the speed during it.
    manager.SlowDownAnim(0.5f, 0.2f);
    EXPECT_EQ(animator->speed, 0.2f);
    manager.Update(0.3f);
    // 0.3 + 0.2 only reaches the 0.5 s; the speed goes back when the total passes it, with the
    // next 0.1.
    manager.Update(0.2f);
    EXPECT_EQ(animator->speed, 0.2f) << "not yet beyond the slow-down time";
    manager.Update(0.1f);
    EXPECT_EQ(animator->speed, 1);
    EXPECT_TRUE(log.Contains("revert animator speed"));

    animator->speed = 0.7f;
    manager.Pause();
    // A second Pause must not store the paused speed of 0, or Resume would leave the animator
    // standing still.
    manager.Pause();
    EXPECT_EQ(animator->speed, 0);
    manager.Resume();
    EXPECT_EQ(animator->speed, 0.7f);
    EXPECT_EQ(manager.GetAnimLength("Idle"), 2);
    // An unknown name gives a length of 0.
    EXPECT_EQ(manager.GetAnimLength("Fly"), 0);
}

TEST(JoyStickContronllerTest, MovedModeHasADeadZoneAndFollowsTheFinger) {
    engine::Input::Reset();
    JoyStickContronller stick;
    stick.SetMode(EJoyStickMode::Moved);
    auto frame = [&](float dt) {
        // The input frame begins first, so the stick sees the touch injected just before.
        engine::Input::BeginFrame(dt);
        stick.Update(dt);
    };
    engine::Input::InjectTouch(0, engine::Input::TouchAction::Down, {100, 100});
    frame(0.1f);
    EXPECT_EQ(stick._pressedPos, glm::vec2(100, 100));
    // 3 across and 4 up from the pressed point is a distance of exactly 5.
    engine::Input::InjectTouch(0, engine::Input::TouchAction::Move, {103, 104});
    frame(0.1f);
    EXPECT_EQ(stick.deltaMove, glm::vec2(0.0f)) << "5 pixels is still the dead zone";
    engine::Input::InjectTouch(0, engine::Input::TouchAction::Move, {120, 100});
    frame(0.1f);
    // Measured from the old pressed point, 120 - 100, before that point is pulled after the finger
    // from 100 to 110.
    EXPECT_EQ(stick.deltaMove, glm::vec2(20, 0));
    EXPECT_NEAR(stick._pressedPos.x, 110, 1e-4f) << "pulled half-way at dt 0.1";
    engine::Input::InjectTouch(0, engine::Input::TouchAction::Up, {120, 100});
    frame(0.1f);
    // Lifting the finger clears the movement at once.
    EXPECT_EQ(stick.deltaMove, glm::vec2(0.0f));

    stick.SetMode(EJoyStickMode::Fixed);
    engine::Input::InjectTouch(0, engine::Input::TouchAction::Down, {50, 50});
    frame(0.1f);
    engine::Input::InjectTouch(0, engine::Input::TouchAction::Move, {52, 51});
    frame(0.1f);
    // Fixed mode has no such dead zone: a shift of about 2.2 pixels counts in full, and the
    // pressed point stays where the touch began.
    EXPECT_EQ(stick.deltaMove, glm::vec2(2, 1));
    EXPECT_EQ(stick._pressedPos, glm::vec2(50, 50));
    engine::Input::Reset();
}

TEST(VekShotScreenTest, WritesThePictureIntoTheDataFolder) {
    // The process id in the name keeps test runs at the same time out of each other's folder.
    std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("vurovir-shot-" + std::to_string(::getpid()));
    ASSERT_TRUE(engine::Application::Init({}, data));
    engine::Runtime::Reset();
    engine::Runtime::Get().AddSystem(&engine::RenderSystem::Get());
    engine::GameObject* camera = engine::GameObject::Create("Main Camera");
    camera->tag = "MainCamera";
    camera->AddComponent<engine::Camera>();
    auto* tool = engine::GameObject::Create("Tools")->AddComponent<VekShotScreen>();
    tool->ShotScreen();
    // The picture is looked for after a whole frame has run, not straight after the call.
    engine::Runtime::Get().Frame(1.0f / 60);
    EXPECT_EQ(VekShotScreen::ShotPath(), data / "shot" / "custom_shot_screen.png");
    EXPECT_TRUE(std::filesystem::exists(VekShotScreen::ShotPath()));
    EXPECT_FALSE(camera->GetComponent<engine::Camera>()->targetTexture()) << "the camera is restored";
    engine::Runtime::Reset();
    std::filesystem::remove_all(data);
}

} // namespace
} // namespace Framework
