/*
 * Steers one character by injected touches, mouse and keys, or by SetOuterInput for an AI, and
 * checks the offset the input reports, the events it raises and the direction its ragdoll
 * receives. StartPlayer comes before MakeCharacter, because the loaded tutorial step decides
 * whether firstInput is already set on the new character. After that each frame runs
 * CharacterFrame, which calls OnUpdate. A drag is measured from an anchor, initPostion, which
 * rests while the finger is within 200 pixels and eases toward it beyond that.
 */
#include "tests/data/docs/DocsFixture.h"

#include "data/archives/PlayerArchive.h"
#include "fighters/input/RoleInput.h"
#include "fighters/ragdoll/APRController.h"
#include "fighters/role/Role.h"
#include "game/GameConfig.h"
#include "game/Main.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/core/Canvas.h"
#include "engine/ui/core/CanvasScaler.h"
#include "engine/ui/core/CanvasSystem.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/events/GraphicRaycaster.h"
#include "engine/ui/widgets/Image.h"

#include <optional>
#include <string>
#include <vector>

using namespace Zor;
using Action = engine::Input::TouchAction;

namespace {

constexpr float kFrame = 1.0f / 60;

// The character's frame step as far as its input is concerned: the input step runs every frame.
class CharacterFrame : public engine::Behaviour {
public:
    void Update() override {
        // The component exists for a moment before MakeCharacter assigns its input, so null is
        // accepted.
        if (input) {
            input->OnUpdate();
        }
    }
    engine::Ref<RoleInput> input;
};

// A launch of the game with the player's documents loaded, then one character with its move input and
// ragdoll; touches and keys reach it through the engine's input, one frame at a time.
class RoleInputTest : public DocsTest {
protected:
    void SetUp() override {
        DocsTest::SetUp();
        // A finger or key left down in the static input would otherwise steer this test's
        // character.
        engine::Input::Reset();
        engine::Runtime::Get().AddSystem(&engine::InputSystem::Get());
    }
    void TearDown() override {
        engine::Input::Reset();
        engine::Screen::Reset();
        DocsTest::TearDown();
    }

    // Loads the player's documents, as the start-up does; a returning player at the given tutorial
    // step, or a new player (whose first battle is the tutorial's) when none is given.
    void StartPlayer(std::optional<std::string> guideStep = std::nullopt) {
        if (guideStep) {
            Zor::UserInfoDoc user;
            user.set_appversion("2.0.0");
            Zor::CommonItemDoc common;
            common.set_guidestep(*guideStep);
            for (const char* counter : {"Coin", "Diamond", "Cup"}) {
                (*common.mutable_itemdic())[counter] = 0;
            }
            // Both documents are written before the load below, which then finds a returning
            // player. Without a step nothing is written and the load yields a new player, whose
            // step is "firstBattle".
            ASSERT_TRUE(Framework::LoadSaveSystem::SaveMessage(user, "USER_INFO"));
            ASSERT_TRUE(Framework::LoadSaveSystem::SaveMessage(common, "COMMON_ITEM"));
        }
        ASSERT_TRUE(docs().LoadAllDocument(""));
        PlayerArchive::Init();
    }

    void SetGameType(GameType type) {
        config.type = type;
        // Main gets the address of the fixture's config, so config has to be a member that
        // outlives this call. Calling this again changes the type in place.
        Main::Instance->curGameConfig = &config;
    }

    RoleInput* MakeCharacter(bool user) {
        engine::GameObject* object = engine::GameObject::Create(user ? "User" : "Opponent");
        Role* role = object->AddComponent<Role>();
        // Decides the source of the moves: the user's character reads touches and keys, the
        // opponent only what SetOuterInput stored.
        role->realControll = user;
        apr = object->AddComponent<APRController>();
        // Directions go to the ragdoll as they are, not turned into a camera's frame.
        apr->isCameraFollowingMode = false;
        role->apr = apr;
        RoleInput* input = object->AddComponent<RoleInput>();
        role->rInput = input;
        // Init runs once the role knows its ragdoll and its input. The frame component is added
        // last, so no OnUpdate can come before Init.
        input->Init(role);
        object->AddComponent<CharacterFrame>()->input = input;
        return input;
    }

    static void Frame() { engine::Runtime::Get().Frame(kFrame); }
    // Each call is also one frame of play time, which the tests of the first-move event count on.
    static void Touch(Action action, glm::vec2 position) {
        engine::Input::InjectTouch(0, action, position);
        Frame();
    }
    static void Key(engine::KeyCode key, bool down) {
        engine::Input::InjectKey(key, down);
        Frame();
    }

    // Counts the raises of one of the input's events.
    struct Counter {
        int count = 0;
        // The callback holds this Counter's address, so a copy would go on counting into the
        // original. The tests keep each Counter as a named local.
        Framework::Callback<> callback{[this] { ++count; }};
    };

    GameConfig config;
    APRController* apr = nullptr;
};

TEST_F(RoleInputTest, AFingerHeld150PixelsRightSteersRightAndTheAnchorStays) {
    StartPlayer();
    RoleInput* input = MakeCharacter(true);
    Counter presses;
    input->StartPressAction.Add(presses.callback);

    Touch(Action::Down, {500, 500});
    EXPECT_TRUE(input->fingerPress);
    EXPECT_EQ(presses.count, 1);
    EXPECT_EQ(input->initPostion, glm::vec3(500, 500, 0));
    EXPECT_TRUE(input->IsMoveInputZero()) << "the touch's first frame moves nothing";

    Touch(Action::Move, {650, 500});
    // Half a second with the finger still. At 150 pixels the anchor must not creep at all, and a
    // slow drift would show only over many frames.
    for (int frame = 0; frame < 30; ++frame) {
        EXPECT_FLOAT_EQ(input->inputX(), 150);
        EXPECT_FLOAT_EQ(input->inputZ(), 0);
        EXPECT_EQ(input->initPostion, glm::vec3(500, 500, 0));
        Frame();
    }
    EXPECT_EQ(presses.count, 1);
}

TEST_F(RoleInputTest, AFarFingerPullsTheAnchorUntilItIsWithin200Pixels) {
    StartPlayer();
    RoleInput* input = MakeCharacter(true);
    Touch(Action::Down, {500, 300});
    Touch(Action::Move, {500, 700});
    // The offset is 700 - 300 = 400 in full, because it is taken before the anchor moves in that
    // frame. The easing shows from the next frame on.
    EXPECT_FLOAT_EQ(input->inputZ(), 400);
    EXPECT_FLOAT_EQ(input->inputX(), 0);

    // Each frame the anchor closes 5 × frame time of the distance, so the offset shrinks by that share.
    float last = input->inputZ();
    int easingFrames = 0;
    // The cap of 100 ends the loop if the anchor should never move, so the test fails instead of
    // hanging.
    while (last > 200 && easingFrames < 100) {
        Frame();
        // The share is 5 / 60, a twelfth, so the offset goes 400, 366.7, 336.1 and so on.
        EXPECT_NEAR(input->inputZ(), last * (1 - 5 * kFrame), 1e-3f);
        last = input->inputZ();
        ++easingFrames;
    }
    // After seven frames the offset is 400 × (11/12)^7 = 217.5, still too far; after eight it is
    // 199.4 and the easing ends.
    EXPECT_EQ(easingFrames, 8);
    // The last step started above 200 and took off one twelfth, so the offset cannot have fallen
    // to 183.3 or below.
    EXPECT_GT(last, 200 * (1 - 5 * kFrame));
    for (int frame = 0; frame < 30; ++frame) {
        Frame();
        EXPECT_FLOAT_EQ(input->inputZ(), last);
    }
}

TEST_F(RoleInputTest, ALongFrameBringsTheAnchorToTheFingerButNeverPastIt) {
    StartPlayer();
    RoleInput* input = MakeCharacter(true);
    Touch(Action::Down, {500, 300});
    // Injected without the Touch helper, which would run a frame of 1/60 s before the long one.
    engine::Input::InjectTouch(0, Action::Move, {500, 700});
    // 0.3 s × 5 is more than the whole distance.
    engine::Runtime::Get().Frame(0.3f);
    EXPECT_FLOAT_EQ(input->inputZ(), 400);
    // The share of 1.5 is capped at 1, which puts the anchor at 300 + 400 = 700. Uncapped it would
    // land at 900, and the next offset would be -200.
    EXPECT_EQ(input->initPostion, glm::vec3(500, 700, 0));
    Frame();
    EXPECT_FLOAT_EQ(input->inputZ(), 0)
        << "the anchor sits on the finger instead of overshooting and turning the character round";
}

TEST_F(RoleInputTest, LiftingTheFingerEndsTheDragAndStops) {
    StartPlayer();
    RoleInput* input = MakeCharacter(true);
    Counter lifts;
    input->UpHandAction.Add(lifts.callback);
    Touch(Action::Down, {100, 100});
    Touch(Action::Move, {160, 180});
    EXPECT_FALSE(input->IsMoveInputZero());

    Touch(Action::Up, {160, 180});
    EXPECT_EQ(lifts.count, 1);
    EXPECT_FALSE(input->fingerPress);
    EXPECT_TRUE(input->IsMoveInputZero());
    // The ragdoll gets the zero in the frame of the lift; it does not keep walking in the last
    // direction.
    EXPECT_EQ(apr->moveDirection, glm::vec3(0));

    // With no finger on the screen nothing changes, and nothing is raised again.
    Frame();
    Frame();
    EXPECT_EQ(lifts.count, 1);
    EXPECT_TRUE(input->IsMoveInputZero());
}

TEST_F(RoleInputTest, ACancelledTouchStopsTheCharacterButKeepsTheDragAndRaisesNoLift) {
    StartPlayer();
    RoleInput* input = MakeCharacter(true);
    Counter lifts;
    input->UpHandAction.Add(lifts.callback);
    Touch(Action::Down, {100, 100});
    Touch(Action::Move, {250, 100});
    // Unlike a lift, a cancel only zeroes the move values. A listener that waits for UpHandAction
    // hears nothing, and fingerPress stays set.
    Touch(Action::Cancel, {250, 100});
    EXPECT_TRUE(input->IsMoveInputZero());
    EXPECT_TRUE(input->fingerPress);
    EXPECT_EQ(lifts.count, 0);
}

TEST_F(RoleInputTest, AtHomeATouchThatBeginsOverAScreenElementStartsNoDrag) {
    StartPlayer();
    SetGameType(GameType::Home);
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::CanvasScaler>()->referenceResolution = {1080, 1920};
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::GraphicRaycaster>();
    engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    engine::GameObject* button = engine::GameObject::Create("Button", canvas->transform());
    button->AddComponent<engine::RectTransform>()->SetSizeDelta({200, 200});
    // The image gives the raycaster something to hit; the event system and the raycaster above are
    // there to find it under the finger.
    button->AddComponent<engine::Image>();
    RoleInput* input = MakeCharacter(true);
    Counter presses;
    input->StartPressAction.Add(presses.callback);
    Frame();

    const glm::vec2 centre = engine::CanvasSystem::screenSize() * 0.5f;
    Touch(Action::Down, centre);
    // The finger goes 300 pixels away from where it landed and still no drag starts: what counts
    // is where the touch began.
    Touch(Action::Move, centre + glm::vec2(300, 0));
    Frame();
    EXPECT_FALSE(input->fingerPress);
    EXPECT_EQ(presses.count, 0);
    EXPECT_TRUE(input->IsMoveInputZero());
    Touch(Action::Up, centre + glm::vec2(300, 0));

    // Away from the element a touch starts a drag as anywhere else; so does a touch over an element
    // in a battle.
    Touch(Action::Down, {10, 10});
    EXPECT_TRUE(input->fingerPress);
    Touch(Action::Up, {10, 10});
    SetGameType(GameType::NormalFight);
    Touch(Action::Down, centre);
    EXPECT_TRUE(input->fingerPress);
    // One press came from the corner at home and one from the centre in battle. The first touch on
    // the button added none.
    EXPECT_EQ(presses.count, 2);
}

TEST_F(RoleInputTest, TheAIsDirectionGoesToTheRagdollAndIsLostWhileInputIsOff) {
    StartPlayer();
    RoleInput* input = MakeCharacter(false);
    // The second value is the direction's z, and y stays 0. As 0.36 + 0.64 = 1, the direction has
    // length 1, so normalising would not change it.
    input->SetOuterInput(0.6f, 0.8f);
    Frame();
    EXPECT_FLOAT_EQ(input->inputX(), 0.6f);
    EXPECT_FLOAT_EQ(input->inputZ(), 0.8f);
    EXPECT_NEAR(apr->moveDirection.x, 0.6f, 1e-6f);
    EXPECT_FLOAT_EQ(apr->moveDirection.y, 0);
    EXPECT_NEAR(apr->moveDirection.z, 0.8f, 1e-6f);

    // A touch on the screen is the user's, not this character's.
    Touch(Action::Down, {100, 100});
    Touch(Action::Move, {400, 100});
    EXPECT_FLOAT_EQ(input->inputX(), 0.6f);

    // The stored outer values are dropped, not just held back, which differs from the user's drag:
    // that one resumes once input is on again.
    input->SetCanInput(false);
    Frame();
    EXPECT_EQ(input->outerInputX, 0);
    EXPECT_EQ(input->outerInputZ, 0);
    EXPECT_TRUE(input->IsMoveInputZero());
    input->SetCanInput(true);
    Frame();
    EXPECT_TRUE(input->IsMoveInputZero()) << "the AI's last direction must be written again";
}

TEST_F(RoleInputTest, MoveInputIsZeroBelowASumOfAHundredth) {
    StartPlayer();
    RoleInput* input = MakeCharacter(false);
    struct Case {
        float x, z;
        bool zero;
    };
    // The absolute values are added: 0.004 + 0.005 = 0.009 is still zero, while exactly 0.01
    // already counts as moving. The -0.02 case would pass for zero if the sign were kept.
    for (const Case& c :
         {Case{0.004f, -0.005f, true}, Case{0.01f, 0, false}, Case{0, -0.02f, false}, Case{0, 0, true}}) {
        input->SetOuterInput(c.x, c.z);
        Frame();
        EXPECT_EQ(input->IsMoveInputZero(), c.zero) << c.x << ", " << c.z;
    }
}

TEST_F(RoleInputTest, InputOffHoldsTheUsersDragAtZero) {
    StartPlayer();
    RoleInput* input = MakeCharacter(true);
    Touch(Action::Down, {100, 100});
    Touch(Action::Move, {300, 100});
    input->canInput = false;
    Touch(Action::Move, {350, 100});
    EXPECT_TRUE(input->IsMoveInputZero());
    EXPECT_TRUE(input->fingerPress) << "switching input off leaves the drag as it was";
    input->canInput = true;
    Touch(Action::Move, {400, 100});
    // The anchor is still at 100, giving 400 - 100 = 300. It did not ease during the frame at 350,
    // although the finger was 250 pixels away, because input was off.
    EXPECT_FLOAT_EQ(input->inputX(), 300);
}

TEST_F(RoleInputTest, TheFirstMoveEventFiresAtTwoSecondsOfMovingOverSeveralDrags) {
    StartPlayer();
    ASSERT_EQ(PlayerArchive::guideStep(), "firstBattle");
    RoleInput* input = MakeCharacter(true);
    EXPECT_FALSE(input->firstInput);
    Counter firstMoves;
    input->FirstInputAction.Add(firstMoves.callback);

    // Three drags of 50 moving frames each, with pauses between them that do not count.
    int movingFrames = 0;
    int firedAt = -1;
    // The 120 moving frames are reached at the 20th frame of the third drag, so the time has to
    // carry over from drag to drag. If the pauses of a second each counted too, the event would
    // already fire in the second drag.
    for (int drag = 0; drag < 3; ++drag) {
        Touch(Action::Down, {300, 300});
        for (int frame = 0; frame < 50; ++frame) {
            // The offset runs from 50 to 99 pixels, so it is never zero and never far enough to
            // pull the anchor.
            Touch(Action::Move, {300.0f + 50 + frame, 300});
            ++movingFrames;
            // Notes only the first frame at which the count is 1; later frames leave firedAt
            // alone.
            if (firstMoves.count == 1 && firedAt < 0) {
                firedAt = movingFrames;
            }
        }
        Touch(Action::Up, {350, 300});
        for (int frame = 0; frame < 60; ++frame) {
            Frame();
        }
    }
    EXPECT_EQ(firstMoves.count, 1);
    EXPECT_TRUE(input->firstInput);
    // Two seconds at 60 frames a second, give or take the rounding of the sum.
    EXPECT_GE(firedAt, 120);
    EXPECT_LE(firedAt, 121);
}

TEST_F(RoleInputTest, TheFirstMoveEventNeverFiresOutsideTheTutorialsFirstBattle) {
    StartPlayer("finish");
    RoleInput* input = MakeCharacter(true);
    EXPECT_TRUE(input->firstInput);
    Counter firstMoves;
    input->FirstInputAction.Add(firstMoves.callback);
    Touch(Action::Down, {300, 300});
    // 200 frames are 3.3 seconds of moving, well past the two seconds at which the event would
    // fire. It is held back because firstInput is already true.
    for (int frame = 0; frame < 200; ++frame) {
        Touch(Action::Move, {400.0f + frame % 2, 300});
    }
    EXPECT_EQ(firstMoves.count, 0);
}

TEST_F(RoleInputTest, ArrowAndWasdKeysSteerTheUserLikeADrag) {
    StartPlayer();
    RoleInput* input = MakeCharacter(true);
    Key(engine::KeyCode::D, true);
    EXPECT_FLOAT_EQ(input->inputX(), RoleInput::kKeyDragPixels);
    EXPECT_FLOAT_EQ(input->inputZ(), 0);
    Key(engine::KeyCode::UpArrow, true);
    // Each axis gets the full key distance on its own; a diagonal is not shortened.
    EXPECT_FLOAT_EQ(input->inputX(), RoleInput::kKeyDragPixels);
    EXPECT_FLOAT_EQ(input->inputZ(), RoleInput::kKeyDragPixels);
    EXPECT_GT(apr->moveDirection.z, 0);
    Key(engine::KeyCode::D, false);
    Key(engine::KeyCode::UpArrow, false);
    EXPECT_TRUE(input->IsMoveInputZero()) << "letting go stops the character";

    // A drag in progress has the say; the keys wait until the finger is lifted.
    Touch(Action::Down, {100, 100});
    Touch(Action::Move, {100, 40});
    engine::Input::InjectKey(engine::KeyCode::A, true);
    Frame();
    EXPECT_FLOAT_EQ(input->inputX(), 0);
    EXPECT_FLOAT_EQ(input->inputZ(), -60);
    Touch(Action::Up, {100, 40});
    // The A key was held all along, so it takes over in the very frame of the lift.
    EXPECT_FLOAT_EQ(input->inputX(), -RoleInput::kKeyDragPixels);
    EXPECT_FLOAT_EQ(input->inputZ(), 0);
}

TEST_F(RoleInputTest, TheUserSteersWithAFingerTheMouseButtonOrAMoveKeyButNotWithKeysThatCancelOut) {
    StartPlayer();
    using engine::KeyCode;
    struct Case {
        const char* what;
        std::vector<KeyCode> keys;
        bool touch, mouse, steering;
    };
    // Keys are summed per axis, and a letter and an arrow count alike: D with the left arrow
    // leaves x at zero, up with S leaves z at zero. Adding the right arrow to that pair leaves x
    // non-zero, which is steering again.
    const std::vector<Case> cases = {
        {"nothing", {}, false, false, false},
        {"a finger", {}, true, false, true},
        {"the left mouse button", {}, false, true, true},
        {"W", {KeyCode::W}, false, false, true},
        {"the left arrow", {KeyCode::LeftArrow}, false, false, true},
        {"D with the left arrow", {KeyCode::D, KeyCode::LeftArrow}, false, false, false},
        {"up and down", {KeyCode::UpArrow, KeyCode::S}, false, false, false},
        {"up and down with the right arrow", {KeyCode::UpArrow, KeyCode::S, KeyCode::RightArrow}, false, false, true},
    };
    for (const Case& c : cases) {
        // The cases share one engine input, so the keys, finger or button of the case before must
        // be let go first. No character is needed, since IsUserSteering is static.
        engine::Input::Reset();
        for (KeyCode key : c.keys) {
            engine::Input::InjectKey(key, true);
        }
        if (c.touch) {
            engine::Input::InjectTouch(0, Action::Down, {100, 100});
        }
        if (c.mouse) {
            engine::Input::InjectMouseButton(0, true);
        }
        Frame();
        EXPECT_EQ(RoleInput::IsUserSteering(), c.steering) << c.what;
    }
}

TEST_F(RoleInputTest, KeysAlsoCountTowardTheFirstMoveEvent) {
    StartPlayer();
    RoleInput* input = MakeCharacter(true);
    Counter firstMoves;
    input->FirstInputAction.Add(firstMoves.callback);
    engine::Input::InjectKey(engine::KeyCode::S, true);
    // Two seconds are 120 frames; five more leave room for rounding in the summed time.
    for (int frame = 0; frame < 125; ++frame) {
        Frame();
    }
    EXPECT_EQ(firstMoves.count, 1);
}

TEST_F(RoleInputTest, AnOpponentIgnoresTheKeys) {
    StartPlayer();
    RoleInput* input = MakeCharacter(false);
    Key(engine::KeyCode::W, true);
    EXPECT_TRUE(input->IsMoveInputZero());
}

TEST_F(RoleInputTest, GameStartReopensInputAndClearsAllFourValues) {
    StartPlayer();
    RoleInput* input = MakeCharacter(false);
    input->SetOuterInput(0.6f, 0.8f);
    Frame();
    input->canInput = false;
    // No frame runs between this call and the checks, so OnGameStart itself has to clear both the
    // current pair and the outer pair. The frame above filled them with 0.6 and 0.8.
    input->OnGameStart();
    EXPECT_TRUE(input->canInput);
    EXPECT_TRUE(input->IsMoveInputZero());
    EXPECT_EQ(input->outerInputX, 0);
    EXPECT_EQ(input->outerInputZ, 0);
}

TEST_F(RoleInputTest, RidingSendsTheMovesToTheMountsRagdoll) {
    StartPlayer();
    RoleInput* input = MakeCharacter(false);
    APRController* own = apr;
    APRController* mount = engine::GameObject::Create("Mount")->AddComponent<APRController>();
    mount->isCameraFollowingMode = false;
    input->ChangeAPR(mount);
    // A null ragdoll is ignored: the mount set just before stays the target, as the checks below
    // show.
    input->ChangeAPR(nullptr);
    input->SetOuterInput(1, 0);
    Frame();
    EXPECT_NEAR(mount->moveDirection.x, 1, 1e-6f);
    EXPECT_EQ(own->moveDirection, glm::vec3(0));
}

} // namespace
