#include "tests/game/road/RoadFixture.h"

#include "data/archives/PlayerArchive.h"
#include "fighters/input/RoleInput.h"
#include "fighters/role/Role.h"
#include "framework/screens/EUIType.h"
#include "framework/screens/UIMgr.h"
#include "game/cameras/CameraMng.h"

#include "engine/scene/Transform.h"

#include <gtest/gtest.h>

namespace Zor {
namespace {

// The rate-the-game dialog over the first fight, pressed with a finger.
class ReviewScreenTest : public RoadFixture {
protected:
    engine::GameObject* Child(const char* path) const {
        Framework::UIController* controller = main->uiMgr->Find(Framework::Review);
        engine::GameObject* view = controller ? controller->view() : nullptr;
        engine::Transform* found = view ? view->transform()->Find(path) : nullptr;
        return found ? found->gameObject() : nullptr;
    }
    static bool SelfTakesInput() {
        const Role* self = CameraMng::SelfRole();
        return self && self->rInput && self->rInput->canInput;
    }

    Main* main = nullptr;
};

TEST_F(ReviewScreenTest, OfferedOnceForGoodItHoldsTheFighterUntilCancelled) {
    main = Boot();
    ASSERT_GE(UntilStarted(GameType::NormalFight), 0);
    ASSERT_TRUE(SelfTakesInput());
    ASSERT_FALSE(PlayerArchive::review());

    main->uiMgr->OpenUISync(Framework::Review);
    EXPECT_FALSE(SelfTakesInput()) << "the fighter moves under the dialog";
    EXPECT_TRUE(PlayerArchive::review());
    // Rating leads nowhere on the desktop: the dialog stays until the player cancels it.
    Tap(Child("Panel/Confirm"));
    EXPECT_NE(Child("Panel"), nullptr);
    EXPECT_FALSE(SelfTakesInput());
    Tap(Child("Panel/Cancel"));
    EXPECT_EQ(Child("Panel"), nullptr);
    EXPECT_TRUE(SelfTakesInput());

    // Stored at the offer: a relaunch knows it was offered.
    Restart();
    Boot();
    Frames(1);
    EXPECT_TRUE(PlayerArchive::review());
}

} // namespace
} // namespace Zor
