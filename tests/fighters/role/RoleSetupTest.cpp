/*
 * Checks what Init makes of a character's objects and how the character behaves in its first
 * steps: the parts it finds, the marker it creates, the listener it switches, the landing that
 * ends the drop-in. Most tests use MakeFighter, which calls Init and then attaches a stepper, so
 * running frames drives the character. Where the object tree itself matters, the test builds it by
 * hand. The game type has to be set before Init for the listener, while the marker's clearing
 * follows it during the steps.
 */
#include "RoleFixture.h"

#include "../../engine/core/LogCapture.h"

#include "fighters/role/RoleBottom.h"

namespace Zor {
namespace {

using RoleSetupTest = RoleTest;

// Built by hand because MakeFighter adds neither a body on the character object nor a nested
// collider. No stepper is attached, so the values checked are the ones Init itself left.
TEST_F(RoleSetupTest, InitFindsTheParts_MakesTheMarkerAndInitialisesInputAndRagdollWithTheRoot) {
    engine::GameObject* object = engine::GameObject::Create("Fighter");
    RoleInput* input = object->AddComponent<RoleInput>();
    APRController* apr = object->AddComponent<APRController>();
    engine::Rigidbody* rigid = object->AddComponent<engine::Rigidbody>();
    Role* role = object->AddComponent<Role>();
    engine::GameObject* root = engine::GameObject::Create("Root", object->transform());
    root->AddComponent<APRPartHolder>();
    root->transform()->SetLocalEulerAngles({0, 40, 0});
    // The root stands away from the character object at the origin, so the checks can tell
    // positions taken from the root, such as startMovePos, from those taken from the object, such
    // as the marker's.
    root->transform()->SetPosition({3, 2, 4});
    apr->Root = root;
    engine::GameObject* body = engine::GameObject::Create(
        "BodyCollider", engine::GameObject::Create("Mesh", root->transform())->transform());
    engine::BoxCollider* box = body->AddComponent<engine::BoxCollider>();

    role->Init(RoleType::MainPlayer, "VuroVir");

    EXPECT_TRUE(role->isInit);
    EXPECT_EQ(role->sdRole->id, "VuroVir");
    EXPECT_EQ(role->rInput, input);
    EXPECT_EQ(role->apr, apr);
    EXPECT_EQ(role->rigid, rigid);
    EXPECT_EQ(role->rCurPosRoot, root->transform());
    EXPECT_EQ(role->bodyCollider, box) << "searched below the bones too";
    EXPECT_EQ(input->role(), role);
    EXPECT_EQ(apr->role(), role);
    // The ragdoll measures its facing from the root, so the root is found before the ragdoll starts.
    EXPECT_EQ(apr->startRotation, root->transform()->localRotation());

    ASSERT_TRUE(role->rBottom);
    EXPECT_EQ(role->rBottom->gameObject()->name, "RoleBottom");
    EXPECT_EQ(role->rBottom->transform()->parent(), object->transform());
    EXPECT_EQ(role->rBottom->transform()->position(), glm::vec3(0));
    EXPECT_EQ(role->headUIPos(), glm::vec3(0, 6, 0));
    EXPECT_EQ(role->nameUIPos(), glm::vec3(0, 5, 0));

    EXPECT_TRUE(role->neverOnGround);
    EXPECT_FALSE(role->OnWall || role->longStanding || role->halo);
    EXPECT_TRUE(role->mats.empty());
    EXPECT_EQ(role->nearEdgeStartMovePos, glm::vec3(3, 2, 4));
    EXPECT_EQ(role->startMovePos, glm::vec3(3, 2, 4));
    // Each timed state has a callback that a countdown will call later; Init must have bound all
    // of these to the character, or the states could start but not end.
    for (const Framework::CountdownCallback* callback :
         {&role->EndBeHitAction, &role->EndHaloCDAction, &role->ResetNearWallAction,
          &role->StartGodHandAction, &role->OnWallAction, &role->OnRoleAction, &role->LongStandingAction}) {
        EXPECT_TRUE(callback->IsAlive());
    }
}

TEST_F(RoleSetupTest, AnEmptyOrUnknownRoleIdLeavesTheCharacterInertWithOneErrorLine) {
    for (const std::string id : {"", "NoSuchRole"}) {
        SCOPED_TRACE("id \"" + id + "\"");
        LogCapture log;
        Role* role = MakeFighter({0, 2, 0}, {}, id);
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find("error: "), std::string::npos);
        EXPECT_NE(log.lines[0].find("\"" + id + "\""), std::string::npos) << log.lines[0];

        EXPECT_FALSE(role->isInit);
        EXPECT_EQ(role->sdRole, nullptr);
        EXPECT_FALSE(role->rBottom);
        EXPECT_FALSE(role->rInput) << "no part was taken on";
        // The character took on no input, so the component is fetched from the object itself.
        // MakeFighter still attached a stepper, so frames do call the character, and the outer
        // input would show up here if its step ran.
        RoleInput* input = role->gameObject()->GetComponent<RoleInput>();
        input->SetOuterInput(1, 0);
        Run(0.1f);
        EXPECT_TRUE(input->IsMoveInputZero()) << "no frame step ran";
        EXPECT_EQ(role->gameObject()->GetComponent<APRController>()->role(), nullptr)
            << "the ragdoll was not started";
        // A fully set up attacker is used because a null one is refused anyway; the refusal here
        // comes from the victim's failed Init.
        Role* attacker = MakeFighter({5, 2, 0});
        EXPECT_FALSE(role->CanBeHit(attacker));
        engine::Runtime::Get().DestroyNow(role->gameObject());
        engine::Runtime::Get().DestroyNow(attacker->gameObject());
    }
}

// At home every character hears; in a fight only the user's character does.
TEST_F(RoleSetupTest, TheRootListenerIsOnAtHomeAndInAFightOnlyForTheUser) {
    SetGame(GameType::NormalFight, true);
    // Both fighters keep the default kind, MainPlayer, so only realControll separates the user
    // from the rival.
    Role* rival = MakeFighter({0, 2, 0}, {.listener = true});
    EXPECT_EQ(engine::AudioListener::active(), nullptr);
    Role* user = MakeFighter({5, 2, 0}, {.listener = true, .realControll = true});
    EXPECT_EQ(engine::AudioListener::active(),
              user->rCurPosRoot->gameObject()->GetComponent<engine::AudioListener>());
    // Both go before the home case, so the active listener found there can only be the new
    // character's.
    engine::Runtime::Get().DestroyNow(user->gameObject());
    engine::Runtime::Get().DestroyNow(rival->gameObject());

    SetGame(GameType::Home, false);
    Role* atHome = MakeFighter({0, 2, 0}, {.listener = true});
    EXPECT_EQ(engine::AudioListener::active(),
              atHome->rCurPosRoot->gameObject()->GetComponent<engine::AudioListener>());
}

TEST_F(RoleSetupTest, TheMarkerFollowsTheRootAtGroundHeightAndIsClearedBelowTheArenaInAFight) {
    Role* role = MakeFighter({3, 2, 4});
    // The floor's top is at height 1 and the root at 2, so the marker should take x and z from the
    // root but its height from the ground: (3, 1, 4).
    Floor("Ground", {3, 0, 4}, 1);
    Run(0.1f);
    EXPECT_TRUE(role->isOnGround);
    EXPECT_FALSE(role->neverOnGround);
    EXPECT_EQ(role->rBottom->transform()->position(), glm::vec3(3, 1, 4));

    engine::GameObject* parked = engine::GameObject::Create("Ball");
    role->rBottom->AddChild(parked);
    const engine::Ref<engine::GameObject> ball(parked);
    // The root drops below the arena while the game type is Home, which shows that the height
    // alone does not clear the marker. Switching back to a fight with the root left in place then
    // does.
    SetGame(GameType::Home, false);
    role->rCurPosRoot->SetPosition({3, -1, 4});
    Run(0.1f);
    EXPECT_TRUE(ball) << "only an arena battle clears the marker";
    SetGame(GameType::NormalFight, true);
    Run(0.1f);
    EXPECT_FALSE(ball);
}

// The ragdoll's first landing ends the drop-in and kicks the root up with an impulse of 200.
TEST_F(RoleSetupTest, TheFirstLandingEndsTheDropInAndKicksTheRootUp) {
    Floor("Ground", {0, 0, 0}, 0);
    Role* role = MakeFighter({0, 1.5f, 0}, {.rootBody = true});
    role->isLeafing = true;
    role->rBottom->gameObject()->SetActive(false);
    engine::Rigidbody* body = role->rCurPosRoot->gameObject()->GetComponent<engine::Rigidbody>();
    // Gravity is off before the landing, so finding it on afterwards proves that the landing
    // restored it.
    body->SetUseGravity(false);
    Run(0.05f);
    EXPECT_FALSE(role->isLeafing);
    EXPECT_TRUE(role->apr->canWalking);
    EXPECT_TRUE(role->rBottom->gameObject()->activeSelf());
    EXPECT_TRUE(body->useGravity());
    // An impulse of 200 on a mass of 5 gives 40 units per second upwards; the bound of 30 leaves
    // room for what the body loses in the remaining frames.
    EXPECT_GT(body->velocity().y, 30) << "200 on a body of 5";

    // The drop-in is already over, so this call has to be harmless.
    role->EndLeafing();
    EXPECT_FALSE(role->isLeafing) << "a second landing changes nothing";
}

// MakeFighter always adds a Root, so this character is assembled by hand. A missing root is logged
// but does not stop Init, unlike an unknown role id: the input is still taken on and stepped.
TEST_F(RoleSetupTest, ACharacterWithoutARootBoneSaysSoAndStepsWithoutIt) {
    LogCapture log;
    engine::GameObject* object = engine::GameObject::Create("Boneless");
    object->AddComponent<RoleInput>();
    object->AddComponent<APRController>();
    Role* role = object->AddComponent<Role>();
    object->AddComponent<RoleStepper>()->role = role;
    role->Init(RoleType::MainPlayer, "VuroVir");
    EXPECT_TRUE(log.Contains("error: Role Boneless: the ragdoll has no Root bone"))
        << testing::PrintToString(log.lines);
    EXPECT_FALSE(role->rCurPosRoot);
    role->rInput->SetOuterInput(0, 1);
    // Three seconds outlast the 2-s stuck and stand-still checks, so the timed parts of the step
    // also get their chance to run without a root.
    Run(3);
    EXPECT_FALSE(role->rInput->IsMoveInputZero());
}

TEST_F(RoleSetupTest, ResettingTheNearWallsMakesThemSolidAndEmptiesTheirEntries) {
    Role* role = MakeFighter({0, 2, 0});
    engine::BoxCollider* first = Floor("Wall", {5, 0, 0}, 1)->GetComponent<engine::BoxCollider>();
    engine::BoxCollider* second = Floor("Wall", {-5, 0, 0}, 1)->GetComponent<engine::BoxCollider>();
    // A trigger does not block bodies, so both walls start out passable and the reset has to make
    // them solid again.
    first->SetIsTrigger(true);
    second->SetIsTrigger(true);
    role->nearMoveWalls[0] = first;
    role->nearMoveWalls[1] = second;
    role->nearWallsCount = 2;
    // The countdown's callback is called directly, so no frames have to pass before the result can
    // be checked.
    role->ResetNearWallAction({});
    EXPECT_FALSE(first->isTrigger());
    EXPECT_FALSE(second->isTrigger());
    EXPECT_FALSE(role->nearMoveWalls[0]);
    EXPECT_FALSE(role->nearMoveWalls[1]);
}

} // namespace
} // namespace Zor
