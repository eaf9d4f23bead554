/*
 * Checks how the camera manager projects world points through the user's camera and maps them to
 * viewport, screen and canvas coordinates. The manager reaches the camera through the main
 * object's player and that player's current character, so the fixture's rig at the origin, looking
 * along +z, makes the expected numbers easy to work out. The closing tests cover the list of
 * fighters out of view and the results when there is no character.
 */
#include "CameraFixture.h"

#include "game/spawning/GameResMng.h"

#include <glm/glm.hpp>
#include <vector>

namespace Zor {
namespace {

class CameraMngTest : public CameraFixture {};

TEST_F(CameraMngTest, TheMainObjectCarriesTheCameraManager) {
    ASSERT_NE(main->cameraMng, nullptr);
    // The fixture adds only Main to this object, so the manager was not put there by the test.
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
    // Both ends of the range 0 to 1 count as inside, while 1.01 and -0.01 are out. The depths 10
    // and 25 give the same answer.
    const Case cases[] = {
        {{0.5f, 0.5f, 10}, true}, {{0, 0, 10}, true},         {{1, 1, 10}, true},
        {{1, 0.5f, 25}, true},    {{1.01f, 0.5f, 10}, false}, {{0.5f, -0.01f, 10}, false},
    };
    for (const Case& c : cases) {
        // Builds the world point from the wanted viewport position, so the cases do not depend on
        // the camera's field of view.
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
    // The plain projection is (0.5, 0.5, -10), and all of it changes sign. IsPointInMainView does
    // not go by the negated value: x = -0.5 would be outside, yet the test above finds this point
    // inside.
    const glm::vec3 behind = main->cameraMng->GetViewportInMainView({0, 0, -10});
    EXPECT_NEAR(behind.x, -0.5f, 1e-5f);
    EXPECT_NEAR(behind.z, 10, 1e-4f);
}

TEST_F(CameraMngTest, AViewportPointMapsOntoACanvas1080UnitsWide) {
    engine::Screen::SetSize(1920, 1080);
    const glm::vec2 point = main->cameraMng->ViewportToAnchorScreenPoint({0.5f, 0.5f});
    EXPECT_FLOAT_EQ(point.x, 540);
    // The canvas height follows the screen's shape: 1080 * 1080 / 1920 = 607.5, and half of that
    // is 303.75.
    EXPECT_FLOAT_EQ(point.y, 303.75f);
}

// A window reporting no size (minimised) counts as one pixel each way, so the canvas height stays a
// number.
TEST_F(CameraMngTest, AWindowWithoutASizeStillMapsOntoTheCanvas) {
    engine::Screen::SetSize(0, 0);
    const glm::vec2 point = main->cameraMng->ViewportToAnchorScreenPoint({0.5f, 0.5f});
    EXPECT_FLOAT_EQ(point.x, 540);
    // Taken as 1 x 1, the screen is square and the canvas 1080 x 1080, so the middle is 540 both
    // ways. Dividing by a width of 0 would not give a number.
    EXPECT_FLOAT_EQ(point.y, 540);
}

TEST_F(CameraMngTest, ScreenAndCanvasPointsOfAWorldPoint) {
    engine::Screen::SetSize(1920, 1080);
    const glm::vec3 ahead{0, 0, 10};
    const glm::vec3 screen = main->cameraMng->GetScreenPointInMainView(ahead);
    EXPECT_NEAR(screen.x, 960, 1e-2f);
    EXPECT_NEAR(screen.y, 540, 1e-2f);
    const glm::vec3 behind = main->cameraMng->GetScreenPointInMainView({0, 0, -10});
    // Negated as in the viewport case: half of 1920 is 960, and behind the camera it becomes -960.
    EXPECT_NEAR(behind.x, -960, 1e-2f);
    EXPECT_NEAR(behind.z, 10, 1e-3f);
    // The offset moves the viewport point: (0.6, 0.3) on the canvas.
    const glm::vec2 anchored = main->cameraMng->GetAnchorScreenPointInMainView(ahead, {0.1f, -0.2f});
    // 0.6 * 1080 = 648 across, and 0.3 * 607.5 = 182.25 up.
    EXPECT_NEAR(anchored.x, 648, 1e-2f);
    EXPECT_NEAR(anchored.y, 182.25f, 1e-2f);
}

TEST_F(CameraMngTest, TheFightersOutOfViewAreThePresentAliveOnesWhoseRootIsOutside) {
    auto* spawning = engine::GameObject::Create("SceneCfg")->AddComponent<GameResMng>();
    main->gameResMng = spawning;
    Role* seen = MakeRole("Seen");
    seen->transform()->SetPosition({0, 0, 20});
    Role* aside = MakeRole("Aside");
    aside->transform()->SetPosition({200, 0, 20});
    Role* gone = MakeRole("Gone");
    gone->transform()->SetPosition({-200, 0, 20});
    Role* behind = MakeRole("Behind");
    // Behind and well to the side. Straight behind, it would count as in view, since depth is not
    // tested.
    behind->transform()->SetPosition({30, 0, -20});
    spawning->aliveRoles = {seen, aside, gone, behind};
    // The destroyed fighter stays in aliveRoles, where its reference now reads null, and has to be
    // passed over.
    engine::Runtime::Get().DestroyNow(gone->gameObject());

    // Starts with a fighter who is in view, so the size of 2 also proves that old entries are
    // removed. The result keeps the order of aliveRoles.
    std::vector<engine::Ref<Role>> out = {seen};
    main->cameraMng->GetOutMainViewRoles(out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].get(), aside);
    EXPECT_EQ(out[1].get(), behind);
}

TEST_F(CameraMngTest, WithoutTheUsersCharacterNothingIsInView) {
    // Every query has to cope with the empty slot: the view test answers false and the conversions
    // return zero.
    main->selfBattlePlayer->curRole.reset();
    EXPECT_FALSE(main->cameraMng->IsPointInMainView({0, 0, 10}));
    EXPECT_EQ(main->cameraMng->GetViewportInMainView({0, 0, 10}), glm::vec3(0.0f));
    EXPECT_EQ(main->cameraMng->ViewportToAnchorScreenPoint({0.5f, 0.5f}), glm::vec2(0.0f));
    EXPECT_EQ(main->cameraMng->GetScreenPointInMainView({0, 0, 10}), glm::vec3(0.0f));
    std::vector<engine::Ref<Role>> out = {self};
    main->cameraMng->GetOutMainViewRoles(out);
    EXPECT_TRUE(out.empty()) << "without a spawning manager the list is only cleared";
}

} // namespace
} // namespace Zor
