#include "RoundFixture.h"

#include "data/archives/PlayerArchive.h"
#include "game/rules/GameRuleMng.h"

#include "engine/scene/GameObject.h"

namespace Zor {
namespace {

class TutorialWallTest : public RoundFixture {
protected:
    static engine::GameObject* Wall() { return Rules() ? Rules()->roundWall.get() : nullptr; }
    static bool SelfLanded() {
        const Role* self = Self();
        return self && self->isInit && !self->isLeafing;
    }
    // The user's fighter drops in, whoever else lands first; the frames of it during which the wall
    // was down, or -1 when the user's fighter never landed.
    static int FramesDownDuringTheDropIn() {
        int down = 0;
        const int frames = FramesUntil(SelfLanded, kRoundFrames,
                                       [&down](int) { down += Wall() && Wall()->activeSelf() ? 0 : 1; });
        return frames < 0 ? -1 : down;
    }
};

// From a fresh data folder the tutorial's fight drops everyone in behind its round wall; when the
// user's fighter lands the wall goes, and the fight is fought to the arena's edge.
TEST_F(TutorialWallTest, TheTutorialsWallStandsThroughTheUsersDropInAndGoesWhenItLands) {
    ASSERT_NE(Boot(), nullptr);
    ASSERT_GE(UntilStarted(GameType::NormalFight), 0);
    ASSERT_TRUE(PlayerArchive::IsGuideFirstBattle()) << "a fresh data folder starts with the tutorial";
    ASSERT_NE(Wall(), nullptr);
    ASSERT_EQ(FramesDownDuringTheDropIn(), 0) << "the wall stands through the drop-in (-1: no landing)";
    EXPECT_FALSE(Wall()->activeSelf()) << "the user's landing hides the wall";
    FramesUntil([] { return false; }, 60);
    EXPECT_FALSE(Wall()->activeSelf()) << "nor does anything show it again";
}

// A fight after the tutorial never shows the wall, and the user's landing leaves it hidden.
TEST_F(TutorialWallTest, AFightAfterTheTutorialDropsInWithoutTheWall) {
    ASSERT_NE(ToSecondFight(), nullptr);
    ASSERT_FALSE(PlayerArchive::IsGuideFirstBattle());
    ASSERT_NE(Wall(), nullptr);
    EXPECT_FALSE(Wall()->activeSelf());
    ASSERT_GE(FramesUntil(SelfLanded, kRoundFrames), 0);
    EXPECT_FALSE(Wall()->activeSelf());
}

} // namespace
} // namespace Zor
