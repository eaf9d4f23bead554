#include "tests/game/road/RoadFixture.h"

#include "fighters/role/Player.h"
#include "game/cameras/HitCamera.h"

namespace Zor {
namespace {

class HitCameraLoadTest : public RoadFixture {};

// The kill camera belongs to its battle's scene: after the load home the manager's reference reads
// null, and a game at home makes none.
TEST_F(HitCameraLoadTest, TheBattlesKillCameraGoesWithItsSceneAndHomeMakesNone) {
    Main* main = Boot();
    ASSERT_GE(UntilStarted(GameType::NormalFight), 0);
    HitCamera* camera = main->cameraMng->hitCamera.get();
    ASSERT_NE(camera, nullptr) << "the arena battle made no kill camera";
    EXPECT_EQ(camera->gameObject()->scene(), &engine::Runtime::Get().activeScene());

    main->selfBattlePlayer = std::make_unique<Player>(0, true);
    EndGame();
    ASSERT_GE(UntilStarted(GameType::Home), 0);
    EXPECT_FALSE(main->cameraMng->hitCamera);
    EXPECT_EQ(main->cameraMng->hitCamera.get(), nullptr);
}

} // namespace
} // namespace Zor
