/*
 * Plays small hand-built animations on a test ragdoll and reads its joints to check how an
 * APRAnimPlayer applies, times, loops and ends them. An animation enters through StartPlayAnim on
 * one channel of the controller; its first frame reaches the joints in that call, and a countdown
 * on the main object brings the next frame as the test steps time. Quitting a channel, or running
 * past the last frame, gives the bones other than the root their default pose back.
 */
#include "AnimFixture.h"

#include "tests/engine/core/LogCapture.h"

#include "engine/physics/Rigidbody.h"

using namespace Zor;

namespace {

using engine::RotationDriveMode;

// Bones the animations below move; the test ragdoll's arms and body.
constexpr int kBody = Const::BodyIdx;
constexpr int kRightArm = Const::UpperRightArmIdx;
constexpr int kLeftArm = Const::UpperLeftArmIdx;
constexpr int kLeftShin = Const::LowerLeftLegIdx;

// These are the x, y and z of a quaternion whose w is 1, not angles. kArmForward becomes (0.3, 0,
// 0, 1), about 1.04 long, so a normalised target would not compare equal to it.
const glm::vec3 kArmForward{0.3f, 0, 0};
const glm::vec3 kArmBack{-0.3f, 0, 0};
const glm::vec3 kArmOut{0, 0, 0.4f};

class APRAnimPlayerTest : public AnimFixture {
protected:
    // Two frames: the right arm forward with the body's slerp spring raised, then the right arm back and
    // the left arm out. The root is turned too, to show that its facing is never given back.
    PhysicsAnim TwoFrames(bool loop) const {
        // Frame 0 covers 0 to 0.2 s and frame 1 covers 0.2 to 0.5 s. The tests look at 0.18, 0.24,
        // 0.46 and 0.56 s, at least one step away from each change, so new frame times need new
        // check times.
        return Anim({Frame(0.2f, {Turn(kRightArm, kArmForward), Drive(kBody, RotationDriveMode::Slerp, 9000),
                                  Turn(Const::RootIdx, {0, 0.2f, 0})}),
                     Frame(0.3f, {Turn(kRightArm, kArmBack), Turn(kLeftArm, kArmOut)})},
                    loop);
    }
    APRAnimPlayer& Normal() const { return Player(APRAnimType::Normal); }
    // Rounds to whole steps instead of cutting off: with a step of 0.02 s, 0.18 s is 9 steps,
    // though the float division may land just under 9.
    void Seconds(float seconds) { Step(static_cast<int>(std::lround(seconds / kStep))); }
};

glm::quat Quat(const glm::vec3& v) {
    return glm::quat(1, v.x, v.y, v.z);
}

TEST_F(APRAnimPlayerTest, TwoFramesPlayOnTheirTimesThenEveryBoneIsRestored) {
    const PhysicsAnim anim = TwoFrames(false);
    apr->StartPlayAnim(APRAnimType::Normal, &anim);
    EXPECT_EQ(Target(kRightArm), Quat(kArmForward)) << "the first frame applies at once, unnormalised";
    EXPECT_EQ(Joint(kBody).slerpDrive.positionSpring, 9000);
    EXPECT_EQ(Joint(kBody).slerpDrive.positionDamper,
              apr->GetBodyPart(kBody)->defaultConfig.slerpDriveSpring.positionDamper)
        << "the damper stays";
    EXPECT_EQ(Target(kLeftArm), DefaultTarget(kLeftArm));

    Seconds(0.18f);
    EXPECT_EQ(Target(kRightArm), Quat(kArmForward)) << "still the first frame at 0.18 s";
    Seconds(0.06f);
    EXPECT_EQ(Normal().curPhysicsAnimPlayIndex, 1) << "the second frame by 0.24 s";
    EXPECT_EQ(Target(kRightArm), Quat(kArmBack));
    EXPECT_EQ(Target(kLeftArm), Quat(kArmOut));
    // Frame 1 has no setting for the body, so a restore between the frames would show here as the
    // default spring.
    EXPECT_EQ(Joint(kBody).slerpDrive.positionSpring, 9000) << "frames do not restore between them";

    // Something else bends a bone the animation never touched, the way the gait does.
    Joint(kLeftShin).targetRotation = Quat({0.5f, 0, 0});
    Seconds(0.22f);
    EXPECT_EQ(Target(kLeftArm), Quat(kArmOut)) << "still the second frame at 0.46 s";
    Seconds(0.1f);
    // This covers the shin bent above, so the restore reaches bones the animation never moved. The
    // check starts at bone 1, which is why the root has its own line below.
    ExpectAllRestored("0.56 s after the start");
    EXPECT_EQ(Target(Const::RootIdx), Quat({0, 0.2f, 0})) << "the root's target is the facing, not restored";
    EXPECT_FALSE(Normal().curAnim.has_value()) << "the channel is empty";
    EXPECT_EQ(Normal().curPhyAnimFrameCfg, nullptr);
}

TEST_F(APRAnimPlayerTest, ALoopRestoresEveryBoneJustBeforeItsFirstFrameComesAgain) {
    const PhysicsAnim anim = TwoFrames(true);
    apr->StartPlayAnim(APRAnimType::Normal, &anim);
    Seconds(0.46f);
    EXPECT_EQ(Target(kLeftArm), Quat(kArmOut));
    Seconds(0.1f);
    EXPECT_EQ(Normal().curPhysicsAnimPlayIndex, 0) << "the first frame again at 0.56 s";
    EXPECT_EQ(Target(kRightArm), Quat(kArmForward));
    // Frame 0 has no setting for the left arm, so only a restore can have brought it back from
    // kArmOut.
    EXPECT_EQ(Target(kLeftArm), DefaultTarget(kLeftArm)) << "restored before the first frame";
    // The raised spring fixes the order: a restore after the frame was applied would have wiped it
    // out again.
    EXPECT_EQ(Joint(kBody).slerpDrive.positionSpring, 9000);

    const int countdown = Normal().animCountdownIdx;
    EXPECT_NE(main->countdownHelper->GetData(countdown), nullptr);
    apr->QuitPlayAnim(APRAnimType::Normal);
    const auto record = main->countdownHelper->GetData(countdown);
    EXPECT_TRUE(!record || record->isEnd) << "quitting cancels the frame's countdown";
    ExpectAllRestored("after quitting");
    Seconds(1);
    EXPECT_FALSE(Normal().curAnim.has_value()) << "nothing starts it again";
    EXPECT_EQ(Target(kRightArm), DefaultTarget(kRightArm));
}

TEST_F(APRAnimPlayerTest, AFrameWithoutTimeHoldsUntilTheChannelIsQuit) {
    // The second frame is there to be missed: had the player moved on, the index would not be 0
    // after 3 s.
    const PhysicsAnim anim = Anim({Frame(0, {Turn(kRightArm, kArmForward)}), Frame(0.1f, {})});
    apr->StartPlayAnim(APRAnimType::Normal, &anim);
    EXPECT_EQ(Normal().animCountdownIdx, -1);
    Seconds(3);
    EXPECT_EQ(Normal().curPhysicsAnimPlayIndex, 0);
    EXPECT_EQ(Target(kRightArm), Quat(kArmForward));
    apr->QuitPlayAnims();
    ExpectAllRestored("after quitting");
}

// Both flags act when set, whatever their names say; a spring of 0 or less keeps the joint's own.
TEST_F(APRAnimPlayerTest, BoneSettingsActOnlyWhereTheirFlagIsSet) {
    struct Case {
        const char* what;
        PhyAnimAPRPartCfg cfg;
        bool rotates;
        bool pushes;
    };
    PhyAnimAPRPartCfg pushOnly;
    pushOnly.posIndex = kRightArm;
    pushOnly.rotation = kArmForward;
    pushOnly.forceDir = {0, 1, 0};
    pushOnly.forceStrength = 10;
    // The flag gates the push as well as the turn: pushOnly has strength 10 yet is expected to do
    // neither, and setting the flag alone brings both.
    PhyAnimAPRPartCfg turnAndPush = pushOnly;
    turnAndPush.notUseRotation = true;
    PhyAnimAPRPartCfg turnNoStrength = turnAndPush;
    turnNoStrength.forceStrength = 0;
    const Case cases[] = {
        {"notUseRotation clear", pushOnly, false, false},
        {"notUseRotation set", turnAndPush, true, true},
        {"no strength", turnNoStrength, true, false},
    };
    engine::Rigidbody* arm = apr->GetBodyPart(kRightArm)->rigid;
    for (const Case& c : cases) {
        const PhysicsAnim anim = Anim({Frame(0, {c.cfg})});
        apr->StartPlayAnim(APRAnimType::Normal, &anim);
        EXPECT_EQ(Target(kRightArm) == Quat(kArmForward), c.rotates) << c.what;
        // Starting from rest makes the velocity read below the result of one push alone; no
        // physics step runs in between, so gravity adds nothing.
        arm->SetVelocity(glm::vec3(0));
        Normal().OnFixedUpdate();
        // With strength 10 and a 0.02 s step the impulse is 0.2, so a bone of mass 2 would gain
        // 0.1 upwards.
        const float expected = c.pushes ? 10 * kStep / arm->mass() : 0;
        EXPECT_NEAR(arm->velocity().y, expected, 1e-5f) << c.what << ": an impulse of strength x step";
        apr->QuitPlayAnims();
    }

    struct Drives {
        RotationDriveMode mode;
        engine::JointDrive x, yz, slerp;
    };
    const Drives before{Joint(kBody).rotationDriveMode, Joint(kBody).angularXDrive,
                        Joint(kBody).angularYZDrive, Joint(kBody).slerpDrive};
    PhyAnimAPRPartCfg driveClear = Drive(kBody, RotationDriveMode::XAndYZ, 100, 200, 300);
    driveClear.notUseDrive = false;
    const PhysicsAnim untouched = Anim({Frame(0, {driveClear})});
    apr->StartPlayAnim(APRAnimType::Normal, &untouched);
    EXPECT_EQ(Joint(kBody).rotationDriveMode, before.mode) << "notUseDrive clear leaves the drives";
    EXPECT_EQ(Joint(kBody).slerpDrive.positionSpring, before.slerp.positionSpring);

    // The springs go in as slerp 0, x 700 and yz -1: x is the one that may change, and the other
    // two cover both sides of the "0 or less" rule.
    const PhysicsAnim xOnly = Anim({Frame(0, {Drive(kBody, RotationDriveMode::XAndYZ, 0, 700, -1)})});
    apr->StartPlayAnim(APRAnimType::Normal, &xOnly);
    EXPECT_EQ(Joint(kBody).rotationDriveMode, RotationDriveMode::XAndYZ)
        << "notUseDrive set changes the mode";
    EXPECT_EQ(Joint(kBody).angularXDrive.positionSpring, 700);
    EXPECT_EQ(Joint(kBody).angularXDrive.maximumForce, before.x.maximumForce);
    EXPECT_EQ(Joint(kBody).angularYZDrive.positionSpring, before.yz.positionSpring) << "-1 keeps it";
    EXPECT_EQ(Joint(kBody).slerpDrive.positionSpring, before.slerp.positionSpring) << "0 keeps it";
}

TEST_F(APRAnimPlayerTest, NullAndEmptyAnimationsLeaveThePlayingOneRunning) {
    const PhysicsAnim anim = TwoFrames(true);
    apr->StartPlayAnim(APRAnimType::Normal, &anim);
    apr->StartPlayAnim(APRAnimType::Normal, nullptr);
    EXPECT_EQ(Target(kRightArm), Quat(kArmForward)) << "null: nothing";

    for (bool loop : {false, true}) {
        LogCapture log;
        const PhysicsAnim empty = Anim({}, loop);
        apr->StartPlayAnim(APRAnimType::Normal, &empty);
        EXPECT_TRUE(log.Contains("error: APRAnimPlayer: " + role->gameObject()->name +
                                 " was given an animation without frames"))
            << "loop " << loop;
        // In the round with loop false this flag tells the two animations apart, as the empty
        // one's is clear.
        EXPECT_TRUE(Normal().curAnim.has_value() && Normal().curAnim->loop) << "the loop plays on";
        EXPECT_EQ(Target(kRightArm), Quat(kArmForward));
    }
    // 0.6 s lies in the second round, 0.1 s into frame 0, so the loop's countdown must have
    // survived the refused starts.
    Seconds(0.6f);
    EXPECT_EQ(Normal().curPhysicsAnimPlayIndex, 0) << "and keeps its clock";
}

TEST_F(APRAnimPlayerTest, TheChannelsPlayAndQuitApart) {
    const PhysicsAnim walk = Anim({Frame(0, {Turn(kLeftArm, kArmOut)})});
    const PhysicsAnim strike = Anim({Frame(0, {Turn(kRightArm, kArmForward)})});
    apr->StartPlayAnim(APRAnimType::Normal, &walk);
    apr->StartPlayAnim(APRAnimType::Atk, &strike);
    apr->StartPlayAnim(APRAnimType::Null, &strike);
    EXPECT_EQ(Target(kLeftArm), Quat(kArmOut));
    EXPECT_EQ(Target(kRightArm), Quat(kArmForward));

    // Ending one channel's animation gives every bone back its pose, the other channel's too; the
    // other channel's animation plays on and applies its next frame as usual.
    apr->QuitPlayAnim(APRAnimType::Atk);
    apr->QuitPlayAnim(APRAnimType::Null);
    EXPECT_FALSE(Player(APRAnimType::Atk).curAnim.has_value());
    EXPECT_TRUE(Player(APRAnimType::Normal).curAnim.has_value());
    // The walk's single frame has no time and no frame follows it, so nothing turns the arm out
    // again even though the channel is still occupied.
    EXPECT_EQ(Target(kLeftArm), DefaultTarget(kLeftArm));

    apr->StartPlayAnim(APRAnimType::Atk, &strike);
    AttackInfo hit;
    hit.hitForceDecrease = 1;
    apr->OnStartHit(hit, false);
    EXPECT_FALSE(Player(APRAnimType::Normal).curAnim.has_value()) << "a hit quits every channel";
    EXPECT_FALSE(Player(APRAnimType::Atk).curAnim.has_value());
    ExpectAllRestored("after the hit");
}

TEST_F(APRAnimPlayerTest, AFrameCountdownOutlivingItsCharacterCallsNothing) {
    const PhysicsAnim anim = TwoFrames(true);
    apr->StartPlayAnim(APRAnimType::Normal, &anim);
    apr->StartPlayAnim(APRAnimType::Atk, &anim);
    // The main object and its countdown helper live on while both channels have a frame pending.
    // role and apr must not be used after this line.
    engine::Runtime::Get().DestroyNow(role->gameObject());
    Seconds(1);
    SUCCEED() << "the sanitiser build catches a call into the destroyed players";
}

} // namespace
