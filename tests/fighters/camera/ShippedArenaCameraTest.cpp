/*
 * Runs the complete arena scene and checks the cameras of its real fighters, where the smaller
 * camera tests use a hand-built one. SetUp loads the scene, waits for the characters to land, and
 * gathers the fighters along with the user's own fighter and camera. The tests then let frames
 * pass and look at which camera is on, how it follows a walking fighter, and how a wall moved into
 * its view fades. Occlusion is updated by the running game here, not by direct calls.
 */
#include "../role/RoleFixture.h"
#include "tests/fighters/ArenaLanding.h"

#include "fighters/camera/RoleCamera.h"
#include "fighters/riding/Rider.h"
#include "fighters/role/Player.h"
#include "game/cameras/MainCamera.h"

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/render/assets/Material.h"
#include "engine/render/components/Camera.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/scene/SceneManager.h"

#include <glm/glm.hpp>

namespace Zor {
namespace {

// The shipped fighter arena with the shipped templates, once every character has landed; the device's
// keys reach the user's fighter.
class ShippedArenaCameraTest : public ShippedRunTest {
protected:
    // Enough frames for one physics step.
    static constexpr float kPhysicsStep = 0.05f;

    // Input is cleared and its system registered before the scene loads, so keys injected by a
    // test are handled from the first frame on. The landing helper gets a function that advances
    // one frame, and a further second lets the fighters settle before positions are measured.
    void SetUp() override {
        ShippedRunTest::SetUp();
        engine::Input::Reset();
        engine::Runtime::Get().AddSystem(&engine::InputSystem::Get());
        engine::SceneManager::LoadScene("FighterTestArena");
        Run(2 * kFrame);
        ASSERT_TRUE(LandArenaCharacters([] { Run(kFrame); }));
        Run(1);
        for (engine::GameObject* object : engine::Runtime::Get().activeScene().GetRootGameObjects()) {
            // A mount is steered through its rider's rig and carries none of its own.
            Role* role = object->GetComponent<Role>();
            if (role && !dynamic_cast<Rider*>(role)) {
                roles.push_back(role);
            }
        }
        // Failures here are fatal, so the test bodies can use self and camera without checking
        // them again.
        ASSERT_TRUE(Main::Instance && Main::Instance->selfBattlePlayer);
        self = Main::Instance->selfBattlePlayer->curRole.get();
        ASSERT_NE(self, nullptr);
        ASSERT_TRUE(self->rCamera && self->rCamera->mCamera);
        camera = self->rCamera->mCamera.get();
    }

    // The input state is shared by the whole program, so it is cleared to keep a key from staying
    // down in the next test.
    void TearDown() override {
        engine::Input::Reset();
        ShippedRunTest::TearDown();
    }

    static bool Faded(engine::GameObject* wall) {
        return wall->GetComponentInChildren<engine::MeshRenderer>()->sharedMaterial()->IsKeywordEnabled(
            "_ALPHABLEND_ON");
    }

    std::vector<Role*> roles;
    Role* self = nullptr;
    engine::Camera* camera = nullptr;
};

TEST_F(ShippedArenaCameraTest, OnlyTheUsersCameraIsOnAndItCoversTheArenasFixedCamera) {
    ASSERT_GE(roles.size(), 3u);
    for (Role* role : roles) {
        SCOPED_TRACE(role->gameObject()->name);
        ASSERT_TRUE(role->rCamera && role->rCamera->mCamera && role->mainCamera);
        EXPECT_EQ(role->mainCamera->transform()->parent(), role->apr->COMP.get())
            << "the rig hangs below COMP";
        EXPECT_TRUE(role->rCamera->leafingCameraPos);
        EXPECT_EQ(role->rCamera->mCamera->enabled(), role == self);
        // Placed facing every which way, each camera still looks north over the arena.
        const glm::vec3 forward = role->rCamera->mCamera->transform()->forward();
        EXPECT_NEAR(forward.x, 0, 1e-3f);
        // With x close to 0, a z above 0.7 means that the camera points north and is tilted by
        // less than about 45 degrees.
        EXPECT_GT(forward.z, 0.7f);
    }
    const engine::GameObject* fixed = engine::GameObject::Find("Main Camera");
    ASSERT_NE(fixed, nullptr);
    // A camera with greater depth draws later, and clearing to a solid colour covers what the
    // fixed camera drew before it.
    EXPECT_GT(camera->depth, fixed->GetComponent<engine::Camera>()->depth);
    EXPECT_EQ(camera->clearFlags, engine::CameraClearFlags::SolidColor);
}

TEST_F(ShippedArenaCameraTest, TheCameraFollowsTheUsersFighterAsItWalks) {
    const engine::Transform* marker = self->apr->COMP.get();
    const glm::vec3 offset = camera->transform()->position() - marker->position();
    const glm::vec3 start = camera->transform()->position();
    engine::Input::InjectKey(engine::KeyCode::W, true);
    Run(2);
    engine::Input::InjectKey(engine::KeyCode::W, false);
    // One more frame lets the key release take effect before the positions are read.
    Run(kFrame);
    const glm::vec3 moved = camera->transform()->position() - start;
    EXPECT_GT(glm::length(moved), 2) << "the camera moved with the fighter";
    // At least 0.9 of the movement must go along z, which allows a drift of about 26 degrees from
    // north.
    EXPECT_GT(moved.z, 0.9f * glm::length(moved)) << "W walks away from the camera, north";
    const glm::vec3 now = camera->transform()->position() - marker->position();
    // Camera and marker must have moved by the same amount, so their offset is the same as before
    // the walk.
    EXPECT_NEAR(glm::length(now - offset), 0, 1e-3f);
}

TEST_F(ShippedArenaCameraTest, AnArenaWallInTheLineOfSightFadesAndTurnsOpaqueOnceItLeavesIt) {
    engine::GameObject* wall = engine::GameObject::Find("Arena/WallNorth");
    ASSERT_NE(wall, nullptr);
    const glm::vec3 home = wall->transform()->position();
    ASSERT_FALSE(Faded(wall));
    // The midpoint between camera and root bone lies on the sight line wherever the fighter
    // happened to land.
    const glm::vec3 between = glm::mix(camera->transform()->position(), self->rCurPosRoot->position(), 0.5f);
    wall->transform()->SetPosition(between);
    // A moved wall reaches the physics world at its next step.
    Run(kPhysicsStep);
    EXPECT_TRUE(Faded(wall));
    // Exactly one entry shows that no other arena wall was in the way, so the fade belongs to the
    // wall that was moved.
    ASSERT_EQ(self->rCamera->targetTransparents.size(), 1u);
    EXPECT_EQ(self->rCamera->targetTransparents[0].get(), wall);
    wall->transform()->SetPosition(home);
    Run(kPhysicsStep);
    EXPECT_FALSE(Faded(wall));
    EXPECT_TRUE(self->rCamera->targetTransparents.empty());
}

} // namespace
} // namespace Zor
