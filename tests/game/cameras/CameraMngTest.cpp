#include "CameraFixture.h"

#include <glm/glm.hpp>

namespace Zor {
namespace {

class CameraMngTest : public CameraFixture {};

TEST_F(CameraMngTest, TheMainObjectCarriesTheCameraManager) {
    ASSERT_NE(main->cameraMng, nullptr);
    EXPECT_EQ(main->gameObject()->GetComponent<CameraMng>(), main->cameraMng);
}

TEST_F(CameraMngTest, AGameStartTakesTheMainCameraOfTheUsersCurrentCharacter) {
    main->cameraMng->OnGameStart();
    EXPECT_EQ(main->cameraMng->mainCamera.get(), self->mainCamera.get());
    EXPECT_FALSE(main->cameraMng->hitCamera);
}

TEST_F(CameraMngTest, PointsOnTheViewsBorderAreInsideAndDepthIsNotTested) {
    struct Case {
        glm::vec3 viewport;
        bool inside;
    };
    const Case cases[] = {
        {{0.5f, 0.5f, 10}, true}, {{0, 0, 10}, true},         {{1, 1, 10}, true},
        {{1, 0.5f, 25}, true},    {{1.01f, 0.5f, 10}, false}, {{0.5f, -0.01f, 10}, false},
    };
    for (const Case& c : cases) {
        const glm::vec3 point = camera->ViewportToWorldPoint(c.viewport);
        EXPECT_EQ(main->cameraMng->IsPointInMainView(point), c.inside)
            << c.viewport.x << ", " << c.viewport.y;
    }
    // Straight behind the camera projects to the middle of the view.
    EXPECT_TRUE(main->cameraMng->IsPointInMainView({0, 0, -10}));
}

TEST_F(CameraMngTest, AViewportPointBehindTheCameraIsNegated) {
    const glm::vec3 ahead = main->cameraMng->GetViewportInMainView({0, 0, 10});
    EXPECT_NEAR(ahead.x, 0.5f, 1e-5f);
    EXPECT_NEAR(ahead.z, 10, 1e-4f);
    const glm::vec3 behind = main->cameraMng->GetViewportInMainView({0, 0, -10});
    EXPECT_NEAR(behind.x, -0.5f, 1e-5f);
    EXPECT_NEAR(behind.z, 10, 1e-4f);
}

TEST_F(CameraMngTest, AViewportPointMapsOntoACanvas1080UnitsWide) {
    engine::Screen::SetSize(1920, 1080);
    const glm::vec2 point = main->cameraMng->ViewportToAnchorScreenPoint({0.5f, 0.5f});
    EXPECT_FLOAT_EQ(point.x, 540);
    EXPECT_FLOAT_EQ(point.y, 303.75f);
}

TEST_F(CameraMngTest, WithoutTheUsersCharacterNothingIsInView) {
    main->selfBattlePlayer->curRole.reset();
    EXPECT_FALSE(main->cameraMng->IsPointInMainView({0, 0, 10}));
    EXPECT_EQ(main->cameraMng->GetViewportInMainView({0, 0, 10}), glm::vec3(0.0f));
    EXPECT_EQ(main->cameraMng->ViewportToAnchorScreenPoint({0.5f, 0.5f}), glm::vec2(0.0f));
}

} // namespace
} // namespace Zor
