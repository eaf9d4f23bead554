/*
 * Runs the cameras that a battle sets up from its shipped templates: the inset that shows a
 * fighter knocked out by the user, and the user's own rig with its animator. The kill camera tests
 * play a hit, an exit from the arena and a death on spawned fighters, then read the inset's
 * target, its enabled state and how often it was shown or hidden. The rig test checks the super
 * skill's animation, which the bare rig of the unit tests cannot play.
 */
#include "tests/fighters/handlers/HandlerFixture.h"

#include "fighters/camera/RoleCamera.h"
#include "game/cameras/CameraMng.h"
#include "game/cameras/HitCamera.h"
#include "game/cameras/MainCamera.h"

#include "engine/animation/Animator.h"
#include "engine/render/components/Camera.h"

using namespace Zor;

namespace {

// An arena battle of the user's fighter and two computer fighters, whose game start made the kill
// camera from its shipped template; the inset's showings are counted as the battle HUD counts them.
class KillCameraTest : public HandlerFixture {
protected:
    // The fighters are spawned before OnGameStart, which makes the kill camera and picks up the
    // user's rig. The counters are hooked up after it, so they count from there on, the five
    // settling steps included.
    void SetUp() override {
        HandlerFixture::SetUp();
        main->playersDic[kThirdIdx] = &thirdSlot;
        user = SpawnFighter(self(), {-2, 0.02f, 0});
        rival = SpawnFighter(*computer, {2, 0.02f, 0});
        third = SpawnFighter(thirdSlot, {6, 0.02f, 0});
        ASSERT_TRUE(user && rival && third);
        main->cameraMng->OnGameStart();
        camera = main->cameraMng->hitCamera.get();
        ASSERT_NE(camera, nullptr) << "no kill camera from " << CameraMng::kHitCameraPath;
        camera->ShowSelfCameraRenderAction.Add([this](engine::Camera*) { ++showings; });
        camera->HideSelfCameraRenderAction.Add([this] { ++hidings; });
        Step(5);
    }
    void TearDown() override {
        // The dictionary holds the address of a member of this test, so the entry has to go before
        // the test object does. GoogleTest calls TearDown even when an assertion in SetUp failed.
        main->playersDic.erase(kThirdIdx);
        HandlerFixture::TearDown();
    }
    // The attacker's hit sends the victim outside the arena.
    static void KnockOff(Role* attacker, Role* victim) {
        // The hit comes first because OutSide is given no attacker: the hit is what ties the
        // victim to whoever struck it.
        victim->OnBeHit(Hit(attacker, victim), true);
        victim->OutSide();
    }

    static constexpr int kThirdIdx = 2;
    Player thirdSlot{kThirdIdx, false};
    Role* user = nullptr;
    Role* rival = nullptr;
    Role* third = nullptr;
    HitCamera* camera = nullptr;
    int showings = 0;
    int hidings = 0;
};

TEST_F(KillCameraTest, TheBattleMakesAnInsetCameraOverTheUsersViewAndTakesTheUsersRig) {
    EXPECT_EQ(main->cameraMng->mainCamera.get(), user->mainCamera.get());
    ASSERT_NE(camera->mCamera.get(), nullptr);
    EXPECT_FALSE(camera->mCamera->enabled());
    // x and y are the inset's corner, z and w its width and height as shares of the screen. A
    // width of 0.4 and a height of 0.5 would cover 0.2 and pass; the two sums keep the right and
    // top edges on screen.
    const glm::vec4 rect = camera->mCamera->rect;
    EXPECT_LT(rect.z * rect.w, 0.25f) << "an inset, not the whole screen";
    EXPECT_LE(rect.x + rect.z, 1);
    EXPECT_LE(rect.y + rect.w, 1);
    // The greater depth draws the inset after the user's view, hence on top of it.
    EXPECT_GT(camera->mCamera->depth, CameraMng::SelfCamera()->depth);
}

TEST_F(KillCameraTest, OnlyTheUsersVictimsAreShownAndTheInsetEndsWithTheirDeath) {
    // Two knock-outs that must be ignored: in the first the user takes no part, in the second the
    // user is the victim.
    KnockOff(rival, third);
    KnockOff(third, user);
    Step();
    EXPECT_EQ(camera->targetRole.get(), nullptr) << "neither a computer's victim nor the user is shown";
    EXPECT_EQ(showings, 0);

    KnockOff(user, rival);
    Step();
    EXPECT_EQ(camera->targetRole.get(), rival);
    EXPECT_TRUE(camera->lockTarget);
    EXPECT_TRUE(camera->mCamera->enabled());
    EXPECT_EQ(camera->mCamera->transform()->position(), rival->hitCameraTrans->position());
    EXPECT_EQ(showings, 1);

    // No step follows, so OnDie itself has to drop the target, switch the camera off and raise the
    // hide callback.
    rival->OnDie();
    EXPECT_EQ(camera->targetRole.get(), nullptr);
    EXPECT_FALSE(camera->mCamera->enabled());
    EXPECT_EQ(hidings, 1);
}

} // namespace

namespace {

// The user's fighter in the same battle, for its camera rig as the template ships it.
class ShippedRigTest : public HandlerFixture {};

TEST_F(ShippedRigTest, TheSuperSkillSwoopLastsTheSlowTimeOverTheAnimatorsSpeedAndRestsAtDefault) {
    Role* user = SpawnFighter(self(), {0, 0.02f, 0});
    ASSERT_NE(user, nullptr);
    MainCamera* rig = user->mainCamera.get();
    ASSERT_TRUE(rig && rig->anim) << "the fighter's rig has no animator";
    // The speed is doubled before the start, as the returned duration is divided by it: 1.2 / 2 =
    // 0.6 seconds.
    rig->anim->speed = 2;
    EXPECT_FLOAT_EQ(rig->StartBigMoveAnim(), 1.2f / 2) << "\"BigMoveSlowTime\" at double speed";
    EXPECT_TRUE(rig->anim->GetCurrentAnimatorStateInfo(0).IsName("BigMove"));
    // Resting also undoes the doubled speed, and the state has changed by the time the call
    // returns.
    rig->RestBigMoveAnim();
    EXPECT_FLOAT_EQ(rig->anim->speed, 1);
    EXPECT_TRUE(rig->anim->GetCurrentAnimatorStateInfo(0).IsName("Default"));
}

} // namespace
