/*
 * Checks how RoleStateAnim turns a fighter's flags into a state, and the state into an animation
 * on the controller's Normal channel, with weapon attacks on the Atk channel. The setters record
 * flags; OnFixedUpdate picks the state from them and changes the channel when the state changes,
 * so a test sets flags first and steps second. The first fixture leaves the flags to the test,
 * while the ground fixture lets the controller write them as the fighter walks or leaves the
 * ground.
 */
#include "AnimFixture.h"

#include "fighters/role/RoleStateAnim.h"
#include "tests/engine/core/LogCapture.h"

#include "engine/physics/Rigidbody.h"

using namespace Zor;

namespace {

// Each animation turns the right arm to its own mark, so the test can tell which one plays.
const glm::vec3 kWalkMark{0.1f, 0, 0};
// Marks must differ from each other and from zero, which Playing returns for an empty channel.
const glm::vec3 kSorptionMark{0.2f, 0, 0};
const glm::vec3 kAirMark{0.3f, 0, 0};
const glm::vec3 kAxeMark{0, 0, 0.4f};

// The fighter with a state part whose template gives Walking, Sorption and Air animations and one
// weapon's attack, set up in the character's order: the controller first, then the state part.
class RoleStateAnimTest : public AnimFixture {
protected:
    void SetUp() override {
        AnimFixture::SetUp();
        stateAnim = role->gameObject()->AddComponent<RoleStateAnim>();
        // The order matters to a later test, which expects the Air entry at index 2.
        for (auto [state, mark] :
             {std::pair{RoleState::Walking, kWalkMark}, std::pair{RoleState::Sorption, kSorptionMark},
              std::pair{RoleState::Air, kAirMark}}) {
            stateAnim->statePhyAnimCfgs.push_back({state, Marked(mark)});
        }
        stateAnim->weaponAtkPhyAnimCfgs.push_back({"Axe", Marked(kAxeMark)});
        role->rStateAnim = stateAnim;
    }
    // The empty second frame gives a running animation an index of 1, which tells it from one just
    // restarted. The mark sits in frame 0's first setting, where Playing looks whichever frame is
    // current.
    static PhysicsAnim Marked(const glm::vec3& mark) {
        return Anim({Frame(0.2f, {Turn(Const::UpperRightArmIdx, mark)}), Frame(0.2f, {})}, true);
    }
    // The mark of the animation on the channel; zero when none plays.
    glm::vec3 Playing(APRAnimType type) const {
        const APRAnimPlayer& player = Player(type);
        return player.curAnim ? player.curAnim->frameConfigs[0].aprPartCfgs[0].rotation : glm::vec3(0);
    }

    RoleStateAnim* stateAnim = nullptr;
};

TEST_F(RoleStateAnimTest, InitStartsIdleOnTheControllerTheCharacterSetUpBeforeIt) {
    // Something must be on the channel before Init; otherwise finding it empty afterwards would
    // prove nothing.
    const PhysicsAnim leftover = Marked(kWalkMark);
    apr->StartPlayAnim(APRAnimType::Normal, &leftover);
    stateAnim->Init(role);
    EXPECT_EQ(stateAnim->apr.get(), apr) << "the controller is taken when the state first needs it";
    EXPECT_EQ(stateAnim->CurState(), RoleState::Idle);
    EXPECT_EQ(stateAnim->lastState, RoleState::Idle);
    EXPECT_EQ(Playing(APRAnimType::Normal), glm::vec3(0)) << "the Idle state quits the Normal channel";
    stateAnim->PostInit();
    EXPECT_EQ(stateAnim->apr.get(), apr);
    EXPECT_EQ(stateAnim->GetAnimPlayTime(), -1) << "no animation component";
    // There is no result to compare: without an animation component the call just has to return.
    stateAnim->StartAnim("StartBeHit");
}

TEST_F(RoleStateAnimTest, ACharacterWithoutAControllerIsAnErrorLineNotACrash) {
    role->apr = nullptr;
    LogCapture log;
    stateAnim->Init(role);
    stateAnim->PostInit();
    EXPECT_TRUE(log.Contains("error: RoleStateAnim: " + role->gameObject()->name + " has no APRController"));
    // Counted before the calls below, so it covers Init and PostInit together and nothing later.
    EXPECT_EQ(log.lines.size(), 1u) << "one line for the character's whole set-up";
    stateAnim->SetIsWalking(true);
    stateAnim->OnFixedUpdate();
    stateAnim->StartPlayWeaponAnim("Axe");
    EXPECT_EQ(stateAnim->CurState(), RoleState::Walking);
}

// The state step's choice, and the Normal channel it leaves: Air and Idle play nothing, and the attack
// and riding flags are not read.
TEST_F(RoleStateAnimTest, TheStateStepPicksTheStateAndItsAnimation) {
    struct Case {
        bool absorping, inAir, walking, atking, ridePreparing;
        RoleState state;
        glm::vec3 playing;
    };
    // The rows show an order of choice: Sorption beats Air, Air beats Walking, and Idle is what
    // remains. They run on one fighter with no reset, so each starts from the state before it.
    // Keep the Sorption row last, since SetIsInAir is ignored while the fighter is held and a
    // later row's value could be lost.
    const Case cases[] = {
        {false, false, true, false, false, RoleState::Walking, kWalkMark},
        {false, false, false, false, false, RoleState::Idle, {}},
        {false, true, true, false, false, RoleState::Air, {}},
        {false, false, false, true, true, RoleState::Idle, {}},
        {false, false, true, true, true, RoleState::Walking, kWalkMark},
        {true, true, true, false, false, RoleState::Sorption, kSorptionMark},
    };
    stateAnim->Init(role);
    for (const Case& c : cases) {
        stateAnim->SetIsAbsorping(c.absorping);
        stateAnim->SetIsInAir(c.inAir);
        stateAnim->SetIsWalking(c.walking);
        stateAnim->SetIsAtk(c.atking);
        stateAnim->SetRidePreparing(c.ridePreparing);
        stateAnim->OnFixedUpdate();
        const std::string what = "absorping " + std::to_string(c.absorping) + ", in air " +
                                 std::to_string(c.inAir) + ", walking " + std::to_string(c.walking);
        EXPECT_EQ(stateAnim->CurState(), c.state) << what;
        // lastState has caught up by the end of the step, so the next step with the same flags
        // sees no change.
        EXPECT_EQ(stateAnim->lastState, c.state) << what;
        EXPECT_EQ(Playing(APRAnimType::Normal), c.playing) << what;
    }
}

TEST_F(RoleStateAnimTest, TheStateAnimationStartsOnlyWhenTheStateChanges) {
    stateAnim->Init(role);
    stateAnim->SetIsWalking(true);
    stateAnim->OnFixedUpdate();
    // 15 steps of 0.02 s are 0.3 s, inside the second frame (0.2 to 0.4 s); a restart would put
    // the index back to 0.
    Step(15);
    const int frame = Player(APRAnimType::Normal).curPhysicsAnimPlayIndex;
    EXPECT_EQ(frame, 1);
    stateAnim->OnFixedUpdate();
    EXPECT_EQ(Player(APRAnimType::Normal).curPhysicsAnimPlayIndex, frame) << "no restart while walking on";

    stateAnim->statePhyAnimCfgs.clear();
    // Going through Idle is needed: with the state still Walking, the step would not try to start
    // an animation.
    stateAnim->SetIsWalking(false);
    stateAnim->OnFixedUpdate();
    stateAnim->SetIsWalking(true);
    stateAnim->OnFixedUpdate();
    EXPECT_EQ(Playing(APRAnimType::Normal), glm::vec3(0))
        << "a state without an entry leaves the channel empty";
}

TEST_F(RoleStateAnimTest, LandingOrTakingOffIsIgnoredWhileHeldBySuction) {
    stateAnim->Init(role);
    stateAnim->SetIsAbsorping(true);
    stateAnim->OnFixedUpdate();
    stateAnim->SetIsInAir(true);
    EXPECT_FALSE(stateAnim->isInAir);
    stateAnim->SetIsAbsorping(false);
    stateAnim->OnFixedUpdate();
    stateAnim->SetIsInAir(true);
    EXPECT_TRUE(stateAnim->isInAir) << "once released the call applies again";
}

TEST_F(RoleStateAnimTest, AWeaponsAttackPlaysOnTheAtkChannelBesideTheStateAnimation) {
    stateAnim->Init(role);
    stateAnim->SetIsWalking(true);
    stateAnim->OnFixedUpdate();
    stateAnim->StartPlayWeaponAnim("Axe");
    // Both animations turn the right arm, so its joint could show just one of them; Playing asks
    // each channel instead.
    EXPECT_EQ(Playing(APRAnimType::Atk), kAxeMark);
    EXPECT_EQ(Playing(APRAnimType::Normal), kWalkMark);
    stateAnim->StartPlayWeaponAnim("NoSuchWeapon");
    EXPECT_EQ(Playing(APRAnimType::Atk), glm::vec3(0))
        << "an unknown weapon quits the channel and plays nothing";
    EXPECT_EQ(stateAnim->GetWeaponAtkAnim("NoSuchWeapon"), nullptr);
    EXPECT_EQ(stateAnim->GetStateAnim(RoleState::Atking), nullptr);
    // The result points into statePhyAnimCfgs itself, so it goes stale if that vector is cleared
    // or reallocated.
    EXPECT_EQ(stateAnim->GetStateAnim(RoleState::Air), &stateAnim->statePhyAnimCfgs[2].anim);
}

// The controller's own steps write the walking and in-air flags: walking on the ground starts the
// walking animation, stopping or leaving the ground quits it.
class RoleStateAnimGroundTest : public RoleStateAnimTest {
protected:
    void SetUp() override {
        RoleStateAnimTest::SetUp();
        Ground(0);
        apr->SetPosition({0, 2.22f, 0});
        apr->OnGameStart();
        apr->ResetAprMoveVal(false);
        stateAnim->Init(role);
    }
    // Input, controller, state part, then physics: the flags the controller writes are read by the
    // state step of the same frame. With the state part first, a change would show a frame late
    // and the one-frame checks below would fail.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            role->rInput->OnUpdate();
            apr->OnFixedUpdate();
            stateAnim->OnFixedUpdate();
            Step();
        }
    }
};

TEST_F(RoleStateAnimGroundTest, WalkingAndLeavingTheGroundSwitchTheNormalChannel) {
    Frames(5);
    EXPECT_FALSE(stateAnim->isInAir);
    EXPECT_EQ(stateAnim->CurState(), RoleState::Idle);

    role->rInput->SetOuterInput(0, 1);
    Frames(5);
    EXPECT_TRUE(stateAnim->isWalking);
    EXPECT_EQ(stateAnim->CurState(), RoleState::Walking);
    EXPECT_EQ(Playing(APRAnimType::Normal), kWalkMark);

    role->rInput->SetOuterInput(0, 0);
    Frames(2);
    EXPECT_EQ(stateAnim->CurState(), RoleState::Idle);
    EXPECT_EQ(Playing(APRAnimType::Normal), glm::vec3(0));

    // Walking again first lets the Air state be seen to quit a playing animation; in the table
    // test the channel was already empty.
    role->rInput->SetOuterInput(0, 1);
    Frames(2);
    EXPECT_EQ(Playing(APRAnimType::Normal), kWalkMark);
    apr->SetPosition({0, 30, 0});
    Frames(1);
    EXPECT_TRUE(stateAnim->isInAir);
    EXPECT_EQ(stateAnim->CurState(), RoleState::Air);
    EXPECT_EQ(Playing(APRAnimType::Normal), glm::vec3(0)) << "the Air state plays nothing";
}

TEST_F(RoleStateAnimGroundTest, ACharacterThatCannotMoveStopsWalking) {
    role->rInput->SetOuterInput(0, 1);
    Frames(3);
    EXPECT_EQ(stateAnim->CurState(), RoleState::Walking);
    // The input is still held, so the stop comes from the controller and not from a released
    // stick.
    apr->SetCanMove(false, true);
    Frames(1);
    EXPECT_FALSE(stateAnim->isWalking);
    EXPECT_EQ(Playing(APRAnimType::Normal), glm::vec3(0));
}

} // namespace
