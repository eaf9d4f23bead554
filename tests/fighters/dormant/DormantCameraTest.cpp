/*
 * Steps two camera components frame by frame and compares the camera's position and rotation with
 * values worked out independently. One component circles the world origin at a fixed rate without
 * input. The other turns mouse movement into yaw and pitch around a followed body, and needs a
 * main camera in the scene and its followed transform set before the first frame.
 */
#include "tests/fighters/dormant/InputFixture.h"

#include "fighters/ragdoll/dormant/CameraController.h"
#include "fighters/ragdoll/dormant/CameraMovement.h"

#include "engine/input/Cursor.h"
#include "engine/input/Input.h"
#include "engine/render/components/Camera.h"

#include <string>

using namespace Zor;

namespace {

// The mouse reaches the cameras through the engine's input; MainCamera makes the scene's main camera.
class DormantCameraTest : public InputFixture {
protected:
    // The tag marks the object as the scene's main camera; the controller is not handed the camera
    // and must find it.
    static engine::Camera* MainCamera(const glm::vec3& position) {
        engine::GameObject* object = engine::GameObject::Create("Main Camera");
        object->tag = "MainCamera";
        object->transform()->SetPosition(position);
        return object->AddComponent<engine::Camera>();
    }
};

TEST_F(DormantCameraTest, CameraMovementCirclesTheOriginAtSeventyFiveDegreesASecond) {
    engine::GameObject* camera = engine::GameObject::Create("Camera");
    camera->transform()->SetPosition({10, 4, 0});
    camera->AddComponent<CameraMovement>();
    struct Case {
        int frames;
        // Degrees turned since the start.
        float degrees;
    };
    int stepped = 0;
    for (const Case& c : {Case{1, 1.5f}, Case{10, 15}, Case{60, 90}}) {
        // Frame counts run from the start, so only the difference is stepped: 1, then 9, then 50
        // frames. At 0.02 seconds a frame, 75 degrees a second gives 1.5 degrees each.
        Step(c.frames - stepped);
        stepped = c.frames;
        const glm::quat turn = glm::angleAxis(glm::radians(c.degrees), glm::vec3(0, 1, 0));
        ExpectNear(camera->transform()->position(), turn * glm::vec3(10, 4, 0), std::to_string(c.frames));
        ExpectSameRotation(camera->transform()->rotation(), turn, std::to_string(c.frames));
    }
}

TEST_F(DormantCameraTest, TheMouseOrbitsTheCameraAroundTheFollowedBodyWithinItsAngles) {
    engine::Camera* camera = MainCamera({0, 5, -10});
    engine::GameObject* followed = engine::GameObject::Create("Root");
    followed->transform()->SetPosition({2, 1, 3});
    engine::GameObject* rig = engine::GameObject::Create("Rig");
    auto* controller = rig->AddComponent<CameraController>();
    controller->APRRoot = followed->transform();
    Step();
    EXPECT_EQ(controller->cam.get(), camera);
    EXPECT_EQ(engine::Cursor::lockState(), engine::CursorLockMode::Locked);
    EXPECT_FALSE(engine::Cursor::visible());
    // The offset equals the camera's own starting position, not its distance from the body, which
    // would be (-2, 4, -13).
    ExpectNear(controller->offset, {0, 5, -10});

    // 100 pixels right and 300 down in one frame: 50 degrees around, and as far down as allowed.
    engine::Input::InjectMouseDelta({100, -300});
    Step();
    // Half a degree per pixel: 100 pixels give 50 degrees.
    EXPECT_FLOAT_EQ(controller->currentX, 50);
    EXPECT_FLOAT_EQ(controller->currentY, controller->minAngle);
    // The camera closes in on its orbit place, looking at the followed body.
    Step(200);
    // The orbit keeps the offset's depth of 10 as its radius; its height of 5 plays no part, as
    // pitch decides the height.
    const glm::vec3 place =
        followed->transform()->position() + engine::Transform::Euler({45, 50, 0}) * glm::vec3(0, 0, -10);
    ExpectNear(camera->transform()->position(), place, "orbit place");
    ExpectNear(camera->transform()->forward(),
               glm::normalize(followed->transform()->position() - place), "looking at the body");
}

} // namespace
