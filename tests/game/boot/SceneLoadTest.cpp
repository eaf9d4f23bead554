/*
 * Checks that a countdown registered in one scene is ended by the load of the next, and that the
 * new scene can register its own. The publisher step is left unanswered, so start-up loads no
 * scene of its own in between. Each load then registers a countdown, switches the scene and
 * watches the callback counter.
 */
#include "BootFixture.h"

#include "framework/countdowns/CountdownHelper.h"

#include <any>

namespace Zor {
namespace {

using SceneLoadTest = BootFixture;

// Runs frames until the named scene is the active one; false when it never came.
bool LoadedWithin(const std::string& scene, int frames) {
    for (int i = 0; i < frames; ++i) {
        engine::Runtime::Get().Frame(BootFixture::kFrame);
        if (engine::SceneManager::GetActiveSceneName() == scene) {
            return true;
        }
    }
    return false;
}

TEST_F(SceneLoadTest, EveryCompletedLoadEndsTheCountdownsOfTheSceneBefore) {
    ScriptedServices* services = BootScripted();
    ASSERT_NE(services, nullptr);
    services->sdk.authAnswer = {};
    Frames(1);
    struct Load {
        const char* scene;
        bool async;
    };
    // Covers both ways of loading; the last load goes back to the first scene, this time
    // asynchronously.
    for (const Load& load :
         {Load{"PhysicsTestArena", false}, Load{"FighterTestArena", true}, Load{"PhysicsTestArena", true}}) {
        SCOPED_TRACE(load.scene);
        int fired = 0;
        const int idx = Main::RegistCountdown(0.5f, [&fired](const std::any&) { ++fired; });
        Frames(1);
        ASSERT_NE(main->countdownHelper->GetData(idx), nullptr) << "live before the load";
        if (load.async) {
            engine::SceneManager::LoadSceneAsync(load.scene);
        } else {
            engine::SceneManager::LoadScene(load.scene);
        }
        // At most 11 frames, about 0.18 s, have passed by the next check, so the 0.5 s countdown
        // cannot have run out by itself.
        ASSERT_TRUE(LoadedWithin(load.scene, 10));
        // Ended data may be gone or still there with isEnd set; both count.
        const auto ended = main->countdownHelper->GetData(idx);
        EXPECT_TRUE(!ended || ended->isEnd);
        // 60 frames are 1 s, well past the 0.5 s at which the callback would have fired.
        Frames(60);
        EXPECT_EQ(fired, 0) << "no countdown outlives its scene";
        // The new scene's countdowns run as usual.
        Main::RegistCountdown(0.1f, [&fired](const std::any&) { ++fired; });
        Frames(10);
        EXPECT_EQ(fired, 1);
    }
}

} // namespace
} // namespace Zor
